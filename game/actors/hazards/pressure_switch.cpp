/*
 * A press by the player takes state from 1 to 0; the next running step makes it 2 and clears the
 * oblock022 walls. The press then holds until the block goes idle or is switched on afresh, which
 * puts state and touched back.
 */
#include "game/actors/hazards/pressure_switch.hpp"

#include <nlohmann/json.hpp>

#include "engine/runtime/world.hpp"
#include "game/actors/hazards/hazard_util.hpp"
#include "game/actors/hazards/vanishing_wall.hpp"
#include "game/core/sound.hpp"
#include "game/core/type_ids.hpp"

namespace game {

void oblock023::on_create() {
    col_offset = 150;
    reset_block();
    state = 1;
    image_speed = 0;
    touched = 0;
}

void oblock023::on_step() {
    engine::World& w = world();
    if (state == 1) {
        image_index = 0;
    } else if (enabled == 2) {
        // Told again on every frame, so the walls stay gone until the
        // blocks go idle.
        for (engine::Instance* i : w.all(type::oblock(22)))
            if (auto* wall = dynamic_cast<oblock022*>(i)) wall->state = 0;
        state = 2;
        image_index = 1;
    }
    if (enabled == 0 || enabled == 1) {
        state = 1;
        // Idle it is a plain cell for placing; running it is its own shape.
        if (enabled == 0) set_mask_named(*this, "ssblock001");
        else use_own_mask(*this);
        image_index = 0;
        image_speed = 0;
        touched = 0;
        // Moving on to 2 here makes the switch-on reset run once; left at 1, each step would undo
        // the press.
        if (enabled == 1) enabled = 2;
    }
}

void oblock023::write_fields(nlohmann::json& out) const {
    write_block_fields(out);
    out["state"] = state;
    out["touched"] = touched;
}

void pressure_switch_touch(engine::Instance& player) {
    engine::World& w = player.world();
    // Meeting any one switch is enough: the loop below presses them all.
    if (!w.place_meeting(player, player.x(), player.y(), type::oblock(23))) return;
    for (engine::Instance* i : w.all(type::oblock(23))) {
        auto* s = dynamic_cast<oblock023*>(i);
        // Without this latch, lasting contact would flip state again: from 2, 1 - 2 gives -1.
        if (!s || s->touched != 0) continue;
        play_sound(w, snd::pressure_switch, 0);
        s->state = 1 - s->state;
        s->touched = 1;
    }
}

}  // namespace game
