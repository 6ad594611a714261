// The looping hazard sounds across the two restarts inside play: the clear
// button's (back to place mode and straight into play in one frame) and the
// death restart's.
#include <gtest/gtest.h>

#include "game/actors/ooplayerdead.hpp"
#include "game/hazards/hazard_fixture.hpp"
#include "game/ui/moobutton.hpp"

using namespace hazard_tests;

namespace {

void click_clear(HazardGame& g) {
    for (engine::Instance* i : g.world.all(game::type::moobutton)) {
        auto* b = dynamic_cast<game::moobutton*>(i);
        if (!b || b->action != "clear") continue;
        const engine::Rect r = b->bbox();
        g.pointer_down(0, r.left + 4, r.top + 4);
        g.pointer_up(0, r.left + 4, r.top + 4);
    }
    g.step();
}

}  // namespace

TEST(HazardLoops, EveryLoopSoundsAgainAfterEveryRestart) {
    struct Case {
        char block;
        int loop;
    };
    for (const Case& c : {Case{'L', game::snd::fire_loop}, Case{'A', game::snd::acid_loop},
                          Case{'Z', game::snd::laser}, Case{'W', game::snd::saw_loop}}) {
        SCOPED_TRACE(game::sound_name(c.loop));
        // The player stands walled in, out of the hazard's reach.
        std::string hazard_row = "S.#......X";
        hazard_row[9] = c.block;
        HazardGame g({"..#.......", hazard_row, "###......."});
        g.play();
        g.step(5);
        ASSERT_NE(g.player(), nullptr);
        EXPECT_TRUE(g.playing(c.loop)) << "first play";
        click_clear(g);
        g.step(5);
        EXPECT_EQ(game::globals().restartcount, 1);
        EXPECT_TRUE(g.playing(c.loop)) << "after the clear restart";
        game::player_dead(g.world);
        g.step(125);
        ASSERT_NE(g.player(), nullptr);
        EXPECT_TRUE(g.playing(c.loop)) << "after the death restart";
        click_clear(g);
        g.step(5);
        EXPECT_TRUE(g.playing(c.loop)) << "after a second clear restart";
    }
}
