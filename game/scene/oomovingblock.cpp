#include "game/scene/oomovingblock.hpp"

#include <nlohmann/json.hpp>
#include <vector>

#include "engine/runtime/world.hpp"
#include "game/core/globals.hpp"
#include "game/core/sound.hpp"
#include "game/core/type_ids.hpp"
#include "game/scene/ooplaceableblock.hpp"

namespace game {

void oomovingblock::on_create() {
    drag_ghost::on_create();
    // One whole cell, so the scene controller finds the ghost under the
    // press that picked the block up and does not start a pan with it.
    set_mask(world().sprites().find("ssblock001"));
}

namespace {

// A block of the grid covers the point. Darts share the block base but fly
// through the cells, so one that crosses the cell does not take it.
bool block_at(engine::World& w, double x, double y) {
    std::vector<engine::Instance*> near;
    w.instances_in_rect(engine::Rect{x, y, x, y}, type::block_controller, near);
    for (engine::Instance* i : near)
        if (!i->is_a(type::oodart) && w.collision().covers(*i, x, y)) return true;
    return false;
}

}  // namespace

void oomovingblock::evaluate() {
    track_pointer();
    canplace = cell_in_level() && !block_at(world(), xplace, yplace) ? 1 : 0;
    destroyme = 0;
    if (x() <= drop_zone_edge()) {
        canplace = 0;
        destroyme = 1;
    }
}

void oomovingblock::on_step() {
    engine::World& w = world();
    evaluate();
    if (!resolving()) return;
    set_mask(w.sprites().find("ssemptymask"));
    Globals& g = globals();
    bool back_home = false;
    if (canplace == 1 && x() >= drop_zone_edge()) {
        put_block(xplace, yplace);
        play_sound(w, snd::block_place, 0);
    } else if (x() >= drop_zone_edge()) {
        back_home = true;
    } else {
        bool returned = false;
        for (engine::Instance* i : w.all(type::ooplaceableblock)) {
            auto* entry = dynamic_cast<ooplaceableblock*>(i);
            if (!entry || entry->block != block) continue;
            entry->amount += 1;
            g.blocks_used -= 1;
            returned = true;
        }
        // A block whose palette entry is gone (the palette was rebuilt) is
        // not thrown away: it goes back to its cell, keeping the count true.
        if (returned) play_sound(w, snd::block_reject, 0);
        else back_home = true;
    }
    if (back_home) {
        put_block(px, py);
        play_sound(w, snd::block_reject, 0);
    }
    w.destroy(this);
}

void oomovingblock::write_fields(nlohmann::json& out) const {
    drag_ghost::write_fields(out);
    out["px"] = px;
    out["py"] = py;
}

}  // namespace game
