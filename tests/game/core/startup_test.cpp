// The root: start-up values, the first-scene choice, the back key, the
// scene start and end, and the global keys.
#include <gtest/gtest.h>

#include "core_fixture.hpp"
#include "engine/graphics/color.hpp"
#include "game/core/sound.hpp"
#include "game/game.hpp"

using core_testing::CoreFixture;
using core_testing::on_platform;

// Follows the root object from start-up into the scenes: the initial globals and timer, the fade
// to the first scene, what entering and leaving a scene does to music, controls and display, and
// the keys it answers. The tests enter scenes or tap keys, step frames, and then read the globals,
// the world, the audio voices and the desktop events. Values under test are written after the
// fixture has started the game and before the frame that uses them, because start-up and scene
// entry set some of them too.
TEST(Startup, GlobalsAndRootFieldsAfterTheStartupSequence) {
    CoreFixture f;
    const game::Globals& g = game::globals();
    EXPECT_EQ(g.mode, "place");
    EXPECT_EQ(g.zoom, 0);
    EXPECT_EQ(g.showgui, 1);
    EXPECT_NEAR(engine::color_saturation(g.col), 200, 3);
    EXPECT_NEAR(engine::color_value(g.col), 128, 1);
    EXPECT_EQ(g.gui_width, 0);
    EXPECT_EQ(g.gui_height, 0);
    EXPECT_EQ(g.bg1, 101);
    EXPECT_EQ(g.bg2, 102);
    EXPECT_EQ(g.bgmusic, engine::kNoVoice);
    EXPECT_EQ(g.sound, 1);
    EXPECT_EQ(g.music, 1);
    EXPECT_EQ(g.controls, 1);
    EXPECT_EQ(g.enable_particles, 1);
    EXPECT_FALSE(g.key_left.valid());
    EXPECT_TRUE(g.placeblocks.empty());
    EXPECT_EQ(g.par, 0);
    EXPECT_FALSE(g.totalblocks.has_value());
    EXPECT_EQ(g.blocks_used, 0);
    EXPECT_EQ(g.currentlevel, "");
    EXPECT_EQ(g.nextlevel, "");
    EXPECT_EQ(g.prevlevel, "");
    EXPECT_EQ(g.highlight, engine::kNoInstance);
    EXPECT_EQ(g.switchtouched, 0);
    EXPECT_EQ(g.curr_menu, "main");
    EXPECT_EQ(g.leveltime + g.deathcount + g.editcount + g.restartcount, 0);
    EXPECT_EQ(g.KIV_ANALYTICS_ENABLED, 0);

    ASSERT_EQ(f.world.count(game::type::ini), 1);
    game::ini& root = *f.root();
    EXPECT_TRUE(root.persistent);
    const int codes[] = {root.key_left, root.key_right, root.key_jump, root.key_back,
                         root.key_zoom, root.key_yes,   root.key_no};
    const int expected[] = {37, 39, 32, 8, 35, 89, 85};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(codes[i], expected[i]) << i;
    EXPECT_EQ(root.win_mode, "play");
    EXPECT_EQ(root.sc_tick + root.sc_wrld, 0);
    EXPECT_EQ(root.timer(0), 10);
    EXPECT_DOUBLE_EQ(f.audio.master_gain(), 1.5);
    EXPECT_FALSE(f.world.input().double_tap_secondary());
    EXPECT_EQ(f.world.font(), f.world.sprites().find_font("font0"));
    EXPECT_TRUE(f.world.log().contains("ANALYTICS STARTED -- TRACKING ID: (none) (disabled)"));
}

TEST(Startup, DevicesLeaveTheStartModeEmpty) {
    // Platform 3 is iOS and 4 is Android in these tests, as the labels in the back key table show;
    // 0 is the desktop.
    CoreFixture f(on_platform(3));
    EXPECT_EQ(f.root()->win_mode, "");
}

// The seed is the sum of the clock's second, minute, hour and year, so two
// clocks with the same sum give the same theme.
TEST(Startup, ClockSumSeedsTheRun) {
    // Builds its own world instead of using the fixture, so that the clock is in place before
    // start() runs.
    auto theme_for = [](engine::LocalTime t) {
        engine::World world;
        game::GameConfig cfg;
        world.set_clock([t] { return t; });
        game::register_game(world, cfg);
        world.start();
        // Copied by value, because the reset on the next line clears the globals it comes from.
        // The two clean-up calls do what the fixture's destructor would, so the next clock begins
        // with fresh state.
        const engine::Color c = game::globals().col;
        game::reset_globals();
        game::kiv_analytics_shutdown();
        return c;
    };
    // Both clocks add up to 10 + 20 + 5 + 2024 = 2059 with their first two fields swapped. The 11
    // in the second check makes 2060 and has to give another colour.
    EXPECT_EQ(theme_for({10, 20, 5, 2024}), theme_for({20, 10, 5, 2024}));
    EXPECT_NE(theme_for({10, 20, 5, 2024}), theme_for({11, 20, 5, 2024}));
}

