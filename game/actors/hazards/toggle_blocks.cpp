/*
 * Runs both kinds of toggle block, which differ only in their two constructor values. The toggle
 * switch writes state from outside, and the step turns it into a mask and an alpha. The enabled
 * field picks the phase: 0 idle, 1 the frame play starts, 2 running.
 */
#include "game/actors/hazards/toggle_blocks.hpp"

#include <nlohmann/json.hpp>

#include "engine/runtime/world.hpp"
#include "game/actors/hazards/hazard_util.hpp"
#include "game/core/type_ids.hpp"

namespace game {

namespace {

constexpr double kOpenAlpha = 0.4;

}  // namespace

void toggle_block::on_create() {
    col_offset = offset_;
    reset_block();
    state = start_state_;
    image_speed = 0;
}

void toggle_block::show_state() {
    if (state == 0) {
        set_mask_named(*this, "ssemptymask");
        image_alpha = kOpenAlpha;
    } else {
        set_mask_named(*this, "ssblock001");
        image_alpha = 1;
    }
}

void toggle_block::on_step() {
    engine::World& w = world();
    if (enabled != 0) show_state();
    if (enabled == 0) {
        // Idle: the start state's look, but a full cell for placing.
        state = start_state_;
        set_mask_named(*this, "ssblock001");
        image_alpha = state == 0 ? kOpenAlpha : 1;
    } else if (enabled == 1) {
        // Drops any flips left from before; the look is applied again because the call above used
        // the old state.
        state = start_state_;
        show_state();
        enabled = 2;
    }
    if (enabled == 2 && w.exists(type::ooplayer)) {
        if (w.place_meeting(*this, x(), y(), type::ooplayer)) w.log().line("YOU DONT BELONG");
    } else {
        // Only the mask changes here, so an open block keeps its faint look while it blocks.
        set_mask_named(*this, "ssblock001");
    }
}

void toggle_block::write_fields(nlohmann::json& out) const {
    write_block_fields(out);
    out["state"] = state;
}

}  // namespace game
