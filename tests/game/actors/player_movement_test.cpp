// The player's movement, frame by frame, on small levels.
#include <gtest/gtest.h>

#include <cmath>

#include "game/actors/passive_blocks.hpp"
#include "game/core/sound.hpp"
#include "game/scene/level_fixture.hpp"

using namespace testing_support;
using game::kKeyJump;
using game::kKeyLeft;
using game::kKeyRight;

namespace {

// A long floor under row 5; the start block stands on it at cell (3, 4),
// whose centre is (56, 72): the player then stands at y = 72.
const std::vector<std::string> kFloor = {
    "..........",
    "..........",
    "..........",
    "..........",
    "...S......",
    "##########################",
};

int starts(LevelGame& g, int first, int last) {
    int n = 0;
    for (int s = first; s <= last; ++s) n += g.sound_starts(game::sound_name(s));
    return n;
}

}  // namespace

TEST(PlayerMovement, WalkingRightKeepsXEvenAndRestsOnTheRoundedFraction) {
    LevelGame g(kFloor);
    g.play();
    ASSERT_NE(g.player(), nullptr);
    g.put_player(100, 72);
    g.hold(kKeyRight);
    std::vector<double> xs;
    for (int i = 0; i < 6; ++i) {
        g.step();
        xs.push_back(g.player()->x());
    }
    EXPECT_EQ(xs, (std::vector<double>{102, 102, 104, 106, 108, 108}));
    EXPECT_DOUBLE_EQ(g.player()->rx, 109);
    // Stopping at rx = 103 shows the odd pixel at rest.
    g.put_player(102, 72);
    g.player()->rx = 103;
    g.release(kKeyRight);
    g.step();
    EXPECT_EQ(g.player()->x(), 103);
    EXPECT_EQ(g.player()->y(), 72);
}

TEST(PlayerMovement, BothKeysHeldStandStillFacingUnchangedWithFootsteps) {
    LevelGame g(kFloor);
    g.play();
    g.hold(kKeyRight);
    g.step();
    const double x = g.player()->x();
    g.hold(kKeyLeft);  // pressed while right is held: turns left
    g.step();
    EXPECT_EQ(g.player()->image_xscale(), -1);
    EXPECT_EQ(g.player()->x(), x);
    EXPECT_EQ(g.player()->hspd, 0);
    g.step(3);
    EXPECT_EQ(g.player()->x(), x);
    EXPECT_EQ(g.player()->image_xscale(), -1);
    EXPECT_GE(starts(g, game::snd::foot_first, game::snd::foot_last), 1);
    EXPECT_EQ(g.world.sprites().get(g.player()->sprite_index())->name, "ssplayer");
    // Releasing left walks right, still facing left.
    g.release(kKeyLeft);
    g.step(2);
    EXPECT_GT(g.player()->x(), x);
    EXPECT_EQ(g.player()->image_xscale(), -1);
}

TEST(PlayerMovement, BothPressedInOneFrameFaceRight) {
    LevelGame g(kFloor);
    g.play();
    g.hold(kKeyLeft);
    g.step();
    ASSERT_EQ(g.player()->image_xscale(), -1);
    g.release(kKeyLeft);
    g.step();
    g.hold(kKeyLeft);
    g.hold(kKeyRight);
    g.step();
    EXPECT_EQ(g.player()->image_xscale(), 1);
}

TEST(PlayerMovement, JumpHeightAndNoJumpInTheAir) {
    LevelGame g(kFloor);
    g.play();
    g.key_down(kKeyJump);
    g.step();
    g.key_up(kKeyJump);
    double top = 72;
    std::vector<double> ys;
    for (int i = 0; i < 60 && !(g.player()->jumpstate == 0 && i > 2); ++i) {
        ys.push_back(g.player()->y());
        top = std::min(top, g.player()->y());
        if (i == 5) g.tap_key(kKeyJump);  // in the air: ignored
        else g.step();
    }
    // Rounded step counts: 5, 5, 4, 4, 4, 4, 3, ... up.
    EXPECT_EQ(ys[0], 67);
    EXPECT_EQ(ys[1], 62);
    EXPECT_EQ(72 - top, 45);
    EXPECT_EQ(g.player()->y(), 72);
    EXPECT_EQ(starts(g, game::snd::jump_first, game::snd::jump_last), 1);
    EXPECT_EQ(starts(g, game::snd::land_first, game::snd::land_last), 1);
}

