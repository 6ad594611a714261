// Where the player meets the switches: the rescue onto the nearest toggle
// switch at the end of a movement frame, and the two switch touches of the
// player's update.
#include "game/actors/switch_hooks.hpp"

#include <cmath>

#include "engine/runtime/world.hpp"
#include "game/actors/hazards/pressure_switch.hpp"
#include "game/actors/hazards/toggle_switch.hpp"
#include "game/actors/ooplayer.hpp"
#include "game/core/type_ids.hpp"

namespace game {

void player_toggle_rescue(ooplayer& self) {
    engine::World& w = self.world();
    // In a level without any toggle switch the player is left where it is:
    // there is nowhere sensible to move it, and the closed block then simply
    // holds it until the attempt ends.
    if (w.place_meeting(self, self.x(), self.y(), type::oblock(27)) ||
        w.place_meeting(self, self.x(), self.y(), type::oblock(26))) {
        if (engine::Instance* sw = w.instance_nearest(self.x(), self.y(), type::oblock(25))) {
            self.rx = sw->x();
            self.set_position(std::floor(self.rx + 0.5), sw->y());  // halves up, as move_step rounds
        }
    }
}

void player_switch_touches(ooplayer& self) {
    pressure_switch_touch(self);
    toggle_switch_touch(self);
}

}  // namespace game
