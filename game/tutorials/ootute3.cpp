/*
 * Picks a hint number from the block count and the mode on each step, and runs a red pulse beside
 * hint 2. The pulse cycles through trig: a step starts it and timer 0 together, the fade ends at
 * 2, and the timer sets 0 again, so the four seconds count from start to start.
 */
#include "game/tutorials/ootute3.hpp"

#include <nlohmann/json.hpp>

#include "engine/graphics/draw_list.hpp"
#include "engine/runtime/world.hpp"
#include "game/core/globals.hpp"
#include "game/core/type_ids.hpp"

namespace game {

namespace {
constexpr double kPulseSeconds = 4;
constexpr double kPulseStep = 0.01;
constexpr double kPulsePeak = 0.5;
}  // namespace

std::string ootute3_text(int tno) {
    switch (tno) {
        case 1: return "Use fewer blocks for#a better score!";
        case 2: return "Remove blocks by#dragging them to#the left";
        default: return "";
    }
}

void ootute3::on_create() {
    tutorial_overlay::on_create();
    tno = 1;
    trig = 0;
    alpha = 0;
    dir = 1;
}

void ootute3::on_timer(int n) {
    if (n == 0) trig = 0;
}

void ootute3::on_step() {
    const Globals& g = globals();
    if (g.blocks_used > 1) {
        tno = 2;
        if (trig == 0) {
            trig = 1;
            alpha = 0;
            dir = 1;
            set_timer(0, seconds(kPulseSeconds));
        }
    } else {
        tno = 1;
    }
    // Stands after the block count's choice so that play mode wins: 3 has neither text nor red
    // panel, while a pulse already running goes on unseen.
    if (g.mode == "play") tno = 3;
    if (trig == 1) {
        if (dir == -1) {
            alpha -= kPulseStep;
            if (alpha < 0) {
                alpha = 0;
                trig = 2;
            }
        } else {
            // At 0.01 a step the rise to 0.5 takes about 50 steps and the fall as many.
            alpha += kPulseStep;
            if (alpha > kPulsePeak) {
                alpha = kPulsePeak;
                dir = -1;
            }
        }
    }
}

void ootute3::on_draw_gui(engine::DrawList& list) {
    engine::World& w = world();
    draw_text(list, ootute3_text(tno));
    // The HUD's palette panel, tinted red: where a dragged block goes away.
    if (tno == 2 && w.exists(type::controller_hud))
        list.sprite(w.sprites().find("sspanel"), 0, 0, 0, 1, 1, 0, engine::kRed, alpha);
}

void ootute3::write_fields(nlohmann::json& out) const {
    out["tno"] = tno;
    out["trig"] = trig;
    out["alpha"] = alpha;
    out["dir"] = dir;
}

}  // namespace game
