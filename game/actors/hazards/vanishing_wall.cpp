/*
 * Steps the wall through its states: once state is set to 0 from outside, the next step empties
 * the mask, hides the wall and moves on to 2, so the change is made once.
 */
#include "game/actors/hazards/vanishing_wall.hpp"

#include <nlohmann/json.hpp>

#include "game/actors/hazards/hazard_util.hpp"

namespace game {

void oblock022::on_create() {
    col_offset = 140;
    reset_block();
    state = 1;
    image_speed = 0;
}

void oblock022::on_step() {
    if (state == 0) {
        set_mask_named(*this, "ssemptymask");
        visible = false;
        state = 2;
    }
    // Coming after the vanish test, this wins when both apply: an idle wall told to vanish ends
    // the step standing.
    if (enabled == 0 || enabled == 1) {
        state = 1;
        visible = true;
        set_mask_named(*this, "ssblock001");
        image_index = 0;
        image_speed = 0;
        if (enabled == 1) enabled = 2;
    }
}

void oblock022::write_fields(nlohmann::json& out) const {
    write_block_fields(out);
    out["state"] = state;
}

}  // namespace game
