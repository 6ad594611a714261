// The third level's hints: first that fewer blocks give a better score;
// once more than one block is used, how to remove blocks, with the palette
// (where a dragged block is removed) pulsing red every four seconds.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "game/tutorials/tutorial_overlay.hpp"

namespace game {

class ootute3 : public tutorial_overlay {
public:
    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_draw_gui(engine::DrawList& list) override;
    void write_fields(nlohmann::json& out) const override;

    // 0 ready, 1 pulsing, 2 pulse done (until the four seconds are over).
    int trig = 0;
    double alpha = 0;  // opacity of the red palette, 0 .. 0.5
    int dir = 1;       // 1 rising, -1 falling
};

// The text shown for a hint number ("" for none).
std::string ootute3_text(int tno);

}  // namespace game
