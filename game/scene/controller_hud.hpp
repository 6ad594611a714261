// The level scene's HUD: everything on screen that is not the level itself.
// Touch buttons in play mode, the palette with its counts in place mode, the
// score against the target of the medal it now earns, and an arrow toward
// the door when the door is off camera. It only draws (and keeps the
// palette entries under their icons); it takes no input.
#pragma once

#include <string>

#include "engine/runtime/instance.hpp"

namespace game {

class controller_hud : public engine::Instance {
public:
    void on_create() override;
    void on_draw(engine::DrawList& list) override;
    void on_draw_gui(engine::DrawList& list) override;
};

// The largest count that still earns medal m (0 gold, 1 silver, 2 bronze):
// the par, the par plus the silver margin, or every block the palette holds.
double score_target(int m);
// blocks_used + "/" + the target of the medal now earned.
std::string score_text();

// Where the door arrow goes: `distance` from the camera centre toward the
// door, and its direction in degrees (counter-clockwise, y downward).
struct DoorArrow {
    double x = 0, y = 0, angle = 0;
};
DoorArrow door_arrow(double cx, double cy, double door_x, double door_y, double distance);

}  // namespace game
