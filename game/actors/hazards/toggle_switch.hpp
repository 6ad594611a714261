// Toggle switch oblock025: each arrival of the player on any toggle switch
// flips every toggle switch and both kinds of toggle block in the level.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "game/actors/block_controller.hpp"

namespace game {

class oblock025 : public block_controller {
public:
    void on_create() override;
    void on_step() override;
    void write_fields(nlohmann::json& out) const override;

    // Shows frame 1 when 1, frame 0 when 0.
    int state = 0;
};

// The player's side. On a toggle switch, and inside no solid block, the
// first frame of the touch flips everything once (the click is not started
// again while it still plays); any other frame clears the touch so the next
// arrival flips again.
void toggle_switch_touch(engine::Instance& player);

}  // namespace game
