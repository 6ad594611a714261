/*
 * Paints the backdrop in layers from back to front: a base image stretched over the camera, a
 * translucent colour wash, the moving images and last the placement grid. Timer and drawing share
 * one counter, xx1: the timer advances it and re-arms itself, and drawing reads it as an offset.
 * The second class inherits the timer and the shared layers and replaces only the wash colour and
 * strength and the moving images. create_scene_background picks which of the two a scene gets.
 */
#include "game/core/background.hpp"

#include <nlohmann/json.hpp>

#include "engine/graphics/draw_list.hpp"
#include "engine/runtime/world.hpp"
#include "game/core/globals.hpp"
#include "game/core/theme.hpp"
#include "game/core/type_ids.hpp"
#include "game/game.hpp"

namespace game {

namespace {

// Numbered images of the backgrounds.
constexpr int kBaseImage = 1;
constexpr int kGridImage = 10;

constexpr double kWashAlpha = 0.25;
constexpr double kVecWashAlpha = 0.5;
constexpr double kBackdropAlpha = 0.6;
constexpr double kGridAlpha = 0.3;
constexpr double kBackdropScale = 0.5;
constexpr double kVecHueShift = 96;

}  // namespace

void controller_background::on_create() {
    depth = kBackgroundDepth;
    xx1 = 0;
    set_timer(0, 1);
    backcol = engine::make_color_hsv(theme_hue(), 70, 200);
}

void controller_background::on_timer(int n) {
    if (n != 0) return;
    xx1 += 1;
    // Without this re-arm the scroll would stop after its first step. With spd1 at 10, xx1 reaches
    // 1 after 1 frame, 2 after 11 and 3 after 21.
    set_timer(0, spd1);
}

void controller_background::draw_base(engine::DrawList& list, double wash_alpha) const {
    const engine::Camera& cam = world().camera();
    list.stretched(world().sprites().find_number(kBaseImage), 0, cam.left, cam.top, cam.width, cam.height);
    list.rect(cam.left, cam.top, cam.left + cam.width, cam.top + cam.height, backcol, wash_alpha);
}

void controller_background::draw_grid(engine::DrawList& list) const {
    const Globals& g = globals();
    if (g.mode != "place" || world().scene() != scene::gameroom || g.showgui != 1) return;
    const engine::SceneDesc& s = world().scene_desc();
    // Tiled from the scene's origin over the scene's own size, not the camera's, so the grid stays
    // fixed to the level while the view moves.
    list.tiled(world().sprites().find_number(kGridImage), 0, 0, 0, 1, 1, g.col, kGridAlpha, 0, 0, s.width,
               s.height);
}

void controller_background::on_draw(engine::DrawList& list) {
    const Globals& g = globals();
    const engine::SpriteCatalogue& sprites = world().sprites();
    draw_base(list, kWashAlpha);
    // The backdrops cover what the camera shows, wherever it stands: a view
    // wider than the level reaches past the scene's edges. The two drift
    // apart, the first to the right, the second down.
    const engine::Camera& cam = world().camera();
    list.tiled(sprites.find_number(g.bg1), 0, xx1, 0, kBackdropScale, kBackdropScale, g.col, kBackdropAlpha,
               cam.left, cam.top, cam.width, cam.height);
    list.tiled(sprites.find_number(g.bg2), 0, 0, xx1, kBackdropScale, kBackdropScale, g.col, kBackdropAlpha,
               cam.left, cam.top, cam.width, cam.height);
    draw_grid(list);
}

void controller_background::write_fields(nlohmann::json& out) const {
    out["xx1"] = xx1;
    out["spd1"] = spd1;
    out["backcol"] = nlohmann::json::array({backcol.r, backcol.g, backcol.b});
}

void controller_background_vec::on_create() {
    // The base creation must run first: it sets the depth and starts the timer, but also writes
    // its own backcol, which would overwrite the shifted hue if it ran later.
    controller_background::on_create();
    backcol = engine::make_color_hsv(engine::wrap_hue(theme_hue() + kVecHueShift), 100, 200);
}

void controller_background_vec::on_draw(engine::DrawList& list) {
    const engine::SpriteCatalogue& sprites = world().sprites();
    draw_base(list, kVecWashAlpha);
    list.sprite(sprites.find("ssb_circle3"), 0, xx1, 10, kBackdropScale, kBackdropScale);
    list.sprite(sprites.find("ssb_circle2"), 0, 20, xx1, kBackdropScale, kBackdropScale);
    list.sprite(sprites.find("ssb_circle1"), 0, xx1, 10, kBackdropScale, kBackdropScale);
    draw_grid(list);
}

void create_scene_background(engine::World& world, int number) {
    switch (number) {
        case scene::menu_main:
        case scene::gameroom:
        case scene::transition_room: world.create(type::controller_background, 0, 0); break;
        case scene::editor: world.create(type::controller_background_vec, 0, 0); break;
        default: break;
    }
}

}  // namespace game
