#include "game/scene/ooplaceableblock.hpp"

#include <nlohmann/json.hpp>

#include "engine/runtime/world.hpp"
#include "game/core/globals.hpp"
#include "game/core/type_ids.hpp"
#include "game/scene/control.hpp"
#include "game/scene/ooplacingblock.hpp"

namespace game {

void palette_slot_position(const engine::World& world, int slot, double& x, double& y) {
    const engine::Camera& cam = world.camera();
    x = cam.left + 10;
    y = cam.top + 20.0 * slot + 10;
}

void ooplaceableblock::on_create() {
    // The hit area is one whole cell centred on the entry. The HUD keeps the
    // entry at (camera left + 10, camera top + 20 i + 10) and draws its icon
    // at twice the size in the GUI layer, which is twice the camera, so the
    // cell mask lies exactly under the icon.
    set_mask(world().sprites().find("ssblock001"));
}

void ooplaceableblock::on_step() {
    engine::World& w = world();
    const engine::Input& in = w.input();
    Globals& g = globals();
    if (!in.pointer_pressed(0) || g.mode != "place" || g.showgui != 1 || amount <= 0) return;
    // The HUD put the entry under its icon when it drew the last frame; the
    // camera may have moved since (the scene controller clamps it as the
    // press begins), and the press is aimed at the icon where it is now.
    if (const auto* c = dynamic_cast<const control*>(w.first(type::control)))
        for (int i = 0; i < kPaletteSlots; ++i)
            if (c->placeblocks_array[i] == id()) {
                double px, py;
                palette_slot_position(w, i, px, py);
                set_position(px, py);
            }
    if (!bbox().contains(in.pointer_world_x(0), in.pointer_world_y(0))) return;
    // One press makes at most one ghost: a press on the icon that also lies
    // on a placed block beside the strip has already picked that block up.
    if (w.exists(type::ooplacingblock) || w.exists(type::oomovingblock)) return;
    auto* ghost = w.create_as<ooplacingblock>(type::ooplacingblock, x(), y());
    if (!ghost) return;
    ghost->block = block;
    ghost->creatorID = id();
    g.highlight = id();
}

void ooplaceableblock::write_fields(nlohmann::json& out) const {
    out["block"] = block;
    out["amount"] = amount;
}

}  // namespace game
