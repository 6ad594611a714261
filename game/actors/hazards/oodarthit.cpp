/*
 * The end of its animation destroys it, so no timer is needed.
 */
#include "game/actors/hazards/oodarthit.hpp"

#include "engine/runtime/world.hpp"

namespace game {

void oodarthit::on_create() { image_speed = 0.4; }

void oodarthit::on_animation_end() { world().destroy(this); }

}  // namespace game
