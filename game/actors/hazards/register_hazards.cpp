#include "game/actors/hazards/register_hazards.hpp"

#include <cstdio>
#include <memory>

#include "engine/runtime/world.hpp"
#include "game/actors/blocks.hpp"
#include "game/actors/hazards/dart_shooters.hpp"
#include "game/actors/hazards/lava_acid.hpp"
#include "game/actors/hazards/oblock010.hpp"
#include "game/actors/hazards/oblock018.hpp"
#include "game/actors/hazards/oblock022.hpp"
#include "game/actors/hazards/oblock023.hpp"
#include "game/actors/hazards/oblock025.hpp"
#include "game/actors/hazards/oodart.hpp"
#include "game/actors/hazards/oodarthit.hpp"
#include "game/actors/hazards/ooblade.hpp"
#include "game/actors/hazards/pistons.hpp"
#include "game/actors/hazards/toggle_blocks.hpp"
#include "game/core/type_ids.hpp"

namespace game {

namespace {

template <class T>
void add_block(engine::TypeRegistry& t, int code) {
    char name[16], image[16];
    std::snprintf(name, sizeof name, "oblock%03d", code);
    std::snprintf(image, sizeof image, "ssblock%03d", code);
    engine::TypeDesc d;
    d.number = type::oblock(code);
    d.name = name;
    d.sprite = image;
    d.parent = type::block_controller;
    if (block_is_solid(code)) d.families.push_back(type::block_solid);
    if (block_is_hazard(code)) d.families.push_back(type::hazard);
    d.factory = [] { return std::make_unique<T>(); };
    t.add(std::move(d));
}

template <class T>
engine::TypeDesc desc(engine::TypeId number, const char* name, const char* sprite) {
    engine::TypeDesc d;
    d.number = number;
    d.name = name;
    d.sprite = sprite;
    d.factory = [] { return std::make_unique<T>(); };
    return d;
}

}  // namespace

void register_hazard_types(engine::World& world) {
    engine::TypeRegistry& t = world.types();
    add_block<oblock004>(t, 4);
    add_block<oblock005>(t, 5);
    add_block<oblock006>(t, 6);
    add_block<oblock007>(t, 7);
    add_block<oblock008>(t, 8);
    add_block<oblock009>(t, 9);
    add_block<oblock010>(t, 10);
    add_block<oblock018>(t, 18);
    add_block<oblock019>(t, 19);
    add_block<oblock022>(t, 22);
    add_block<oblock023>(t, 23);
    add_block<oblock024>(t, 24);
    add_block<oblock025>(t, 25);
    add_block<oblock026>(t, 26);
    add_block<oblock027>(t, 27);

    // The dart is a block by descent (tint, theme changes, never picked up)
    // but no grid block; it kills on contact and stops at solid blocks.
    engine::TypeDesc dart = desc<oodart>(type::oodart, "oodart", "ssdart");
    dart.parent = type::block_controller;
    dart.families = {type::hazard};
    dart.collides_with = {type::block_solid};
    t.add(std::move(dart));
    t.add(desc<oodarthit>(type::oodarthit, "oodarthit", "ssdarthit"));
    t.add(desc<ooblade>(type::ooblade, "ooblade", "ssblade"));
}

}  // namespace game
