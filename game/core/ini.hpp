// The root object: created in the start-up scene and carried through every
// scene until the run ends. It runs the start-up sequence, picks the first
// real scene, fits the display and starts the level music at every scene
// start, and answers the back key and the global keys F11, L and F. It also
// draws the short player notices about saved progress over every scene.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/runtime/instance.hpp"

namespace game {

class ini : public engine::Instance {
public:
    void on_create() override;
    void on_timer(int n) override;
    void on_key_press(int code) override;
    void on_step() override;
    void on_scene_start() override;
    void on_scene_end() override;
    void on_draw(engine::DrawList&) override {}
    // The player notices (game/core/notice.hpp).
    void on_draw_gui(engine::DrawList& list) override;
    void write_fields(nlohmann::json& out) const override;

    // The seven key codes (set by init_input).
    int key_left = 0, key_right = 0, key_jump = 0, key_back = 0, key_zoom = 0, key_yes = 0, key_no = 0;
    // Desktop start mode: "play" runs the game; anything else the editor
    // layout. Devices leave it empty.
    std::string win_mode;
    // Position of the screenshot tour: level index in the world, world index.
    int sc_tick = 0, sc_wrld = 0;
    // The tour's picture still to be taken, once its level has been drawn.
    std::string sc_shot;

private:
    void choose_first_scene();
    void back_key();
    void open_level_file();
    // The display fitting of every scene start after the first.
    void fit_scene_display();
};

}  // namespace game
