#include "game/actors/blocks.hpp"

#include <array>
#include <cstdio>
#include <memory>

#include "engine/runtime/world.hpp"
#include "game/actors/block_controller.hpp"
#include "game/core/type_ids.hpp"

namespace game {

namespace {

// Hue offsets by code 1..28 (index 0 unused). The spikes 013..015 take the
// animated spikes' offset so every spike in a level shares one tint.
constexpr std::array<double, 29> kOffsets = {0,   0,   35,  20,  40,  40,  40,  40,  0,  0,
                                             70,  80,  90,  90,  90,  90,  100, 0,   110, 120,
                                             0,   0,   140, 150, 120, 170, 190, 180, 180};

// The plain registration of every code: an idle block with its type's hue
// offset. Codes with behaviour of their own get their class later.
class grid_block : public block_controller {
public:
    explicit grid_block(double offset) : offset_(offset) {}
    void on_create() override {
        col_offset = offset_;
        reset_block();
    }

private:
    double offset_;
};

}  // namespace

double block_col_offset(int code) { return code >= 1 && code <= 28 ? kOffsets[code] : 0; }

// Solid family (movement, darts and beams stop at it). Members: the plain
// block, the crumbling floor, the dart shooters, the vanishing wall and both
// toggle blocks (they switch between a blocking and the empty mask, which
// only matters to members), and by our choice the bounce pad (the player
// stands on its spring and it walls the way like any block), the laser
// turret and both pistons (they look and block like walls). Left out: every
// type the player must walk into for its rule to act (one-way platform,
// door, pressure and toggle switch, boundary, lava, acid, spikes), the saw
// arm (its blade is the danger and the arm cell stays passable), the start
// block (its mask is empty in play anyway), the place-mode marker (a design
// aid) and the tutorial target. The level files are designed around these
// memberships.
bool block_is_solid(int code) {
    switch (code) {
        case 1: case 2: case 4: case 5: case 6: case 7: case 11: case 18: case 19: case 22: case 24: case 26:
        case 27:
            return true;
        default:
            return false;
    }
}

// Hazard family (contact kills): spikes, lava and acid, which no other rule
// kills with. Darts join it where they are registered.
bool block_is_hazard(int code) { return code == 8 || code == 9 || (code >= 12 && code <= 15); }

void register_block_types(engine::World& world) {
    engine::TypeRegistry& t = world.types();
    for (auto [number, name] : {std::pair{type::hazard, "hazard"}, std::pair{type::block_solid, "block_solid"}}) {
        engine::TypeDesc f;
        f.number = number;
        f.name = name;
        t.add(std::move(f));
    }
    engine::TypeDesc base;
    base.number = type::block_controller;
    base.name = "block_controller";
    base.factory = [] { return std::make_unique<block_controller>(); };
    t.add(std::move(base));

    for (int code = 1; code <= 28; ++code) {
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
        d.factory = [offset = kOffsets[code]] { return std::make_unique<grid_block>(offset); };
        t.add(std::move(d));
    }
}

}  // namespace game
