/*
 * Turns the GUI size in globals() into a scale and positions for the menus, and creates buttons
 * and draws text from them. Callers take menu_scale() once and pass it on, so that images, gaps
 * and offsets shrink together.
 */
#include "game/ui/menu_layout.hpp"

#include <algorithm>
#include <utility>

#include "engine/runtime/world.hpp"
#include "game/core/globals.hpp"
#include "game/core/type_ids.hpp"
#include "game/scene/hud_text.hpp"
#include "game/ui/moobutton.hpp"

namespace game {

double menu_scale() {
    const double h = globals().gui_height;
    // A layer 180 high gives 0.75 and one 480 high gives 1. A height of zero or less also gives 1,
    // so nothing shrinks to nothing.
    return h > 0 ? std::min(1.0, h / kMenuDesignHeight) : 1.0;
}

namespace {
constexpr double kTitleTop = 6;  // gap above the title image
}  // namespace

// Only the top is scaled, as the bottom is the real screen edge: with top 96, a height of 240
// gives 168 and 180 gives (72 + 180) / 2 = 126.
double menu_band_centre(double top) { return (top * menu_scale() + globals().gui_height) / 2; }

engine::Rect menu_title_box(const engine::World& w, const char* image) {
    const engine::Sprite* sp = w.sprites().get(w.sprites().find(image));
    if (!sp) return {};
    const double s = menu_scale(), left = globals().gui_width / 2 - sp->origin_x * s, top = kTitleTop * s;
    return {left, top, left + sp->width * s, top + sp->height * s};
}

moobutton* make_button_centred(engine::World& w, double cx, double cy, const std::string& action,
                               const std::string& image, int colourise, double scale) {
    const int sprite = w.sprites().find(image);
    const engine::Sprite* s = w.sprites().get(sprite);
    // Distance from the image's origin to its middle. An image 40 wide with origin 0 at scale 0.75
    // gives 15, so for cx 100 the button is created at 85 and spans 85 to 115.
    const double dx = s ? (s->width / 2.0 - s->origin_x) * scale : 0;
    const double dy = s ? (s->height / 2.0 - s->origin_y) * scale : 0;
    auto* b = w.create_as<moobutton>(type::moobutton, cx - dx, cy - dy);
    if (!b) return nullptr;
    b->action = action;
    b->set_sprite(sprite);
    b->set_scale(scale, scale);
    b->colourise = colourise;
    b->font = game_font(w);
    // on_create put the caption at the button's origin; this moves it to the image's centre.
    b->xtext = cx;
    b->ytext = cy;
    return b;
}

moobutton* make_back_button(engine::World& w, const std::string& action, double scale) {
    const int sprite = w.sprites().find("ssbackleft");
    const engine::Sprite* s = w.sprites().get(sprite);
    // A missing image counts as 40 wide, which keeps the button's position inside the right edge.
    const double size = (s ? s->width : 40) * scale;
    auto* b = w.create_as<moobutton>(type::moobutton, globals().gui_width - size, 0);
    if (!b) return nullptr;
    b->action = action;
    b->set_sprite(sprite);
    b->set_scale(scale, scale);
    b->colourise = 0;
    return b;
}

void outlined_text(engine::World& w, engine::DrawList& list, double x, double y, const std::string& text,
                   double alpha, engine::HAlign h, engine::VAlign v, double scale) {
    const int font = game_font(w);
    constexpr double kEdge = 0.75;
    // The four dark copies go first so that the white text lands on top of them.
    for (const auto& [dx, dy] : {std::pair{-kEdge, 0.0}, {kEdge, 0.0}, {0.0, -kEdge}, {0.0, kEdge}})
        list.text(font, x + dx, y + dy, text, engine::kBlack, alpha * 0.8, h, v, scale, scale);
    list.text(font, x, y, text, engine::kWhite, alpha, h, v, scale, scale);
}

void text_panel(engine::DrawList& list, double left, double top, double right, double bottom) {
    constexpr double kPanelAlpha = 0.55;
    list.rect(left, top, right, bottom, engine::kBlack, kPanelAlpha);
}

}  // namespace game
