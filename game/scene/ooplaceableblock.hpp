// A palette entry: one kind of block the player may place in this level,
// with the number still available. The level loader makes one per kind; the
// HUD keeps it under its icon, and a press on it hands out a placing ghost.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/runtime/instance.hpp"

namespace engine {
class World;
}

namespace game {

// Where the entry in palette slot i stands: under its icon, whatever the
// camera does (camera left + 10, camera top + 20 i + 10).
void palette_slot_position(const engine::World& world, int slot, double& x, double& y);

class ooplaceableblock : public engine::Instance {
public:
    void on_create() override;
    void on_step() override;
    // The HUD draws the entry's icon and count; the entry itself draws nothing.
    void on_draw(engine::DrawList&) override {}
    void write_fields(nlohmann::json& out) const override;

    std::string block;  // block code, "001".."028"
    double amount = 0;  // blocks of that kind still available
};

}  // namespace game
