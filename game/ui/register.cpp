#include "game/ui/register.hpp"

#include "engine/runtime/world.hpp"
#include "game/registration.hpp"
#include "game/game.hpp"
#include "game/ui/controller_menu.hpp"
#include "game/ui/moobutton.hpp"
#include "game/ui/moolvlbutton.hpp"
#include "game/ui/moopausemenu.hpp"
#include "game/ui/mooquestion.hpp"
#include "game/ui/oocredits.hpp"

namespace game {

void register_ui_types(engine::World& world) {
    world.types().add(type_desc<moobutton>(type::moobutton, "moobutton"));
    world.types().add(type_desc<moolvlbutton>(type::moolvlbutton, "moolvlbutton"));
    world.types().add(type_desc<controller_menu>(type::controller_menu, "controller_menu"));
    world.types().add(type_desc<oocredits>(type::oocredits, "oocredits"));
    world.types().add(type_desc<mooquestion>(type::mooquestion, "mooquestion"));
    world.types().add(type_desc<moopausemenu>(type::moopausemenu, "moopausemenu"));

    // The menu scene holds one menu controller, over the background the
    // core puts there first; its creation builds the title screen.
    add_to_scene(world, scene::menu_main, [](engine::World& w) { w.create(type::controller_menu, 0, 0); });
}

}  // namespace game
