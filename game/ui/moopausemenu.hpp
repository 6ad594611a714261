// The pause menu of the level scene: the frozen level behind a panel with
// "PAUSED", a back button that closes it, and music, sound and home
// buttons. The back key closes it too; the home button leaves the level.
#pragma once

#include <array>
#include <nlohmann/json_fwd.hpp>

#include "engine/runtime/instance.hpp"
#include "game/ui/focus.hpp"

namespace game {

class moopausemenu : public engine::Instance {
public:
    void on_create() override;
    void on_destroy() override;
    void on_step() override;
    void on_draw(engine::DrawList&) override {}
    void on_draw_gui(engine::DrawList& list) override;
    void write_fields(nlohmann::json& out) const override;

    // Back, home, sound, music: the menu's own buttons, gone with it.
    std::array<engine::InstanceId, 4> mybuttons{engine::kNoInstance, engine::kNoInstance, engine::kNoInstance,
                                                 engine::kNoInstance};
    int showguiold = 1;

private:
    ButtonFocus focus_;
};

// Opens the pause menu, as the root, unless it is open already.
void show_pause_menu(engine::World& world);
// Closes it from its own back button: everything runs again and the paused
// sounds go on.
void close_pause_menu(engine::World& world);

}  // namespace game
