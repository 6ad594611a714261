// Dragging blocks from the palette onto the grid, moving and returning
// them, and the counts that decide the medal.
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "game/scene/control_play.hpp"
#include "game/scene/oomovingblock.hpp"
#include "game/scene/ooplacingblock.hpp"
#include "game/placement/placement_fixture.hpp"

using namespace testing_support;

namespace {

// Counts must match the blocks on the grid: every player-placed block (and
// one being moved) is counted once, and per code the palette's count plus
// the placed ones is what the level file gave.
void expect_invariants(PlaceGame& g, const std::map<std::string, double>& file_counts, int frame) {
    std::map<std::string, double> placed;
    double total = 0;
    for (engine::Instance* i : g.world.all(game::type::block_controller)) {
        auto* b = dynamic_cast<game::block_controller*>(i);
        if (!b || b->locked != 0) continue;
        char code[16];
        std::snprintf(code, sizeof code, "%03d", b->type() - game::type::first_block + 1);
        placed[code] += 1;
        total += 1;
    }
    if (auto* m = dynamic_cast<game::oomovingblock*>(g.world.first(game::type::oomovingblock))) {
        placed[m->block] += 1;
        total += 1;
    }
    ASSERT_EQ(game::globals().blocks_used, total) << "frame " << frame;
    for (int s = 0; s < 2; ++s) {
        game::ooplaceableblock* e = g.entry(s);
        ASSERT_NE(e, nullptr);
        ASSERT_EQ(e->amount + placed[e->block], file_counts.at(e->block)) << "code " << e->block << " frame " << frame;
    }
}

}  // namespace

TEST(Placement, PlacingOnAFreeCellTakesOneFromThePalette) {
    PlaceGame g;
    ASSERT_EQ(g.entry(0)->block, "001");
    g.press_slot(0);
    auto* ghost = dynamic_cast<game::ooplacingblock*>(g.ghost());
    ASSERT_NE(ghost, nullptr);
    EXPECT_EQ(ghost->block, "001");
    EXPECT_EQ(game::globals().highlight, g.entry(0)->id());
    EXPECT_EQ(g.sound_starts("snd_block_pickup"), 1);
    EXPECT_EQ(g.ctl()->dragging, 0);  // a press on the strip never pans
    g.move_to_cell(10, 9);
    EXPECT_EQ(ghost->canplace, 1);
    EXPECT_EQ(ghost->xplace, PlaceGame::cell(10));
    g.release_at_cell(10, 9);
    EXPECT_EQ(g.ghost(), nullptr);
    game::block_controller* b = g.block_at(10, 9);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->type(), game::type::oblock(1));
    EXPECT_EQ(b->locked, 0);
    EXPECT_EQ(g.entry(0)->amount, 2);
    EXPECT_EQ(game::globals().blocks_used, 1);
    EXPECT_EQ(game::globals().highlight, engine::kNoInstance);
    EXPECT_EQ(g.sound_starts("snd_block_place"), 1);
    // The camera no longer follows anything and rests with wide borders.
    EXPECT_EQ(g.world.camera().follow_instance, engine::kNoInstance);
    EXPECT_EQ(g.world.camera().hborder, 500);
}

TEST(Placement, PlacingGhostIsRefusedOnAnyInstanceAMovingGhostOnlyOnBlocks) {
    PlaceGame g;
    // A floor block: refused, nothing counted.
    g.place(0, 10, 11);
    EXPECT_EQ(g.block_at(10, 11)->locked, 1);
    EXPECT_EQ(g.entry(0)->amount, 3);
    EXPECT_EQ(game::globals().blocks_used, 0);
    EXPECT_EQ(g.sound_starts("snd_block_reject"), 1);
    // A cell covered by something that is not a block.
    g.world.create(game::type::ooplaceableblock, PlaceGame::cell(12), PlaceGame::cell(8));
    g.place(0, 12, 8);
    EXPECT_EQ(g.block_at(12, 8), nullptr);
    EXPECT_EQ(game::globals().blocks_used, 0);
    // ...where a moving ghost may go.
    g.place(0, 12, 7);
    ASSERT_NE(g.block_at(12, 7), nullptr);
    g.move_block(12, 7, PlaceGame::cell(12), PlaceGame::cell(8));
    EXPECT_NE(g.block_at(12, 8), nullptr);
    EXPECT_EQ(g.block_at(12, 7), nullptr);
    EXPECT_EQ(game::globals().blocks_used, 1);
}

