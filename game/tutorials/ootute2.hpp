// The second level's hint: four seconds into play mode a tapping finger
// points at the restart button. Using that button takes the hint away until
// the player goes back to place mode and plays again.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "game/tutorials/tutorial_overlay.hpp"

namespace game {

class ootute2 : public tutorial_overlay {
public:
    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_draw_gui(engine::DrawList& list) override;
    void write_fields(nlohmann::json& out) const override;

    // The restart button was used in play mode: back to no hint, and the
    // pending four seconds are dropped.
    void restart_pressed();

    int triggered = 0;
};

}  // namespace game