TEST(Startup, FirstSceneIsTheMenuAfterTheFade) {
    struct Case {
        int platform;
        const char* win_mode;
        int scene;
        double window_w, window_h;
    };
    const Case cases[] = {
        {0, "play", game::scene::menu_main, 640, 480},
        {0, "edit", game::scene::editor, 800, 800},
        {4, "", game::scene::menu_main, 640, 480},  // devices never resize a window
    };
    for (const Case& c : cases) {
        CoreFixture f(on_platform(c.platform));
        // Written before the timer fires, since the mode picks the scene: "edit" leads to the
        // editor, "play" and the empty mode to the menu.
        f.root()->win_mode = c.win_mode;
        f.step(10);  // the timer fires in frame 9 (counted from 0) and the fade starts
        EXPECT_EQ(f.world.count(game::type::ootransition), 1) << c.win_mode;
        EXPECT_EQ(f.world.scene_desc().backdrop_alpha, 0);
        // The fade has begun but the scene is still the old one; the change falls within the next
        // 15 frames.
        EXPECT_EQ(f.world.scene(), game::scene::ini_room);
        f.step(15);
        EXPECT_EQ(f.world.scene(), c.scene) << c.win_mode;
        EXPECT_EQ(f.world.display().window_width, c.window_w);
        EXPECT_EQ(f.world.display().window_height, c.window_h);
        // The root is persistent, so it survives the change of scene, and no second one may appear
        // beside it.
        EXPECT_EQ(f.world.count(game::type::ini), 1);
    }
}

TEST(Startup, MenuSceneHoldsTheThemedBackground) {
    CoreFixture f;
    f.enter_scene(game::scene::menu_main);
    EXPECT_EQ(f.world.count(game::type::controller_background), 1);
    EXPECT_EQ(game::globals().gui_width, 320);
    EXPECT_EQ(game::globals().gui_height, 240);
    f.enter_scene(game::scene::editor);
    EXPECT_EQ(f.world.count(game::type::controller_background_vec), 1);
}

TEST(SceneStart, LevelSceneStartsTheWorldTrackQuietlyAndInstallsControls) {
    CoreFixture f;
    // Zoom and showgui are set to the opposite of what the scene start must leave, so the 0 and 1
    // checked below prove that it resets them.
    game::globals().zoom = 1;
    game::globals().showgui = 0;
    f.enter_scene(game::scene::gameroom);
    const game::Globals& g = game::globals();
    EXPECT_TRUE(f.playing(game::snd::music_square));
    EXPECT_DOUBLE_EQ(f.audio.voice_gain(g.bgmusic), 0.25);
    EXPECT_EQ(f.world.input().virtual_key_count(), 3);
    EXPECT_EQ(g.zoom, 0);
    EXPECT_EQ(g.showgui, 1);
    EXPECT_EQ(g.gui_width, 320);  // fitted at normal zoom
    EXPECT_EQ(f.audio.falloff_model(), engine::FalloffModel::linear_clamped);

    // The next level of the same world keeps the track running.
    const engine::VoiceId track = g.bgmusic;
    // Raised by hand so that the 0.25 at the end shows the scene start lowering the gain again,
    // even though the track is not restarted.
    f.audio.set_voice_gain(track, 0.9, 0);
    // The transition scene leaves the running track alone, so the level finds the same voice on
    // return and the count of starts stays at 1.
    f.enter_scene(game::scene::transition_room);
    f.enter_scene(game::scene::gameroom);
    EXPECT_EQ(g.bgmusic, track);
    EXPECT_EQ(f.sound_starts("snd_music_square"), 1);
    EXPECT_DOUBLE_EQ(f.audio.voice_gain(track), 0.25);
}

TEST(SceneStart, WorldTracksByBackdrop) {
    // Each pair is a value of bg1 and the id of the track it selects.
    const std::pair<int, int> cases[] = {{101, 61}, {103, 60}, {105, 63}, {107, 62}};
    for (auto [bg1, track] : cases) {
        CoreFixture f;
        game::globals().bg1 = bg1;
        f.enter_scene(game::scene::gameroom);
        EXPECT_TRUE(f.playing(track)) << bg1;
    }
    CoreFixture f;
    // 102 is the start value of bg2. In bg1 it selects no track, so bgmusic stays at kNoVoice.
    game::globals().bg1 = 102;
    f.enter_scene(game::scene::gameroom);
    EXPECT_EQ(game::globals().bgmusic, engine::kNoVoice);
}

