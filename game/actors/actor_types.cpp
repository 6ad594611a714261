#include "game/actors/actor_types.hpp"

#include <cstdio>

#include "engine/runtime/world.hpp"
#include "game/actors/block_controller.hpp"
#include "game/actors/ooplayer.hpp"
#include "game/actors/ooplayerdead.hpp"
#include "game/actors/ooplayerdeadparticle.hpp"
#include "game/actors/passive_blocks.hpp"
#include "game/core/type_ids.hpp"
#include "game/scene/control.hpp"
#include "game/ui/moobutton.hpp"

namespace game {

namespace {

template <class T>
engine::TypeDesc desc(engine::TypeId number, const std::string& name, const std::string& sprite = "") {
    engine::TypeDesc d;
    d.number = number;
    d.name = name;
    d.sprite = sprite;
    d.factory = [] { return std::make_unique<T>(); };
    return d;
}

// Solid family: everything that stops movement, darts and beams. A type the
// player must walk into for its rule to act stays out (one-way platform,
// door, pressure and toggle switch, boundary, lava, acid and spikes), and so
// do the saw arm (its blade is the danger; the arm's cell stays passable),
// the start block (masked off in play anyway), the place-mode marker (a
// design aid) and the tutorial target. The bounce pad is solid: the player
// stands on its spring, so a jump and a bounce can meet in one frame, and it
// walls the way like any block. Laser turrets and pistons block like walls.
bool solid(int code) {
    switch (code) {
        case 1: case 2: case 4: case 5: case 6: case 7: case 11: case 18: case 19: case 22: case 24: case 26: case 27:
            return true;
        default:
            return false;
    }
}

// Hazard family: contact kills. Spikes, lava and acid (and darts, registered
// with the hazards) have no other rule that kills with them.
bool hazard(int code) { return code == 8 || code == 9 || (code >= 12 && code <= 15); }

template <class T>
void add_block(engine::World& world, int code) {
    char name[16];
    std::snprintf(name, sizeof name, "oblock%03d", code);
    char image[16];
    std::snprintf(image, sizeof image, "ssblock%03d", code);
    engine::TypeDesc d = desc<T>(type::oblock(code), name, image);
    d.parent = type::block_controller;
    if (solid(code)) d.families.push_back(type::block_solid);
    if (hazard(code)) d.families.push_back(type::hazard);
    world.types().add(std::move(d));
}

}  // namespace

void register_actor_types(engine::World& world) {
    engine::TypeRegistry& t = world.types();
    {
        engine::TypeDesc f;
        f.number = type::hazard;
        f.name = "hazard";
        t.add(f);
        f.number = type::block_solid;
        f.name = "block_solid";
        t.add(f);
    }
    t.add(desc<control>(type::control, "control"));
    t.add(desc<moobutton>(type::moobutton, "moobutton"));
    t.add(desc<block_controller>(type::block_controller, "block_controller"));

    engine::TypeDesc player = desc<ooplayer>(type::ooplayer, "ooplayer", "ssplayer");
    // Boundary first: a frame touching both ends in a death either way.
    player.collides_with = {type::oblock021, type::hazard};
    t.add(std::move(player));
    t.add(desc<ooplayerdead>(type::ooplayerdead, "ooplayerdead", "ssplayerdeathcut"));
    t.add(desc<ooplayerdeadparticle>(type::ooplayerdeadparticle, "ooplayerdeadparticle", "ssplayerdebris"));

    add_block<oblock001>(world, 1);
    add_block<oblock002>(world, 2);
    add_block<oblock003>(world, 3);
    add_block<oblock011>(world, 11);
    add_block<oblock012>(world, 12);
    add_block<oblock013>(world, 13);
    add_block<oblock014>(world, 14);
    add_block<oblock015>(world, 15);
    add_block<oblock016>(world, 16);
    add_block<oblock017>(world, 17);
    add_block<oblock020>(world, 20);
    add_block<oblock021>(world, 21);
    add_block<oblock028>(world, 28);
    // Hazards and switches are idle blocks until their behaviour lands.
    const struct {
        int code;
        double offset;
    } inert[] = {{4, 40},   {5, 40},   {6, 40},   {7, 40},   {8, 0},    {9, 0},    {10, 70}, {18, 110},
                 {19, 120}, {22, 140}, {23, 150}, {24, 120}, {25, 170}, {26, 190}, {27, 180}};
    for (const auto& b : inert) {
        add_block<block_controller>(world, b.code);
        engine::TypeDesc d = *t.get(type::oblock(b.code));
        d.factory = [offset = b.offset] { return std::make_unique<inert_block>(offset); };
        t.add(std::move(d));
    }
}

}  // namespace game
