// The block base (tint, image substitutions, pick-up) and the passive
// blocks, on small levels.
#include <gtest/gtest.h>

#include <cmath>

#include "game/actors/block_controller.hpp"
#include "game/actors/blocks.hpp"
#include "game/actors/passive_blocks.hpp"
#include "game/core/sound.hpp"
#include "game/scene/level_fixture.hpp"

using namespace testing_support;

namespace {

const std::vector<std::string> kFloor = {
    "..........", "..........", "..........", "..........", "...S......", "##########################",
};

// Draw commands of the last frame's world layer at (x, y).
std::vector<engine::DrawCmd> drawn_at(LevelGame& g, double x, double y) {
    std::vector<engine::DrawCmd> out;
    for (const engine::DrawCmd& c : g.world.world_draw().commands())
        if (c.kind == engine::DrawCmd::Kind::sprite && c.x == x && c.y == y) out.push_back(c);
    return out;
}

std::string sprite_name(LevelGame& g, int sprite) {
    const engine::Sprite* s = g.world.sprites().get(sprite);
    return s ? s->name : "";
}

game::block_controller* add_block(LevelGame& g, int code, int cx, int cy, int locked) {
    auto* b = g.world.create_as<game::block_controller>(game::type::oblock(code), cx * 16 + 8, cy * 16 + 8);
    if (b) b->locked = locked;
    return b;
}

int crack_sounds(LevelGame& g) {
    int n = 0;
    for (int s = game::snd::crack_first; s <= game::snd::crack_last; ++s) n += g.sound_starts(game::sound_name(s));
    return n;
}

// GUI position of a world point under the current camera.
void world_to_gui(LevelGame& g, double wx, double wy, double& gx, double& gy) {
    const engine::Camera& cam = g.world.camera();
    const game::Globals& gl = game::globals();
    gx = (wx - cam.left) * gl.gui_width / cam.width;
    gy = (wy - cam.top) * gl.gui_height / cam.height;
}

bool same(engine::Color a, engine::Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

}  // namespace

TEST(BlockBase, TintInPlaceAndPlayAndTheImageSubstitutions) {
    LevelGame g(kFloor);
    auto* level = add_block(g, 1, 2, 1, 1);
    auto* placed = add_block(g, 1, 4, 1, 0);
    auto* lava = add_block(g, 8, 6, 1, 1);
    auto* saw = add_block(g, 10, 8, 1, 0);
    auto* piston = add_block(g, 19, 10, 1, 1);
    g.step();
    struct Case {
        game::block_controller* b;
        const char* image;
        bool tinted_in_place, tinted_in_play;
    } cases[] = {{level, "ssblock001", true, true},
                 {placed, "ssblock001", false, true},
                 {lava, "ssblock008", false, false},
                 {saw, "ssblock001", false, true},
                 {piston, "sspiston", true, true}};
    for (bool play : {false, true}) {
        if (play) {
            g.play();
            g.step();
        }
        for (const Case& c : cases) {
            auto cmds = drawn_at(g, c.b->x(), c.b->y());
            ASSERT_EQ(cmds.size(), 1u) << c.image;
            EXPECT_EQ(sprite_name(g, cmds[0].sprite), c.image);
            EXPECT_EQ(cmds[0].xscale, 1);
            const bool tinted = play ? c.tinted_in_play : c.tinted_in_place;
            EXPECT_TRUE(same(cmds[0].color, tinted ? c.b->colour : engine::kWhite)) << c.image << " play " << play;
        }
    }
    // The start block is never tinted, but shows while idle only.
    game::set_gamemode(g.world, 0);
    g.step();
    engine::Instance* start = g.world.first(game::type::oblock017);
    auto cmds = drawn_at(g, start->x(), start->y());
    ASSERT_EQ(cmds.size(), 4u);  // block and the three costume layers
    EXPECT_EQ(sprite_name(g, cmds[0].sprite), "ssblock017");
    EXPECT_TRUE(same(cmds[0].color, engine::kWhite));
}

TEST(BlockBase, CreationResetsLockIdleAndTintWithTheTypesOffset) {
    LevelGame g(kFloor);
    for (int code : {1, 2, 3, 11, 12, 13, 16, 17, 20, 21, 28, 4, 25}) {
        auto* b = add_block(g, code, 2, 0, 1);
        ASSERT_NE(b, nullptr) << code;
        EXPECT_EQ(b->enabled, 0) << code;
        EXPECT_EQ(b->col_offset, game::block_col_offset(code)) << code;
        g.world.destroy(b);
    }
    // Plain blocks show a frame of their own image, at rest.
    auto* plain = dynamic_cast<game::block_controller*>(g.world.first(game::type::oblock(1)));
    EXPECT_EQ(plain->image_speed, 0);
    const int frames = g.world.sprites().get(plain->sprite_index())->frame_count();
    for (engine::Instance* b : g.world.all(game::type::oblock(1))) {
        EXPECT_GE(b->image_index, 0);
        EXPECT_LT(b->image_index, frames);
    }
}

// as_block keeps, per class, where the block part sits; every class of a
// level, blocks and others, must get the cast's own answer, the first time
// and from the table after.
TEST(BlockBase, AsBlockAnswersAsTheCastForEveryClass) {
    LevelGame g(kFloor);
    for (int code = 1; code <= 28; ++code) add_block(g, code, code % 10, 6 + code / 10, 1);
    g.world.create(game::type::oodart, 40, 40);
    for (int pass = 0; pass < 2; ++pass) {
        int blocks = 0;
        for (const auto& inst : g.world.instances()) {
            game::block_controller* cast = dynamic_cast<game::block_controller*>(inst.get());
            EXPECT_EQ(game::as_block(*inst), cast) << g.world.types().name_of(inst->type());
            blocks += cast != nullptr;
        }
        EXPECT_GT(blocks, 29);
        EXPECT_LT(blocks, static_cast<int>(g.world.instances().size()));
    }
}

TEST(BlockBase, PickUpTakesOnlyPlacedBlocksClearOfTheStripWhileTheGuiShows) {
    LevelGame g(kFloor);
    engine::Camera& cam = g.world.camera();
    // The floor has no boundary blocks, so its camera bounds are the empty
    // ones (minimum above maximum) and the first press would move the
    // camera; bounds around the floor keep it at rest.
    g.ctl()->v_xmin = g.ctl()->v_xminz = g.ctl()->v_ymin = g.ctl()->v_yminz = 0;
    g.ctl()->v_xmax = g.ctl()->v_xmaxz = g.ctl()->v_ymax = g.ctl()->v_ymaxz = 400;
    auto* placed = add_block(g, 11, 6, 2, 0);
    auto* level = add_block(g, 1, 8, 2, 1);
    auto* at_strip = add_block(g, 1, 0, 2, 0);
    const engine::InstanceId level_id = level->id(), strip_id = at_strip->id(), placed_id = placed->id();
    g.step();
    ASSERT_EQ(cam.left, 0);
    auto press_on = [&](engine::Instance* b) {
        double gx, gy;
        world_to_gui(g, b->x(), b->y(), gx, gy);
        g.pointer_down(0, gx, gy);
        g.step();
        g.pointer_up(0, gx, gy);
        g.step();
    };
    press_on(level);
    press_on(at_strip);  // x 8 is not right of camera left + 16
    ASSERT_EQ(cam.left, 0);
    // By id: a block that was picked up is gone, and so is its memory.
    EXPECT_NE(g.world.find(level_id), nullptr);
    EXPECT_NE(g.world.find(strip_id), nullptr);
    EXPECT_FALSE(g.world.exists(game::type::oomovingblock));

    double gx, gy;
    world_to_gui(g, placed->x(), placed->y(), gx, gy);
    const double px = placed->x(), py = placed->y();
    g.pointer_down(0, gx, gy);
    g.step();
    EXPECT_EQ(g.world.find(placed_id), nullptr);
    auto* ghost = dynamic_cast<game::moving_ghost_fields*>(g.world.first(game::type::oomovingblock));
    ASSERT_NE(ghost, nullptr);
    EXPECT_EQ(ghost->block, "011");
    EXPECT_EQ(ghost->px, px);
    EXPECT_EQ(ghost->py, py);
    // The press that picked the block up does not pan.
    EXPECT_EQ(g.ctl()->dragging, 0);
    EXPECT_EQ(game::block_code_of("oblock007"), "007");
    EXPECT_EQ(game::block_code_of("oblock"), "000");
}

TEST(CrumblingFloor, CracksOnceAndIsGoneSixtyFramesLaterUntilTheRestart) {
    LevelGame g({"..........", "..........", "..........", "..........", "...S......", "###=######"});
    g.play();
    auto* floor = dynamic_cast<game::oblock002*>(g.world.first(game::type::oblock(2)));
    ASSERT_NE(floor, nullptr);
    g.step();
    EXPECT_EQ(floor->touched, 1);
    EXPECT_EQ(crack_sounds(g), 1);
    EXPECT_DOUBLE_EQ(floor->image_speed, 0.08);
    // Walking off does not stop the countdown.
    g.put_player(120, 72);
    g.step(59);
    EXPECT_TRUE(floor->visible);
    g.step();  // sixty frames after the crack
    EXPECT_FALSE(floor->visible);
    EXPECT_EQ(floor->mask_index(), g.world.sprites().find("ssemptymask"));
    EXPECT_EQ(crack_sounds(g), 1);
    // Back over the hole the player falls through.
    g.put_player(56, 72);
    g.step(5);
    EXPECT_GT(g.player()->y(), 72);
    // The restart makes it whole.
    game::set_gamemode(g.world, 0);
    g.step();
    EXPECT_TRUE(floor->visible);
    EXPECT_EQ(floor->mask_index(), g.world.sprites().find("ssblock002"));
}

TEST(CrumblingFloor, ReturningToPlaceBeforeTheEndLeavesItWhole) {
    LevelGame g({"..........", "..........", "..........", "..........", "...S......", "###=######"});
    g.play();
    auto* floor = dynamic_cast<game::oblock002*>(g.world.first(game::type::oblock(2)));
    g.step(10);
    ASSERT_EQ(floor->touched, 1);
    game::set_gamemode(g.world, 0);
    g.step(60);  // the countdown ends in place mode and does nothing
    EXPECT_TRUE(floor->visible);
    EXPECT_EQ(floor->mask_index(), g.world.sprites().find("ssblock002"));
}

TEST(PassiveBlocks, MasksAndLooksFollowTheActivityState) {
    LevelGame g({"..........", "..........", ".M.^.-....", "..........", "...S......", "##########"});
    const engine::SpriteCatalogue& s = g.world.sprites();
    auto* marker = g.world.first(game::type::oblock(20));
    auto* spikes = g.world.first(game::type::oblock(12));
    auto* platform = g.world.first(game::type::oblock(3));
    auto* start = g.world.first(game::type::oblock017);
    g.step();
    EXPECT_TRUE(marker->visible);
    EXPECT_EQ(spikes->mask_index(), s.find("ssblock001"));
    EXPECT_EQ(platform->mask_index(), s.find("ssblock001"));
    EXPECT_TRUE(start->visible);
    EXPECT_EQ(start->mask_index(), s.find("ssblock001"));
    // The marker is drawn by itself, untinted at half opacity.
    auto cmds = drawn_at(g, marker->x(), marker->y());
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_EQ(cmds[0].alpha, 0.5);
    EXPECT_TRUE(same(cmds[0].color, engine::kWhite));
    g.play();
    g.step();
    EXPECT_FALSE(marker->visible);
    EXPECT_EQ(spikes->mask_index(), -1);  // the mask of its own image
    EXPECT_DOUBLE_EQ(spikes->image_speed, 0.15);
    EXPECT_EQ(platform->mask_index(), s.find("ssblock003mask"));
    EXPECT_FALSE(start->visible);
    EXPECT_EQ(start->mask_index(), s.find("ssemptymask"));
    EXPECT_EQ(g.world.count(game::type::ooplayer), 1);
    game::set_gamemode(g.world, 2);
    g.step();
    EXPECT_TRUE(marker->visible);
    EXPECT_TRUE(start->visible);
}

TEST(PassiveBlocks, BouncePadPlaysItsSpringOnce) {
    LevelGame g({"..........", "..........", "..........", "..........", "...S......", "###o######"});
    g.play();
    auto* pad = dynamic_cast<game::oblock011*>(g.world.first(game::type::oblock(11)));
    g.step();
    ASSERT_EQ(pad->bounce, 1);
    g.step();
    EXPECT_DOUBLE_EQ(pad->image_speed, 0.15);
    g.put_player(200, 72);  // away, so it bounces no more
    ASSERT_TRUE(g.step_until([&] { return pad->bounce == 0; }, 120));
    EXPECT_EQ(pad->image_speed, 0);
    EXPECT_EQ(pad->image_index, 0);
}

TEST(Door, OpensOnceWithinTwentyFourPixelsAndClosesAtTheRestart) {
    LevelGame g({"..........", "..........", "..........", "..........", "S.........", "##########"});
    auto* door = dynamic_cast<game::oblock016*>(add_block(g, 16, 9, 4, 1));
    g.play();
    const engine::Rect box = door->bbox();
    // The player's box right edge lies 3 pixels right of its x.
    g.put_player(box.left - 3 - 25, 72);
    g.step();
    EXPECT_EQ(door->open, 0);
    g.put_player(box.left - 3 - 23, 72);
    g.step();
    EXPECT_EQ(door->open, 1);
    g.step(10);
    EXPECT_EQ(g.sound_starts(game::sound_name(game::snd::door_open)), 1);
    // The backing runs through the hues by 4 a frame; the sparkle by a quarter.
    const double hue = door->back_col, sparkle = door->sparkle_index;
    g.step();
    EXPECT_DOUBLE_EQ(door->back_col, std::fmod(hue + 4, 256));
    EXPECT_DOUBLE_EQ(door->sparkle_index, std::fmod(sparkle + 0.25, 8));
    auto cmds = drawn_at(g, door->x(), door->y());
    ASSERT_EQ(cmds.size(), 3u);
    EXPECT_EQ(sprite_name(g, cmds[0].sprite), "ssdoorbacking");
    EXPECT_EQ(sprite_name(g, cmds[2].sprite), "ssdoorsparkle");
    EXPECT_EQ(cmds[2].frame, static_cast<int>(door->sparkle_index));
    game::set_restart_timer(g.world, 1);
    g.step();
    EXPECT_EQ(door->open, 0);
}
