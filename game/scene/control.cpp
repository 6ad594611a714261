/*
 * Binds the engine's events to the control_* functions, which work on this object's public fields,
 * and writes those fields out as JSON. Only the save key is handled here.
 */
#include "game/scene/control.hpp"

#include <nlohmann/json.hpp>

#include "game/levels/level_file.hpp"
#include "game/scene/control_play.hpp"

namespace game {

namespace {
// The developer key that writes the level being edited to a file.
constexpr int kKeySaveLevel = 'S';
}  // namespace

void control::on_create() { control_create(*this); }
void control::on_destroy() { control_destroy(*this); }
// Timer 0 clears the attempt and arms timer 1 for one frame, which starts play; timer 2 re-arms
// itself to count the level time.
void control::on_timer(int n) { control_timer(*this, n); }
void control::on_step() { control_step(*this); }
void control::on_end_step() { control_end_step(*this); }

void control::on_key_press(int code) {
    if (code == kKeySaveLevel) save_level(world());
}

void control::write_fields(nlohmann::json& out) const {
    out["placeblocks_array"] = placeblocks_array;
    out["mxpos0"] = mxpos0;
    out["mypos0"] = mypos0;
    out["mxpos1"] = mxpos1;
    out["mypos1"] = mypos1;
    out["pinch"] = pinch;
    out["dragging"] = dragging;
    out["px"] = px;
    out["py"] = py;
    out["npx"] = npx;
    out["npy"] = npy;
    // Until bounds are filled in, minima exceed maxima: a scene 640 wide gives v_xmin 640 and
    // v_xmax 0.
    out["v_xmin"] = v_xmin;
    out["v_xmax"] = v_xmax;
    out["v_ymin"] = v_ymin;
    out["v_ymax"] = v_ymax;
    out["v_xminz"] = v_xminz;
    out["v_xmaxz"] = v_xmaxz;
    out["v_yminz"] = v_yminz;
    out["v_ymaxz"] = v_ymaxz;
    // Handles have no number of their own: -1 (none) or 0 (the one system).
    out["Sname"] = Sname.valid() ? 0 : -1;
    // Null marks a handle that control_create left empty because particles are disabled, or that
    // control_destroy has reset.
    out["particle1"] = particle1.valid() ? nlohmann::json(0) : nlohmann::json(nullptr);
    out["emitter1"] = emitter1.valid() ? nlohmann::json(0) : nlohmann::json(nullptr);
}

}  // namespace game
