/*
 * Fills the world's type registry in two ways: the player, its dead form and the debris are added
 * as whole descriptions, while block codes only have a class attached to them.
 */
#include "game/actors/actor_types.hpp"

#include <memory>

#include "engine/runtime/world.hpp"
#include "game/actors/ooplayer.hpp"
#include "game/actors/ooplayerdead.hpp"
#include "game/actors/ooplayerdeadparticle.hpp"
#include "game/actors/passive_blocks.hpp"
#include "game/core/type_ids.hpp"
#include "game/registration.hpp"

namespace game {


void register_actor_types(engine::World& world) {
    engine::TypeRegistry& t = world.types();

    engine::TypeDesc player = type_desc<ooplayer>(type::ooplayer, "ooplayer", "ssplayer");
    // Set before the add below, because std::move gives the description away and `player` should
    // not be relied on afterwards.
    player.collides_with = {type::oblock021, type::hazard};
    t.add(std::move(player));
    t.add(type_desc<ooplayerdead>(type::ooplayerdead, "ooplayerdead", "ssplayerdeathcut"));
    t.add(type_desc<ooplayerdeadparticle>(type::ooplayerdeadparticle, "ooplayerdeadparticle", "ssplayerdebris"));

    // The number is the block code and must agree with the digits in the class name; a mismatch
    // would still compile. Codes not listed, such as 4 to 10, are left untouched here.
    give_behaviour<oblock001>(t, 1);
    give_behaviour<oblock002>(t, 2);
    give_behaviour<oblock003>(t, 3);
    give_behaviour<oblock011>(t, 11);
    give_behaviour<oblock012>(t, 12);
    give_behaviour<oblock013>(t, 13);
    give_behaviour<oblock014>(t, 14);
    give_behaviour<oblock015>(t, 15);
    give_behaviour<oblock016>(t, 16);
    give_behaviour<oblock017>(t, 17);
    give_behaviour<oblock020>(t, 20);
    give_behaviour<oblock021>(t, 21);
    give_behaviour<oblock028>(t, 28);
}

}  // namespace game
