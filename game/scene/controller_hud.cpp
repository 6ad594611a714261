#include "game/scene/controller_hud.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/graphics/draw_list.hpp"
#include "engine/runtime/world.hpp"
#include "engine/storage/number_text.hpp"
#include "game/core/controls.hpp"
#include "game/core/globals.hpp"
#include "game/core/type_ids.hpp"
#include "game/levels/progress.hpp"
#include "game/scene/control.hpp"
#include "game/scene/hud_text.hpp"
#include "game/scene/ooplaceableblock.hpp"

namespace game {

namespace {

// In the GUI layer behind the buttons, so the top-centre score never hides
// the play button it may share the top edge with; in the world layer over
// the blocks and the player, so the door arrow is never hidden. The drag
// ghosts draw over everything in both.
constexpr double kHudGuiDepth = 10;
constexpr double kHudWorldDepth = -10;
constexpr double kButtonInset = 42;
constexpr double kRightButtonX = 116;
constexpr double kBigJumpY = 96;
constexpr double kHeldAlpha = 1, kRestAlpha = 0.7;
constexpr double kPanelAlpha = 0.7;
// Palette layout: one 40-pixel row per slot in the GUI layer.
constexpr double kSlotGui = 40;
constexpr double kIconScale = 2;
// The score sits at the top centre: the backing centred, the medal on its
// left, the count to the right of the medal. On a narrow GUI layer (4:3 and
// portrait phones) the centre is where the play button stands, so there the
// score moves left until it clears that button.
constexpr double kScoreY = 14;
constexpr double kPlayButtonFromRight = 160;  // where the scene controller puts the play button
constexpr double kScoreButtonGap = 4;
constexpr double kScoreMedalDx = -30;
constexpr double kScoreTextDx = 8;
constexpr double kDoorArrowDistance = 50;
constexpr double kDoorArrowAlpha = 0.4;

void draw_touch_buttons(engine::World& w, engine::DrawList& list, const Globals& g) {
    const engine::SpriteCatalogue& s = w.sprites();
    const int vec = s.find("ssguibutton_vec");
    const double by = g.gui_height - kButtonInset;
    auto alpha = [](int held) { return held ? kHeldAlpha : kRestAlpha; };
    list.sprite(vec, 0, kButtonInset, by, 1, 1, 180, g.col, alpha(in_left_down(w)));
    list.sprite(vec, 0, kRightButtonX, by, 1, 1, 0, g.col, alpha(in_right_down(w)));
    if (g.controls == 1)
        list.sprite(vec, 0, g.gui_width - kButtonInset, by, 1, 1, 90, g.col, alpha(in_jump_down(w)));
    else
        list.sprite(s.find("ssguibutton_big_vec"), 0, kButtonInset, g.gui_height - kBigJumpY, 1, 1, 0, g.col,
                    alpha(in_jump_down(w)));
}

void draw_palette(engine::World& w, engine::DrawList& list, const Globals& g) {
    const engine::SpriteCatalogue& s = w.sprites();
    list.sprite(s.find("sspanel"), 0, 0, 0, 1, 1, 0, engine::kWhite, kPanelAlpha);
    const auto* c = dynamic_cast<const control*>(w.first(type::control));
    if (!c) return;
    for (int i = 0; i < kPaletteSlots; ++i) {
        auto* entry = w.find_as<ooplaceableblock>(c->placeblocks_array[i]);
        if (!entry) continue;
        // The entry's hit area follows its icon wherever the camera goes.
        double ex, ey;
        palette_slot_position(w, i, ex, ey);
        entry->set_position(ex, ey);
        if (entry->block == "000") continue;
        const double top = kSlotGui * i;
        if (const int image = s.find("ssblock" + entry->block); image >= 0) {
            if (g.highlight == entry->id()) list.sprite(s.find("ssselectionglow"), 0, 0, top);
            list.sprite(image, 0, kSlotGui / 2, top + kSlotGui / 2, kIconScale, kIconScale);
        }
        text_with_background_mid(w, list, 30, top + 30, engine::format_number(entry->amount));
    }
}

void draw_score(engine::World& w, engine::DrawList& list, const Globals& g) {
    const engine::SpriteCatalogue& s = w.sprites();
    const int backing = s.find("ssbackingrectangle");
    const engine::Sprite* b = s.get(backing);
    const double reach = b ? b->width - b->origin_x : 0;  // from the centre to the backing's right edge
    const double cx = std::min(g.gui_width / 2, g.gui_width - kPlayButtonFromRight - kScoreButtonGap - reach);
    list.sprite(backing, 0, cx, kScoreY);
    list.sprite(s.find("ssparsquare"), get_par_level(), cx + kScoreMedalDx, kScoreY);
    list.text(game_font(w), cx + kScoreTextDx, kScoreY, score_text(), engine::kWhite, 1, engine::HAlign::center,
              engine::VAlign::middle);
}

}  // namespace

double score_target(int m) {
    const Globals& g = globals();
    if (m == 0) return g.par;
    if (m == 1) {
        double inc = std::ceil(g.par / 4);
        if (inc == 0) inc = 1;
        return g.par + inc;
    }
    return g.totalblocks.value_or(0);
}

std::string score_text() {
    return engine::format_number(globals().blocks_used) + "/" + engine::format_number(score_target(get_par_level()));
}

DoorArrow door_arrow(double cx, double cy, double door_x, double door_y, double distance) {
    const double dx = door_x - cx, dy = door_y - cy;
    DoorArrow a;
    // y grows downward, angles count counter-clockwise.
    a.angle = std::atan2(-dy, dx) * 180 / std::numbers::pi;
    const double len = std::hypot(dx, dy);
    a.x = cx + (len > 0 ? distance * dx / len : distance);
    a.y = cy + (len > 0 ? distance * dy / len : 0);
    return a;
}

void controller_hud::on_create() {
    depth = kHudWorldDepth;
    gui_depth = kHudGuiDepth;
}

void controller_hud::on_draw(engine::DrawList& list) {
    engine::World& w = world();
    const engine::Instance* door = w.first(type::oblock016);
    if (!door) return;
    const engine::Camera& cam = w.camera();
    const bool off = door->x() < cam.left || door->x() > cam.left + cam.width || door->y() < cam.top ||
                     door->y() > cam.top + cam.height;
    if (!off) return;
    const DoorArrow a =
        door_arrow(cam.left + cam.width / 2, cam.top + cam.height / 2, door->x(), door->y(), kDoorArrowDistance);
    list.sprite(w.sprites().find("ssdoorind"), 0, a.x, a.y, 1, 1, a.angle, engine::kWhite, kDoorArrowAlpha);
}

void controller_hud::on_draw_gui(engine::DrawList& list) {
    const Globals& g = globals();
    if (g.showgui != 1) return;
    engine::World& w = world();
    if (g.mode == "play") draw_touch_buttons(w, list, g);
    else if (g.mode == "place") draw_palette(w, list, g);
    draw_score(w, list, g);
}

}  // namespace game
