// The level-complete screen: the title, the medal this completion earned
// with the costumes it unlocked, the score, and the menu, replay and next
// buttons.
#pragma once

#include <vector>

#include "engine/runtime/instance.hpp"
#include "game/ui/focus.hpp"

namespace game {

class controller_transitionscreen : public engine::Instance {
public:
    void on_create() override;
    // Places the row of buttons for the current GUI layer, creating them
    // the first time; a turned or resized screen moves them.
    void lay_out_buttons();
    // Keyboard and gamepad reach the screen's buttons.
    void on_step() override { focus_.step(world()); }
    void on_draw(engine::DrawList&) override {}
    void on_draw_gui(engine::DrawList& list) override;

private:
    ButtonFocus focus_;
};

inline constexpr const char* kCompleteTitle = "Level Complete!";

// GUI x of the centres of the medal and the n new costumes, a row centred
// on cx.
std::vector<double> result_row(double cx, int n);
// GUI y of the centre of the result (the backing with the medal row and the
// score): between the title and the buttons.
double result_centre_y(const engine::World& world);

}  // namespace game
