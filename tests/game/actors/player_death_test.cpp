// Deaths, the dead player and the restart sequence, on small levels.
#include <gtest/gtest.h>

#include "game/actors/ooplayerdead.hpp"
#include "game/core/sound.hpp"
#include "game/scene/level_fixture.hpp"
#include "game/ui/moobutton.hpp"

using namespace testing_support;

namespace {

int starts(LevelGame& g, int first, int last) {
    int n = 0;
    for (int s = first; s <= last; ++s) n += g.sound_starts(game::sound_name(s));
    return n;
}

struct DeathCase {
    const char* what;
    char cell;            // the block the player is dropped into ('.' none)
    const char* kind;     // the death kind shown
    int sound_first, sound_last;  // -1: no death sound
};

}  // namespace

class DeathKinds : public ::testing::TestWithParam<DeathCase> {};

TEST_P(DeathKinds, KindAndSound) {
    const DeathCase& c = GetParam();
    std::string row = "S.........";
    row[6] = c.cell;
    LevelGame g({"..........", "..........", "..........", "..........", row, "##########"});
    g.play();
    ASSERT_NE(g.player(), nullptr);
    // Put the player into the block at cell (6, 4) and let the frame judge it.
    g.put_player(6 * 16 + 8, 72);
    if (c.cell == '.' || c.cell == 'P' || c.cell == 'B') game::player_dead(g.world);
    else g.step();
    ASSERT_EQ(g.player(), nullptr);
    auto* d = dynamic_cast<game::ooplayerdead*>(g.dead());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->death, c.kind);
    const int n = c.sound_first < 0 ? 0 : starts(g, c.sound_first, c.sound_last);
    EXPECT_EQ(n, c.sound_first < 0 ? 0 : 1);
    int death_sounds = 0;
    for (int s = game::snd::death_lava; s <= game::snd::death_dart_last; ++s)
        death_sounds += g.sound_starts(game::sound_name(s));
    EXPECT_EQ(death_sounds, n) << "only the matching death sound plays";
    EXPECT_EQ(game::globals().deathcount, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Player, DeathKinds,
    ::testing::Values(DeathCase{"spikes", '^', "cut", game::snd::death_spike_first, game::snd::death_spike_last},
                      DeathCase{"lava", 'L', "lava", game::snd::death_lava, game::snd::death_lava},
                      DeathCase{"acid", 'A', "lava", game::snd::death_acid, game::snd::death_acid},
                      DeathCase{"piston", 'P', "squish", game::snd::death_squish, game::snd::death_squish},
                      DeathCase{"boundary", 'B', "lava", -1, -1}, DeathCase{"none", '.', "cut", -1, -1}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(PlayerDeath, LavaSinksAndTheRestartComes120FramesLater) {
    LevelGame g({"..........", "..........", "..........", "..........", "S.....L...", "##########"});
    g.play();
    g.put_player(104, 72);
    g.step();
    ASSERT_NE(g.dead(), nullptr);
    const double y0 = g.dead()->y();
    EXPECT_EQ(g.ctl()->timer(0), 120);
    g.step(10);
    EXPECT_NEAR(g.dead()->y(), y0 + 1.0, 1e-9);
    g.step(109);
    EXPECT_NE(g.dead(), nullptr);
    EXPECT_EQ(g.player(), nullptr);
    g.step();  // timer 0 fires: blocks idle, bodies gone
    EXPECT_EQ(g.dead(), nullptr);
    EXPECT_EQ(g.player(), nullptr);
    g.step();  // timer 1: play again, the start block spawns the player
    g.step();
    ASSERT_NE(g.player(), nullptr);
    EXPECT_EQ(game::globals().mode, "play");
}

TEST(PlayerDeath, TapRestartsOnTheNextFrameAndEnterIsRefusedMeanwhile) {
    LevelGame g({"..........", "..........", "..........", "..........", "S.....^...", "##########"});
    g.play();
    g.put_player(104, 72);
    g.step();
    ASSERT_NE(g.dead(), nullptr);
    // Clicking the enter button taps the dead player too: the restart runs,
    // play mode is kept and the button's image is untouched.
    game::moobutton* enter = nullptr;
    for (auto* b : g.world.all(game::type::moobutton))
        if (auto* m = dynamic_cast<game::moobutton*>(b); m && m->action == "enter") enter = m;
    ASSERT_NE(enter, nullptr);
    const int image = enter->sprite_index();
    const engine::Rect r = enter->bbox();
    g.pointer_down(0, r.left + 2, r.top + 2);
    g.pointer_up(0, r.left + 2, r.top + 2);
    g.step();
    EXPECT_EQ(g.ctl()->timer(0), 1);
    EXPECT_EQ(game::globals().mode, "play");
    EXPECT_EQ(enter->sprite_index(), image);
    EXPECT_EQ(game::globals().editcount, 0);
    g.step();  // restart, first step
    EXPECT_EQ(g.dead(), nullptr);
    g.step(2);
    EXPECT_NE(g.player(), nullptr);
}

TEST(PlayerDeath, CutDeathDropsFourDebrisPiecesThatVanish) {
    LevelGame g({"..........", "..........", "..........", "..........", "S.....^...", "##########"});
    g.play();
    g.put_player(104, 72);
    g.step();
    ASSERT_TRUE(g.step_until([&] { return g.world.count(game::type::ooplayerdeadparticle) == 4; }, 80));
    EXPECT_EQ(g.dead()->image_alpha, 0);
    g.step(31);
    EXPECT_EQ(g.world.count(game::type::ooplayerdeadparticle), 0);
}

TEST(PlayerBoundary, ContactKeepsPushingTheRestartBack) {
    // A boundary block in the floor's path: the player walks over it.
    LevelGame g({"..........", "..........", "..........", "..........", "S.........", "####B#####"});
    g.play();
    g.put_player(72, 74);  // its feet sink into the boundary block below
    g.step();
    EXPECT_EQ(g.ctl()->timer(0), 30);
    EXPECT_EQ(g.world.camera().follow_type, engine::kNoType);
    g.step(5);
    EXPECT_EQ(g.ctl()->timer(0), 30);  // still touching
    g.put_player(120, 72);  // off it
    g.step(29);
    EXPECT_NE(g.player(), nullptr);
    g.step();
    EXPECT_EQ(g.player(), nullptr);  // the restart's first step
}

TEST(PlayerDoor, CompletesOnce) {
    LevelGame g({"..........", "..........", "..........", "..........", "S....D....", "##########"});
    g.play();
    g.put_player(88, 72);
    g.step(5);
    EXPECT_EQ(g.player()->lcomplete, 1);
    EXPECT_EQ(game::globals().prevlevel, "t01.alv");
    EXPECT_EQ(g.world.count(game::type::ootransition), 1);
    EXPECT_EQ(g.sound_starts(game::sound_name(game::snd::door_open)), 1);
}
