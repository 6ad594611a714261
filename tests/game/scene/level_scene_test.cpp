// The level scene as it opens and switches modes: the controller's creation,
// its clock, the mode switch, zooming by key, pinch and back, panning with
// its clamp, the listener, the save key, the restart and the editor scene.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio.hpp"
#include "engine/storage/file_io.hpp"
#include "game/actors/block_controller.hpp"
#include "game/scene/level_fixture.hpp"

using namespace testing_support;
using Kind = engine::InputEvent::Kind;

namespace {

// Boundary blocks spanning x 8..728 and y 8..504: wider than the camera both
// ways, normal zoom or zoomed out.
std::vector<std::string> wide_level() {
    std::vector<std::string> rows(32, std::string(46, '.'));
    rows[0][0] = rows[0][45] = rows[31][0] = rows[31][45] = 'B';
    rows[10][10] = 'S';
    rows[11].replace(8, 6, "######");
    return rows;
}

std::string image_name(LevelGame& g, const engine::Instance* i) {
    const engine::Sprite* s = g.world.sprites().get(i->sprite_index());
    return s ? s->name : "";
}

}  // namespace

TEST(LevelScene, OpensWithOneControllerAfterTheBackgroundInPlaceMode) {
    LevelGame g(wide_level());
    ASSERT_EQ(g.world.count(game::type::control), 1);
    const engine::Instance* bg = g.world.first(game::type::controller_background);
    ASSERT_NE(bg, nullptr);
    EXPECT_LT(bg->id(), g.ctl()->id());
    const game::Globals& gl = game::globals();
    EXPECT_EQ(gl.mode, "place");
    EXPECT_EQ(gl.showgui, 1);
    EXPECT_EQ(gl.zoom, 0);
    EXPECT_EQ(gl.currentlevel, "t01.alv");
    EXPECT_EQ(g.world.camera().follow_type, game::type::oblock017);
    // The three buttons, untinted, at their places; place mode shows respawn.
    const struct {
        const char* action;
        const char* image;
        double from_right;
    } buttons[] = {{"back", "ssback", 40}, {"clear", "ssrespawn", 80}, {"enter", "ssplay", 160}};
    for (const auto& b : buttons) {
        game::moobutton* m = g.button(b.action);
        ASSERT_NE(m, nullptr) << b.action;
        EXPECT_EQ(m->x(), gl.gui_width - b.from_right) << b.action;
        EXPECT_EQ(m->y(), 0) << b.action;
        EXPECT_EQ(image_name(g, m), b.image) << b.action;
        EXPECT_EQ(m->colourise, 0) << b.action;
    }
    EXPECT_EQ(g.world.count(game::type::moobutton), 3);
    // Bounds from the boundary blocks; the spark system exists with the option on.
    EXPECT_EQ(g.ctl()->v_xmin, 8);
    EXPECT_EQ(g.ctl()->v_xmax, 728);
    EXPECT_EQ(g.ctl()->v_ymax, 504);
    EXPECT_TRUE(g.ctl()->Sname.valid());
    EXPECT_TRUE(g.ctl()->particle1.valid());
    EXPECT_TRUE(g.ctl()->emitter1.valid());
}

TEST(LevelScene, ClockCountsWholeSecondsInPlaceAndPlay) {
    LevelGame g(wide_level());
    EXPECT_EQ(game::globals().leveltime, 0);
    g.step_until([&] { return game::globals().leveltime == 1; }, 70);
    const int t1 = g.world.frame();
    g.play();
    g.step_until([&] { return game::globals().leveltime == 2; }, 70);
    EXPECT_EQ(g.world.frame() - t1, 60);
}

TEST(LevelScene, MissingLevelFileOpensEmptyInPlaceMode) {
    GameFixture f;
    ASSERT_TRUE(f.step_until([&] { return f.world.scene() == game::scene::menu_main; }, 600));
    game::globals().nextlevel = "nothere.alv";
    f.world.goto_scene(game::scene::gameroom);
    f.step();
    EXPECT_EQ(f.world.count(game::type::control), 1);
    EXPECT_EQ(f.world.count(game::type::block_controller), 0);
    EXPECT_EQ(game::globals().mode, "place");
    game::reset_globals();
}

TEST(LevelScene, ModeSwitchesDriveBlocksPlayerButtonsAndCamera) {
    LevelGame g(wide_level());
    auto enabled_of = [&] {
        return dynamic_cast<game::block_controller*>(g.world.first(game::type::oblock(1)))->enabled;
    };
    EXPECT_EQ(enabled_of(), 0);
    game::set_gamemode(g.world, 1);
    EXPECT_EQ(game::globals().mode, "play");
    EXPECT_EQ(enabled_of(), 1);
    EXPECT_EQ(image_name(g, g.button("clear")), "ssclear");
    EXPECT_EQ(g.world.camera().follow_type, game::type::ooplayer);
    g.step();
    ASSERT_NE(g.player(), nullptr);
    // Place mode: blocks idle, player gone, the start block followed.
    game::set_gamemode(g.world, 0);
    g.step();
    EXPECT_EQ(game::globals().mode, "place");
    EXPECT_EQ(g.player(), nullptr);
    EXPECT_EQ(enabled_of(), 0);
    EXPECT_EQ(image_name(g, g.button("clear")), "ssrespawn");
    EXPECT_EQ(g.world.camera().follow_type, game::type::oblock017);
    // Edit mode: camera to the corner.
    g.world.camera().left = 100;
    game::set_gamemode(g.world, 2);
    EXPECT_EQ(game::globals().mode, "edit");
    EXPECT_EQ(g.world.camera().left, 0);
    EXPECT_EQ(g.world.camera().top, 0);
}

