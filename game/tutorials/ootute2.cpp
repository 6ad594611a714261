/*
 * Keeps the hint in two variables: triggered lets a stay in play mode start timer 0 just once, and
 * tno, 1 for nothing and 2 for the finger, is what the GUI pass reads. The step handler arms the
 * wait, and place mode resets both.
 */
#include "game/tutorials/ootute2.hpp"

#include <nlohmann/json.hpp>

#include "engine/runtime/world.hpp"
#include "game/core/globals.hpp"

namespace game {

namespace {
constexpr double kPointSeconds = 4;
constexpr double kFingerAnimSpeed = 0.2;
// Over the restart ("clear") button, from the right edge of the GUI layer.
constexpr double kFingerFromRight = 70, kFingerY = 20, kFingerAlpha = 0.7;
}  // namespace

void ootute2::on_create() {
    tutorial_overlay::on_create();
    tno = 1;
    triggered = 0;
    image_speed = kFingerAnimSpeed;
}

void ootute2::on_timer(int n) {
    // Place mode leaves a running timer alone, so it can still fire there; the mode test keeps the
    // finger away.
    if (n == 0 && globals().mode == "play") tno = 2;
}

void ootute2::on_step() {
    const std::string& mode = globals().mode;
    if (triggered == 0 && mode == "play") {
        set_timer(0, seconds(kPointSeconds));
        triggered = 1;
    }
    if (mode == "place") {
        triggered = 0;
        tno = 1;
    }
    animate_finger();
}

void ootute2::restart_pressed() {
    tno = 1;
    set_timer(0, 0);
}

void ootute2::on_draw_gui(engine::DrawList& list) {
    if (tno == 2) draw_tapping_finger(list, globals().gui_width - kFingerFromRight, kFingerY, kFingerAlpha);
}

void ootute2::write_fields(nlohmann::json& out) const {
    out["tno"] = tno;
    out["triggered"] = triggered;
}

}  // namespace game
