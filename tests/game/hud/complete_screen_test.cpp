// The level-complete screen: its buttons, the medal this completion earned
// with the costumes it unlocked, and where replay, next and menu lead.
#include <gtest/gtest.h>

#include <fstream>

#include "game/core/globals.hpp"
#include "game/core/transition.hpp"
#include "game/core/type_ids.hpp"
#include "game/game.hpp"
#include "game/scene/complete_actions.hpp"
#include "game/scene/controller_transitionscreen.hpp"
#include "game/ui/moobutton.hpp"
#include "support/game_fixture.hpp"

using namespace testing_support;

namespace {

// Holds a running game brought to a quiet main menu, from which each test opens the completion
// screen with its own results. The queries read what that screen has left behind: its last GUI
// drawing, its buttons and its fade.
class CompleteGame : public GameFixture {
public:
    // The second wait lets the start-up fade run out. One still alive would be the first found by
    // `fade_target` and be taken for the result of a button.
    CompleteGame() {
        EXPECT_TRUE(step_until([&] { return world.scene() == game::scene::menu_main; }, 600));
        step_until([&] { return !world.exists(game::type::ootransition); }, 600);
    }
    // The globals outlive the game object, so they are reset here. Tests that build several games
    // in a loop rely on this to start each case afresh.
    ~CompleteGame() { game::reset_globals(); }

    // Opens the screen as a completion with this count against par 5 leaves it.
    void open(double used, std::vector<int> costumes) {
        game::Globals& g = game::globals();
        g.par = 5;
        g.totalblocks = 9;
        g.blocks_used = used;
        g.newcostumes = std::move(costumes);
        // Cleared so that a test finding it at 1 afterwards knows that opening the screen turned
        // it on.
        g.showgui = 0;
        world.goto_scene(game::scene::transition_room);
        step(2);  // the switch, then the screen's first drawing
    }
    // Matches come in drawing order. The pointers lead into the world's own command list, so fetch
    // them again after a step instead of keeping them.
    std::vector<const engine::DrawCmd*> sprites(const std::string& name) const {
        std::vector<const engine::DrawCmd*> out;
        for (const auto& c : world.gui_draw().commands())
            if (c.kind == engine::DrawCmd::Kind::sprite && c.sprite == world.sprites().find(name)) out.push_back(&c);
        return out;
    }
    // Gives the first button with this action, or null if there is none, which callers that
    // dereference the result at once must be sure of.
    game::moobutton* button(const std::string& action) {
        for (auto* i : world.all(game::type::moobutton))
            if (auto* b = dynamic_cast<game::moobutton*>(i); b && b->action == action) return b;
        return nullptr;
    }
    // Where the running fade leads, or -1.
    int fade_target() {
        // Only the first transition is looked at, and its target can be read as soon as an action
        // has created it, without a step.
        auto* t = dynamic_cast<game::ootransition*>(world.first(game::type::ootransition));
        return t ? t->froom : -1;
    }
};

}  // namespace

TEST(CompleteScreen, ButtonsTitleAndJingle) {
    CompleteGame g;
    g.open(6, {});
    EXPECT_TRUE(g.world.exists(game::type::controller_transitionscreen));
    EXPECT_EQ(game::globals().showgui, 1);
    EXPECT_EQ(g.sound_starts("snd_level_complete"), 1);
    const double w = game::globals().gui_width, h = game::globals().gui_height;
    // `at` is the button's centre as a fraction of the GUI width; all three share the height of
    // two thirds.
    const struct {
        const char* action;
        const char* image;
        double at;
    } rows[] = {{"gotomenu", "ssback", 0.25}, {"replay", "ssclear", 0.5}, {"next", "ssnextlevel", 0.75}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.action);
        game::moobutton* b = g.button(r.action);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->sprite_index(), g.world.sprites().find(r.image));
        EXPECT_EQ(b->colourise, 0);
        const engine::Rect box = b->bbox();
        // The right edge counts as part of the box, hence the 1: edges 0 and 31 give a centre of
        // 16.
        EXPECT_NEAR((box.left + box.right + 1) / 2, w * r.at, 1.5);
        EXPECT_NEAR((box.top + box.bottom + 1) / 2, h * 2 / 3, 1.5);
    }
    bool title = false, score = false;
    for (const auto& c : g.world.gui_draw().commands()) {
        title |= c.text() == "Level Complete!";
        score |= c.text() == "6/7";
    }
    EXPECT_TRUE(title);
    EXPECT_TRUE(score);
}

