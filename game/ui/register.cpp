#include "game/ui/register.hpp"

#include "engine/runtime/world.hpp"
#include "game/registration.hpp"
#include "game/ui/moobutton.hpp"

namespace game {

void register_ui_types(engine::World& world) {
    world.types().add(type_desc<moobutton>(type::moobutton, "moobutton"));
}

}  // namespace game
