/*
 * Flips toggle switches and toggle blocks when the player touches a switch. The switch's own step
 * only sets its state, mask and image; toggle_switch_touch does the flipping by writing state
 * straight into every switch and block. The global switchtouched holds one touch, so standing
 * still on a switch does not flip again each frame.
 */
#include "game/actors/hazards/toggle_switch.hpp"

#include <nlohmann/json.hpp>

#include "engine/audio/audio.hpp"
#include "engine/runtime/world.hpp"
#include "game/actors/hazards/hazard_util.hpp"
#include "game/actors/hazards/toggle_blocks.hpp"
#include "game/core/globals.hpp"
#include "game/core/sound.hpp"
#include "game/core/type_ids.hpp"

namespace game {

void oblock025::on_create() {
    col_offset = 170;
    reset_block();
    state = 0;
    image_speed = 0;
}

void oblock025::on_step() {
    // The idle and start branches below override this: on the start frame state becomes 1, but
    // frame 0 still shows until the next step.
    image_index = state == 1 ? 1 : 0;
    if (enabled == 0) {
        state = 0;
        set_mask_named(*this, "ssblock001");
        image_index = 0;
    } else if (enabled == 1) {
        state = 1;
        use_own_mask(*this);
        image_index = 0;
        enabled = 2;
    }
}

void oblock025::write_fields(nlohmann::json& out) const {
    write_block_fields(out);
    out["state"] = state;
}

void toggle_switch_touch(engine::Instance& player) {
    engine::World& w = player.world();
    Globals& g = globals();
    const double px = player.x(), py = player.y();
    if (!w.place_meeting(player, px, py, type::oblock(25)) || w.place_meeting(player, px, py, type::block_solid)) {
        g.switchtouched = 0;
        return;
    }
    if (g.switchtouched != 0) return;
    g.switchtouched = 1;
    if (!w.has_audio() || !w.audio().is_playing(snd::toggle_switch)) play_sound(w, snd::toggle_switch, 0);
    for (engine::Instance* i : w.all(type::oblock(25)))
        if (auto* s = dynamic_cast<oblock025*>(i)) s->state = 1 - s->state;
    // Subtracting from 1 swaps 0 and 1, so the two kinds stay opposite: from 0 and 1, one touch
    // gives 1 and 0 and the next restores them.
    for (engine::TypeId t : {type::oblock(26), type::oblock(27)})
        for (engine::Instance* i : w.all(t))
            if (auto* b = dynamic_cast<toggle_block*>(i)) b->state = 1 - b->state;
}

}  // namespace game