TEST(CompleteScreen, MedalAndNewCostumesAreCentredAsARow) {
    for (int n = 0; n <= 2; ++n) {
        SCOPED_TRACE(n);
        CompleteGame g;
        std::vector<int> costumes = {140, 150};
        // Keeps the first n entries: none, then 140 alone, then both.
        costumes.resize(n);
        g.open(8, costumes);
        auto medal = g.sprites("ssparsquare");
        ASSERT_EQ(medal.size(), 1u);
        EXPECT_EQ(medal[0]->frame, 2);  // bronze by this run's own count
        EXPECT_EQ(medal[0]->xscale, 2);
        auto bodies = g.sprites("ssplayer");
        ASSERT_EQ(bodies.size(), static_cast<size_t>(n));
        double sum = medal[0]->x;
        for (int k = 0; k < n; ++k) {
            sum += bodies[k]->x;
            EXPECT_GT(bodies[k]->x, k == 0 ? medal[0]->x : bodies[k - 1]->x);
            EXPECT_EQ(bodies[k]->y, medal[0]->y);
            // The costume piece lies over the body at the same place.
            auto piece = g.sprites(g.world.sprites().get(g.world.sprites().find_number(costumes[k]))->name);
            ASSERT_EQ(piece.size(), 1u);
            EXPECT_EQ(piece[0]->x, bodies[k]->x);
            EXPECT_EQ(piece[0]->xscale, 2);
        }
        // The row is centred when the mean x of medal and bodies is the middle of the GUI. With
        // two costumes, three positions are summed and divided by 3, so the spacing need not be
        // known here.
        EXPECT_DOUBLE_EQ(sum / (n + 1), game::globals().gui_width / 2);
    }
}

TEST(CompleteScreen, StoredBetterMedalDoesNotChangeWhatIsShown) {
    CompleteGame g;
    // Level and stored result must be in place before `open`, which already draws the screen.
    game::globals().currentlevel = "a01.alv";
    (*game::globals().save_map)["a01.alv"] = 3;
    g.open(6, {});
    ASSERT_EQ(g.sprites("ssparsquare").size(), 1u);
    // A count of 6 against par 5 gives frame 1, whatever the stored 3 says.
    EXPECT_EQ(g.sprites("ssparsquare")[0]->frame, 1);
}

TEST(CompleteScreen, NextLeadsOnOnlyToAnExistingUnlockedLevel) {
    const struct {
        const char* what;
        const char* next;
        bool file;
        double state;
        int scene;
    } cases[] = {
        {"after a world's last level", "nolevel", false, 0, game::scene::menu_main},
        {"missing file", "a02.alv", false, 2, game::scene::menu_main},
        {"locked level", "a02.alv", true, 0, game::scene::menu_main},
        {"unlocked level", "a02.alv", true, 2, game::scene::gameroom},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CompleteGame g;
        // The temporary stream closes at the end of this statement, so the file is written out
        // before the action runs.
        if (c.file) std::ofstream(g.data.file(c.next)) << "a02.alv\n";
        (*game::globals().save_map)[c.next] = c.state;
        g.open(5, {});
        game::globals().nextlevel = c.next;
        // Calling the action directly skips the click and its frame. Of the four cases only the
        // one with both a file and a stored state of 2 leads to the game room.
        game::action_next(*g.button("next"));
        EXPECT_EQ(g.fade_target(), c.scene);
    }
}

TEST(CompleteScreen, ReplayLoadsTheLevelJustPlayedAndMenuLeaves) {
    {
        CompleteGame g;
        g.open(5, {});
        // The two names differ, so finding a03 in `nextlevel` later proves that replay replaced it
        // with the previous level.
        game::globals().prevlevel = "a03.alv";
        game::globals().nextlevel = "a04.alv";
        // Clicks are counted from here, so any played earlier do not matter.
        const int clicks = g.sound_starts("snd_click");
        const engine::Rect r = g.button("replay")->bbox();
        // Press and release both come before the single step, so one frame has to handle the whole
        // click.
        g.pointer_down(0, r.left + 5, r.top + 5);
        g.pointer_up(0, r.left + 5, r.top + 5);
        g.step();
        EXPECT_EQ(game::globals().nextlevel, "a03.alv");
        EXPECT_EQ(g.sound_starts("snd_click"), clicks + 2);  // in the same frame
        EXPECT_EQ(g.fade_target(), game::scene::gameroom);
    }
    {
        CompleteGame g;
        g.open(5, {});
        game::action_gotomenu(*g.button("gotomenu"));
        EXPECT_EQ(g.sound_starts("snd_to_menu"), 1);
        EXPECT_EQ(g.fade_target(), game::scene::menu_main);
    }
}
