#include "game/scene/ooplacingblock.hpp"

#include <nlohmann/json.hpp>
#include <vector>

#include "engine/runtime/world.hpp"
#include "game/core/globals.hpp"
#include "game/core/sound.hpp"
#include "game/core/type_ids.hpp"
#include "game/scene/ooplaceableblock.hpp"

namespace game {

bool cell_is_free(engine::World& world, double x, double y) {
    std::vector<engine::Instance*> near;
    world.instances_in_rect(engine::Rect{x, y, x, y}, engine::kAnyType, near);
    for (engine::Instance* i : near)
        if (!i->is_a(type::moobutton) && world.collision().covers(*i, x, y)) return false;
    return true;
}

void ooplacingblock::evaluate() {
    track_pointer();
    // The ghost has no mask of its own, so it never covers its target cell.
    canplace = x() >= drop_zone_edge() && cell_in_level() && cell_is_free(world(), xplace, yplace) ? 1 : 0;
    destroyme = 0;
    if (x() <= drop_zone_edge()) {
        canplace = 0;
        destroyme = 1;
    }
}

void ooplacingblock::on_step() {
    engine::World& w = world();
    evaluate();
    if (!resolving()) return;
    auto* entry = w.find_as<ooplaceableblock>(creatorID);
    // Without its entry (the palette was rebuilt meanwhile) the block is not
    // placed, so the counts always match the blocks on the grid.
    if (canplace == 1 && entry && put_block(xplace, yplace)) {
        entry->amount -= 1;
        globals().blocks_used += 1;
        play_sound(w, snd::block_place, 0);
    } else {
        play_sound(w, snd::block_reject, 0);
    }
    w.destroy(this);
}

void ooplacingblock::on_destroy() {
    drag_ghost::on_destroy();
    globals().highlight = engine::kNoInstance;
}

void ooplacingblock::write_fields(nlohmann::json& out) const {
    drag_ghost::write_fields(out);
    out["creatorID"] = creatorID;
}

}  // namespace game
