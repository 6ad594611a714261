// Display fitting on devices and on the desktop, the editor layout, and
// fitting again when the screen turns.
#include <gtest/gtest.h>

#include "core_fixture.hpp"
#include "game/core/display.hpp"
#include "game/game.hpp"
#include "game/ui/menu_load.hpp"
#include "game/costumes/oocostumepreview.hpp"
#include "game/ui/menu_layout.hpp"
#include "game/ui/moobutton.hpp"
#include "game/ui/mooquestion.hpp"

using core_testing::CoreFixture;
using core_testing::on_platform;

TEST(AspectView, KeepsTheCameraLandscapeAtHalfScale) {
    struct Case {
        double display_w, display_h, cam_w, cam_h;
        const char* branch;
    };
    const Case cases[] = {
        {640, 480, 160, 120, "LANDSCAPE"},  // 4:3
        {480, 640, 160, 120, "PORTRAIT"},   // 4:3 reported in portrait
        {960, 480, 240, 120, "LANDSCAPE"},  // 2:1
        {480, 960, 160, 80, "PORTRAIT"},    // 1:2
    };
    for (const Case& c : cases) {
        CoreFixture f(on_platform(4, c.display_w, c.display_h));
        game::aspect_view(f.world, 0.5);
        const engine::Camera& cam = f.world.camera();
        EXPECT_EQ(cam.width, c.cam_w) << c.display_w << "x" << c.display_h;
        EXPECT_EQ(cam.height, c.cam_h);
        EXPECT_EQ(cam.port_width, c.cam_w);
        EXPECT_EQ(cam.port_height, c.cam_h);
        EXPECT_EQ(game::globals().gui_width, 2 * c.cam_w);
        EXPECT_EQ(game::globals().gui_height, 2 * c.cam_h);
        EXPECT_EQ(f.world.display().gui_width, 2 * c.cam_w);
        EXPECT_EQ(f.world.display().gui_height, 2 * c.cam_h);
        EXPECT_TRUE(f.world.log().contains(c.branch));
        EXPECT_TRUE(f.world.log().contains("View adjusted -- H: " + std::to_string(int(c.cam_h)) +
                                           " W: " + std::to_string(int(c.cam_w))));
        EXPECT_EQ(f.world.display().window_width, c.display_w);  // devices have no window to size
    }
}

TEST(AspectView, LogsTheRatioAndDoesNothingOnTheDesktop) {
    CoreFixture device(on_platform(3, 960, 480));
    game::aspect_view(device.world, 0.5);
    EXPECT_TRUE(device.world.log().contains("ASPECT RATIO: 2"));

    CoreFixture desktop;
    game::aspect_view(desktop.world, 0.5);
    EXPECT_EQ(game::globals().gui_width, 0);
    EXPECT_FALSE(desktop.world.log().contains("LANDSCAPE"));
}

TEST(AspectView, ZoomingOutInTheLevelKeepsTheGuiSize) {
    CoreFixture f(on_platform(4));
    f.enter_scene(game::scene::gameroom);
    game::globals().zoom = 1;
    game::aspect_view(f.world, 1);
    EXPECT_EQ(f.world.camera().width, 320);
    EXPECT_EQ(f.world.camera().height, 240);
    EXPECT_EQ(game::globals().gui_width, 320);
    EXPECT_EQ(game::globals().gui_height, 240);
}

