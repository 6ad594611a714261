// The input queries and the touch layouts of the level scene.
#include <gtest/gtest.h>

#include "core_fixture.hpp"
#include "game/core/controls.hpp"
#include "game/game.hpp"

using core_testing::CoreFixture;

namespace {

// Checks the touch layouts that load_controls installs for each scheme, and the input queries that
// report keys as down, pressed or released. The layout test looks key areas up by key code in the
// world's virtual key list and compares them as rectangles. The query tests feed a pointer or the
// keyboard into the fixture, step a frame and read the result. Layouts are computed from the GUI
// size in the shared globals, so that size has to be in place before load_controls runs.
struct Rect4 {
    double left, top, width, height;
};

// Takes the first virtual key with this code. The rectangle of -1 values matches no expected
// layout, so a missing key fails the comparison instead of passing unnoticed.
Rect4 key_area(const engine::World& w, int code) {
    for (const auto& v : w.input().virtual_keys())
        if (v.code == code) return {v.left, v.top, v.width, v.height};
    return {-1, -1, -1, -1};
}

// Exact equality works because the expected coordinates are whole numbers, which a double holds
// without rounding.
bool same(Rect4 a, Rect4 b) {
    return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height;
}

}  // namespace

TEST(Controls, LayoutsForTheGuiSize) {
    struct Case {
        int scheme;
        Rect4 left, right, jump;
    };
    const double W = 320, H = 240;
    // Schemes 0 and 7 expect the rectangles of scheme 1, so a number outside 1 to 4 falls back to
    // that layout. With H = 240 the scheme 2 jump area runs from y 112 to 186 and overlaps the
    // arrows, which begin at 166.
    const Case cases[] = {
        {1, {10, H - 74, 64, 74}, {84, H - 74, 64, 74}, {W - 100, H - 80, 100, 80}},
        {2, {10, H - 74, 64, 64}, {84, H - 74, 64, 64}, {10, H - 128, 138, 74}},
        {3, {10, 0, 64, H}, {84, 0, 64, H}, {W / 2, 0, W / 2, H}},
        {4, {0, 0, W / 2, H}, {W / 2, 0, W / 2, H}, {0, 0, W, H - 64}},
        {0, {10, H - 74, 64, 74}, {84, H - 74, 64, 74}, {W - 100, H - 80, 100, 80}},
        {7, {10, H - 74, 64, 74}, {84, H - 74, 64, 74}, {W - 100, H - 80, 100, 80}},
    };
    CoreFixture f;
    // No scene is entered here, so the GUI size is still 0 and has to be set by hand before the
    // layouts are computed.
    game::globals().gui_width = W;
    game::globals().gui_height = H;
    for (const Case& c : cases) {
        game::load_controls(f.world, c.scheme);
        EXPECT_EQ(f.world.input().virtual_key_count(), 3) << c.scheme;  // the old layout is gone
        EXPECT_TRUE(same(key_area(f.world, 37), c.left)) << c.scheme;
        EXPECT_TRUE(same(key_area(f.world, 39), c.right)) << c.scheme;
        EXPECT_TRUE(same(key_area(f.world, 32), c.jump)) << c.scheme;
        EXPECT_TRUE(game::globals().key_left.valid() && game::globals().key_jump.valid());
    }
}

// A touch drives the queries exactly as the keyboard would.
TEST(Controls, TouchesPressTheKeysTheirAreasCover) {
    struct Case {
        int scheme;
        double x, y;
        bool left, right, jump;
    };
    // In scheme 2 the jump area covers y 112 to 186, so the touch at (40, 176) hits it and the
    // left arrow, while (100, 220) lies below it. In scheme 4 jumping ends at y 176, which leaves
    // (250, 230) to the right half alone.
    const Case cases[] = {
        {2, 40, 240 - 64, true, false, true},    // 64 above the bottom: left and jump overlap
        {2, 100, 240 - 20, false, true, false},  // low on the right arrow: only right
        {4, 60, 100, true, false, true},         // upper left half: walk left and jump
        {4, 250, 230, false, true, false},       // bottom strip: only walk
        {1, 300, 230, false, false, true},
    };
    for (const Case& c : cases) {
        CoreFixture f;
        f.enter_scene(game::scene::gameroom);  // fits a 320 x 240 GUI layer and installs scheme 1
        // Has to come after the scene entry, whose own layout would otherwise replace this one.
        game::load_controls(f.world, c.scheme);
        f.pointer_down(0, c.x, c.y);
        f.step();
        EXPECT_EQ(game::in_left_down(f.world), c.left) << c.scheme << " " << c.x << "," << c.y;
        EXPECT_EQ(game::in_left_pressed(f.world), c.left);
        EXPECT_EQ(game::in_right_down(f.world), c.right);
        EXPECT_EQ(game::in_right_pressed(f.world), c.right);
        EXPECT_EQ(game::in_jump_down(f.world), c.jump);
        EXPECT_EQ(game::in_jump_pressed(f.world), c.jump);
        // The touch still rests on its area in this second frame: down keeps its value, but
        // pressed holds for the first frame only.
        f.step();
        EXPECT_EQ(game::in_jump_pressed(f.world), 0);
        EXPECT_EQ(game::in_jump_down(f.world), c.jump);
    }
}

TEST(Controls, KeyboardQueriesByKeyCode) {
    CoreFixture f;
    // A null pointer marks a query that is not checked for that key; the loop skips it.
    struct Case {
        int code;
        int (*down)(const engine::World&);
        int (*pressed)(const engine::World&);
        int (*released)(const engine::World&);
    };
    const Case cases[] = {
        {37, game::in_left_down, game::in_left_pressed, nullptr},
        {39, game::in_right_down, game::in_right_pressed, nullptr},
        {32, game::in_jump_down, game::in_jump_pressed, nullptr},
        {8, nullptr, game::in_back_pressed, nullptr},
        {35, nullptr, game::in_zoom_pressed, nullptr},
        {'Y', game::in_yes_down, nullptr, game::in_yes_released},
        {'U', game::in_no_down, nullptr, game::in_no_released},
    };
    // The cases share one fixture, so each key is let go and a frame stepped before the next key
    // goes down.
    for (const Case& c : cases) {
        f.key_down(c.code);
        f.step();
        if (c.down) {
            EXPECT_EQ(c.down(f.world), 1) << c.code;
        }
        if (c.pressed) {
            EXPECT_EQ(c.pressed(f.world), 1) << c.code;
        }
        f.key_up(c.code);
        f.step();
        if (c.down) {
            EXPECT_EQ(c.down(f.world), 0) << c.code;
        }
        // Released is read in the frame after key_up, the same one in which down has gone back to
        // 0.
        if (c.released) {
            EXPECT_EQ(c.released(f.world), 1) << c.code;
        }
    }
    // N is not the no key.
    f.key_down('N');
    f.step();
    EXPECT_EQ(game::in_no_down(f.world), 0);
}
