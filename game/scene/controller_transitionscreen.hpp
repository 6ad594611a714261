// The level-complete screen: the title, the medal this completion earned
// with the costumes it unlocked, the score, and the menu, replay and next
// buttons.
#pragma once

#include <vector>

#include "engine/runtime/instance.hpp"

namespace game {

class controller_transitionscreen : public engine::Instance {
public:
    void on_create() override;
    void on_draw(engine::DrawList&) override {}
    void on_draw_gui(engine::DrawList& list) override;
};

// GUI x of the centres of the medal and the n new costumes, a row centred
// on cx.
std::vector<double> result_row(double cx, int n);

}  // namespace game
