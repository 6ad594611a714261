#include "game/ui/oocredits.hpp"

#include <algorithm>

#include "engine/graphics/draw_list.hpp"
#include "engine/runtime/world.hpp"
#include "game/core/globals.hpp"
#include "game/scene/hud_text.hpp"
#include "game/ui/menu_layout.hpp"

namespace game {

namespace {

constexpr engine::Color kHeadingColour{255, 214, 90};
constexpr engine::Color kTextColour{255, 255, 255};
constexpr double kTop = 44;          // under the back button
constexpr double kColumnShare = 0.25;  // the columns' anchors from the centre, as a share of the width
constexpr double kColumnMax = 100;     // and no further apart on wide screens
constexpr double kCentreGap = 10;    // between the columns and the centre block
constexpr double kTextScale = 0.8;
constexpr double kSideMargin = 6;

}  // namespace

void oocredits::on_draw_gui(engine::DrawList& list) {
    engine::World& w = world();
    const Globals& g = globals();
    const int font = game_font(w);
    const engine::SpriteCatalogue& sprites = w.sprites();
    // Small enough that the widest line fits the screen and every line
    // fits under the back button.
    const engine::TextSize left = sprites.measure(font, kCreditsLeftHeadings);
    const engine::TextSize right = sprites.measure(font, kCreditsRight);
    const engine::TextSize centre = sprites.measure(font, kCreditsCentre);
    const double need_h = std::max(left.height, right.height) + kCentreGap + centre.height;
    double s = kTextScale * menu_scale();
    if (centre.width > 0) s = std::min(s, (g.gui_width - 2 * kSideMargin) / centre.width);
    if (need_h > 0) s = std::min(s, (g.gui_height - kTop * menu_scale() - kSideMargin) / need_h);

    const double top = kTop * menu_scale();
    const double off = std::min(g.gui_width * kColumnShare, kColumnMax);
    const double lx = x() - off, rx = x() + off;
    const double cy = top + (std::max(left.height, right.height) + kCentreGap) * s;
    auto block = [&](double ax, double ay, const char* headings, const char* text) {
        list.text(font, ax, ay, headings, kHeadingColour, 1, engine::HAlign::center, engine::VAlign::top, s, s);
        list.text(font, ax, ay, text, kTextColour, 1, engine::HAlign::center, engine::VAlign::top, s, s);
    };
    const double half = std::max({left.width, right.width}) * s / 2;
    const double panel_left = std::min(lx - half, x() - centre.width * s / 2) - kSideMargin;
    const double panel_right = std::max(rx + half, x() + centre.width * s / 2) + kSideMargin;
    text_panel(list, std::max(0.0, panel_left), top - kSideMargin, std::min(g.gui_width, panel_right),
               cy + centre.height * s + kSideMargin);
    block(lx, top, kCreditsLeftHeadings, kCreditsLeft);
    block(rx, top, kCreditsRightHeadings, kCreditsRight);
    block(x(), cy, kCreditsCentreHeadings, kCreditsCentre);
}

}  // namespace game
