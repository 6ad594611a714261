#include "game/levels/register.hpp"

#include <memory>

#include "engine/runtime/world.hpp"
#include "game/actors/blocks.hpp"
#include "game/core/type_ids.hpp"
#include "game/scene/control.hpp"

namespace game {

void register_level_types(engine::World& world) {
    // The families, the block base and the 28 plain block types; the actor
    // and hazard registrations then give codes their behaviour classes.
    register_block_types(world);
    engine::TypeDesc c;
    c.number = type::control;
    c.name = "control";
    c.factory = [] { return std::make_unique<control>(); };
    world.types().add(std::move(c));
}

}  // namespace game
