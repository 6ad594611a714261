// The level editor: painting and erasing with the mouse, the palette
// columns and their counts, the save check, and the editor keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <tuple>

#include "engine/storage/file_io.hpp"
#include "game/levels/level_file.hpp"
#include "game/ui/moobutton.hpp"
#include "game/scene/level_fixture.hpp"
#include "game/tools/editor_fixture.hpp"

namespace {

using testing_support::EditorGame;
namespace fs = std::filesystem;
using Kind = engine::DesktopEventKind;

constexpr double cell(int i) { return i * 16 + 8; }

// Every block as (type, x, y), in a fixed order.
std::vector<std::tuple<int, double, double>> blocks(const engine::World& w) {
    std::vector<std::tuple<int, double, double>> out;
    for (auto* b : w.all(game::type::block_controller)) out.emplace_back(b->type(), b->x(), b->y());
    std::sort(out.begin(), out.end());
    return out;
}

// A start, a door and a boundary block (what a save needs) and a floor.
void paint_small_level(EditorGame& g) {
    g.paint(17, 10, 10);
    g.paint(16, 14, 10);
    g.pick(21);
    g.drag({{cell(8), cell(8)}, {cell(16), cell(8)}});
    g.pick(1);
    g.drag({{cell(9), cell(11)}, {cell(15), cell(11)}});
}

TEST(EditorScene, OpensWithBothColumnsAndThePlayButtonInEditMode) {
    EditorGame g;
    EXPECT_EQ(game::globals().mode, "edit");
    EXPECT_EQ(g.world.display().window_width, 800);
    EXPECT_EQ(g.world.display().window_height, 800);
    ASSERT_NE(g.editor(), nullptr);
    EXPECT_EQ(g.editor()->blockplace, "001");
    EXPECT_EQ(g.world.count(game::type::ooeditorblocks), 28);
    EXPECT_EQ(g.world.count(game::type::ooeditoravail), 28);
    EXPECT_DOUBLE_EQ(g.picker(27)->x(), 20);
    EXPECT_DOUBLE_EQ(g.picker(27)->y(), 18 + 18 * 27);
    EXPECT_DOUBLE_EQ(g.entry(27)->x(), 720);
    EXPECT_EQ(g.entry(5)->amount, "000");
    // Only the play button shows: back and clear do nothing here and would
    // cover the first count.
    for (auto* i : g.world.all(game::type::moobutton)) {
        auto* b = dynamic_cast<game::moobutton*>(i);
        EXPECT_EQ(b->visible, b->action == "enter") << b->action;
        // Made while the menu's smaller layer was in force, the buttons
        // still keep to the right edge of the editor's.
        if (b->action == "enter") {
            EXPECT_DOUBLE_EQ(b->x(), 800 - 160);
        }
    }
}

TEST(EditorPainting, ADragFillsEveryEmptyCellItCrossesAndKeepsFilledOnes) {
    EditorGame g;
    g.paint(2, 10, 12);
    g.pick(1);
    // One quick move across nine cells: none is skipped.
    g.drag({{cell(6), cell(12)}, {cell(14), cell(12)}});
    for (int i = 6; i <= 14; ++i) {
        ASSERT_NE(g.block_at(i, 12), nullptr) << i;
        EXPECT_EQ(g.block_at(i, 12)->type(), game::type::oblock(i == 10 ? 2 : 1)) << i;
    }
    EXPECT_EQ(g.world.count(game::type::oblock(1)), 8);
    // A press and a quick move reported in the same frame still paint from
    // the cell the press went down on.
    g.pointer_down(0, cell(6), cell(14));
    g.pointer_move(0, cell(9), cell(14));
    g.step();
    g.pointer_up(0, cell(9), cell(14));
    g.step();
    for (int i = 6; i <= 9; ++i) EXPECT_NE(g.block_at(i, 14), nullptr) << i;
    EXPECT_EQ(g.world.count(game::type::oblock(1)), 12);
    // A click quicker than a frame (down and up before the frame runs)
    // paints its one cell; a quick right click erases it again.
    g.pointer_down(0, cell(30), cell(30));
    g.pointer_up(0, cell(30), cell(30));
    g.step();
    EXPECT_NE(g.block_at(30, 30), nullptr);
    EXPECT_EQ(g.world.count(game::type::oblock(1)), 13);
    g.secondary(engine::InputEvent::Kind::secondary_down, cell(30), cell(30));
    g.secondary(engine::InputEvent::Kind::secondary_up, cell(30), cell(30));
    g.step();
    EXPECT_EQ(g.block_at(30, 30), nullptr);
    // Presses on the palette rows and the play button pick and count; they
    // never paint, not even on a cell beside the row's image.
    const std::size_t before = blocks(g.world).size();
    g.click(13, g.picker(3)->y());
    g.click(g.entry(3)->x() + 7, g.entry(3)->y());
    g.click(g.entry(3)->x() - 7, g.entry(3)->y());
    EXPECT_EQ(blocks(g.world).size(), before);
    EXPECT_EQ(g.editor()->blockplace, "003");
}

TEST(EditorErasing, ARightDragRemovesBlocksButNoPaletteRowOrButton) {
    EditorGame g;
    g.paint(1, 5, 5);
    g.paint(1, 1, 2);
    g.erase_drag({{cell(5), cell(5)}, {cell(1), cell(2)}, {20, g.picker(1)->y()}, {20, g.picker(9)->y()}, {660, 20}});
    EXPECT_EQ(g.block_at(5, 5), nullptr);
    EXPECT_EQ(g.block_at(1, 2), nullptr);
    // Erasing also starts where the button went down.
    g.paint(1, 20, 20);
    g.paint(1, 21, 20);
    g.secondary(engine::InputEvent::Kind::secondary_down, cell(20), cell(20));
    g.pointer_move(0, cell(21), cell(20));
    g.step();
    g.secondary(engine::InputEvent::Kind::secondary_up, cell(21), cell(20));
    g.step();
    EXPECT_EQ(g.block_at(20, 20), nullptr);
    EXPECT_EQ(g.block_at(21, 20), nullptr);
    EXPECT_EQ(g.world.count(game::type::ooeditorblocks), 28);
    EXPECT_EQ(g.world.count(game::type::ooeditoravail), 28);
    EXPECT_EQ(g.world.count(game::type::moobutton), 3);
    EXPECT_TRUE(g.world.exists(game::type::control));
}

TEST(EditorColumns, TabTwiceHidesAndRestoresBothColumns) {
    EditorGame g;
    g.tap_key(engine::key::tab);
    for (auto* i : g.world.all(game::type::ooeditorblocks)) EXPECT_DOUBLE_EQ(i->x(), -100);
    for (auto* i : g.world.all(game::type::ooeditoravail)) EXPECT_DOUBLE_EQ(i->x(), -100);
    // Where the picker stood there is only the grid now.
    g.click(20, 18 + 18 * 5);
    EXPECT_EQ(g.editor()->blockplace, "001");
    g.tap_key(engine::key::tab);
    for (auto* i : g.world.all(game::type::ooeditorblocks)) EXPECT_DOUBLE_EQ(i->x(), 20);
    for (auto* i : g.world.all(game::type::ooeditoravail)) EXPECT_DOUBLE_EQ(i->x(), 720);
    g.pick(5);
    EXPECT_EQ(g.editor()->blockplace, "005");
}

TEST(EditorCounts, EachAnswerOfTheCountPrompt) {
    struct Case {
        const char* before;            // the palette's count for the row, "" for none
        std::optional<double> answer;  // nothing: the prompt is cancelled
        const char* shown;
        bool message;
    };
    const Case cases[] = {
        {"", 0, "000", false},       {"", 5, "005", false},       {"", 42, "042", false},
        {"", 150, "001", true},      {"", 99, "099", false},      {"007", 0, "000", false},
        {"007", -3, "007", false},   {"007", 2.5, "003", false},  {"007", 0.4, "000", false},
        {"007", 99.6, "001", true},  {"007", std::nullopt, "007", false},
    };
    EditorGame g;
    for (const Case& c : cases) {
        const std::string label = std::string(c.before) + " -> " + (c.answer ? std::to_string(*c.answer) : "cancel");
        auto& pal = game::globals().placeblocks;
        pal.clear();
        if (*c.before) pal["004"] = c.before;
        g.desktop.clear_events();
        if (c.answer) g.desktop.queue_number(*c.answer);
        else g.desktop.queue_cancel();
        g.click(g.entry(4)->x(), g.entry(4)->y());
        const auto& ev = g.desktop.events();
        ASSERT_GE(ev.size(), 1u) << label;
        EXPECT_EQ(ev[0].kind, Kind::get_number);
        EXPECT_EQ(ev[0].text, "how many?");
        EXPECT_EQ(ev[0].default_value, "0");
        EXPECT_EQ(ev.size() == 2 && ev[1].text == "you idiot. it must be less than 100", c.message) << label;
        EXPECT_EQ(g.entry(4)->amount, c.shown) << label;
        EXPECT_EQ(pal.count("004") ? pal["004"] : "000", c.shown) << label;
    }
    // The empty cell's row takes no clicks in either column.
    g.desktop.clear_events();
    g.click(g.entry(0)->x(), g.entry(0)->y());
    g.pick(0);
    EXPECT_TRUE(g.desktop.events().empty());
    EXPECT_EQ(g.editor()->blockplace, "001");
    // Only in edit mode: a click during a test run asks nothing.
    g.click(660, 20);
    ASSERT_EQ(game::globals().mode, "play");
    g.desktop.clear_events();
    g.click(g.entry(4)->x(), g.entry(4)->y());
    EXPECT_TRUE(g.desktop.events().empty());
}

TEST(EditorSave, AMissingNecessaryBlockShowsTheMessageAndWritesNothing) {
    for (int missing : {16, 17, 21}) {
        EditorGame g;
        for (int code : {16, 17, 21})
            if (code != missing) g.paint(code, code, 5);
        // The scene controller's own save comes first and asks for a file
        // without any check; cancelled here.
        g.desktop.queue_cancel();
        g.tap_key('S');
        const auto& ev = g.desktop.events();
        ASSERT_EQ(ev.size(), 2u) << missing;
        EXPECT_EQ(ev[0].kind, Kind::save_file);
        EXPECT_EQ(ev[1].kind, Kind::message);
        EXPECT_EQ(ev[1].text, "MISSING NECESSARY BLOCK");
        EXPECT_TRUE(fs::is_empty(g.data.path)) << missing;
    }
}

TEST(EditorSave, ASavedLevelLoadsBackIdentically) {
    EditorGame g;
    paint_small_level(g);
    game::globals().placeblocks = {{"001", "005"}, {"002", "042"}};
    const auto painted = blocks(g.world);
    const std::string path = g.data.file("mine.alv");
    // Both saves run (the scene controller's, then the editor's checked
    // one): the first proposes the data folder, the second the file the
    // first one wrote.
    g.desktop.queue_file(path);
    g.desktop.queue_file(path);
    g.tap_key('S');
    const auto& ev = g.desktop.events();
    ASSERT_EQ(ev.size(), 2u);
    const std::string folder = (fs::absolute(g.data.path).lexically_normal() / "").string();
    for (const auto& e : ev) EXPECT_EQ(e.kind, Kind::save_file);
    EXPECT_EQ(ev[0].default_value, folder);
    EXPECT_EQ(ev[1].default_value, folder + "mine.alv");
    const std::string text = engine::read_file(path).value_or("");
    EXPECT_EQ(text.rfind("mine.alv\n", 0), 0u);
    EXPECT_EQ(fs::directory_iterator(g.data.path)->path().filename(), "mine.alv");  // no temp file left

    g.tap_key('C');
    EXPECT_TRUE(blocks(g.world).empty());
    EXPECT_EQ(g.entry(1)->amount, "000");

    g.desktop.queue_file(path);
    g.tap_key('L');
    EXPECT_EQ(game::globals().mode, "edit");
    EXPECT_EQ(blocks(g.world), painted);
    EXPECT_EQ(g.entry(1)->amount, "005");
    EXPECT_EQ(g.entry(2)->amount, "042");
    // Saved again, the file is the same, and the dialog now proposes its name.
    const std::string again = g.data.file("again.alv");
    g.desktop.clear_events();
    g.desktop.queue_file(again);
    g.desktop.queue_file(again);
    g.tap_key('S');
    ASSERT_EQ(g.desktop.events().size(), 2u);
    EXPECT_EQ(g.desktop.events()[0].default_value, folder + "mine.alv");
    EXPECT_EQ(g.desktop.events()[1].default_value, folder + "again.alv");
    const std::string text2 = engine::read_file(again).value_or("");
    EXPECT_EQ(text2.substr(text2.find('\n')), text.substr(text.find('\n')));
}

TEST(EditorKeys, LAndCActDuringATestRunAndLEndsInEditMode) {
    EditorGame g;
    {
        std::ofstream f(g.data.file("x.dat"));
        f << testing_support::level_text("x.dat", {"B...", ".S.D", "####"}, "001003");
    }
    paint_small_level(g);
    g.click(660, 20);
    ASSERT_EQ(game::globals().mode, "play");
    g.step(2);
    ASSERT_TRUE(g.world.exists(game::type::ooplayer));
    g.tap_key('C');
    EXPECT_TRUE(blocks(g.world).empty());
    EXPECT_FALSE(g.world.exists(game::type::ooplayer));

    g.click(660, 20);  // back to edit mode, then play again on nothing
    g.click(660, 20);
    ASSERT_EQ(game::globals().mode, "play");
    g.desktop.queue_file("x.dat");
    g.tap_key('L');
    EXPECT_EQ(game::globals().mode, "edit");
    EXPECT_EQ(game::globals().currentlevel, "x.dat");
    EXPECT_EQ(g.world.count(game::type::oblock017), 1);
    EXPECT_EQ(g.entry(1)->amount, "003");
    // A cancelled dialog keeps the level and stays in edit mode.
    g.desktop.queue_cancel();
    g.tap_key('L');
    EXPECT_EQ(g.world.count(game::type::oblock017), 1);
    EXPECT_EQ(game::globals().mode, "edit");
    EXPECT_EQ(g.desktop.events().back().text, "level file does not exist");
}

TEST(EditorTestRun, PlayAndBackKeepsThePaintedLevel) {
    EditorGame g;
    paint_small_level(g);
    const auto painted = blocks(g.world);
    g.click(660, 20);
    EXPECT_EQ(game::globals().mode, "play");
    g.step(30);
    EXPECT_TRUE(g.world.exists(game::type::ooplayer));
    g.click(660, 20);
    EXPECT_EQ(game::globals().mode, "edit");
    EXPECT_FALSE(g.world.exists(game::type::ooplayer));
    EXPECT_EQ(blocks(g.world), painted);
}

TEST(EditorTestRun, ReachingTheDoorGoesBackToEditingAndRecordsNothing) {
    EditorGame g;
    g.paint(17, 10, 10);
    g.paint(16, 13, 10);
    g.pick(1);
    g.drag({{cell(8), cell(11)}, {cell(15), cell(11)}});
    const auto painted = blocks(g.world);
    const auto progress = *game::globals().save_map;
    g.click(660, 20);
    ASSERT_EQ(game::globals().mode, "play");
    g.key_down(engine::key::right);
    EXPECT_TRUE(g.step_until([&] { return game::globals().mode == "edit"; }, 300));
    g.key_up(engine::key::right);
    g.step(60);
    EXPECT_EQ(g.world.scene(), game::scene::editor);
    EXPECT_FALSE(g.world.exists(game::type::ooplayer));
    EXPECT_EQ(blocks(g.world), painted);
    EXPECT_EQ(*game::globals().save_map, progress);
    // The play button offers the next test run.
    for (auto* i : g.world.all(game::type::moobutton))
        if (auto* b = dynamic_cast<game::moobutton*>(i); b->action == "enter") {
            EXPECT_EQ(b->sprite_index(), g.world.sprites().find("ssplay"));
        }
}

}  // namespace