TEST(PlayerMovement, TerminalSpeedIsFourPixelsPerFrame) {
    LevelGame g({"...S......", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "",
                 "##########"});
    g.play();
    double prev = g.player()->y(), fastest = 0;
    for (int i = 0; i < 40; ++i) {
        g.step();
        EXPECT_LE(g.player()->vspd, 4);
        fastest = std::max(fastest, g.player()->y() - prev);
        prev = g.player()->y();
    }
    EXPECT_EQ(fastest, 4);
}

TEST(PlayerMovement, HeadBumpStopsTheClimbAtOnce) {
    // A ceiling block at row 2, whose lowest row is y = 47.
    LevelGame g({"..........", "..........", "...#......", "..........", "...S......", "##########"});
    g.play();
    g.key_down(kKeyJump);
    g.step();
    g.key_up(kKeyJump);
    // Head top is y - 6; the ceiling's lowest row is 47, so y stops at 54.
    std::vector<double> ys;
    for (int i = 0; i < 4; ++i) {
        ys.push_back(g.player()->y());
        g.step();
    }
    EXPECT_EQ(ys[0], 67);
    EXPECT_EQ(ys[1], 62);
    EXPECT_EQ(ys[2], 58);
    EXPECT_EQ(ys[3], 54);
    // The fifth frame's first step is blocked: speed 0 at once, no move.
    EXPECT_EQ(g.player()->y(), 54);
    EXPECT_EQ(g.player()->vspd, 0);
    g.step();
    EXPECT_DOUBLE_EQ(g.player()->vspd, 0.3);
    EXPECT_EQ(g.player()->y(), 54);
}

TEST(PlayerMovement, WallAllowsOnlyTheOnePixelStep) {
    // Wall at column 5 (x 80..95); the body's right edge is x + 3.
    LevelGame g({"..........", "..........", "..........", ".....#....", "...S.#....", "##########"});
    g.play();
    g.put_player(74, 72);
    g.hold(kKeyRight);
    std::vector<double> xs;
    for (int i = 0; i < 4; ++i) {
        g.step();
        xs.push_back(g.player()->x());
    }
    // rx 75.5 is free (x 76); 77 would touch the wall, so the fallback
    // steps one pixel to 76.5, whose half rounds down to 76 because x 77
    // would stand inside the wall; then nothing fits.
    EXPECT_EQ(xs, (std::vector<double>{76, 76, 76, 76}));
    EXPECT_DOUBLE_EQ(g.player()->rx, 76.5);
    EXPECT_EQ(g.world.sprites().get(g.player()->sprite_index())->name, "ssplayerwalking");
}

TEST(PlayerMovement, OneWayPlatformFromBelowAboveAndInside) {
    // Platform at row 3 (top strip y 48..51 while running).
    LevelGame g({"..........", "..........", "..........", "...-......", "...S......", "##########"});
    g.play();
    // From below the jump passes through and lands on top afterwards.
    g.key_down(kKeyJump);
    g.step();
    g.key_up(kKeyJump);
    g.step_until([&] { return g.player()->jumpstate == 0 && g.player()->vspd == 0; }, 120);
    EXPECT_EQ(g.player()->y(), 40);  // standing on the platform's top row 48
    g.step(5);
    EXPECT_EQ(g.player()->y(), 40);
    // Partly inside the platform the player does not stand and falls on.
    g.put_player(56, 44);
    g.step(40);
    EXPECT_EQ(g.player()->y(), 72);
}

