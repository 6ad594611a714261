// Vanishing wall oblock022: stands until a pressed pressure switch tells it
// to vanish, then neither shows nor collides for the rest of the attempt.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "game/actors/block_controller.hpp"

namespace game {

class oblock022 : public block_controller {
public:
    void on_create() override;
    void on_step() override;
    void write_fields(nlohmann::json& out) const override;

    // 1 standing, 0 told to vanish, 2 vanished.
    int state = 1;
};

}  // namespace game