TEST(WindowsPlay, SizesTheWindowOnlyAtNormalZoomAndOutOfFullscreen) {
    CoreFixture f;
    f.enter_scene(game::scene::gameroom);
    f.world.set_window_size(100, 100);
    game::windows_play(f.world, 0.5);
    EXPECT_EQ(f.world.display().window_width, 640);
    EXPECT_EQ(f.world.display().window_height, 480);
    EXPECT_FALSE(f.world.log().contains("ASPECT RATIO: 1.3333333333333333"));
    EXPECT_TRUE(f.world.log().contains("View adjusted -- H: 120 W: 160"));

    // Zoomed out: the camera doubles, the GUI layer and the window stay.
    game::globals().zoom = 1;
    game::windows_play(f.world, 1);
    EXPECT_EQ(f.world.camera().width, 320);
    EXPECT_EQ(game::globals().gui_width, 320);
    EXPECT_EQ(f.world.display().window_width, 640);

    // Fullscreen and back: the window size returns only with the next
    // fitting at normal zoom.
    game::globals().zoom = 0;
    f.world.set_fullscreen(true);
    game::windows_play(f.world, 0.5);
    f.world.set_fullscreen(false);
    f.world.set_window_size(300, 200);
    EXPECT_EQ(f.world.display().window_width, 300);
    game::windows_play(f.world, 0.5);
    EXPECT_EQ(f.world.display().window_width, 640);

    CoreFixture device(on_platform(3));
    game::windows_play(device.world, 0.5);
    EXPECT_EQ(game::globals().gui_width, 0);
}

TEST(WindowsEdit, FixedLayoutWithoutCameraOnAnyPlatform) {
    for (int platform : {0, 4}) {
        CoreFixture f(on_platform(platform));
        game::windows_edit(f.world);
        const engine::Camera& cam = f.world.camera();
        EXPECT_FALSE(cam.enabled);
        EXPECT_EQ(cam.width, 800);
        EXPECT_EQ(cam.port_height, 800);
        EXPECT_EQ(game::globals().gui_width, 800);
        EXPECT_EQ(f.world.display().gui_height, 800);
        if (platform == 0) {
            EXPECT_EQ(f.world.display().window_width, 800);
        }
        // Any later fitting draws through the camera again.
        game::fit_display(f.world, 0.5);
        EXPECT_TRUE(cam.enabled);
    }
}

// A phone turned while a level is open: the view and the touch keys follow
// the new screen at the zoom in force; the editor's fixed layout does not.
TEST(RefitDisplay, FollowsATurnedScreenInTheLevelAtTheCurrentZoom) {
    CoreFixture f(on_platform(3, 400, 800));
    f.enter_scene(game::scene::gameroom);
    game::refit_display(f.world);
    EXPECT_EQ(f.world.camera().width, 160);
    EXPECT_EQ(f.world.camera().height, 80);

    f.world.display().display_width = 800;
    f.world.display().display_height = 400;
    game::refit_display(f.world);
    EXPECT_EQ(f.world.camera().width, 240);
    EXPECT_EQ(f.world.camera().height, 120);
    // Scheme 1: the jump key sits in the bottom right corner of the new GUI.
    const auto& keys = f.world.input().virtual_keys();
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[2].left, 480 - 100);
    EXPECT_EQ(keys[2].top, 240 - 80);

    game::globals().zoom = 1;
    game::refit_display(f.world);
    EXPECT_EQ(f.world.camera().width, 480);
    EXPECT_EQ(game::globals().gui_width, 480);

    CoreFixture editor(on_platform(3, 400, 800));
    editor.enter_scene(game::scene::editor);
    game::windows_edit(editor.world);
    game::refit_display(editor.world);
    EXPECT_EQ(editor.world.camera().width, 800);
}

