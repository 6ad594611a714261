#include "game/ui/register.hpp"

#include <memory>

#include "engine/runtime/world.hpp"
#include "game/core/type_ids.hpp"
#include "game/ui/moobutton.hpp"

namespace game {

void register_ui_types(engine::World& world) {
    engine::TypeDesc d;
    d.number = type::moobutton;
    d.name = "moobutton";
    d.factory = [] { return std::make_unique<moobutton>(); };
    world.types().add(std::move(d));
}

}  // namespace game
