#include "game/scene/drag_ghost.hpp"

#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/graphics/draw_list.hpp"
#include "engine/runtime/world.hpp"
#include "game/actors/block_controller.hpp"
#include "game/core/globals.hpp"
#include "game/core/sound.hpp"
#include "game/core/type_ids.hpp"
#include "game/levels/level_file.hpp"
#include "game/scene/control.hpp"

namespace game {

namespace {

// Frames a block must be held before the camera starts to follow it, and
// how the camera then follows: it scrolls slowly once the block comes near
// an edge.
constexpr double kFollowDelay = 30;
constexpr double kFollowBorder = 24;
constexpr double kFollowSpeed = 2;
// Borders so wide the camera never follows by itself once the drag ends.
constexpr double kRestBorder = 500;
// Ghosts draw over the blocks, the HUD and its panel.
constexpr double kGhostDepth = -100;
const engine::Color kDropZoneGlow{255, 0, 0};
constexpr double kDropZoneGlowAlpha = 0.4;

}  // namespace

void drag_ghost::on_create() {
    depth = kGhostDepth;
    play_sound(world(), snd::block_pickup, 0);
    set_timer(0, kFollowDelay);
    canplace = destroyme = 0;
    xplace = yplace = 0;
}

void drag_ghost::on_timer(int n) {
    if (n != 0) return;
    engine::Camera& cam = world().camera();
    cam.clear_follow();
    cam.follow_instance = id();
    cam.hborder = cam.vborder = kFollowBorder;
    cam.hspeed = cam.vspeed = kFollowSpeed;
}

void drag_ghost::on_destroy() {
    engine::Camera& cam = world().camera();
    cam.clear_follow();
    cam.hborder = cam.vborder = kRestBorder;
    cam.hspeed = cam.vspeed = engine::kUnlimited;
}

void drag_ghost::track_pointer() {
    const engine::Input& in = world().input();
    const double px = in.pointer_world_x(0), py = in.pointer_world_y(0);
    set_position(px, py);
    xplace = std::floor(px / kCellSize) * kCellSize + kCellSize / 2.0;
    yplace = std::floor(py / kCellSize) * kCellSize + kCellSize / 2.0;
}

bool drag_ghost::resolving() const {
    const engine::Input& in = world().input();
    // A pointer that is no longer held counts as a release too: a press and
    // its release in one frame (a quick tap on the palette) would otherwise
    // leave a ghost that no release ever ends.
    return in.pointer_released(0) || !in.pointer_down(0) || globals().mode == "play";
}

bool drag_ghost::cell_in_level() const {
    const double grid = kGridSize * kCellSize;
    if (xplace < 0 || yplace < 0 || xplace > grid || yplace > grid) return false;
    const auto* c = dynamic_cast<const control*>(world().first(type::control));
    if (!c) return true;
    // Bounds that no boundary block has set (minimum above maximum) limit nothing.
    if (c->v_xmin <= c->v_xmax && (xplace < c->v_xmin || xplace > c->v_xmax)) return false;
    if (c->v_ymin <= c->v_ymax && (yplace < c->v_ymin || yplace > c->v_ymax)) return false;
    return true;
}

double drag_ghost::drop_zone_edge() const { return world().camera().left + kDropZoneWidth; }

engine::Instance* drag_ghost::put_block(double x, double y) {
    const int value = std::atoi(code().c_str());
    if (value < 1 || value > type::last_block - type::first_block + 1) return nullptr;
    auto* b = world().create_as<block_controller>(type::oblock(value), x, y);
    if (b) b->locked = 0;
    return b;
}

void drag_ghost::on_draw(engine::DrawList& list) {
    const engine::SpriteCatalogue& s = world().sprites();
    const int marker = s.find("ssguiplaceable");
    if (canplace == 1)
        list.sprite(marker, 0, xplace - 8, yplace - 8);
    else if (destroyme == 0)
        list.sprite(marker, 1, xplace - 8, yplace - 8);
    if (code() != "000") {
        const int image = s.find("ssblock" + code());
        if (image >= 0) list.sprite(image, 0, x(), y());
    }
    if (destroyme == 1) list.sprite(marker, 1, x() - 8, y() - 8);
}

void drag_ghost::on_draw_gui(engine::DrawList& list) {
    // The strip glows red while a release would return or discard the block.
    if (destroyme != 1 || !world().exists(type::controller_hud)) return;
    list.sprite(world().sprites().find("sspanel"), 0, 0, 0, 1, 1, 0, kDropZoneGlow, kDropZoneGlowAlpha);
}

void drag_ghost::write_fields(nlohmann::json& out) const {
    out["block"] = code();
    out["canplace"] = canplace;
    out["destroyme"] = destroyme;
    out["xplace"] = xplace;
    out["yplace"] = yplace;
}

}  // namespace game
