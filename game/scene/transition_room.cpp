/*
 * Starts the completion sound, then creates by type id the instance that draws and runs the
 * screen.
 */
#include "game/scene/transition_room.hpp"

#include "engine/runtime/world.hpp"
#include "game/core/sound.hpp"
#include "game/core/type_ids.hpp"

namespace game {

void transition_room_create(engine::World& world) {
    play_sound(world, snd::level_complete, 0);
    world.create(type::controller_transitionscreen, 0, 0);
}

}  // namespace game
