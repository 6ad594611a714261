// The screenshot tours (F11 over the sixty levels, F9 over the world-4
// files in the editor), the developer level list and the tools' actions.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/levels/level_set.hpp"
#include "game/scene/level_fixture.hpp"
#include "game/ui/moobutton.hpp"
#include "game/tools/editor_fixture.hpp"

namespace {

using testing_support::EditorGame;
using testing_support::GameFixture;
using testing_support::GameOptions;
using testing_support::TempDir;

// Every screenshot the game asks for, with the level loaded at that moment
// and whether the frame it pictures (the last one drawn) shows that level:
// something drawn where each of its blocks stands.
struct ShotLog {
    std::vector<std::pair<std::string, std::string>> shots;  // file name, currentlevel
    int not_shown = 0;
    std::string folder;
    void attach(engine::World& w) {
        w.set_screenshotter([this, &w](const std::string& path) {
            const std::filesystem::path p(path);
            shots.emplace_back(p.filename().string(), game::globals().currentlevel);
            folder = p.parent_path().string();
            std::set<std::pair<double, double>> drawn;
            for (const auto& c : w.world_draw().commands()) drawn.emplace(c.x, c.y);
            bool shown = w.exists(game::type::block_controller);
            for (const engine::Instance* b : w.all(game::type::block_controller))
                shown &= drawn.count({b->x(), b->y()}) == 1;
            if (!shown) ++not_shown;
            return true;
        });
    }
};

void write_level(const TempDir& dir, const std::string& name) {
    std::ofstream(dir.file(name)) << testing_support::level_text(name, {"B.S.D", "#####"}, "001002");
}

void reach_menus(GameFixture& g) {
    EXPECT_TRUE(g.step_until([&] { return g.world.scene() == game::scene::menu_main; }, 600));
    g.step_until([&] { return !g.world.exists(game::type::ootransition); }, 600);
}

// Presses a button where it is drawn: down for a frame, then up.
void press(GameFixture& g, const engine::Instance& b) {
    const engine::Rect r = b.bbox();
    const double cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    g.pointer_down(0, cx, cy);
    g.step();
    g.pointer_up(0, cx, cy);
    g.step();
}

TEST(ScreenshotTour, F11PicturesTheFiftyNineLevelsInPlayOrderThenEndsTheRun) {
    GameOptions o;
    o.data_dir = std::string(BW_SOURCE_DIR) + "/assets/levels";
    GameFixture g(o);
    reach_menus(g);
    game::globals().nextlevel = "a01.alv";
    g.world.goto_scene(game::scene::gameroom);
    g.step(2);
    ShotLog log;
    log.attach(g.world);
    g.tap_key(engine::key::f11);
    EXPECT_TRUE(g.step_until([&] { return g.world.ended(); }, 400));
    // World 1 starts at its second level; each picture shows the level it
    // is named after.
    const game::Globals& gl = game::globals();
    const std::vector<std::string>* lists[] = {&gl.worldAlist, &gl.worldBlist, &gl.worldClist, &gl.worldDlist};
    std::vector<std::pair<std::string, std::string>> want;
    for (int w = 0; w < 4; ++w)
        for (int t = (w == 0 ? 1 : 0); t < 15; ++t)
            want.emplace_back(std::to_string(w + 1) + "-" + std::to_string(t) + ".png", (*lists[w])[t]);
    EXPECT_EQ(log.shots, want);
    EXPECT_EQ(log.not_shown, 0);
    EXPECT_EQ(log.folder, g.save.file("screenshots"));
    EXPECT_TRUE(std::filesystem::is_directory(log.folder));
}

TEST(ScreenshotTour, F9InTheEditorPicturesEachWorld4FileOnce) {
    TempDir data;
    write_level(data, "d02.dlv");
    write_level(data, "d01.dlv");
    write_level(data, "a01.alv");
    GameOptions o;
    o.data_dir = data.path;
    EditorGame g(o);
    ShotLog log;
    log.attach(g.world);
    EXPECT_EQ(g.editor()->tour_file, "d01.dlv");
    g.tap_key(engine::key::f9);
    g.step(30);
    const std::vector<std::pair<std::string, std::string>> want = {{"d01.dlv.png", "d01.dlv"},
                                                                   {"d02.dlv.png", "d02.dlv"}};
    EXPECT_EQ(log.shots, want);
    EXPECT_EQ(log.not_shown, 0);
    EXPECT_EQ(g.editor()->tour_file, "");
    EXPECT_EQ(game::globals().mode, "edit");
    // The tour does not start over: a second F9 finds no file.
    g.tap_key(engine::key::f9);
    g.step(30);
    EXPECT_EQ(log.shots.size(), 2u);
}

TEST(ScreenshotTour, F9WithoutWorld4FilesLoadsNothing) {
    TempDir data;
    write_level(data, "a01.alv");
    GameOptions o;
    o.data_dir = data.path;
    EditorGame g(o);
    ShotLog log;
    log.attach(g.world);
    g.tap_key(engine::key::f9);
    g.step(30);
    EXPECT_TRUE(log.shots.empty());
    EXPECT_EQ(game::globals().currentlevel, "");
    EXPECT_TRUE(g.desktop.events().empty());  // not even a missing-file message
}

TEST(LevelList, OneButtonPerDatFileOpensThatLevel) {
    TempDir data;
    for (const char* f : {"level3_with_a_name_wider_than_its_bar.dat", "alpha.dat", "b.two.dat", "x.alv"})
        write_level(data, f);
    GameOptions o;
    o.data_dir = data.path;
    GameFixture g(o);
    reach_menus(g);
    g.world.goto_scene(game::scene::level_list);
    g.step(2);
    EXPECT_EQ(g.world.count(game::type::controller_levelselect), 1);
    std::vector<game::moobutton*> buttons;
    for (auto* i : g.world.all(game::type::moobutton)) buttons.push_back(dynamic_cast<game::moobutton*>(i));
    ASSERT_EQ(buttons.size(), 3u);
    const char* captions[] = {"alpha", "b.two", "level3_with_a_name_wider_than_its_bar"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(buttons[i]->name, captions[i]);
        EXPECT_EQ(buttons[i]->action, "loadlevel");
        // One column, one row every 20 pixels, every bar wholly on screen.
        EXPECT_DOUBLE_EQ(buttons[i]->x(), buttons[0]->x());
        EXPECT_DOUBLE_EQ(buttons[i]->y(), buttons[0]->y() + 20 * i);
        EXPECT_GE(buttons[i]->bbox().left, 0);
        EXPECT_GE(buttons[i]->bbox().top, 0);
        EXPECT_DOUBLE_EQ(buttons[i]->xtext, buttons[i]->x());
        EXPECT_DOUBLE_EQ(buttons[i]->ytext, buttons[i]->y());
        // The whole caption lies on its bar, where a click lands.
        const double caption = g.world.sprites().measure(buttons[i]->font, buttons[i]->name).width;
        EXPECT_LE(buttons[i]->bbox().left, buttons[i]->xtext - caption / 2);
        EXPECT_GE(buttons[i]->bbox().right, buttons[i]->xtext + caption / 2);
        // One click, one button: the rows do not overlap.
        if (i > 0) {
            EXPECT_LT(buttons[i - 1]->bbox().bottom, buttons[i]->bbox().top);
        }
    }
    EXPECT_DOUBLE_EQ(buttons[0]->bbox().top, 0);  // moved in no further than needed
    EXPECT_TRUE(g.world.log().contains("3 levels loaded"));

    // A name with a dot of its own still opens its own file.
    press(g, *buttons[1]);
    EXPECT_EQ(game::globals().nextlevel, "b.two.dat");
    EXPECT_TRUE(g.step_until([&] { return g.world.scene() == game::scene::gameroom; }, 200));
    g.step();
    EXPECT_EQ(game::globals().currentlevel, "b.two.dat");
    EXPECT_EQ(g.world.count(game::type::oblock017), 1);
}

TEST(ToolActions, GotoeditOpensTheEditorInItsOwnLayout) {
    GameFixture g;
    reach_menus(g);
    auto* b = g.world.create_as<game::moobutton>(game::type::moobutton, 100, 100);
    b->set_sprite(g.world.sprites().find("ssplay"));
    b->action = "gotoedit";
    press(g, *b);
    EXPECT_TRUE(g.step_until([&] { return g.world.scene() == game::scene::editor; }, 200));
    g.step();
    EXPECT_TRUE(g.world.exists(game::type::controller_editor));
    EXPECT_EQ(game::globals().mode, "edit");
    EXPECT_EQ(g.world.display().window_width, 800);
    EXPECT_EQ(game::globals().gui_width, 800);
    game::reset_globals();
}

}  // namespace
