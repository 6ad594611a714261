// The level scene controller: zoom by pinch, camera clamp and panning, and
// the in-level buttons.
#include <gtest/gtest.h>

#include "game/placement/placement_fixture.hpp"
#include "game/scene/level_fixture.hpp"
#include "game/actors/ooplayerdead.hpp"
#include "game/ui/moobutton.hpp"

using namespace testing_support;

namespace {

// Boundary blocks at x 8..88 and y 8..72: bounds narrower than any camera.
const std::vector<std::string> kSmall = {
    "B....B", "......", "...S..", "######", "B....B",
};

game::moobutton* button(LevelGame& g, const std::string& action) {
    for (auto* b : g.world.all(game::type::moobutton))
        if (auto* m = dynamic_cast<game::moobutton*>(b); m && m->action == action) return m;
    return nullptr;
}

}  // namespace

TEST(LevelControl, PinchInPlayNeverZooms) {
    LevelGame g(kSmall);
    g.play();
    g.pointer_down(0, 200, 100);
    g.pointer_down(1, 600, 100);
    g.step();
    EXPECT_EQ(g.ctl()->pinch, 1);
    g.pointer_move(0, 380, 100);
    g.pointer_move(1, 420, 100);
    g.step();
    EXPECT_EQ(game::globals().zoom, 0);
    EXPECT_EQ(g.ctl()->pinch, 0);  // the pinch is spent all the same
    EXPECT_EQ(game::globals().mode, "play");
}

TEST(LevelControl, SecondFingerDuringADragArmsNoPinch) {
    PlaceGame g;
    g.press_slot(0);
    ASSERT_NE(g.ghost(), nullptr);
    g.pointer_down(1, 250, 150);
    g.step();
    EXPECT_EQ(g.ctl()->pinch, 0);
    // Once the ghost is gone the same finger, landing again, arms one.
    g.pointer_up(1, 250, 150);
    g.release_at_cell(10, 9);
    ASSERT_EQ(g.ghost(), nullptr);
    g.pointer_down(0, 150, 150);
    g.pointer_down(1, 250, 150);
    g.step();
    EXPECT_EQ(g.ctl()->pinch, 1);
}

TEST(LevelControl, NarrowBoundsPinTheCameraToTheUpperLimits) {
    LevelGame g(kSmall);
    g.pointer_down(0, 300, 200);
    g.step();
    const engine::Camera& cam = g.world.camera();
    EXPECT_DOUBLE_EQ(cam.left, g.ctl()->v_xmax - cam.width);
    EXPECT_DOUBLE_EQ(cam.top, g.ctl()->v_ymax - cam.height);
    EXPECT_EQ(g.ctl()->dragging, 1);
}

TEST(LevelControl, PanFromThePaletteStripIsRefused) {
    LevelGame g(kSmall);
    g.pointer_down(0, 64, 200);  // GUI x 64 still belongs to the strip
    g.step();
    EXPECT_EQ(g.ctl()->dragging, 0);
    g.pointer_up(0, 64, 200);
    g.step();
    g.pointer_down(0, 65, 200);
    g.step();
    EXPECT_EQ(g.ctl()->dragging, 1);
}

TEST(LevelControl, ButtonsStandAtTheirPlacesAndClickOnlyInside) {
    LevelGame g(kSmall);
    game::moobutton* enter = button(g, "enter");
    ASSERT_NE(enter, nullptr);
    EXPECT_EQ(enter->x(), game::globals().gui_width - 160);
    ASSERT_NE(button(g, "back"), nullptr);
    EXPECT_EQ(button(g, "clear")->colourise, 0);
    const engine::Rect r = enter->bbox();
    // Press outside, release inside: nothing.
    g.pointer_down(0, r.left - 5, r.top + 5);
    g.step();
    g.pointer_up(0, r.left + 5, r.top + 5);
    g.step();
    EXPECT_EQ(game::globals().mode, "place");
    EXPECT_EQ(enter->pressing, 0);
    // Press on the very edge and release inside: a click that enters play.
    g.pointer_down(0, r.left, r.top);
    g.step();
    EXPECT_EQ(enter->pressing, 1);
    g.pointer_up(0, r.left + 5, r.top + 5);
    g.step();
    EXPECT_EQ(game::globals().mode, "play");
    EXPECT_EQ(enter->sprite_index(), g.world.sprites().find("sspause"));
    EXPECT_EQ(g.sound_starts("snd_click"), 1);
    // Disabled: no press at all.
    enter->enabled = 0;
    g.pointer_down(0, r.left + 5, r.top + 5);
    g.step();
    EXPECT_EQ(enter->pressing, 0);
}

TEST(LevelControl, ClearInPlayRestartsAndCountsIt) {
    LevelGame g(kSmall);
    g.play();
    game::moobutton* clear = button(g, "clear");
    ASSERT_NE(clear, nullptr);
    EXPECT_EQ(clear->sprite_index(), g.world.sprites().find("ssclear"));
    const engine::InstanceId first = g.player()->id();
    const engine::Rect r = clear->bbox();
    g.pointer_down(0, r.left + 5, r.top + 5);
    g.pointer_up(0, r.left + 5, r.top + 5);
    g.step(2);
    EXPECT_EQ(game::globals().restartcount, 1);
    EXPECT_EQ(game::globals().mode, "play");
    ASSERT_NE(g.player(), nullptr);
    EXPECT_NE(g.player()->id(), first);
}

TEST(LevelControl, ClearDuringTheDeathRestartIsRefused) {
    // A click on clear at every frame of the death restart, each in its own
    // attempt: the restart alone makes the next player, there is never a
    // second one, and the click counts no restart.
    LevelGame g(kSmall);
    g.play();
    for (int k = 0; k <= 124; ++k) {
        SCOPED_TRACE(testing::Message() << "click " << k << " frames after the death");
        ASSERT_NE(g.player(), nullptr);
        game::player_dead(g.world);
        g.step(k);
        const int restarts = game::globals().restartcount;
        g.click("clear");
        for (int i = 0; i < 130 && (game::restart_pending(g.world) || !g.player()); ++i) {
            ASSERT_LE(g.world.count(game::type::ooplayer), 1);
            g.step();
        }
        g.step(3);
        EXPECT_EQ(g.world.count(game::type::ooplayer), 1);
        EXPECT_EQ(game::globals().mode, "play");
        // The restart's second step runs in the click's frame from k = 120
        // on, ahead of the buttons: such a click comes after the sequence and
        // restarts as usual.
        EXPECT_EQ(game::globals().restartcount, restarts + (k >= 120 ? 1 : 0));
    }
    // Whoever starts an attempt while a player stands, the scene keeps one.
    game::play_level(g.world);
    g.step(2);
    EXPECT_EQ(g.world.count(game::type::ooplayer), 1);
}

TEST(LevelControl, AClearAtTheRestartCompletesTheLevelOnce) {
    // The player walks from the start into the door two cells to the right;
    // a death, and a click on clear in each frame of the restart's end.
    for (int k : {119, 120, 121}) {
        SCOPED_TRACE(testing::Message() << "click " << k << " frames after the death");
        LevelGame g({"..........", ".S.D......", "##########"});
        g.play();
        game::player_dead(g.world);
        g.step(k);
        g.click("clear");
        g.hold(game::kKeyRight);
        g.step(90);
        int completions = 0;
        for (const auto& line : g.world.log().lines())
            if (line.text == "t01.alv complete") ++completions;
        EXPECT_EQ(completions, 1);
    }
}