TEST(LevelScene, EnterTogglesPlayAndCountsTheReturnToPlace) {
    LevelGame g(wide_level());
    g.click("enter");
    EXPECT_EQ(game::globals().mode, "play");
    EXPECT_EQ(image_name(g, g.button("enter")), "sspause");
    g.step();
    g.click("enter");
    EXPECT_EQ(game::globals().mode, "place");
    EXPECT_EQ(image_name(g, g.button("enter")), "ssplay");
    EXPECT_EQ(game::globals().editcount, 1);
    EXPECT_EQ(g.sound_starts("snd_edit_return"), 1);
    // "clear" in place mode asks first (the dialog): nothing changes here.
    g.click("clear");
    EXPECT_EQ(game::globals().mode, "place");
    EXPECT_EQ(game::globals().restartcount, 0);
}

TEST(LevelScene, EnterIsRefusedThroughBothStepsOfTheRestart) {
    LevelGame g(wide_level());
    g.play();
    // The click lands in the frame whose timers run the restart's first
    // step: timer 0 is spent by then and only timer 1 still runs.
    game::set_restart_timer(g.world, 1);
    g.click("enter");
    EXPECT_LE(g.ctl()->timer(0), 0);
    EXPECT_EQ(g.ctl()->timer(1), 1);
    EXPECT_EQ(game::globals().editcount, 0);
    EXPECT_EQ(image_name(g, g.button("enter")), "ssplay");
    g.step(2);
    EXPECT_EQ(game::globals().mode, "play");
    EXPECT_NE(g.player(), nullptr);
}

TEST(LevelScene, ZoomKeyOutAndBackInOnlyInPlaceMode) {
    LevelGame g(wide_level());
    const engine::Camera& cam = g.world.camera();
    const double w0 = cam.width, gui0 = game::globals().gui_width;
    g.tap_key(game::kKeyZoom);
    game::Globals& gl = game::globals();
    EXPECT_EQ(gl.zoom, 1);
    EXPECT_EQ(gl.showgui, 0);
    EXPECT_DOUBLE_EQ(cam.width, 2 * w0);
    EXPECT_DOUBLE_EQ(gl.gui_width, gui0);  // the GUI layer keeps its size
    // Centred on the bounds, unclamped, and no longer following the start block.
    EXPECT_EQ(cam.follow_type, engine::kNoType);
    EXPECT_DOUBLE_EQ(cam.left, (728 + 8) / 2.0 - cam.width / 2);
    EXPECT_DOUBLE_EQ(cam.top, (504 + 8) / 2.0 - cam.height / 2);
    for (const char* a : {"enter", "clear"}) {
        EXPECT_EQ(g.button(a)->enabled, 0) << a;
        EXPECT_EQ(g.button(a)->image_alpha, 0) << a;
    }
    EXPECT_EQ(image_name(g, g.button("back")), "ssbackleft");
    // The back key only zooms back in.
    g.tap_key(game::kKeyBack);
    g.step();
    EXPECT_EQ(gl.zoom, 0);
    EXPECT_EQ(gl.showgui, 1);
    EXPECT_DOUBLE_EQ(cam.width, w0);
    EXPECT_EQ(g.button("enter")->enabled, 1);
    EXPECT_EQ(image_name(g, g.button("back")), "ssback");
    EXPECT_EQ(cam.follow_type, game::type::oblock017);
    // The back button does the same.
    g.tap_key(game::kKeyZoom);
    ASSERT_EQ(gl.zoom, 1);
    g.click("back");
    EXPECT_EQ(gl.zoom, 0);
    // In play the key does nothing.
    g.play();
    g.tap_key(game::kKeyZoom);
    EXPECT_EQ(gl.zoom, 0);
}

TEST(LevelScene, PinchZoomsOncePastOneHundredFiftyRawPixels) {
    LevelGame g(wide_level());
    game::Globals& gl = game::globals();
    g.raw(Kind::pointer_down, 0, 100, 200);
    g.raw(Kind::pointer_down, 1, 500, 200);
    g.step();
    ASSERT_EQ(g.ctl()->pinch, 1);
    // Exactly 150 closer: not yet.
    g.raw(Kind::pointer_move, 1, 350, 200);
    g.step();
    EXPECT_EQ(gl.zoom, 0);
    g.raw(Kind::pointer_move, 1, 349, 200);
    g.step();
    EXPECT_EQ(gl.zoom, 1);
    EXPECT_EQ(g.ctl()->pinch, 0);
    // The same pinch spreading again does not zoom back in.
    g.raw(Kind::pointer_move, 1, 700, 200);
    g.step();
    EXPECT_EQ(gl.zoom, 1);
    // A new second finger spreading wide zooms in.
    g.raw(Kind::pointer_up, 1, 700, 200);
    g.step();
    g.raw(Kind::pointer_down, 1, 150, 200);
    g.step();
    g.raw(Kind::pointer_move, 1, 301, 200);
    g.step();
    EXPECT_EQ(gl.zoom, 0);
}

