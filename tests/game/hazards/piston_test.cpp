// Pistons: the mask by state, the stroke timing and its animation, and
// crushing only during the stroke.
#include <gtest/gtest.h>

#include "game/actors/hazards/pistons.hpp"
#include "game/actors/ooplayerdead.hpp"
#include "game/hazards/hazard_fixture.hpp"

using namespace hazard_tests;
using game::type::oblock;

TEST(Piston, StrokeTimelineFramesAndMasks) {
    for (int code : {19, 24}) {
        SCOPED_TRACE(code);
        HazardGame g({code == 19 ? ".P." : ".Q."});
        auto* p = g.at<game::piston_block>(oblock(code), 1, 0);
        ASSERT_NE(p, nullptr);
        g.step();
        EXPECT_EQ(p->mask_index(), g.sprite("sspistonupmask")) << "idle in place mode";
        g.play();
        // Before the first stroke: the whole image's mask, resting on frame 5.
        g.step(59);
        EXPECT_EQ(p->mask_index(), g.sprite("sspiston"));
        EXPECT_EQ(p->image_index, 5);
        g.step();  // 60 frames after switch-on
        EXPECT_EQ(p->mask_index(), g.sprite("sspistondownmask"));
        EXPECT_EQ(g.starts(game::snd::piston_down), 1);
        EXPECT_EQ(g.starts(game::snd::piston_up), 1);
        // From 5 round through 0 to 4 at a quarter frame per frame.
        g.step(19);
        EXPECT_EQ(p->mask_index(), g.sprite("sspistondownmask"));
        g.step();
        EXPECT_EQ(p->mask_index(), g.sprite("sspistonupmask"));
        EXPECT_EQ(p->image_index, 4);
        EXPECT_EQ(p->image_speed, 0);
        g.step(99);
        EXPECT_EQ(p->image_index, 4) << "rests on frame 4 after a stroke";
        g.step();
        EXPECT_EQ(p->mask_index(), g.sprite("sspistondownmask")) << "every 120 frames";
        EXPECT_EQ(g.starts(game::snd::piston_down), 2);
        // Idle again: the resting mask in place mode, a plain cell in the editor.
        g.place();
        g.step();
        EXPECT_EQ(p->mask_index(), g.sprite("sspistonupmask"));
        EXPECT_EQ(p->image_index, 5);
        EXPECT_FALSE(g.playing(game::snd::piston_down));
        game::set_gamemode(g.world, 2);
        g.step();
        EXPECT_EQ(p->mask_index(), g.sprite("ssblock001"));
    }
}

TEST(Piston, CrushesOnlyDuringTheStroke) {
    HazardGame g({"......", "......", "......", ".....P", "S.....", "######"});
    g.play();
    // The first stroke ends 80 frames after switch-on; stand under the
    // resting piston then, and nothing happens until the next stroke.
    g.step(90);
    ASSERT_NE(g.player(), nullptr);
    g.put_player(cell(5), cell(4));
    g.step(89);
    ASSERT_NE(g.player(), nullptr);
    g.step();
    EXPECT_EQ(g.player(), nullptr);
    auto* dead = dynamic_cast<game::ooplayerdead*>(g.world.first(game::type::ooplayerdead));
    ASSERT_NE(dead, nullptr);
    EXPECT_EQ(dead->death, "squish");
}
