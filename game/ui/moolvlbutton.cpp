/*
 * Runs one level button, from pointer press to level start, and draws it according to its state.
 * Pointer clicks found in on_step and keyboard or gamepad presses through focus_activate both end
 * in open(), so a locked level refuses them alike. The state value decides both whether the level
 * opens and which tint, medal and caption colour are drawn.
 */
#include "game/ui/moolvlbutton.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/graphics/draw_list.hpp"
#include "engine/runtime/world.hpp"
#include "game/core/globals.hpp"
#include "game/core/sound.hpp"
#include "game/core/transition.hpp"
#include "game/levels/progress.hpp"
#include "game/scene/hud_text.hpp"

namespace game {

namespace {

constexpr engine::Color kLockedTint{128, 128, 128};
constexpr double kPressedShade = 0.5;
constexpr double kCaptionInset = 5;
constexpr engine::Color kCaptionDark{40, 40, 48};

}  // namespace

void moolvlbutton::on_create() {
    set_sprite(world().sprites().find("sslevelbutton"));
    image_speed = 0;
}

void moolvlbutton::open() {
    engine::World& w = world();
    // Relies on the order of the states: open is 2 and the medals are 3 to 5, so a completed level
    // can be replayed, while 0 is refused.
    if (state >= kUnlocked) {
        play_sound(w, snd::click, 0);
        // The fade is given only the world, so the chosen level travels through this global and is
        // stored first.
        globals().nextlevel = mylevel;
        goto_fade_gameroom(w);
    } else {
        play_sound(w, snd::block_reject, 0);
    }
}

void moolvlbutton::on_step() {
    const engine::Input& in = world().input();
    const double gx = in.pointer_gui_x(0), gy = in.pointer_gui_y(0);
    // Testing the press before the release lets both complete a click within one frame.
    if (in.pointer_pressed(0) && bbox().contains(gx, gy)) pressing = 1;
    if (in.pointer_released(0)) {
        if (pressing == 1 && bbox().contains(gx, gy)) open();
        // Cleared wherever the release happens, so a press dragged off the button is dropped.
        pressing = 0;
    }
}

void moolvlbutton::on_draw_gui(engine::DrawList& list) {
    engine::World& w = world();
    const engine::Color theme = globals().col;
    // Completed levels take the theme's colour and show their medal; an open
    // one is drawn as it is; anything else (locked, or a state that makes no
    // sense) is greyed.
    engine::Color tint = kLockedTint;
    // -1 means no medal is drawn.
    int medal = -1;
    if (state == kUnlocked) tint = engine::kWhite;
    else if (state == kGold || state == kSilver || state == kBronze) {
        tint = theme;
        // The medal's frame in the image: gold 3 gives 0, silver 4 gives 1, bronze 5 gives 2.
        medal = static_cast<int>(state - kGold);
    }
    const double s = image_xscale();
    list.sprite(sprite_index(), 0, x(), y(), s, image_yscale(), 0, tint, 1);
    const engine::Rect box = bbox();
    if (medal >= 0) list.sprite(w.sprites().find("ssparsquare"), medal, box.right, box.top, s, s);
    // Dark on the light face of an open level, white on the darker tints.
    const engine::Color caption = state == kUnlocked ? kCaptionDark : engine::kWhite;
    list.text(game_font(w), box.left + kCaptionInset * s, box.bottom - kCaptionInset * s, name, caption, 1,
              engine::HAlign::left, engine::VAlign::bottom, s, s);
    // Drawn after the caption so that it darkens along with the face; the focus box comes later
    // and stays bright.
    if (pressing == 1) list.sprite(sprite_index(), 0, x(), y(), s, image_yscale(), 0, engine::kBlack, kPressedShade);
    if (focused == 1) draw_focus_box(list, box);
}

void moolvlbutton::write_fields(nlohmann::json& out) const {
    out["name"] = name;
    out["mylevel"] = mylevel;
    out["state"] = state;
    out["pressing"] = pressing;
    out["focused"] = focused;
}

}  // namespace game
