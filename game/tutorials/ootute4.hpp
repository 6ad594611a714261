// The fourth level's hint: "Pinch to zoom out", shown in place mode until
// the player zooms out for the first time in this visit of the level.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "game/tutorials/tutorial_overlay.hpp"

namespace game {

class ootute4 : public tutorial_overlay {
public:
    void on_create() override;
    void on_step() override;
    void on_draw_gui(engine::DrawList& list) override;
    void write_fields(nlohmann::json& out) const override;

    int triggered = 0;  // 1 once the camera was zoomed out
};

std::string ootute4_text(int tno);

}  // namespace game
