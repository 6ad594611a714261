// Where the player meets the switches and toggle blocks. The player's
// movement and per-frame update call these at their fixed places; the
// switch behaviour provides what they do.
#pragma once

namespace game {

class ooplayer;

// Last step of a movement frame: a toggle block that closed on the player
// puts it on the nearest toggle switch.
void player_toggle_rescue(ooplayer& self);
// After the door, blade and piston tests: the pressure-switch touch, then the
// toggle-switch touch (which keeps `switchtouched`).
void player_switch_touches(ooplayer& self);

}  // namespace game
