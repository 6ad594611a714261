#include "game/ui/moobutton.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/graphics/draw_list.hpp"
#include "engine/runtime/world.hpp"
#include "game/core/globals.hpp"
#include "game/core/sound.hpp"
#include "game/ui/actions.hpp"

namespace game {

namespace {
constexpr double kPressedShade = 0.5;
constexpr double kGoldMarkerScale = 2;
constexpr double kGoldMarkerInset = 10;
}  // namespace

void moobutton::on_create() {
    xtext = x();
    ytext = y();
    image_speed = 0;
}

bool moobutton::inside(double gx, double gy) const { return bbox().contains(gx, gy); }

engine::Rect moobutton::focus_box() const {
    if (enabled == 0 || !visible || image_alpha <= 0) return {};
    return bbox();
}

void moobutton::focus_activate() {
    play_sound(world(), snd::click, 0);
    run_action(*this);
}

void moobutton::on_step() {
    if (enabled == 0) return;
    engine::World& w = world();
    const engine::Input& in = w.input();
    const double gx = in.pointer_gui_x(0), gy = in.pointer_gui_y(0);
    // The press is looked at first, so a press and a release reported in the
    // same frame complete a click.
    if (in.pointer_pressed(0) && inside(gx, gy)) pressing = 1;
    if (in.pointer_released(0)) {
        if (pressing == 1 && inside(gx, gy)) {
            play_sound(w, snd::click, 0);
            run_action(*this);
        }
        // An action may have destroyed this very button (its memory lives
        // until the frame ends); a destroyed button keeps its hands off.
        if (alive()) pressing = 0;
    }
}

void moobutton::on_draw_gui(engine::DrawList& list) {
    const engine::Color tint = colourise == 1 ? globals().col : engine::kWhite;
    const int frame = static_cast<int>(std::floor(image_index));
    list.sprite(sprite_index(), frame, x(), y(), image_xscale(), image_yscale(), image_angle(), tint, image_alpha);
    if (!name.empty()) {
        const auto h = htext == 0 ? engine::HAlign::left : htext == 2 ? engine::HAlign::right : engine::HAlign::center;
        const auto v = vtext == 0 ? engine::VAlign::top : vtext == 2 ? engine::VAlign::bottom : engine::VAlign::middle;
        list.text(font, xtext, ytext, name, engine::kWhite, 1, h, v);
    }
    if (pressing == 1 && enabled == 1)
        list.sprite(sprite_index(), frame, x(), y(), image_xscale(), image_yscale(), image_angle(), engine::kBlack,
                    kPressedShade);
    if (focused == 1 && enabled == 1) draw_focus_box(list, bbox());
    if (showgold == 1) {
        // A badge on the corner, mostly inside it, so it plainly belongs to
        // this button and not to its neighbours.
        const engine::Rect box = bbox();
        const double scale = kGoldMarkerScale * image_xscale();
        const double inset = kGoldMarkerInset * image_xscale();
        list.sprite(world().sprites().find("ssparsquare"), 0, box.right - inset, box.top + inset, scale, scale, 0,
                    engine::kWhite, 1);
    }
}

void moobutton::write_fields(nlohmann::json& out) const {
    out["action"] = action;
    out["name"] = name;
    out["xtext"] = xtext;
    out["ytext"] = ytext;
    out["htext"] = htext;
    out["vtext"] = vtext;
    out["font"] = font;
    out["colourise"] = colourise;
    out["showgold"] = showgold;
    out["enabled"] = enabled;
    out["pressing"] = pressing;
    out["focused"] = focused;
}

}  // namespace game