TEST(PlayerMovement, BounceAtMinusSixWinsOverJumpAndLandsTwentyFramesLater) {
    LevelGame g({"..........", "..........", "..........", "..........", "...S......", "###o######"});
    g.play();
    // The start block sits right above the pad: the first frame bounces.
    ASSERT_NE(g.player(), nullptr);
    g.key_down(kKeyJump);
    g.step();
    g.key_up(kKeyJump);
    EXPECT_EQ(g.player()->y(), 72 - 6);
    EXPECT_EQ(g.player()->jumppart, 1);
    EXPECT_EQ(starts(g, game::snd::jump_first, game::snd::jump_last), 1);
    EXPECT_EQ(starts(g, game::snd::bounce_first, game::snd::bounce_last), 1);
    auto* pad = dynamic_cast<game::oblock011*>(g.world.first(game::type::oblock(11)));
    EXPECT_EQ(pad->bounce, 1);
    double top = g.player()->y();
    for (int i = 1; i < 20; ++i) {
        g.step();
        top = std::min(top, g.player()->y());
        EXPECT_NE(g.player()->jumpstate, 0) << "frame " << i;
    }
    g.step();  // the twentieth frame after the bounce: vspd counts as 0
    EXPECT_NEAR(g.player()->vspd, 0, 0.00001);
    EXPECT_EQ(g.player()->jumpstate, 0);
    EXPECT_EQ(g.player()->jumppart, 0);
    EXPECT_EQ(starts(g, game::snd::land_first, game::snd::land_last), 1);
    EXPECT_EQ(72 - top, 64);
}

namespace {

// A wall three cells high beside the floor, on the right (column 5, x 80..95)
// or on the left (column 1, x 16..31) of the start block at column 3.
const std::vector<std::string> kWallRight = {"..........", ".....#....", ".....#....", ".....#....",
                                             "...S.#....", "##########"};
const std::vector<std::string> kWallLeft = {"..........", ".#........", ".#........", ".#........",
                                            ".#.S......", "##########"};

// Jumps from where the player stands and follows the jump to its landing:
// the height it rose and whether it came back to the floor at y 72.
struct JumpResult {
    double rise = 0;
    bool landed = false;
};
JumpResult jump_and_land(LevelGame& g) {
    JumpResult r;
    g.key_down(kKeyJump);
    g.step();
    g.key_up(kKeyJump);
    double top = 72;
    for (int i = 0; i < 60; ++i) {
        top = std::min(top, g.player()->y());
        g.step();
        if (g.player()->y() == 72 && g.player()->jumpstate == 0) {
            r.landed = true;
            break;
        }
    }
    r.rise = 72 - top;
    return r;
}

}  // namespace

TEST(PlayerMovement, AJumpBesideAWallRisesInFullAndComesDown) {
    // Walls on either side, reached from every phase of the walk (rx ends
    // in .0 or .5), and rx put at quarter fractions by hand; each time the
    // player jumps while still pushing into the wall, then again at rest.
    // Last, jumps that reach the wall in mid-air must slide down its side.
    struct Side {
        const std::vector<std::string>* rows;
        int key;
        std::vector<double> walk_from, put_at, jump_from;
    };
    const Side sides[] = {
        {&kWallRight, kKeyRight, {60, 61, 62, 63, 64, 65}, {75, 75.25, 75.5, 75.75, 76, 76.5, 76.75},
         {56, 57, 58, 59, 60, 61}},
        {&kWallLeft, kKeyLeft, {48, 49, 50, 51, 52, 53}, {36, 36.25, 36.5, 36.75, 37, 37.5},
         {56, 57, 58, 59, 60, 61}},
    };
    for (const Side& side : sides) {
        LevelGame g(*side.rows);
        g.play();
        ASSERT_NE(g.player(), nullptr);
        auto check = [&](double rx, bool walk) {
            SCOPED_TRACE(testing::Message() << (side.key == kKeyRight ? "right" : "left") << " wall, rx " << rx);
            g.put_player(std::floor(rx), 72);
            g.player()->rx = rx;
            g.hold(side.key);
            g.step(walk ? 20 : 1);
            for (const char* how : {"pushing", "at rest"}) {
                ASSERT_EQ(g.player()->y(), 72) << how;
                JumpResult r = jump_and_land(g);
                EXPECT_EQ(r.rise, 45) << how << ": x " << g.player()->x() << ", rx " << g.player()->rx;
                EXPECT_TRUE(r.landed) << how << ": left hanging at y " << g.player()->y();
                g.release(side.key);
                g.step();
            }
        };
        for (double rx : side.walk_from) check(rx, true);
        for (double rx : side.put_at) check(rx, false);
        for (double rx : side.jump_from) {
            SCOPED_TRACE(testing::Message() << "jump towards the wall from rx " << rx);
            g.put_player(rx, 72);
            g.hold(side.key);
            JumpResult r = jump_and_land(g);
            EXPECT_TRUE(r.landed) << "left hanging at x " << g.player()->x() << ", y " << g.player()->y();
            g.release(side.key);
            g.step();
        }
    }
}
