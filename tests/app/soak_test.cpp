// The soak run's parts: its input repeats for a seed and stays on screen,
// and its checker notices each kind of broken invariant.
#include <gtest/gtest.h>

#include "app/soak.hpp"
#include "engine/backends/headless/headless_runner.hpp"
#include "game/core/globals.hpp"
#include "game/core/type_ids.hpp"
#include "support/game_fixture.hpp"

namespace {

// Runs two generators with one seed in lockstep and compares their commands as text. The sizes are
// asserted first because the inner loop indexes both lists by the same i.
TEST(Soak, InputRepeatsForASeedAndStaysInTheGui) {
    app::SoakInput a(5), b(5);
    int pointers = 0;
    for (int f = 0; f < 3000; ++f) {
        const auto ca = a.next(f, 320, 240), cb = b.next(f, 320, 240);
        ASSERT_EQ(ca.size(), cb.size());
        for (std::size_t i = 0; i < ca.size(); ++i) {
            EXPECT_EQ(engine::format_command(ca[i]), engine::format_command(cb[i]));
            EXPECT_GE(ca[i].x, 0);
            EXPECT_LE(ca[i].x, 320);
            EXPECT_LE(ca[i].y, 240);
            // Code 1 is the second finger, so the count shows that the bounds were tested on
            // pinches too.
            pointers += ca[i].kind == engine::ScriptCommand::Kind::pointer_down && ca[i].code == 1;
        }
    }
    EXPECT_GT(pointers, 0);  // some two-finger pinches
}

// Counts first-finger presses only and sorts them by whether they hit a target. Of 900 taps, more
// than 300 must hit and at least one must miss.
TEST(Soak, MostTapsPressSomethingThatIsThere) {
    app::SoakInput input(3);
    const std::vector<engine::Rect> targets = {{10, 20, 40, 30}, {200, 100, 210, 230}};
    int taps = 0, on_target = 0;
    for (int f = 0; f < 5000; ++f)
        for (const auto& c : input.next(f, 320, 240, targets)) {
            if (c.kind != engine::ScriptCommand::Kind::pointer_down || c.code != 0) continue;
            ++taps;
            for (const auto& r : targets) on_target += r.contains(c.x, c.y);
        }
    EXPECT_GT(on_target, taps / 3);
    EXPECT_LT(on_target, taps);  // and some land anywhere
}

TEST(Soak, ReachesTheMenusALevelTheDialogsAndThePauseMenu) {
    testing_support::GameOptions o;
    o.data_dir = std::string(BW_SOURCE_DIR) + "/assets/levels";
    testing_support::GameFixture f(o);
    engine::HeadlessRunner runner(f.world, {}, &f.desktop, {});
    std::vector<std::string> script;
    app::SoakTally tally;
    // Handed to the run so that the audio moves on by a sixtieth of a second at a time along with
    // the world.
    const auto before = [&] { f.audio.update(f.world.frame(), 1.0 / 60.0); };
    // An empty result means the run met no broken invariant; the tally is judged only after that.
    ASSERT_EQ(app::run_soak(f.world, runner, 20000, 1, before, script, &tally), "");
    for (const char* place : {"menu main", "menu play", "menu world1", "level place", "level play", "dialog",
                              "pause menu"})
        EXPECT_GT(tally[place], 0) << place << " never reached: " << app::format_tally(tally);
}

// The checker remembers what it saw, so each case first passes a clean check as its baseline and
// then breaks one thing.
TEST(Soak, CheckerNoticesBrokenInvariants) {
    testing_support::GameFixture f;
    f.step(5);
    app::SoakChecker checker;
    ASSERT_EQ(checker.check(f.world), "");

    // Progress only improves.
    auto& progress = *game::globals().save_map;
    // A new entry is accepted, and lower is better: going from 4 to 5 is reported as worse.
    progress["a02.alv"] = 4;
    EXPECT_EQ(checker.check(f.world), "");
    progress["a02.alv"] = 5;
    EXPECT_EQ(checker.check(f.world), "progress of a02.alv got worse: 4.000000 -> 5.000000");
    progress.erase("a02.alv");
    EXPECT_EQ(checker.check(f.world), "progress of a02.alv vanished");
    // A fresh checker has no memory of the erased entry, so the next cases start from a clean
    // baseline.
    checker = app::SoakChecker{};
    ASSERT_EQ(checker.check(f.world), "");

    // A frozen instance that changes was updated.
    engine::Instance* bg = f.world.create(game::type::controller_background, 0, 0);
    f.world.deactivate(*bg);
    // This check records the instance while frozen at x 0; without it the move to 5 would have
    // nothing to differ from.
    EXPECT_EQ(checker.check(f.world), "");
    bg->set_x(5);
    EXPECT_NE(checker.check(f.world).find("frozen instance"), std::string::npos);
    // Removed so that the exact comparisons below see only the players.
    f.world.destroy(bg);

    // At most one player; positions finite.
    engine::Instance* p1 = f.world.create(game::type::ooplayer, 10, 10);
    EXPECT_EQ(checker.check(f.world), "");
    engine::Instance* p2 = f.world.create(game::type::ooplayer, 10, 10);
    EXPECT_EQ(checker.check(f.world), "2 ooplayer");
    // Back to one player, which leaves the position as the one thing wrong in the last check.
    f.world.destroy(p2);
    p1->set_x(std::nan(""));
    EXPECT_NE(checker.check(f.world).find("not finite"), std::string::npos);
}

}  // namespace
