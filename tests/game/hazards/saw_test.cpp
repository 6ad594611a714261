// The saw arm and its blade: the circle it runs, its spin, when it is
// harmful and audible, and its drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/actors/hazards/saw_arm.hpp"
#include "game/actors/hazards/ooblade.hpp"
#include "game/hazards/hazard_fixture.hpp"

using namespace hazard_tests;
using game::type::oblock;

namespace {

struct BladeCase {
    int frames;
    double dx, dy;  // offset of the blade from the arm's centre
};

}  // namespace

class SawBlade : public ::testing::TestWithParam<BladeCase> {};

// Straight up at switch-on, then clockwise on screen 2 degrees a frame.
TEST_P(SawBlade, PositionAfterFrames) {
    const BladeCase& c = GetParam();
    HazardGame g({"..........", "..........", "..........", "...W......"});
    g.play();
    g.step(c.frames);
    auto* arm = g.at<game::oblock010>(oblock(10), 3, 3);
    auto* blade = g.world.find_as<game::ooblade>(arm->blade);
    ASSERT_NE(blade, nullptr);
    EXPECT_NEAR(blade->x(), cell(3) + c.dx, 1e-9);
    EXPECT_NEAR(blade->y(), cell(3) + c.dy, 1e-9);
    EXPECT_EQ(arm->ang, -2 * c.frames);
    EXPECT_EQ(blade->ang, arm->ang);
    EXPECT_NEAR(std::fmod(blade->image_angle(), 360), std::fmod(8.0 * (c.frames + 1), 360), 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Saw, SawBlade,
                         ::testing::Values(BladeCase{0, 0, -32}, BladeCase{45, 32, 0}, BladeCase{90, 0, 32},
                                           BladeCase{135, -32, 0}, BladeCase{180, 0, -32}),
                         [](const auto& info) { return "after_" + std::to_string(info.param.frames); });

TEST(Saw, HarmlessAndSilentOutsidePlayAndGoneWithItsArm) {
    HazardGame g({"...W......"});
    auto* arm = g.at<game::oblock010>(oblock(10), 3, 0);
    auto* blade = g.world.find_as<game::ooblade>(arm->blade);
    ASSERT_NE(blade, nullptr);
    g.step();
    EXPECT_EQ(blade->mask_index(), g.sprite("ssemptymask"));
    EXPECT_FALSE(g.playing(game::snd::saw_loop));
    g.play();
    g.step(30);
    EXPECT_EQ(blade->mask_index(), -1) << "its own shape cuts";
    EXPECT_EQ(g.starts(game::snd::saw_loop), 1) << "one loop per play";
    // The arm is drawn as a plain block; the arm image is flipped and turned
    // with the arm.
    bool plain = false;
    for (const auto& c : g.drawn("ssblock001")) plain = plain || (c.x == arm->x() && c.y == arm->y());
    EXPECT_TRUE(plain);
    const auto arms = g.drawn("ssbladearm");
    ASSERT_EQ(arms.size(), 1u);
    EXPECT_EQ(arms[0].xscale, -1);
    EXPECT_EQ(arms[0].yscale, -1);
    EXPECT_EQ(arms[0].angle, arm->ang);
    EXPECT_EQ(arms[0].x, blade->x());

    g.place();
    g.step();
    EXPECT_FALSE(g.playing(game::snd::saw_loop));
    EXPECT_EQ(blade->mask_index(), g.sprite("ssemptymask"));
    EXPECT_EQ(blade->sounding, 0);
    EXPECT_NEAR(blade->y(), cell(0) - 32, 1e-9) << "back at the top";

    const engine::InstanceId id = blade->id();
    g.world.destroy(arm);
    EXPECT_EQ(g.world.find(id), nullptr);
}
