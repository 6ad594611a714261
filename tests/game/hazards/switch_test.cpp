// Pressure switches with vanishing walls, toggle switches with toggle
// blocks: the player's touches, one flip per arrival, and the rescue of a
// player caught in a closing toggle block.
#include <gtest/gtest.h>

#include "game/actors/hazards/vanishing_wall.hpp"
#include "game/actors/hazards/pressure_switch.hpp"
#include "game/actors/hazards/toggle_switch.hpp"
#include "game/actors/hazards/toggle_blocks.hpp"
#include "game/hazards/hazard_fixture.hpp"

using namespace hazard_tests;
using game::type::oblock;

TEST(Switch, IdleAndRunningMasks) {
    HazardGame g({"S.VpTo.c", "########"});
    auto* wall = g.at<game::oblock022>(oblock(22), 2, 0);
    auto* press = g.at<game::oblock023>(oblock(23), 3, 0);
    auto* toggle = g.at<game::oblock025>(oblock(25), 4, 0);
    auto* open = g.at<game::toggle_block>(oblock(26), 5, 0);
    auto* closed = g.at<game::toggle_block>(oblock(27), 7, 0);
    g.step();
    const int full = g.sprite("ssblock001"), empty = g.sprite("ssemptymask");
    for (engine::Instance* b : std::initializer_list<engine::Instance*>{wall, press, toggle, open, closed})
        EXPECT_EQ(b->mask_index(), full) << b->type_name() << " is a plain cell while idle";
    EXPECT_EQ(open->image_alpha, 0.4);
    EXPECT_EQ(closed->image_alpha, 1);
    EXPECT_EQ(toggle->image_index, 0);
    g.play();
    ASSERT_NE(g.player(), nullptr);
    g.step();
    EXPECT_EQ(wall->mask_index(), full);
    EXPECT_EQ(press->mask_index(), -1);
    EXPECT_EQ(toggle->mask_index(), -1);
    EXPECT_EQ(toggle->state, 1);
    EXPECT_EQ(toggle->image_index, 1);
    EXPECT_EQ(open->mask_index(), empty);
    EXPECT_EQ(open->image_alpha, 0.4);
    EXPECT_EQ(closed->mask_index(), full);
}

TEST(PressureSwitch, OneTouchPressesAllWithOneSoundEachAndTheWallsVanish) {
    // The wall in column 1 comes before the switches in update order and
    // vanishes a frame later than the one in column 7.
    HazardGame g({"SVp..p.V", "########"});
    g.play();
    auto* early = g.at<game::oblock022>(oblock(22), 1, 0);
    auto* late = g.at<game::oblock022>(oblock(22), 7, 0);
    g.put_player(cell(2), cell(0));
    g.step();
    EXPECT_EQ(g.starts(game::snd::pressure_switch), 2);
    for (int i : {2, 5}) {
        auto* s = g.at<game::oblock023>(oblock(23), i, 0);
        EXPECT_EQ(s->touched, 1);
        EXPECT_EQ(s->state, 0);
    }
    g.step();
    EXPECT_EQ(late->state, 2);
    EXPECT_FALSE(late->visible);
    EXPECT_EQ(late->mask_index(), g.sprite("ssemptymask"));
    EXPECT_EQ(early->state, 0) << "told, vanishes on its next update";
    EXPECT_TRUE(early->visible);
    g.step();
    // Told again by the switch after its own update, so its state reads 0
    // at the end of every frame, but it is gone.
    EXPECT_FALSE(early->visible);
    EXPECT_EQ(early->mask_index(), g.sprite("ssemptymask"));
    EXPECT_EQ(g.at<game::oblock023>(oblock(23), 5, 0)->image_index, 1);
    g.step(30);
    EXPECT_EQ(g.starts(game::snd::pressure_switch), 2) << "pressed once per attempt";
    EXPECT_FALSE(late->visible);
    // The next attempt brings everything back.
    g.place();
    g.step();
    EXPECT_TRUE(late->visible);
    EXPECT_EQ(late->state, 1);
    EXPECT_EQ(g.at<game::oblock023>(oblock(23), 2, 0)->touched, 0);
}

