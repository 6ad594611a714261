// The yes/no dialog and the pause menu over a running level and over the
// options menu: what they freeze, how they answer, and what closing leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

#include "engine/audio/audio.hpp"
#include "game/core/sound.hpp"
#include "game/levels/progress.hpp"
#include "game/ui/moopausemenu.hpp"
#include "game/ui/mooquestion.hpp"
#include "ui_fixture.hpp"

namespace {

using testing_support::UiGame;

game::mooquestion* dialog(UiGame& g) {
    for (const auto& p : g.world.instances())
        if (p->alive() && p->type() == game::type::mooquestion) return dynamic_cast<game::mooquestion*>(p.get());
    return nullptr;
}
int pause_menus(UiGame& g) { return g.world.count(game::type::moopausemenu); }

// The GUI centre of the dialog's "Yes" (1) or "No" (2) touch area.
std::pair<double, double> choice(int which) {
    const double q = game::globals().gui_width / 4;
    return {which == 1 ? q : 3 * q, game::globals().gui_height / 2 + 24};
}

struct LevelGame : UiGame {
    LevelGame() {
        start_and_reach_menus();
        EXPECT_TRUE(open_level("world1", "1"));
    }
};

TEST(PauseMenu, BackKeyOpensItAndTheNextPressClosesItNeverStacking) {
    LevelGame g;
    engine::Instance* ctl = g.world.first(game::type::control);
    ASSERT_NE(ctl, nullptr);
    for (int press = 1; press <= 5; ++press) {
        const int backs = g.sound_starts("snd_back");
        g.tap_key(engine::key::backspace);
        g.step();
        EXPECT_EQ(g.sound_starts("snd_back"), backs + 1) << press;
        EXPECT_EQ(pause_menus(g), press % 2) << press;
        EXPECT_EQ(ctl->active(), press % 2 == 0) << press;
        EXPECT_EQ(game::globals().showgui, press % 2 == 0 ? 1 : 0) << press;
    }
}

TEST(PauseMenu, FreezesTheLevelPausesSoundsAndKeepsTheBackdrop) {
    LevelGame g;
    const engine::VoiceId music = game::globals().bgmusic;
    ASSERT_TRUE(g.audio.voice_playing(music));
    ASSERT_TRUE(g.tap_button("back"));
    ASSERT_EQ(pause_menus(g), 1);
    for (const auto& p : g.world.instances()) {
        if (!p->alive()) continue;
        const bool live = p->type() == game::type::ini || p->type() == game::type::controller_background ||
                          p->type() == game::type::moopausemenu ||
                          (p->type() == game::type::moobutton && !dynamic_cast<game::moobutton*>(p.get())->action.empty() &&
                           p->id() > g.world.first(game::type::moopausemenu)->id());
        EXPECT_EQ(p->active(), live) << p->type_name();
    }
    // Its four buttons, in the order back, home, sound, music.
    auto* pm = dynamic_cast<game::moopausemenu*>(g.world.first(game::type::moopausemenu));
    const char* actions[] = {"exitpausemenu", "gotomenu", "sound", "music"};
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(g.world.find_as<game::moobutton>(pm->mybuttons[k])->action, actions[k]);
    bool paused = false;
    for (const engine::VoiceInfo& v : g.audio.voices()) paused = paused || (v.id == music && v.paused);
    EXPECT_TRUE(paused);
    bool title = false;
    for (const engine::DrawCmd& c : g.world.gui_draw().commands()) title = title || c.text() == "PAUSED";
    EXPECT_TRUE(title);

    // Its back button closes it with two clicks; the music goes on.
    const int clicks = g.sound_starts("snd_click");
    ASSERT_TRUE(g.tap_button("exitpausemenu"));
    EXPECT_EQ(g.sound_starts("snd_click"), clicks + 2);
    EXPECT_EQ(pause_menus(g), 0);
    EXPECT_EQ(g.world.count(game::type::moobutton), 3);  // the level's own three
    EXPECT_TRUE(g.audio.voice_playing(music));
    EXPECT_EQ(game::globals().showgui, 1);
}

TEST(PauseMenu, HomeLeavesTheLevelForTheMenus) {
    LevelGame g;
    g.tap_key(engine::key::backspace);
    g.step();
    ASSERT_TRUE(g.tap_button("gotomenu"));
    EXPECT_EQ(g.sound_starts("snd_to_menu"), 1);
    EXPECT_TRUE(g.world.exists(game::type::moopausemenu));  // stays over the backdrop until the switch
    EXPECT_TRUE(g.settle(game::scene::menu_main));
    EXPECT_EQ(game::globals().curr_menu, "main");
}

// Everything the player could see or hear change.
using SceneState = std::tuple<std::vector<std::tuple<std::string, double, double, bool>>,
                              std::map<std::string, std::string>, double, double, double, engine::VoiceId>;
SceneState scene_state(UiGame& g) {
    std::vector<std::tuple<std::string, double, double, bool>> inst;
    for (const auto& p : g.world.instances())
        if (p->alive()) inst.emplace_back(p->type_name(), p->x(), p->y(), p->active());
    const game::Globals& gl = game::globals();
    return {inst, gl.placeblocks, gl.blocks_used, g.world.camera().left, g.world.camera().top, gl.bgmusic};
}

TEST(ClearDialog, NoLeavesTheSceneExactlyAsItWas) {
    LevelGame g;
    ASSERT_TRUE(g.tap_button("clear"));
    // (Pressing the clear button also pans the camera, as any press right
    // of the palette does; the dialog takes the scene as it stands then.)
    game::mooquestion* q = dialog(g);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->title, " ");
    EXPECT_EQ(q->text, "Clear all blocks?");
    EXPECT_EQ(q->action, "clear");
    EXPECT_EQ(game::globals().showgui, 0);
    g.world.destroy(q);  // measure the scene without it for a moment
    g.world.activate_all();
    const SceneState before = scene_state(g);
    game::show_dialogue(g.world, " ", "Clear all blocks?", "clear");
    const double pos = g.audio.voice_position(game::globals().bgmusic);
    g.step(30);  // the music stands still while the question is open
    const auto [nx, ny] = choice(2);
    g.tap(nx, ny);
    EXPECT_EQ(dialog(g), nullptr);
    EXPECT_EQ(scene_state(g), before);
    EXPECT_EQ(game::globals().showgui, 1);
    // Two taps' worth of frames have played since, not the thirty frozen ones.
    EXPECT_LT(g.audio.voice_position(game::globals().bgmusic) - pos, 10.0 / 60);
    EXPECT_TRUE(g.audio.voice_playing(game::globals().bgmusic));
}