TEST(Placement, MovingABlockKeepsTheCounts) {
    PlaceGame g;
    g.place(0, 10, 9);
    g.press_cell(10, 9);
    auto* ghost = dynamic_cast<game::oomovingblock*>(g.ghost());
    ASSERT_NE(ghost, nullptr);
    EXPECT_EQ(ghost->block, "001");
    EXPECT_EQ(ghost->px, PlaceGame::cell(10));
    EXPECT_EQ(g.ctl()->dragging, 0);  // the pick-up does not pan
    EXPECT_EQ(g.block_at(10, 9), nullptr);
    g.move_to_cell(14, 8);
    g.release_at_cell(14, 8);
    ASSERT_NE(g.block_at(14, 8), nullptr);
    EXPECT_EQ(g.block_at(14, 8)->locked, 0);
    EXPECT_EQ(g.entry(0)->amount, 2);
    EXPECT_EQ(game::globals().blocks_used, 1);
    EXPECT_EQ(g.sound_starts("snd_block_place"), 2);

    // Dropped on a taken cell it goes home and can be picked up again.
    g.move_block(14, 8, PlaceGame::cell(3), PlaceGame::cell(11));
    ASSERT_NE(g.block_at(14, 8), nullptr);
    EXPECT_EQ(g.block_at(14, 8)->locked, 0);
    EXPECT_EQ(g.sound_starts("snd_block_reject"), 1);
    g.press_cell(14, 8);
    EXPECT_NE(dynamic_cast<game::oomovingblock*>(g.ghost()), nullptr);
}

