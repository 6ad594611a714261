// Small helpers the hazard and switch blocks share: image lookup by name
// and the masks they switch between.
#pragma once

#include "engine/runtime/instance.hpp"
#include "engine/runtime/world.hpp"

namespace game {

inline int sprite_named(engine::World& w, const char* name) { return w.sprites().find(name); }

// Mask by image name; the block then collides with that image's shape.
inline void set_mask_named(engine::Instance& inst, const char* name) {
    inst.set_mask(sprite_named(inst.world(), name));
}

// Collide with the instance's own image again.
inline void use_own_mask(engine::Instance& inst) { inst.set_mask(-1); }

}  // namespace game