TEST(ClearDialog, YesOnlyWithinSixteenPixelsOfTheLatestPress) {
    LevelGame g;
    const engine::InstanceId ctl = g.world.first(game::type::control)->id();
    ASSERT_TRUE(g.tap_button("clear"));
    const auto [yx, yy] = choice(1);
    // Press on "Yes", slide 20 pixels (still on it), let go: nothing.
    g.pointer_down(0, yx - 10, yy);
    g.step();
    g.pointer_move(0, yx + 10, yy);
    g.step();
    g.pointer_up(0, yx + 10, yy);
    g.step();
    ASSERT_NE(dialog(g), nullptr);
    // The Y key with the pointer far from its last press: nothing either.
    g.tap_key('Y');
    g.step();
    ASSERT_NE(dialog(g), nullptr);
    // A tap in place answers: the level starts over through its fade.
    g.tap(yx, yy);
    EXPECT_EQ(dialog(g), nullptr);
    EXPECT_EQ(g.sound_starts("snd_confirm"), 1);
    EXPECT_TRUE(g.world.exists(game::type::ootransition));
    EXPECT_TRUE(g.settle(game::scene::gameroom));
    ASSERT_TRUE(g.world.exists(game::type::control));
    EXPECT_NE(g.world.first(game::type::control)->id(), ctl);
    EXPECT_EQ(game::globals().currentlevel, "a01.alv");
    EXPECT_EQ(game::globals().mode, "place");
}

TEST(ClearDialog, ASecondQuestionChangesNothing) {
    LevelGame g;
    ASSERT_TRUE(g.tap_button("clear"));
    game::show_dialogue(g.world, "x", "Another?", "reset");
    g.step();
    EXPECT_EQ(g.world.count(game::type::mooquestion), 1);
    EXPECT_EQ(dialog(g)->text, "Clear all blocks?");
    EXPECT_EQ(dialog(g)->action, "clear");
    EXPECT_EQ(g.world.input().virtual_key_count(), 5);  // three touch controls and the two answers
}

