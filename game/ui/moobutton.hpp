// The generic on-screen button: a GUI-layer image that completes a click
// when pointer 0 goes down and comes up inside it, then plays the click and
// runs its action from the action table.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/runtime/instance.hpp"
#include "game/ui/focus.hpp"

namespace game {

class moobutton : public engine::Instance, public Focusable {
public:
    void on_create() override;
    void on_step() override;
    void on_draw(engine::DrawList&) override {}
    void on_draw_gui(engine::DrawList& list) override;
    void write_fields(nlohmann::json& out) const override;

    // The click area: the bounding box of the mask at the button's place,
    // edges included.
    bool inside(double gx, double gy) const;

    // Keyboard and gamepad: an enabled, visible button can take the
    // highlight, and pressing it is a completed click.
    engine::Rect focus_box() const override;
    void focus_activate() override;

    std::string action;
    std::string name;
    double xtext = 0, ytext = 0;
    int htext = 1, vtext = 1;  // 0 left/top, 1 centre/middle, 2 right/bottom
    int font = 0;
    int colourise = 1;
    int showgold = 0;
    int enabled = 1;
    int pressing = 0;
};

}  // namespace game
