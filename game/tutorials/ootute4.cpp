/*
 * Shows its text while tno is 1; the first step that sees zoom at 1 sets triggered, which then
 * keeps the text from returning.
 */
#include "game/tutorials/ootute4.hpp"

#include <nlohmann/json.hpp>

#include "game/core/globals.hpp"

namespace game {

std::string ootute4_text(int tno) { return tno == 1 ? "Pinch to zoom out" : ""; }

void ootute4::on_create() {
    tutorial_overlay::on_create();
    tno = 1;
    triggered = 0;
}

void ootute4::on_step() {
    const Globals& g = globals();
    if (g.zoom == 1 && triggered == 0) {
        tno = 2;
        triggered = 1;
    }
    // Play mode leaves triggered alone, so an unused hint returns with place mode.
    if (g.mode == "play") tno = 2;
    if (g.mode == "place" && triggered == 0) tno = 1;
}

void ootute4::on_draw_gui(engine::DrawList& list) { draw_text(list, ootute4_text(tno)); }

void ootute4::write_fields(nlohmann::json& out) const {
    out["tno"] = tno;
    out["triggered"] = triggered;
}

}  // namespace game