// A back press while the question is open opens the pause menu over it;
// closing the pause menu brings the question back, still unanswered.
TEST(ClearDialog, FrozenUnderThePauseMenuAndAnsweredAfterwards) {
    LevelGame g;
    ASSERT_TRUE(g.tap_button("clear"));
    g.tap_key(engine::key::backspace);
    g.step();
    ASSERT_EQ(pause_menus(g), 1);
    ASSERT_NE(dialog(g), nullptr);
    EXPECT_FALSE(dialog(g)->active());
    g.tap_key(engine::key::backspace);
    g.step();
    EXPECT_EQ(pause_menus(g), 0);
    ASSERT_NE(dialog(g), nullptr);
    EXPECT_TRUE(dialog(g)->active());
    EXPECT_EQ(game::globals().showgui, 0);
    EXPECT_FALSE(g.world.first(game::type::control) == nullptr);  // the level runs again
    // U answers no where the pointer last went down.
    g.pointer_down(0, 5, 5);
    g.step();
    g.pointer_up(0, 5, 5);
    g.step();
    g.tap_key('U');
    g.step();
    EXPECT_EQ(dialog(g), nullptr);
    EXPECT_EQ(game::globals().showgui, 1);
}

TEST(ResetDialog, BackCancelsAnywhereAndYesErasesProgressAndRestarts) {
    UiGame g;
    g.start_and_reach_menus();
    (*game::globals().save_map)["a05.alv"] = game::kGold;
    game::save_game(g.world);
    ASSERT_TRUE(g.open_menu("options"));
    ASSERT_TRUE(g.tap_button("reset"));
    ASSERT_NE(dialog(g), nullptr);
    EXPECT_EQ(dialog(g)->text, "Clear all progress?");
    EXPECT_EQ(g.menu(), nullptr);  // frozen, so absent to every query
    // The menu controller is frozen, so only the dialog hears the key.
    g.pointer_move(0, 300, 10);
    g.tap_key(engine::key::backspace);
    g.step();
    EXPECT_EQ(dialog(g), nullptr);
    EXPECT_EQ(g.sound_starts("snd_back"), 0);
    EXPECT_EQ(game::globals().curr_menu, "options");

    ASSERT_TRUE(g.tap_button("reset"));
    const auto [yx, yy] = choice(1);
    g.tap(yx, yy);
    EXPECT_EQ(g.sound_starts("snd_confirm"), 1);
    EXPECT_TRUE(g.step_until([&] { return g.world.scene() == game::scene::ini_room; }, 5));
    EXPECT_TRUE(g.settle(game::scene::menu_main));
    const auto& m = *game::globals().save_map;
    EXPECT_EQ(m.size(), 4u);
    EXPECT_EQ(m.count("a05.alv"), 0u);
    EXPECT_EQ(m.at("a01.alv"), game::kUnlocked);
}

// Keyboard and gamepad: the first key shows the highlight on "No", the
// arrows move it, Enter (the south button) answers what it is on.
TEST(ResetDialog, KeysMoveTheHighlightAndAnswer) {
    UiGame g;
    g.start_and_reach_menus();
    ASSERT_TRUE(g.open_menu("options"));
    ASSERT_TRUE(g.tap_button("reset"));
    g.tap_key(engine::key::enter);
    ASSERT_NE(dialog(g), nullptr);
    EXPECT_EQ(dialog(g)->focus, 2);
    g.tap_key(engine::key::left);
    EXPECT_EQ(dialog(g)->focus, 1);
    g.tap_key(engine::key::right);
    g.tap_key(engine::key::enter);
    EXPECT_EQ(dialog(g), nullptr);
    EXPECT_EQ(game::globals().curr_menu, "options");  // cancelled: the progress stays
    EXPECT_EQ(g.sound_starts("snd_confirm"), 0);

    ASSERT_TRUE(g.tap_button("reset"));
    g.tap_key(engine::key::left);  // shows the highlight (on "No")
    g.tap_key(engine::key::left);  // to "Yes"
    g.tap_key(engine::key::space);
    EXPECT_EQ(g.sound_starts("snd_confirm"), 1);
}

}  // namespace
