// The menu controller: one per visit to the menu scene. Its creation shows
// the title screen and starts the menu music; it remembers the menu's title
// (which picks the title image) and the menu that "back" leads to, draws the
// title and the notice line, and carries the keyboard and gamepad focus of
// the menus. Leaving the scene silences everything.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/runtime/instance.hpp"
#include "game/ui/focus.hpp"

namespace game {

class controller_menu : public engine::Instance {
public:
    void on_create() override;
    void on_step() override;
    void on_scene_end() override;
    void on_draw(engine::DrawList&) override {}
    void on_draw_gui(engine::DrawList& list) override;
    void write_fields(nlohmann::json& out) const override;

    std::string title;
    std::string previous = "main";
    int showC = 1;
    // 1 when the GUI layer changed under an open dialog: the menu is built
    // anew for it as soon as the dialog has gone.
    int rebuild_when_free = 0;

private:
    ButtonFocus focus_;
};

// The notice line of the title screen.
inline constexpr const char* kMenuNotice = "Made by the Blockwright team";

}  // namespace game
