// Pressure switch oblock023: the first touch of any pressure switch presses
// every one of them, and a pressed switch makes every vanishing wall vanish
// for the rest of the attempt.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "game/actors/block_controller.hpp"

namespace engine {
class World;
}

namespace game {

class oblock023 : public block_controller {
public:
    void on_create() override;
    void on_step() override;
    void write_fields(nlohmann::json& out) const override;

    // 1 not pressed, 0 just pressed, 2 pressed and acting.
    int state = 1;
    // 1 once pressed in this attempt.
    int touched = 0;
};

// The player's side: standing on any pressure switch presses every switch
// not yet pressed in this attempt, each with its own click.
void pressure_switch_touch(engine::Instance& player);

}  // namespace game
