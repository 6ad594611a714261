// The laser turret: its unlimited kill line through gaps, the drawn beam
// that stops at the first solid block, and the turret head's tint.
#include <gtest/gtest.h>

#include <cmath>

#include "game/actors/hazards/laser_turret.hpp"
#include "game/actors/ooplayerdead.hpp"
#include "game/hazards/hazard_fixture.hpp"

using namespace hazard_tests;
using game::type::oblock;

namespace {

std::vector<std::string> blank_rows() { return std::vector<std::string>(50, std::string(50, '.')); }

// Turret at (1, 10) aiming right; a wall in column 10 (with a gap at row 10
// when `gap`); the player spawned at (40, 10) on a floor cell; a block at
// (44, 10) behind the player.
std::vector<std::string> corridor(bool gap) {
    std::vector<std::string> rows = blank_rows();
    rows[10][1] = 'Z';
    for (int j = 0; j <= 20; ++j) rows[j][10] = '#';
    if (gap) rows[10][10] = '.';
    rows[10][40] = 'S';
    rows[11][40] = '#';
    rows[10][44] = '#';
    return rows;
}

// Runs the frame in which the turret's beam points at `dir`.
void aim_and_step(HazardGame& g, game::oblock018& turret, double dir) {
    turret.dir = std::fmod(dir + 359, 360);
    g.step();
}

}  // namespace

TEST(Laser, KillsThroughAOneCellGapWhileTheBeamEndsAtTheFirstSolidBlock) {
    HazardGame g(corridor(true));
    g.play();
    auto* turret = g.at<game::oblock018>(oblock(18), 1, 10);
    ASSERT_NE(turret, nullptr);
    ASSERT_NE(g.player(), nullptr);
    aim_and_step(g, *turret, 0);
    EXPECT_EQ(g.player(), nullptr);
    auto* dead = dynamic_cast<game::ooplayerdead*>(g.world.first(game::type::ooplayerdead));
    ASSERT_NE(dead, nullptr);
    EXPECT_EQ(dead->death, "cut");
    EXPECT_EQ(g.starts(game::snd::death_laser), 1);
    int dead_sounds = 0;
    for (int s = game::snd::death_lava; s <= game::snd::death_dart_last; ++s) dead_sounds += g.starts(s);
    EXPECT_EQ(dead_sounds, 1) << "the dead player adds no sound of its own";
    // The beam passes the gap and the player and stops at the block behind,
    // whose near edge is x = 704, within about a pixel.
    EXPECT_NEAR(turret->dx, 704, 1.0);
    EXPECT_NEAR(turret->dy, cell(10), 1e-9);
    const auto beams = g.drawn("ssbeam");
    ASSERT_EQ(beams.size(), 1u);
    EXPECT_NEAR(beams[0].xscale, (turret->dx - cell(1)) / 16, 1e-9);
    EXPECT_EQ(beams[0].angle, 0);
    EXPECT_EQ(beams[0].color, engine::kRed);
}

TEST(Laser, AWallWithoutAGapShieldsThePlayerAndEndsTheBeam) {
    HazardGame g(corridor(false));
    g.play();
    auto* turret = g.at<game::oblock018>(oblock(18), 1, 10);
    aim_and_step(g, *turret, 0);
    EXPECT_NE(g.player(), nullptr);
    EXPECT_EQ(g.starts(game::snd::death_laser), 0);
    EXPECT_NEAR(turret->dx, 160, 1.0);
}

TEST(Laser, KillsBeyondTheDrawnRangeAndTheBeamStopsAt800) {
    std::vector<std::string> rows = blank_rows();
    rows[1][1] = 'Z';
    rows[47][47] = 'S';
    rows[48][47] = '#';
    HazardGame g(rows);
    g.play();
    auto* turret = g.at<game::oblock018>(oblock(18), 1, 1);
    // The player, about 1041 pixels away down and to the right, is only
    // struck when the sweep reaches it.
    aim_and_step(g, *turret, 314);
    EXPECT_NE(g.player(), nullptr);
    EXPECT_NEAR(std::hypot(turret->dx - cell(1), turret->dy - cell(1)), 800, 1e-6) << "open space: full range";
    g.step();
    EXPECT_EQ(turret->dir, 315);
    EXPECT_EQ(g.player(), nullptr);
}

TEST(Laser, SweepsFromZeroAndGoesQuietWhenIdle) {
    HazardGame g({"Z"});
    g.play();
    auto* turret = g.at<game::oblock018>(oblock(18), 0, 0);
    EXPECT_EQ(turret->dir, 0);
    EXPECT_TRUE(g.playing(game::snd::laser));
    g.step(10);
    EXPECT_EQ(turret->dir, 10);
    g.place();
    g.step();
    EXPECT_EQ(turret->dir, 0);
    EXPECT_FALSE(g.playing(game::snd::laser));
    EXPECT_TRUE(g.drawn("ssbeam").empty()) << "no beam while idle";
}

// The head is tinted with the block's hue plus 40; past the top of the
// wheel the colour routine wraps the hue round to red again.
TEST(Laser, HeadHuePastTheTopOfTheWheelWrapsRound) {
    HazardGame g({"Z"});
    g.play();
    auto* turret = g.at<game::oblock018>(oblock(18), 0, 0);
    turret->colour = engine::make_color_hsv(230, 200, 230);
    g.step();
    const auto heads = g.drawn("sslaserturret");
    ASSERT_EQ(heads.size(), 1u);
    EXPECT_NEAR(engine::color_hue(heads[0].color), 14, 2);
    EXPECT_EQ(heads[0].angle, turret->dir);
}
