#include "game/scene/gameroom.hpp"

#include "engine/runtime/world.hpp"
#include "game/core/globals.hpp"
#include "game/core/type_ids.hpp"
#include "game/levels/level_file.hpp"
#include "game/scene/control_play.hpp"

namespace game {

void gameroom_create(engine::World& world) {
    world.create(type::control, 0, 0);
    world.create(type::controller_hud, 0, 0);
    // A missing level file still opens the scene, empty, in place mode.
    load_level(world, globals().nextlevel);
    set_gamemode(world, 0);
}

void editor_create(engine::World& world) {
    world.create(type::control, 0, 0);
    set_gamemode(world, 2);
}

}  // namespace game
