/*
 * Adds the scene types to the world's type table, each under its id and name, and attaches the
 * creation code of the level-complete scene. That code creates its screen by type id, so
 * registration has to come before the scene opens.
 */
#include "game/scene/register_scene.hpp"

#include "engine/runtime/world.hpp"
#include "game/core/type_ids.hpp"
#include "game/game.hpp"
#include "game/registration.hpp"
#include "game/scene/controller_hud.hpp"
#include "game/scene/controller_transitionscreen.hpp"
#include "game/scene/ooplaceableblock.hpp"
#include "game/scene/ooplacingblock.hpp"
#include "game/scene/oomovingblock.hpp"
#include "game/scene/transition_room.hpp"

namespace game {

void register_scene_types(engine::World& world) {
    world.types().add(type_desc<ooplaceableblock>(type::ooplaceableblock, "ooplaceableblock"));
    world.types().add(type_desc<ooplacingblock>(type::ooplacingblock, "ooplacingblock"));
    world.types().add(type_desc<oomovingblock>(type::oomovingblock, "oomovingblock"));
    world.types().add(type_desc<controller_hud>(type::controller_hud, "controller_hud"));
    world.types().add(type_desc<controller_transitionscreen>(type::controller_transitionscreen, "controller_transitionscreen"));
    // The function is passed, not called, so no sound plays and no screen exists yet.
    add_to_scene(world, scene::transition_room, transition_room_create);
}

}  // namespace game
