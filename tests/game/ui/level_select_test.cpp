// The level select: the grid, the state tints and medals, the repair of a
// level left locked behind a completed one, gaps for missing files, the
// world select's gold marker, and what bad progress does to it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/storage/protected_store.hpp"
#include "game/core/sound.hpp"
#include "game/levels/progress.hpp"
#include "ui_fixture.hpp"

namespace {

using testing_support::UiGame;
namespace fs = std::filesystem;

std::map<std::string, double>& progress() { return *game::globals().save_map; }

// The tint and the medal frame drawn for each level button this frame.
struct Drawn {
    engine::Color tint;
    int medal = -1;
};
std::map<std::string, Drawn> drawn_buttons(UiGame& g) {
    std::map<std::string, Drawn> out;
    const int face = g.world.sprites().find("sslevelbutton"), medal = g.world.sprites().find("ssparsquare");
    std::string last;
    for (const engine::DrawCmd& c : g.world.gui_draw().commands()) {
        if (c.kind != engine::DrawCmd::Kind::sprite) continue;
        if (c.sprite == face && c.alpha == 1) {
            for (engine::Instance* i : g.world.all(game::type::moolvlbutton))
                if (i->x() == c.x && i->y() == c.y) last = dynamic_cast<game::moolvlbutton*>(i)->mylevel;
            out[last].tint = c.color;
        } else if (c.sprite == medal && !last.empty()) {
            out[last].medal = c.frame;
        }
    }
    return out;
}

TEST(LevelSelect, FreshSaveShowsLevelOneOpenAndTheRestLockedInAGridOfFive) {
    UiGame g;
    g.start_and_reach_menus();
    ASSERT_TRUE(g.open_menu("world1"));
    ASSERT_EQ(g.world.count(game::type::moolvlbutton), 15);
    EXPECT_EQ(game::globals().bg1, 101);
    EXPECT_EQ(game::globals().bg2, 102);
    // Slot i: row i / 5, column i % 5.
    const engine::Instance* one = g.level_button("1");
    EXPECT_EQ(g.level_button("5")->y(), one->y());
    EXPECT_GT(g.level_button("5")->x(), one->x());
    EXPECT_EQ(g.level_button("6")->x(), one->x());
    EXPECT_GT(g.level_button("11")->y(), g.level_button("6")->y());
    g.step();
    auto d = drawn_buttons(g);
    EXPECT_EQ(d["a01.alv"].tint, engine::kWhite);
    EXPECT_EQ(d["a02.alv"].tint, (engine::Color{128, 128, 128}));
    EXPECT_EQ(d["a02.alv"].medal, -1);
}

TEST(LevelSelect, CompletedLevelsShowMedalsAndTheOneBehindThemIsRepairedAndSaved) {
    UiGame g;
    g.start_and_reach_menus();
    progress()["a01.alv"] = game::kGold;
    progress()["a02.alv"] = game::kBronze;
    progress()["a03.alv"] = game::kLocked;  // locked behind a completed level
    progress().erase("a04.alv");
    game::save_game(g.world);
    ASSERT_TRUE(g.open_menu("world1"));
    EXPECT_EQ(g.level_button("3")->state, game::kUnlocked);
    EXPECT_EQ(progress()["a03.alv"], game::kUnlocked);
    // Two places behind a completed level stays locked.
    EXPECT_EQ(g.level_button("4")->state, game::kLocked);
    EXPECT_EQ(progress().count("a04.alv"), 0u);
    // Saved at once: the store on disk holds the repair.
    const engine::StoreResult stored = game::progress_store(g.world).load();
    EXPECT_EQ(stored.values.at("a03.alv"), game::kUnlocked);

    g.step();
    auto d = drawn_buttons(g);
    const engine::Color theme = game::globals().col;
    EXPECT_EQ(d["a01.alv"].tint, theme);
    EXPECT_EQ(d["a01.alv"].medal, 0);
    EXPECT_EQ(d["a02.alv"].medal, 2);
    EXPECT_EQ(d["a03.alv"].tint, engine::kWhite);
}

TEST(LevelSelect, LockedLevelRefusesAndAnOpenOneStartsOnlyOnAPressAndReleaseInside) {
    UiGame g;
    g.start_and_reach_menus();
    ASSERT_TRUE(g.open_menu("world2"));
    ASSERT_TRUE(g.tap(g.level_button("2")));
    EXPECT_EQ(g.sound_starts("snd_block_reject"), 1);
    EXPECT_FALSE(g.world.exists(game::type::ootransition));

    // A press outside released inside, and a press inside released outside,
    // start nothing; the held button is dark only while pressed inside.
    const engine::Rect r = g.level_button("1")->bbox();
    const double cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    g.pointer_down(0, cx, cy);
    g.step();
    EXPECT_EQ(g.level_button("1")->pressing, 1);
    g.pointer_up(0, r.right + 30, cy);
    g.step();
    EXPECT_EQ(g.level_button("1")->pressing, 0);
    g.pointer_down(0, r.right + 30, cy);
    g.step();
    g.pointer_up(0, cx, cy);
    g.step();
    EXPECT_FALSE(g.world.exists(game::type::ootransition));

    ASSERT_TRUE(g.tap(g.level_button("1")));
    EXPECT_EQ(game::globals().nextlevel, "b01.blv");
    EXPECT_TRUE(g.settle(game::scene::gameroom));
    EXPECT_EQ(game::globals().currentlevel, "b01.blv");
}

TEST(WorldSelect, GoldMarkerOnlyWhenEveryLevelOfTheWorldIsGold) {
    UiGame g;
    g.start_and_reach_menus();
    for (const std::string& id : game::globals().worldAlist) progress()[id] = game::kGold;
    progress()["a15.alv"] = game::kSilver;
    for (const std::string& id : game::globals().worldClist) progress()[id] = game::kGold;
    ASSERT_TRUE(g.open_menu("play"));
    EXPECT_EQ(g.button("world1")->showgold, 0);  // fourteen gold and one silver
    EXPECT_EQ(g.button("world2")->showgold, 0);
    EXPECT_EQ(g.button("world3")->showgold, 1);
    EXPECT_EQ(g.button("world1")->name, "1");
}

TEST(LevelSelect, MissingFileLeavesAGapAndTheNextIsJudgedByTheLastButton) {
    testing_support::GameOptions o;
    testing_support::TempDir levels;
    for (const auto& e : fs::directory_iterator(std::string(BW_SOURCE_DIR) + "/assets/levels"))
        if (e.path().filename() != "a02.alv") fs::copy(e.path(), fs::path(levels.path) / e.path().filename());
    o.data_dir = levels.path;
    UiGame g(o);
    g.start_and_reach_menus();
    progress()["a01.alv"] = game::kSilver;
    ASSERT_TRUE(g.open_menu("world1"));
    EXPECT_EQ(g.world.count(game::type::moolvlbutton), 14);
    EXPECT_EQ(g.level_button("2"), nullptr);
    ASSERT_NE(g.level_button("3"), nullptr);
    EXPECT_EQ(g.level_button("3")->state, game::kUnlocked);
    // Its slot keeps its place in the grid.
    EXPECT_GT(g.level_button("3")->x(), g.level_button("1")->x());
    bool logged = false;
    for (const auto& l : g.world.log().lines()) logged = logged || l.text.find("a02.alv") != std::string::npos;
    EXPECT_TRUE(logged);
}

// Progress naming levels of no world and a state outside 0..5 leave the
// menus working: the level shows locked, a line goes to the log, and the
// stored progress is left as it was.
TEST(LevelSelect, BadProgressIsShownLockedAndKept) {
    UiGame g;
    g.start_and_reach_menus();
    progress()["zz99.zlv"] = game::kGold;
    progress()["c01.clv"] = 9;
    game::save_game(g.world);
    g.world.goto_scene(game::scene::menu_main);  // a fresh visit reads the progress again
    g.step();
    ASSERT_TRUE(g.open_menu("world3"));
    EXPECT_EQ(g.level_button("1")->state, game::kLocked);
    EXPECT_EQ(g.level_button("2")->state, game::kLocked);
    EXPECT_EQ(progress()["c01.clv"], 9);
    EXPECT_EQ(progress()["zz99.zlv"], game::kGold);
    int lines = 0;
    for (const auto& l : g.world.log().lines())
        lines += l.text.find("zz99.zlv") != std::string::npos || l.text.find("c01.clv") != std::string::npos;
    EXPECT_EQ(lines, 2);
}

TEST(Options, DamagedValuesTakeTheirDefaultWithALogLine) {
    UiGame g;
    {
        std::ofstream(g.save.file("options.ini")) << "[Options]\nsound=loud\nmusic=0\ncontrols=1e400\n";
    }
    g.start_and_reach_menus();
    EXPECT_EQ(game::globals().sound, 1);
    EXPECT_EQ(game::globals().music, 0);
    EXPECT_EQ(game::globals().controls, 1);
    int lines = 0;
    for (const auto& l : g.world.log().lines()) lines += l.text.rfind("options.ini: damaged", 0) == 0;
    EXPECT_EQ(lines, 2);
    ASSERT_TRUE(g.open_menu("options"));
    EXPECT_EQ(g.button("sound")->sprite_index(), g.world.sprites().find("ssguisoundon"));
}

}  // namespace
