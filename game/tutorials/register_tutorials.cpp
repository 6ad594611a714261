/*
 * Adds one descriptor per overlay class to the world's type table, tying the C++ class to its type
 * id and its name, so all three must match in each call.
 */
#include "game/tutorials/register_tutorials.hpp"

#include "engine/runtime/world.hpp"
#include "game/registration.hpp"
#include "game/tutorials/ootute1.hpp"
#include "game/tutorials/ootute2.hpp"
#include "game/tutorials/ootute3.hpp"
#include "game/tutorials/ootute4.hpp"

namespace game {

void register_tutorial_types(engine::World& world) {
    world.types().add(type_desc<ootute1>(type::ootute1, "ootute1"));
    world.types().add(type_desc<ootute2>(type::ootute2, "ootute2"));
    world.types().add(type_desc<ootute3>(type::ootute3, "ootute3"));
    world.types().add(type_desc<ootute4>(type::ootute4, "ootute4"));
}

}  // namespace game
