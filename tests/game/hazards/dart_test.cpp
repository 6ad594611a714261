// Dart shooters and their darts on small levels: where a dart stops, how
// long a spent dart lingers, what place mode and a new play do to darts in
// flight, and what the open toggle block does to them without a player.
#include <gtest/gtest.h>

#include "game/actors/hazards/dart_shooters.hpp"
#include "game/actors/hazards/oodart.hpp"
#include "game/actors/ooplayerdead.hpp"
#include "game/hazards/hazard_fixture.hpp"

using namespace hazard_tests;
using game::type::oblock;
using game::type::oodart;

namespace {

// The dart shot by the shooter at cell (i, j), or null.
game::oodart* dart_of(HazardGame& g, int i, int j) {
    auto* shooter = g.at<game::dart_shooter>(oblock(4), i, j);
    if (!shooter) return nullptr;
    for (engine::Instance* d : g.world.all(oodart))
        if (auto* dart = dynamic_cast<game::oodart*>(d); dart && dart->dad == shooter->id()) return dart;
    return nullptr;
}

bool parked(const engine::Instance& d) {
    return d.x() == game::kDartParkX && d.y() == game::kDartParkY && d.speed == 0;
}

}  // namespace

TEST(Dart, FiresOneFrameAfterSwitchOnThenEvery120Frames) {
    HazardGame g({".....", "..>.."});
    g.play();
    EXPECT_EQ(g.world.count(oodart), 0);
    g.step();
    ASSERT_EQ(g.world.count(oodart), 1);
    EXPECT_EQ(g.starts(game::snd::dart_fire), 1);
    auto* shooter = g.at<game::dart_shooter>(oblock(4), 2, 1);
    EXPECT_GT(shooter->image_speed, 0) << "the firing animation runs";
    g.step(20);
    EXPECT_EQ(shooter->image_speed, 0);
    EXPECT_EQ(shooter->image_index, 0);
    g.step(99);
    EXPECT_EQ(g.starts(game::snd::dart_fire), 1);
    g.step();
    EXPECT_EQ(g.starts(game::snd::dart_fire), 2);
}

TEST(Dart, SkipsItsOwnShooterAndStopsOnTheNextShooter) {
    // The second shooter fires downwards, out of the first dart's way.
    HazardGame g({"..........", "..>.......v"});
    g.play();
    g.step();
    game::oodart* dart = dart_of(g, 2, 1);
    ASSERT_NE(dart, nullptr);
    const engine::InstanceId id = dart->id();
    EXPECT_EQ(dart->direction, 0);
    EXPECT_EQ(dart->image_angle(), 0);
    // It starts inside its own shooter and flies on at 2 pixels a frame.
    g.step();
    EXPECT_DOUBLE_EQ(dart->x(), cell(2) + 2) << "a new dart first moves in the next frame";
    ASSERT_TRUE(g.step_until([&] { return parked(*dart); }, 100));
    EXPECT_FALSE(g.world.exists(game::type::ooplayer));
    engine::Instance* puff = g.world.first(game::type::oodarthit);
    ASSERT_NE(puff, nullptr);
    // The hit is where the dart met the second shooter's cell.
    EXPECT_GT(puff->x(), cell(2) + 16);
    EXPECT_LE(puff->x(), cell(10));
    EXPECT_EQ(puff->y(), cell(1));
    int hits = 0;
    for (int s = game::snd::dart_hit_first; s <= game::snd::dart_hit_last; ++s) hits += g.starts(s);
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(dart->timer(0), 120);
    EXPECT_EQ(g.world.find(id), dart);
    // The puff plays once and goes.
    g.step(15);
    EXPECT_FALSE(g.world.exists(game::type::oodarthit));
}

TEST(Dart, LeavingTheSceneParksItAndItIsGone120FramesLater) {
    HazardGame g({"..........", "<........."});
    g.play();
    g.step();
    ASSERT_EQ(g.world.count(oodart), 1);
    auto* dart = dynamic_cast<game::oodart*>(g.world.first(oodart));
    const engine::InstanceId id = dart->id();
    ASSERT_TRUE(g.step_until([&] { return parked(*dart); }, 30));
    int hits = 0;
    for (int s = game::snd::dart_hit_first; s <= game::snd::dart_hit_last; ++s) hits += g.starts(s);
    EXPECT_EQ(hits, 0) << "no hit sound for open air";
    EXPECT_FALSE(g.world.exists(game::type::oodarthit));
    g.step(119);
    EXPECT_NE(g.world.find(id), nullptr);
    g.step();
    EXPECT_EQ(g.world.find(id), nullptr);
}

TEST(Dart, SurvivesTheReturnToPlaceModeAndTheNextPlayRemovesIt) {
    HazardGame g({"..........", ">........."});
    g.play();
    g.step(5);
    ASSERT_EQ(g.world.count(oodart), 1);
    auto* dart = g.world.first(oodart);
    const engine::InstanceId id = dart->id();
    g.place();
    const double x0 = dart->x();
    g.step(10);
    ASSERT_EQ(g.world.find(id), dart);
    EXPECT_DOUBLE_EQ(dart->x(), x0 + 20) << "it flies on in place mode";
    EXPECT_EQ(g.world.count(oodart), 1) << "no new shots while idle";
    g.play();
    EXPECT_EQ(g.world.find(id), nullptr);
}

TEST(Dart, KillsThePlayerThroughTheHazardFamily) {
    HazardGame g({"..........", "S....>....", "##########"});
    g.play();
    g.put_player(cell(8), cell(1));
    ASSERT_TRUE(g.step_until([&] { return g.player() == nullptr; }, 60));
    auto* dead = dynamic_cast<game::ooplayerdead*>(g.world.first(game::type::ooplayerdead));
    ASSERT_NE(dead, nullptr);
    EXPECT_EQ(dead->death, "cut");
    int sounds = 0;
    for (int s = game::snd::death_dart_first; s <= game::snd::death_dart_last; ++s) sounds += g.starts(s);
    EXPECT_EQ(sounds, 1);
}

// An open toggle block lets darts through while a player is about; with no
// player (the pause after a death, or a level without a start block) it
// blocks as a full cell.
TEST(Dart, OpenToggleBlockStopsDartsOnlyWhileNoPlayerExists) {
    for (bool with_player : {true, false}) {
        SCOPED_TRACE(with_player ? "with a player" : "without a player");
        HazardGame g({with_player ? "S........." : "..........", "..........", ">....o....", "##########"});
        g.play();
        EXPECT_EQ(g.world.exists(game::type::ooplayer), with_player);
        g.step();
        auto* dart = g.world.first(oodart);
        ASSERT_NE(dart, nullptr);
        g.step(60);
        if (with_player) {
            EXPECT_GT(dart->x(), cell(5) + 16) << "passed through";
            EXPECT_FALSE(g.world.exists(game::type::oodarthit));
        } else {
            EXPECT_TRUE(parked(*dart));
            int hits = 0;
            for (int s = game::snd::dart_hit_first; s <= game::snd::dart_hit_last; ++s) hits += g.starts(s);
            EXPECT_EQ(hits, 1);
        }
    }
}
