// A level button of the level select: shows one level's state (locked grey,
// open, or completed in the theme's colour with its medal) and, on a click
// that starts and ends inside it, opens that level, or refuses with a
// sound when it is still locked.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/runtime/instance.hpp"
#include "game/ui/focus.hpp"

namespace game {

class moolvlbutton : public engine::Instance, public Focusable {
public:
    void on_create() override;
    void on_step() override;
    void on_draw(engine::DrawList&) override {}
    void on_draw_gui(engine::DrawList& list) override;
    void write_fields(nlohmann::json& out) const override;

    engine::Rect focus_box() const override { return bbox(); }
    void focus_activate() override { open(); }

    std::string name;     // caption: the level's number in its world
    std::string mylevel;  // the level id
    double state = 0;     // 0 locked, 2 open, 3 gold, 4 silver, 5 bronze
    int pressing = 0;

private:
    // A completed click: the level opens, or a locked one refuses.
    void open();
};

}  // namespace game