TEST(LevelScene, PanSlidesByGuiPixelsAndClampsWithTheBoundsOfTheZoom) {
    LevelGame g(wide_level());
    engine::Camera& cam = g.world.camera();
    cam.clear_follow();
    cam.left = 200;
    cam.top = 200;
    g.pointer_down(0, 150, 100);
    g.step();
    EXPECT_EQ(g.ctl()->dragging, 1);
    EXPECT_EQ(cam.follow_type, engine::kNoType);
    g.pointer_move(0, 130, 90);
    g.step();
    EXPECT_DOUBLE_EQ(cam.left, 220);
    EXPECT_DOUBLE_EQ(cam.top, 210);
    // Far to the left: held at the lower limit.
    g.pointer_move(0, 1000, 1000);
    g.step();
    EXPECT_DOUBLE_EQ(cam.left, 8);
    EXPECT_DOUBLE_EQ(cam.top, 8);
    g.pointer_up(0, 1000, 1000);
    g.step();
    EXPECT_EQ(g.ctl()->dragging, 0);
    EXPECT_EQ(g.ctl()->px, 0);
    // Zoomed out, the wider bounds hold.
    g.tap_key(game::kKeyZoom);
    g.pointer_down(0, 150, 100);
    g.step();
    g.pointer_move(0, 2000, 2000);
    g.step();
    EXPECT_DOUBLE_EQ(cam.left, g.ctl()->v_xminz);
    EXPECT_DOUBLE_EQ(cam.top, g.ctl()->v_yminz);
    EXPECT_EQ(g.ctl()->v_xminz, 0);
}

// With the start block in a corner, following it would put the resting view
// outside the bounds; it keeps to them, so the first touch moves nothing.
TEST(LevelScene, RestingPlaceModeViewKeepsToTheBoundsSoTheFirstTouchMovesNothing) {
    std::vector<std::string> rows = wide_level();
    rows[10][10] = '.';
    rows[1][2] = 'S';
    LevelGame g(rows);
    const engine::Camera& cam = g.world.camera();
    g.step(30);
    EXPECT_EQ(cam.follow_type, game::type::oblock017);
    EXPECT_DOUBLE_EQ(cam.left, g.ctl()->v_xmin);
    EXPECT_DOUBLE_EQ(cam.top, g.ctl()->v_ymin);
    const double left = cam.left, top = cam.top;
    g.pointer_down(0, 150, 100);
    g.step();
    EXPECT_DOUBLE_EQ(cam.left, left);
    EXPECT_DOUBLE_EQ(cam.top, top);
    g.pointer_up(0, 150, 100);
    g.step();
}

TEST(LevelScene, ListenerFollowsThePlayerElseTheCameraCentre) {
    LevelGame g(wide_level());
    const engine::Camera& cam = g.world.camera();
    // The listener is placed before the frame's camera follow, so it lags a
    // moving camera by a frame; a resting one it matches.
    g.step(2);
    auto l = g.audio.listener_position();
    EXPECT_DOUBLE_EQ(l[0], cam.left + cam.width / 2);
    EXPECT_DOUBLE_EQ(l[1], cam.top + cam.height / 2);
    g.play();
    g.step();
    l = g.audio.listener_position();
    EXPECT_DOUBLE_EQ(l[0], g.player()->x());
    EXPECT_DOUBLE_EQ(l[1], g.player()->y());
    EXPECT_DOUBLE_EQ(l[2], 0);
}

TEST(LevelScene, SaveKeyEntersEditModeAndWritesTheLevel) {
    LevelGame g(wide_level());
    const std::string out = g.data.file("saved.alv");
    g.desktop.queue_file(out);
    g.tap_key('S');
    EXPECT_EQ(game::globals().mode, "edit");
    const std::string text = engine::read_file(out).value_or("");
    EXPECT_EQ(text.rfind("saved.alv\n", 0), 0u);
    EXPECT_NE(text.find("017"), std::string::npos);
}

TEST(LevelScene, EditorSceneHasAControllerInEditMode) {
    LevelGame g(wide_level());
    g.world.goto_scene(game::scene::editor);
    g.step();
    EXPECT_EQ(g.world.count(game::type::control), 1);
    EXPECT_EQ(game::globals().mode, "edit");
    // The clear button is inert outside the level scene.
    g.click("clear");
    EXPECT_EQ(game::globals().mode, "edit");
    // The enter button plays and returns to edit mode.
    g.click("enter");
    EXPECT_EQ(game::globals().mode, "play");
    g.step();
    g.click("enter");
    EXPECT_EQ(game::globals().mode, "edit");
    EXPECT_EQ(game::globals().editcount, 0);
}
