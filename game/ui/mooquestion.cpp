/*
 * Asks a yes/no question over a stopped scene and carries out the answer. show_dialogue freezes
 * the scene, creates the dialog and fills in its texts. Each step then turns touch, key or gamepad
 * input into confirm or cancel, and both end by destroying the instance. The global showgui is
 * zeroed on creation and put back on destruction. The focus field ties the highlight that
 * focus_step moves to the box that on_draw_gui draws.
 */
#include "game/ui/mooquestion.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/audio/audio.hpp"
#include "engine/graphics/draw_list.hpp"
#include "engine/runtime/world.hpp"
#include "game/core/controls.hpp"
#include "game/core/globals.hpp"
#include "game/core/ini.hpp"
#include "game/core/sound.hpp"
#include "game/core/transition.hpp"
#include "game/core/type_ids.hpp"
#include "game/game.hpp"
#include "game/levels/progress.hpp"
#include "game/scene/hud_text.hpp"
#include "game/services/analytics.hpp"
#include "game/ui/focus.hpp"
#include "game/ui/overlay.hpp"

namespace game {

namespace {

constexpr double kKeyWidth = 80, kKeyHeight = 48;
constexpr double kBackAlpha = 0.5;
constexpr double kTextTop = 24;       // the question's top below the background's top edge
constexpr double kChoiceMargin = 16;  // room round the choices inside the background
constexpr engine::Color kHeldGrey{128, 128, 128};
constexpr engine::Color kTextColour{40, 40, 48};

// The key codes come from the root, where the game keeps them.
int root_key(engine::World& w, bool yes) {
    // The cast gives null for a missing root as well as for one of another class; both fall back
    // to the constants.
    const auto* root = dynamic_cast<const ini*>(root_instance(w));
    if (!root) return yes ? kKeyYes : kKeyNo;
    return yes ? root->key_yes : root->key_no;
}

}  // namespace

void show_dialogue(engine::World& w, const std::string& title, const std::string& text,
                   const std::string& action) {
    engine::Instance* root = root_instance(w);
    if (!root || overlay_open(w, type::mooquestion)) return;
    // Freezing must come before the create: done afterwards, it would deactivate the new dialog
    // too.
    freeze_scene(w, *root);
    const Globals& g = globals();
    auto* q = w.create_as<mooquestion>(type::mooquestion, g.gui_width / 2, g.gui_height / 2);
    if (!q) return;
    q->title = title;
    q->text = text;
    q->action = action;
    q->op1 = "Yes";
    q->op2 = "No";
}

void mooquestion::on_create() {
    lay_out();
    // Saved here and not in lay_out, which can run again while the dialog is open and would then
    // save the 0 set below.
    Globals& g = globals();
    showguiold = g.showgui;
    g.showgui = 0;
}

void mooquestion::lay_out() {
    engine::World& w = world();
    const Globals& g = globals();
    // On a 320 by 240 layer key1 spans x 40 to 120 and key2 x 200 to 280, both from y 120 to 168,
    // so each area is centred on its label in on_draw_gui.
    const double quarter = g.gui_width / 4;
    set_position(g.gui_width / 2, g.gui_height / 2);
    key1 = w.input().add_virtual_key(quarter - kKeyWidth / 2, g.gui_height / 2, kKeyWidth, kKeyHeight,
                                     root_key(w, true));
    key2 = w.input().add_virtual_key(3 * quarter - kKeyWidth / 2, g.gui_height / 2, kKeyWidth, kKeyHeight,
                                     root_key(w, false));
}

void mooquestion::on_destroy() {
    key1.reset();
    key2.reset();
    globals().showgui = showguiold;
}

void mooquestion::confirm() {
    engine::World& w = world();
    const Globals& g = globals();
    // The scene wakes without thaw_scene, since its sounds are to end rather than go on. stop_all
    // comes before the click, which it would otherwise cut off. An action that matches no branch
    // just closes the dialog.
    w.activate_all();
    if (w.has_audio()) w.audio().stop_all();
    play_sound(w, snd::click, 0);
    if (action == "gotomenu") {
        play_sound(w, snd::to_menu, 0);
        goto_fade(w, scene::menu_main, engine::kBlack);
        kiv_analytics_send_event_ext(g.currentlevel, "level_quit", "quit", 1);
        kiv_analytics_send_event_ext(g.currentlevel, "level_quit", "time", g.leveltime);
    } else if (action == "clear") {
        // The level scene opens afresh with nextlevel, still this level.
        play_sound(w, snd::confirm, 0);
        goto_fade_gameroom(w);
        kiv_analytics_send_event_ext(g.currentlevel, "level_quit", "clear", 1);
    } else if (action == "reset") {
        play_sound(w, snd::confirm, 0);
        reset_progress(w);
    }
    w.destroy(this);
}

void mooquestion::cancel() {
    engine::World& w = world();
    play_sound(w, snd::click, 0);
    thaw_scene(w);
    w.destroy(this);
}

// Returns true once it has answered, when the dialog is already given up for destruction. From no
// highlight, Enter twice cancels, while Enter, left, Enter confirms.
bool mooquestion::focus_step() {
    const engine::Input& in = world().input();
    const bool left = in.key_pressed(kFocusLeft), right = in.key_pressed(kFocusRight);
    const bool press = in.key_pressed(kFocusPressEnter) || in.key_pressed(kFocusPressSouth);
    if (!left && !right && !press) return false;
    if (focus == 0) {
        // The first key shows the highlight, on the safe answer.
        focus = 2;
        return false;
    }
    if (left) focus = 1;
    else if (right) focus = 2;
    else if (focus == 1) return confirm(), true;
    else return cancel(), true;
    return false;
}

void mooquestion::on_step() {
    engine::World& w = world();
    const engine::Input& in = w.input();
    // Keeps the start of the press for the distance test. From (100, 130), letting go at (110,
    // 140) is 14.1 pixels away and answers; at (112, 142) it is 17.0 and does not.
    if (in.pointer_pressed(0)) {
        mxpos = in.pointer_gui_x(0);
        mypos = in.pointer_gui_y(0);
    }
    // Sliding off a choice before letting go cancels the tap.
    const bool near = std::hypot(in.pointer_gui_x(0) - mxpos, in.pointer_gui_y(0) - mypos) < kDialogTapSlop;
    if (in_yes_released(w) && near) {
        confirm();
        return;
    }
    // Back skips the distance test: the condition below comes down to back, or "No" released near
    // the press.
    const bool back = in_back_pressed(w) == 1;
    if ((in_no_released(w) || back) && (near || back)) {
        cancel();
        return;
    }
    focus_step();
}

void mooquestion::on_draw_gui(engine::DrawList& list) {
    engine::World& w = world();
    const Globals& g = globals();
    const int font = game_font(w);
    const double quarter = g.gui_width / 4, cx = g.gui_width / 2, cy = g.gui_height / 2;
    const int back = w.sprites().find("ssdialogueback");
    const engine::Sprite* bs = w.sprites().get(back);
    // The background reaches past both choices, however wide the screen,
    // and no further than the screen's height.
    double xs = 1, ys = 1, top = cy - 75;
    if (bs) {
        // The width never shrinks and the height never grows. At 320 wide the choices need 160 +
        // 80 + 32 = 272, so an image 200 wide would be stretched 1.36 times.
        xs = std::max(1.0, (2 * quarter + kKeyWidth + 2 * kChoiceMargin) / bs->width);
        ys = std::min(1.0, (g.gui_height - 4) / bs->height);
        top = cy - bs->origin_y * ys;
        list.sprite(back, 0, cx, cy, xs, ys, 0, g.col, kBackAlpha);
    }
    list.text(font, cx, top + kTextTop * ys, title + "#" + text, kTextColour, 1, engine::HAlign::center,
              engine::VAlign::top);
    // The ids are the values of focus, so the highlighted choice is found by comparing the two.
    const struct {
        const std::string& label;
        double x;
        bool held;
        int id;
    } choices[2] = {{op1, quarter, in_yes_down(w) == 1, 1}, {op2, 3 * quarter, in_no_down(w) == 1, 2}};
    for (const auto& c : choices) {
        list.text(font, c.x, cy, c.label, kTextColour, 1, engine::HAlign::center, engine::VAlign::top);
        if (c.held) list.text(font, c.x, cy, c.label, kHeldGrey, 1, engine::HAlign::center, engine::VAlign::top);
        if (focus == c.id) {
            const engine::TextSize t = w.sprites().measure(font, c.label);
            draw_focus_box(list, {c.x - t.width / 2 - 4, cy - 2, c.x + t.width / 2 + 4, cy + t.height + 2});
        }
    }
}

void mooquestion::write_fields(nlohmann::json& out) const {
    out["title"] = title;
    out["text"] = text;
    out["action"] = action;
    out["op1"] = op1;
    out["op2"] = op2;
    out["mxpos"] = mxpos;
    out["mypos"] = mypos;
    // -1 marks a handle that holds no key.
    out["key1"] = key1.valid() ? key1.id() : -1;
    out["key2"] = key2.valid() ? key2.id() : -1;
    out["showguiold"] = showguiold;
    out["focus"] = focus;
}

}  // namespace game