TEST(SceneEnd, StopsTheLevelLoopsOnly) {
    CoreFixture f;
    f.enter_scene(game::scene::gameroom);
    game::play_sound(f.world, game::snd::saw_loop, 1);
    game::play_sound(f.world, game::snd::click, 0);
    // Leaving the level is what stops the saw loop; the click and the music carry on into the next
    // scene.
    f.enter_scene(game::scene::transition_room);
    EXPECT_FALSE(f.playing(game::snd::saw_loop));
    EXPECT_TRUE(f.playing(game::snd::click));
    EXPECT_TRUE(f.playing(game::snd::music_square));
}

TEST(BackKey, ByScenePlatformAndZoom) {
    struct Case {
        const char* what;
        int platform, scene, zoom;
        bool menu_controller;
        const char* curr_menu;
        int back_sounds;
        bool ends_run;
    };
    // The run ends only when Android, the menu scene, an active controller and the main menu come
    // together, and the rows around that one take a condition away. The back sound is expected in
    // the level at normal zoom only.
    const Case cases[] = {
        {"level, normal zoom", 0, game::scene::gameroom, 0, false, "main", 1, false},
        {"level, zoomed out", 4, game::scene::gameroom, 1, false, "main", 0, false},
        {"android main menu", 4, game::scene::menu_main, 0, true, "main", 0, true},
        {"android other menu", 4, game::scene::menu_main, 0, true, "play", 0, false},
        {"ios main menu", 3, game::scene::menu_main, 0, true, "main", 0, false},
        {"android menu scene, controller frozen or absent", 4, game::scene::menu_main, 0, false, "main", 0, false},
        {"complete screen", 4, game::scene::transition_room, 0, false, "main", 0, false},
        {"editor", 0, game::scene::editor, 0, false, "main", 0, false},
    };
    for (const Case& c : cases) {
        CoreFixture f(on_platform(c.platform));
        f.enter_scene(c.scene);
        // The menu scene brings its controller; a dialog would freeze it.
        if (!c.menu_controller)
            for (engine::Instance* m : f.world.all(game::type::controller_menu)) f.world.deactivate(*m);
        // Set after the scene is entered, because entering the level puts the zoom back to 0 and
        // would undo the zoomed out case.
        game::globals().zoom = c.zoom;
        game::globals().curr_menu = c.curr_menu;
        f.tap_key(engine::key::backspace);
        // Counts starts and not playing voices, so a sound that has already ended would still be
        // noticed.
        EXPECT_EQ(f.sound_starts("snd_back"), c.back_sounds) << c.what;
        EXPECT_EQ(f.world.ended(), c.ends_run) << c.what;
    }
}

TEST(GlobalKeys, FTogglesFullscreen) {
    CoreFixture f;
    f.tap_key('F');
    EXPECT_TRUE(f.world.display().fullscreen);
    f.step();
    f.tap_key('F');
    EXPECT_FALSE(f.world.display().fullscreen);
}

TEST(GlobalKeys, F11ArmsTheTourTimerAtOneFrame) {
    CoreFixture f;
    f.tap_key(engine::key::f11);
    EXPECT_EQ(f.root()->timer(2), 1);
    f.step();  // fires: the tour steps every 5 frames from now on
    EXPECT_EQ(f.root()->timer(2), 5);
}

TEST(GlobalKeys, LOpensALevelFileOutsideTheEditor) {
    CoreFixture f;
    f.enter_scene(game::scene::menu_main);
    // Queued before the key is tapped, so that the dialog finds its answer waiting when it opens.
    f.desktop.queue_file("/levels/x.alv");
    f.tap_key('L');
    EXPECT_EQ(game::globals().nextlevel, "/levels/x.alv");
    ASSERT_EQ(f.desktop.events().size(), 1u);
    EXPECT_EQ(f.desktop.events()[0].text, "level file|*.*lv|old level file|*.dat");
    // The level is reached through a fade and not at once, so the test steps until the scene
    // changes, within a limit of 20.
    EXPECT_TRUE(f.step_until([&] { return f.world.scene() == game::scene::gameroom; }, 20));

    // Cancelled: the level scene opens with no level id.
    f.desktop.queue_cancel();
    // Gives the first fade time to finish, so that the one transition counted below belongs to the
    // second tap.
    f.step(60);
    f.tap_key('L');
    // Cancelling replaces the path chosen earlier with an empty one, and the transition still
    // starts.
    EXPECT_EQ(game::globals().nextlevel, "");
    EXPECT_EQ(f.world.count(game::type::ootransition), 1);

    CoreFixture editor;
    editor.enter_scene(game::scene::editor);
    editor.tap_key('L');
    // Only the editor's own L answers there, with its own dialog (cancelled
    // here, so the missing-file message follows).
    ASSERT_EQ(editor.desktop.events().size(), 2u);
    // The filter text tells the two dialogs apart: the editor's has one entry, the root's has two.
    EXPECT_EQ(editor.desktop.events()[0].text, "level file|*.*");
    // A transition here would mean that the root had answered the key as well.
    EXPECT_FALSE(editor.world.exists(game::type::ootransition));
}
