#include "game/levels/register.hpp"

#include "engine/runtime/world.hpp"
#include "game/actors/blocks.hpp"
#include "game/registration.hpp"
#include "game/scene/control.hpp"

namespace game {

void register_level_types(engine::World& world) {
    // The families, the block base and the 28 plain block types; the actor
    // and hazard registrations then give codes their behaviour classes.
    register_block_types(world);
    world.types().add(type_desc<control>(type::control, "control"));
}

}  // namespace game