TEST(Placement, TheDropZoneEndsAtCameraLeftPlus30) {
    struct Case {
        const char* what;
        bool moving;
        double dx;  // release x from camera left
        bool home;  // moving: back at its old cell
        double amount, used;
    };
    const Case cases[] = {
        {"placing at the edge places nothing", false, 30, false, 3, 0},
        {"placing deep in the strip places nothing", false, 5, false, 3, 0},
        {"moving at the edge goes home", true, 30, true, 2, 1},
        {"moving inside the strip returns to the palette", true, 29, false, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlaceGame g;
        if (c.moving) {
            g.place(0, 10, 9);
            g.press_cell(10, 9);
        } else {
            g.press_slot(0);
        }
        const double wx = g.world.camera().left + c.dx, wy = PlaceGame::cell(9);
        g.move_to_world(wx, wy);
        auto* ghost = dynamic_cast<game::drag_ghost*>(g.ghost());
        ASSERT_NE(ghost, nullptr);
        ASSERT_DOUBLE_EQ(ghost->x(), wx);
        EXPECT_EQ(ghost->destroyme, 1);
        EXPECT_EQ(ghost->canplace, 0);
        // The panel glows red over the HUD's own while a release would return.
        bool red = false;
        for (const auto& cmd : g.world.gui_draw().commands())
            red |= cmd.sprite == g.world.sprites().find("sspanel") && cmd.color.g == 0 && cmd.alpha == 0.4;
        EXPECT_TRUE(red);
        g.release_at_world(wx, wy);
        EXPECT_EQ(g.ghost(), nullptr);
        EXPECT_EQ(g.block_at(10, 9) != nullptr, c.home);
        EXPECT_EQ(g.entry(0)->amount, c.amount);
        EXPECT_EQ(game::globals().blocks_used, c.used);
        EXPECT_EQ(g.sound_starts("snd_block_reject"), 1);
    }
}

TEST(Placement, AReturnedBlockCanBeHandedOutAgain) {
    PlaceGame g("001001", 1);
    g.place(0, 10, 9);
    EXPECT_EQ(g.entry(0)->amount, 0);
    g.move_block(10, 9, g.world.camera().left + 12, PlaceGame::cell(9));
    EXPECT_EQ(g.entry(0)->amount, 1);
    g.place(0, 11, 9);
    EXPECT_NE(g.block_at(11, 9), nullptr);
    EXPECT_EQ(game::globals().blocks_used, 1);
}

TEST(Placement, AGhostResolvesWhenPlayBegins) {
    PlaceGame g;
    g.press_slot(0);
    g.move_to_cell(10, 9);
    game::set_gamemode(g.world, 1);
    g.step();
    EXPECT_EQ(g.ghost(), nullptr);
    ASSERT_NE(g.block_at(10, 9), nullptr);
    EXPECT_EQ(game::globals().blocks_used, 1);
    EXPECT_EQ(g.entry(0)->amount, 2);
}

TEST(Placement, LevelBlocksAndBlocksUnderTheStripStayPut) {
    PlaceGame g;
    g.press_cell(10, 11);  // a level block
    EXPECT_EQ(g.ghost(), nullptr);
    EXPECT_EQ(g.ctl()->dragging, 1);  // the press pans instead
    g.pointer_up(0, 100, 100);
    g.step();
    // A placed block whose centre lies within 16 pixels of the camera's left
    // edge, below the palette icons.
    const double left = g.world.camera().left;
    const double y = g.world.camera().top + 100;
    auto* b = dynamic_cast<game::block_controller*>(g.world.create(game::type::oblock(1), left + 16, y));
    b->locked = 0;
    g.pointer_down(0, g.gui_x(left + 16), g.gui_y(y));
    g.step();
    EXPECT_EQ(g.ghost(), nullptr);
    EXPECT_TRUE(b->alive());
}

TEST(Placement, ThePaletteHandsOutNothingZoomedOutOrEmpty) {
    {
        PlaceGame g("001000");
        g.press_slot(0);
        EXPECT_EQ(g.ghost(), nullptr);
        EXPECT_EQ(g.entry(0)->amount, 0);
    }
    {
        PlaceGame g;
        game::zoom_toggle(g.world);
        g.step();
        g.press_slot(0);
        EXPECT_EQ(g.ghost(), nullptr);
        EXPECT_EQ(game::globals().highlight, engine::kNoInstance);
    }
}

TEST(Placement, CountsHoldThroughALongRandomSession) {
    PlaceGame g;
    const std::map<std::string, double> file = {{"001", 3}, {"003", 2}};
    std::mt19937 rng(20240611);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    int frame = 0;
    auto check = [&] { expect_invariants(g, file, frame++); };
    for (int round = 0; round < 150 && !testing::Test::HasFatalFailure(); ++round) {
        const engine::Camera& cam = g.world.camera();
        // Press on a palette slot (sometimes an empty one) or a random cell.
        if (pick(0, 1) == 0) {
            g.press_slot(pick(0, 2));
        } else {
            g.pointer_down(0, g.gui_x(cam.left + pick(0, 150)), g.gui_y(cam.top + pick(0, 110)));
            g.step();
        }
        check();
        for (int m = pick(0, 4); m > 0; --m) {
            g.move_to_world(cam.left + pick(0, 155), cam.top + pick(0, 115));
            check();
        }
        if (pick(0, 20) == 0) {
            game::set_gamemode(g.world, 1);  // play begins mid-drag
            g.step();
            check();
            game::set_gamemode(g.world, 0);
        }
        g.release_at_world(cam.left + pick(0, 155), cam.top + pick(0, 115));
        check();
    }
}

TEST(Placement, NoBlockGoesOutsideTheBoundaryRing) {
    // A ring narrower and lower than the camera: the camera's right and
    // bottom edges sit on the bounds, so cells left of and above the ring
    // are in view, right of the drop zone, and empty.
    std::vector<std::string> rows(12, std::string(20, '.'));
    rows[5][10] = rows[5][17] = rows[11][10] = rows[11][17] = 'B';
    rows[9][12] = 'S';
    for (int x = 10; x <= 17; ++x) rows[10][x] = '#';
    PlaceGame g("001003", 1, rows);
    const engine::Camera& cam = g.world.camera();
    ASSERT_LT(cam.left + 30, PlaceGame::cell(9));
    ASSERT_LT(cam.top, PlaceGame::cell(4));
    for (auto [i, j] : {std::pair{9, 8}, std::pair{12, 4}}) {
        SCOPED_TRACE(testing::Message() << "cell " << i << ", " << j);
        g.press_slot(0);
        g.move_to_cell(i, j);
        EXPECT_EQ(dynamic_cast<game::drag_ghost*>(g.ghost())->canplace, 0);
        g.release_at_cell(i, j);
        EXPECT_EQ(g.block_at(i, j), nullptr);
        EXPECT_EQ(game::globals().blocks_used, 0);
    }
    // A block placed inside and carried out goes back to its cell.
    g.place(0, 13, 8);
    ASSERT_NE(g.block_at(13, 8), nullptr);
    g.move_block(13, 8, PlaceGame::cell(9), PlaceGame::cell(8));
    EXPECT_EQ(g.block_at(9, 8), nullptr);
    EXPECT_NE(g.block_at(13, 8), nullptr);
    EXPECT_EQ(game::globals().blocks_used, 1);
}

TEST(Placement, ADartInFlightTakesNoCellFromAMovingGhost) {
    PlaceGame g;
    g.place(0, 10, 9);
    ASSERT_NE(g.block_at(10, 9), nullptr);
    // A dart crossing the target cell: it shares the block base, but it is
    // no block of the grid.
    engine::Instance* dart = g.world.create(game::type::oodart, PlaceGame::cell(12), PlaceGame::cell(9));
    ASSERT_NE(dart, nullptr);
    ASSERT_TRUE(g.world.collision().covers(*dart, PlaceGame::cell(12), PlaceGame::cell(9)));
    g.move_block(10, 9, PlaceGame::cell(12), PlaceGame::cell(9));
    EXPECT_EQ(g.block_at(10, 9), nullptr);
    auto* moved = dynamic_cast<game::block_controller*>(
        g.world.instance_position(PlaceGame::cell(12), PlaceGame::cell(9), game::type::oblock(1)));
    EXPECT_NE(moved, nullptr);
    EXPECT_EQ(g.sound_starts("snd_block_reject"), 0);
}
