/*
 * Opens, runs and closes the pause menu over a frozen level. show_pause_menu freezes the scene and
 * creates the menu, whose on_create adds the buttons and clears showgui. It closes through its
 * back button, by way of close_pause_menu, or through the back key in on_step. Both routes thaw
 * the scene themselves, and on_destroy then removes the buttons and restores showgui.
 */
#include "game/ui/moopausemenu.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/graphics/draw_list.hpp"
#include "engine/runtime/world.hpp"
#include "game/core/controls.hpp"
#include "game/core/globals.hpp"
#include "game/core/sound.hpp"
#include "game/core/type_ids.hpp"
#include "game/scene/hud_text.hpp"
#include "game/ui/menu_layout.hpp"
#include "game/ui/moobutton.hpp"
#include "game/ui/overlay.hpp"

namespace game {

namespace {

constexpr double kRowPitch = 56;   // between the centres of the row's buttons
constexpr double kRowDy = 14;      // the row's centre below the screen centre
constexpr double kTitleDy = -30;   // "PAUSED" above the screen centre
constexpr double kTitleScale = 1.5;
constexpr double kBackAlpha = 0.5;
constexpr engine::Color kTitleColour{40, 40, 48};

}  // namespace

void show_pause_menu(engine::World& w) {
    engine::Instance* root = root_instance(w);
    // A second menu would save showgui after the first had already set it to 0, and the real value
    // could be lost.
    if (!root || overlay_open(w, type::moopausemenu)) return;
    freeze_scene(w, *root);
    w.create(type::moopausemenu, 0, 0);
}

void close_pause_menu(engine::World& w) {
    thaw_scene(w);
    for (engine::Instance* p : w.all(type::moopausemenu)) w.destroy(p);
}

void moopausemenu::on_create() {
    engine::World& w = world();
    Globals& g = globals();
    const double s = menu_scale();
    // With a GUI 400 by 240 the row is centred at height 134, with buttons at 144, 200 and 256. At
    // height 180 the offset and pitch shrink to 10.5 and 42.
    const double cx = g.gui_width / 2, cy = g.gui_height / 2 + kRowDy * s;
    // Where the level's own back button stands, at its size.
    moobutton* back = make_back_button(w, "exitpausemenu", 1);
    moobutton* music = make_button_centred(w, cx - kRowPitch * s, cy, "music",
                                           g.music == 1 ? "ssguimusicon" : "ssguimusicoff", 0, s);
    moobutton* sound = make_button_centred(w, cx, cy, "sound", g.sound == 1 ? "ssguisoundon" : "ssguisoundoff", 0, s);
    moobutton* home = make_button_centred(w, cx + kRowPitch * s, cy, "gotomenu", "ssback", 0, s);
    int k = 0;
    // Stored in the order the header gives, not the order on screen. A button that could not be
    // created leaves kNoInstance in its slot, so the others keep their places.
    for (moobutton* b : {back, home, sound, music}) mybuttons[k++] = b ? b->id() : engine::kNoInstance;
    // Must be read before the next line clears it, as on_destroy puts this value back.
    showguiold = g.showgui;
    g.showgui = 0;
}

void moopausemenu::on_destroy() {
    engine::World& w = world();
    for (engine::InstanceId id : mybuttons) w.destroy(id);
    globals().showgui = showguiold;
}

void moopausemenu::on_step() {
    engine::World& w = world();
    if (in_back_pressed(w) == 1) {
        play_sound(w, snd::click, 0);
        thaw_scene(w);
        w.destroy(this);
        // The menu has just been destroyed, so the focus must not step over its buttons any more.
        return;
    }
    focus_.step(w);
}

void moopausemenu::on_draw_gui(engine::DrawList& list) {
    engine::World& w = world();
    const Globals& g = globals();
    const double s = menu_scale();
    const double cx = g.gui_width / 2, cy = g.gui_height / 2;
    const int back = w.sprites().find("ssdialogueback");
    if (const engine::Sprite* bs = w.sprites().get(back)) {
        // Shrinks a tall panel to leave 4 units of height free, and never enlarges it: an image
        // 295 high on a layer of 240 gets 236 / 295 = 0.8. Both axes use this value, which keeps
        // the proportions.
        const double ys = std::min(1.0, (g.gui_height - 4) / bs->height);
        list.sprite(back, 0, cx, cy, ys, ys, 0, g.col, kBackAlpha);
    }
    list.text(game_font(w), cx, cy + kTitleDy * s, "PAUSED", kTitleColour, 1, engine::HAlign::center,
              engine::VAlign::middle, kTitleScale * s, kTitleScale * s);
}

void moopausemenu::write_fields(nlohmann::json& out) const {
    out["mybuttons"] = mybuttons;
    out["showguiold"] = showguiold;
}

}  // namespace game
