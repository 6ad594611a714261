// The menus as a player meets them: what each builds, the back step from
// each, and the title screen's gamepad and keyboard focus.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "game/core/controls.hpp"
#include "game/core/sound.hpp"
#include "game/core/transition.hpp"
#include "game/services/analytics.hpp"
#include "game/services/analytics_service.hpp"
#include "game/ui/menu_load.hpp"
#include "ui_fixture.hpp"

namespace {

using testing_support::UiGame;

TEST(Menus, TitleScreenHasItsFourButtonsNoBackAndTheMenuMusic) {
    UiGame g;
    g.start_and_reach_menus();
    ASSERT_NE(g.menu(), nullptr);
    EXPECT_EQ(g.menu()->title, "main");
    EXPECT_EQ(g.menu()->showC, 1);
    for (const char* a : {"play", "store_open", "credits", "options"}) EXPECT_EQ(g.buttons(a), 1) << a;
    EXPECT_EQ(g.buttons("back"), 0);
    EXPECT_TRUE(g.audio.is_playing(game::snd::music_main));
    EXPECT_EQ(game::globals().prevlevel, "");
}

// Every menu but the title screen has one back button, in the top-right
// corner; back leads to `previous`, with snd_back unless previous and the
// title are both "main" (options and the wardrobe leave the title alone).
TEST(Menus, BackStepFromEveryMenu) {
    struct Case {
        const char* menu;
        const char* title;
        const char* back_to;
        int back_sounds;
    } cases[] = {
        {"play", "worldselect", "main", 1}, {"credits", "credits", "main", 1}, {"world1", "world1", "play", 1},
        {"world4", "world4", "play", 1},    {"options", "main", "main", 0},    {"store", "main", "main", 0},
    };
    for (const Case& c : cases) {
        for (bool by_key : {false, true}) {
            UiGame g;
            g.start_and_reach_menus();
            ASSERT_TRUE(g.open_menu(c.menu)) << c.menu;
            EXPECT_EQ(game::globals().curr_menu, c.menu);
            EXPECT_EQ(g.menu()->title, c.title) << c.menu;
            EXPECT_EQ(g.menu()->showC, 0);
            ASSERT_EQ(g.buttons("back"), 1) << c.menu;
            const engine::Rect r = g.button("back")->bbox();
            EXPECT_GE(r.right, game::globals().gui_width - 6) << c.menu;
            EXPECT_LE(r.top, 4) << c.menu;
            const int before = g.sound_starts("snd_back");
            if (by_key) g.tap_key(engine::key::backspace), g.step();
            else g.tap_button("back");
            EXPECT_EQ(game::globals().curr_menu, c.back_to) << c.menu << (by_key ? " by key" : " by button");
            EXPECT_EQ(g.sound_starts("snd_back") - before, c.back_sounds) << c.menu;
        }
    }
}

TEST(Menus, UnknownMenuIsAnEmptyScreenWithABackButton) {
    UiGame g;
    g.start_and_reach_menus();
    g.open_menu("credits");
    game::menu_load(g.world, "nowhere");
    EXPECT_EQ(game::globals().curr_menu, "nowhere");
    EXPECT_EQ(g.buttons("back"), 1);
    EXPECT_EQ(g.world.count(game::type::moobutton), 1);
    g.tap_button("back");
    EXPECT_EQ(game::globals().curr_menu, "main");  // previous stayed at the credits' "main"
}

TEST(Menus, BackOnTheTitleScreenRebuildsItSilentlyOrEndsTheRunOnAndroid) {
    for (int platform : {0, 3, 4}) {
        testing_support::GameOptions o;
        o.platform = platform;
        UiGame g(o);
        g.start_and_reach_menus();
        const engine::InstanceId play = g.button("play")->id();
        g.tap_key(engine::key::backspace);
        g.step();
        EXPECT_EQ(g.world.ended(), platform == 4) << platform;
        EXPECT_EQ(g.sound_starts("snd_back"), 0);
        if (platform != 4) {
            EXPECT_NE(g.button("play")->id(), play);
        }
    }
}

TEST(Menus, OptionsButtonsShowAndFlipTheSettings) {
    UiGame g;
    g.start_and_reach_menus();
    g.open_menu("options");
    const int on = g.world.sprites().find("ssguimusicon"), off = g.world.sprites().find("ssguimusicoff");
    EXPECT_EQ(g.button("music")->sprite_index(), on);
    g.tap_button("music");
    EXPECT_EQ(game::globals().music, 0);
    EXPECT_EQ(g.button("music")->sprite_index(), off);
    EXPECT_FALSE(g.audio.is_playing(game::snd::music_main));
    g.tap_button("music");
    EXPECT_TRUE(g.audio.is_playing(game::snd::music_main));
    // Built again, the options menu shows what is set now.
    g.tap_button("sound");
    g.tap_button("back");
    g.open_menu("options");
    EXPECT_EQ(g.button("sound")->sprite_index(), g.world.sprites().find("ssguisoundoff"));
}

TEST(Menus, CreditsNameTheTeamAndTheShippedLibraries) {
    UiGame g;
    g.start_and_reach_menus();
    g.open_menu("credits");
    ASSERT_TRUE(g.world.exists(game::type::oocredits));
    std::string all;
    for (const engine::DrawCmd& c : g.world.gui_draw().commands())
        if (c.kind == engine::DrawCmd::Kind::text) (all += c.text()) += "#";
    for (const char* s : {"Programming", "Level Design", "Special Thanks", "Blockwright team", "SDL2", "OpenAL Soft",
                          "libsodium", "nlohmann/json", "Comfortaa", "DejaVu Sans"})
        EXPECT_NE(all.find(s), std::string::npos) << s;
}

TEST(Menus, LeavingTheMenuSceneStopsEverySound) {
    UiGame g;
    g.start_and_reach_menus();
    // A looping effect that nothing else would stop.
    game::play_sound(g.world, game::snd::level_complete, 1);
    ASSERT_TRUE(g.open_level("world1", "1"));
    EXPECT_FALSE(g.audio.is_playing(game::snd::level_complete));
    EXPECT_FALSE(g.audio.is_playing(game::snd::music_main));
    EXPECT_TRUE(g.audio.is_playing(game::snd::music_square));
}

// Arrow keys (the d-pad) walk the highlight; the first key only shows it,
// on the play button; Enter (the south button) presses what is highlighted.
TEST(Menus, FocusWalksTheTitleScreenAndPressesWithEnter) {
    UiGame g;
    g.start_and_reach_menus();
    auto focused = [&]() -> std::string {
        for (engine::Instance* i : g.world.all(game::type::moobutton)) {
            auto* b = dynamic_cast<game::moobutton*>(i);
            if (b->focused) return b->action;
        }
        return "";
    };
    EXPECT_EQ(focused(), "");
    g.tap_key(engine::key::right);
    EXPECT_EQ(focused(), "play");
    const struct {
        int key;
        const char* to;
    } walk[] = {{engine::key::right, "store_open"}, {engine::key::down, "credits"}, {engine::key::right, "options"},
                {engine::key::up, "store_open"},    {engine::key::left, "play"},     {engine::key::left, "play"}};
    for (const auto& s : walk) {
        g.tap_key(s.key);
        EXPECT_EQ(focused(), s.to);
    }
    g.tap_key(engine::key::down);  // to the credits
    const int clicks = g.sound_starts("snd_click");
    g.tap_key(engine::key::enter);
    EXPECT_EQ(game::globals().curr_menu, "credits");
    EXPECT_EQ(g.sound_starts("snd_click"), clicks + 1);
    // On the next screen the south button (space) shows the highlight first,
    // on the back button as the only control, then presses it.
    g.tap_key(engine::key::space);
    EXPECT_EQ(focused(), "back");
    g.tap_key(engine::key::space);
    EXPECT_EQ(game::globals().curr_menu, "main");
}

TEST(Menus, EveryMenuButTheWardrobeSendsItsScreenView) {
    UiGame g;
    g.start_and_reach_menus();
    game::globals().KIV_ANALYTICS_ENABLED = 1;
    game::kiv_analytics_init(g.world);
    g.open_menu("world2");
    g.tap_button("back");
    g.tap_button("back");
    g.tap_key(engine::key::backspace);  // on the title screen: built again
    g.step();
    g.open_menu("options");
    g.tap_button("back");
    g.open_menu("store");
    g.tap_button("back");
    g.open_menu("credits");
    game::analytics_service()->flush();
    std::vector<std::string> views;
    std::ifstream in(g.save.file("analytics.jsonl"));
    for (std::string line; std::getline(in, line);) views.push_back(nlohmann::json::parse(line)["name"]);
    const std::vector<std::string> expected = {"menu_world_select", "menu_world_2", "menu_world_select",
                                               "menu_main",         "menu_main",    "menu_options",
                                               "menu_main",         "menu_main",    "menu_credits"};
    EXPECT_EQ(views, expected);
    game::globals().KIV_ANALYTICS_ENABLED = 0;
}

// The level-complete screen's buttons take the highlight as well.
TEST(Menus, FocusReachesTheLevelCompleteScreen) {
    UiGame g;
    g.start_and_reach_menus();
    g.world.goto_scene(game::scene::transition_room);
    g.step();
    g.tap_key(engine::key::down);
    ASSERT_NE(g.button("gotomenu"), nullptr);
    EXPECT_EQ(g.button("gotomenu")->focused, 1);
    g.tap_key(engine::key::right);
    EXPECT_EQ(g.button("replay")->focused, 1);
    g.tap_key(engine::key::left);
    g.tap_key(engine::key::enter);
    EXPECT_EQ(g.sound_starts("snd_to_menu"), 1);
    EXPECT_TRUE(g.settle(game::scene::menu_main));
}

// Jump taps at the door go on through the fade: while the cover is up the
// ring takes no key, so the level-complete screen is seen before a key can
// leave it, and the ring works as soon as the fade is over.
TEST(Menus, FocusTakesNoKeyWhileAFadeCoversTheScreen) {
    UiGame g;
    g.start_and_reach_menus();
    game::goto_fade(g.world, game::scene::transition_room, engine::kWhite);
    ASSERT_TRUE(g.step_until([&] { return g.world.scene() == game::scene::transition_room; }));
    ASSERT_TRUE(g.world.exists(game::type::ootransition));
    for (int k = 0; k < 3; ++k) {
        g.tap_key(engine::key::space);
        g.step();
    }
    ASSERT_TRUE(g.world.exists(game::type::ootransition));
    ASSERT_NE(g.button("gotomenu"), nullptr);
    for (const char* a : {"gotomenu", "replay", "next"}) EXPECT_EQ(g.button(a)->focused, 0) << a;
    EXPECT_EQ(g.sound_starts("snd_to_menu"), 0);
    EXPECT_TRUE(g.settle(game::scene::transition_room));
    g.tap_key(engine::key::space);
    EXPECT_EQ(g.button("gotomenu")->focused, 1);
}

}  // namespace