// The screens' buttons follow a turned screen: the menu shown is built
// again for the new GUI layer, the level's top bar keeps to the right edge
// and the level-complete row keeps its shares of the screen.
TEST(RefitDisplay, ButtonsFollowATurnedScreen) {
    auto button = [](engine::World& w, const std::string& action) -> game::moobutton* {
        game::moobutton* found = nullptr;
        w.for_each(game::type::moobutton, [&](engine::Instance& i) {
            auto& b = static_cast<game::moobutton&>(i);
            if (b.action == action) found = &b;
        });
        return found;
    };
    auto turn = [](CoreFixture& f) {
        f.world.display().display_width = 800;
        f.world.display().display_height = 400;
        game::refit_display(f.world);
        EXPECT_EQ(game::globals().gui_width, 480);
    };

    CoreFixture menu(on_platform(3, 400, 800));
    menu.enter_scene(game::scene::menu_main);
    game::refit_display(menu.world);
    game::menu_load(menu.world, "play");
    turn(menu);
    game::moobutton* back = button(menu.world, "back");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(game::globals().curr_menu, "play");
    EXPECT_GT(back->x(), 400);  // in the new right-hand corner

    CoreFixture level(on_platform(3, 400, 800));
    level.enter_scene(game::scene::gameroom);
    game::refit_display(level.world);
    const double from_right = game::globals().gui_width - button(level.world, "back")->x();
    turn(level);
    EXPECT_EQ(game::globals().gui_width - button(level.world, "back")->x(), from_right);

    CoreFixture done(on_platform(3, 400, 800));
    done.enter_scene(game::scene::gameroom);
    game::refit_display(done.world);
    done.enter_scene(game::scene::transition_room);
    turn(done);
    game::moobutton* next = button(done.world, "next");
    ASSERT_NE(next, nullptr);
    const engine::Sprite* s = done.world.sprites().get(next->sprite_index());
    ASSERT_NE(s, nullptr);
    EXPECT_DOUBLE_EQ(next->x() + (s->width / 2.0 - s->origin_x) * next->image_xscale(), 480 * 0.75);
}

// Overlays follow a turned screen too: a dialog keeps its touch areas under
// its choices, and the menu under it is built for the new screen once the
// dialog has closed; the wardrobe is built again at once, around the new
// centre, with the choice made so far.
TEST(RefitDisplay, DialogAndWardrobeFollowATurnedScreen) {
    auto set_display = [](CoreFixture& f, double w, double h) {
        f.world.display().display_width = w;
        f.world.display().display_height = h;
        game::refit_display(f.world);
    };
    auto back_x = [](engine::World& w) {
        double x = -1;
        w.for_each(game::type::moobutton, [&](engine::Instance& i) {
            if (static_cast<game::moobutton&>(i).action == "back") x = i.x();
        });
        return x;
    };
    CoreFixture f(on_platform(3, 400, 800));
    f.enter_scene(game::scene::menu_main);
    game::refit_display(f.world);
    game::menu_load(f.world, "options");
    game::show_dialogue(f.world, " ", "Clear all progress?", "reset");
    set_display(f, 800, 400);
    ASSERT_EQ(game::globals().gui_width, 480);
    auto* q = dynamic_cast<game::mooquestion*>(f.world.first(game::type::mooquestion));
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->x(), 240);
    ASSERT_EQ(f.world.input().virtual_keys().size(), 2u);
    for (const auto& k : f.world.input().virtual_keys()) {
        const double centre = k.id == q->key1.id() ? 120 : 360;  // a quarter and three quarters across
        EXPECT_EQ(k.left + k.width / 2, centre);
        EXPECT_EQ(k.top, 120);
    }
    f.tap_key(8);  // "No" by the back key
    f.step(2);
    EXPECT_EQ(f.world.count(game::type::mooquestion), 0);
    EXPECT_EQ(game::globals().curr_menu, "options");
    EXPECT_GT(back_x(f.world), 400);  // in the new right-hand corner

    game::globals().cc_top = 0;
    game::menu_load(f.world, "store");
    set_display(f, 400, 800);
    ASSERT_EQ(game::globals().gui_width, 320);
    auto* wardrobe = dynamic_cast<game::oocostumepreview*>(f.world.first(game::type::oocostumepreview));
    ASSERT_NE(wardrobe, nullptr);
    EXPECT_EQ(wardrobe->x(), 160);
    const auto spots = game::wardrobe_arrows(f.world, 160, game::menu_band_centre());
    for (std::size_t i = 0; i < spots.size(); ++i) {
        const engine::Instance* arrow = f.world.find(wardrobe->arrows[i]);
        ASSERT_NE(arrow, nullptr);
        EXPECT_EQ(arrow->x(), spots[i].x);
        EXPECT_EQ(arrow->y(), spots[i].y);
    }
    EXPECT_LT(back_x(f.world), 320);
    EXPECT_GT(back_x(f.world), 240);
}