TEST(ToggleSwitch, FlipsOncePerArrival) {
    HazardGame g({"S..T...o.c", "##########"});
    g.play();
    auto* sw = g.at<game::oblock025>(oblock(25), 3, 0);
    auto* open = g.at<game::toggle_block>(oblock(26), 7, 0);
    auto* closed = g.at<game::toggle_block>(oblock(27), 9, 0);
    g.put_player(cell(3), cell(0));
    g.step();
    EXPECT_EQ(sw->state, 0);
    EXPECT_EQ(open->state, 1);
    EXPECT_EQ(closed->state, 0);
    EXPECT_EQ(game::globals().switchtouched, 1);
    g.step(5);
    EXPECT_EQ(open->state, 1) << "standing still flips nothing more";
    EXPECT_EQ(g.starts(game::snd::toggle_switch), 1);
    // Off and straight back on: a second flip, but the click still plays
    // and is not started again.
    g.put_player(cell(5), cell(0));
    g.step();
    EXPECT_EQ(game::globals().switchtouched, 0);
    g.put_player(cell(3), cell(0));
    g.step();
    EXPECT_EQ(open->state, 0);
    EXPECT_EQ(sw->state, 1);
    ASSERT_TRUE(g.playing(game::snd::toggle_switch));
    EXPECT_EQ(g.starts(game::snd::toggle_switch), 1);
    // Once the click has ended the next arrival plays it again.
    g.put_player(cell(5), cell(0));
    ASSERT_TRUE(g.step_until([&] { return !g.playing(game::snd::toggle_switch); }, 300));
    g.put_player(cell(3), cell(0));
    g.step();
    EXPECT_EQ(open->state, 1);
    EXPECT_EQ(g.starts(game::snd::toggle_switch), 2);
}

TEST(ToggleSwitch, NoFlipWhileAlsoInsideASolidBlock) {
    HazardGame g({"S..T#", "#####"});
    g.play();
    auto* sw = g.at<game::oblock025>(oblock(25), 3, 0);
    game::globals().switchtouched = 1;
    // Straddling the switch and the block beside it.
    g.put_player(64, cell(0));
    g.step();
    EXPECT_EQ(sw->state, 1);
    EXPECT_EQ(game::globals().switchtouched, 0);
    EXPECT_EQ(g.starts(game::snd::toggle_switch), 0);
}

TEST(ToggleSwitch, PlayerCaughtInAClosingBlockLandsOnTheNearestSwitchWithoutASecondFlip) {
    HazardGame g({"S..To......T", "############"});
    g.play();
    auto* open = g.at<game::toggle_block>(oblock(26), 4, 0);
    // Straddling the switch and the open toggle block: the touch closes it.
    g.put_player(64, cell(0));
    g.step();
    ASSERT_EQ(open->state, 1);
    g.step();
    EXPECT_EQ(g.log_count("YOU DONT BELONG"), 1);
    EXPECT_EQ(g.player()->x(), cell(3));
    EXPECT_EQ(g.player()->y(), cell(0));
    EXPECT_EQ(g.player()->rx, cell(3));
    g.step(3);
    EXPECT_EQ(open->state, 1) << "standing on the switch after the move flips nothing";
    EXPECT_EQ(g.starts(game::snd::toggle_switch), 1);
}

// Without any toggle switch there is nowhere to go: the player stays put.
TEST(ToggleSwitch, CaughtPlayerStaysPutWhenTheLevelHasNoSwitch) {
    HazardGame g({"S...c", "#####"});
    g.play();
    g.put_player(cell(4), cell(0));
    g.step();
    ASSERT_NE(g.player(), nullptr);
    EXPECT_EQ(g.player()->x(), cell(4));
    EXPECT_GE(g.log_count("YOU DONT BELONG"), 1);
}
