#include "game/levels/register.hpp"

#include <memory>

#include "engine/runtime/world.hpp"
#include "game/actors/blocks.hpp"
#include "game/core/type_ids.hpp"
#include "game/scene/control.hpp"
#include "game/scene/ooplaceableblock.hpp"

namespace game {

void register_level_types(engine::World& world) {
    register_block_types(world);
    engine::TypeRegistry& t = world.types();
    engine::TypeDesc c;
    c.number = type::control;
    c.name = "control";
    c.factory = [] { return std::make_unique<control>(); };
    t.add(std::move(c));
    engine::TypeDesc p;
    p.number = type::ooplaceableblock;
    p.name = "ooplaceableblock";
    p.factory = [] { return std::make_unique<ooplaceableblock>(); };
    t.add(std::move(p));
}

}  // namespace game
