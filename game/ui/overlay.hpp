// What the two modal overlays (the yes/no dialog and the pause menu) do to
// the scene behind them: freeze it with its sounds, keep the backdrop
// alive, and later bring everything back.
#pragma once

#include "engine/runtime/types.hpp"

namespace engine {
class World;
class Instance;
}  // namespace engine

namespace game {

// True when an instance of the type exists, frozen ones included: an
// overlay frozen under another still counts as open.
bool overlay_open(const engine::World& world, engine::TypeId type);

// Pauses every playing sound, freezes every instance but `opener` (the
// root) and wakes the two background controllers again.
void freeze_scene(engine::World& world, const engine::Instance& opener);
// Cancelling an overlay: everything runs again and the paused sounds go on
// where they stopped.
void thaw_scene(engine::World& world);

// The root instance the overlays' openers run as, or null.
engine::Instance* root_instance(engine::World& world);

}  // namespace game
