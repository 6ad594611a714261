/*
 * Ties the numbered hazard and switch blocks to the classes that run them, and adds three types
 * that are not numbered blocks: the dart, its hit puff and the saw blade. The blocks go through
 * give_behaviour, which pairs a class with a block number; the other three are described and added
 * here.
 */
#include "game/actors/hazards/register_hazards.hpp"

#include <cstdio>
#include <memory>

#include "engine/runtime/world.hpp"
#include "game/actors/blocks.hpp"
#include "game/actors/hazards/dart_shooters.hpp"
#include "game/actors/hazards/lava_acid.hpp"
#include "game/actors/hazards/saw_arm.hpp"
#include "game/actors/hazards/laser_turret.hpp"
#include "game/actors/hazards/vanishing_wall.hpp"
#include "game/actors/hazards/pressure_switch.hpp"
#include "game/actors/hazards/toggle_switch.hpp"
#include "game/actors/hazards/oodart.hpp"
#include "game/actors/hazards/oodarthit.hpp"
#include "game/actors/hazards/ooblade.hpp"
#include "game/actors/hazards/pistons.hpp"
#include "game/actors/hazards/toggle_blocks.hpp"
#include "game/core/type_ids.hpp"
#include "game/registration.hpp"

namespace game {


void register_hazard_types(engine::World& world) {
    engine::TypeRegistry& t = world.types();
    // The number must match the class, since other code reaches these blocks by number: the toggle
    // switch flips whatever is registered as 26 and 27.
    give_behaviour<oblock004>(t, 4);
    give_behaviour<oblock005>(t, 5);
    give_behaviour<oblock006>(t, 6);
    give_behaviour<oblock007>(t, 7);
    give_behaviour<oblock008>(t, 8);
    give_behaviour<oblock009>(t, 9);
    give_behaviour<oblock010>(t, 10);
    give_behaviour<oblock018>(t, 18);
    give_behaviour<oblock019>(t, 19);
    give_behaviour<oblock022>(t, 22);
    give_behaviour<oblock023>(t, 23);
    give_behaviour<oblock024>(t, 24);
    give_behaviour<oblock025>(t, 25);
    give_behaviour<oblock026>(t, 26);
    give_behaviour<oblock027>(t, 27);

    // The dart is a block by descent (tint, theme changes, never picked up)
    // but no grid block; it kills on contact and stops at solid blocks.
    engine::TypeDesc dart = type_desc<oodart>(type::oodart, "oodart", "ssdart");
    dart.parent = type::block_controller;
    // The player's collision handler tests for this family and calls player_dead.
    dart.families = {type::hazard};
    dart.collides_with = {type::block_solid};
    t.add(std::move(dart));
    t.add(type_desc<oodarthit>(type::oodarthit, "oodarthit", "ssdarthit"));
    // No hazard family is set here: the player's own step tests for overlap with the blade and
    // calls player_dead itself.
    t.add(type_desc<ooblade>(type::ooblade, "ooblade", "ssblade"));
}

}  // namespace game
