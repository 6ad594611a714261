#include "game/scene/control.hpp"

#include <nlohmann/json.hpp>

namespace game {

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
    out["v_xmin"] = v_xmin;
    out["v_xmax"] = v_xmax;
    out["v_ymin"] = v_ymin;
    out["v_ymax"] = v_ymax;
    out["v_xminz"] = v_xminz;
    out["v_xmaxz"] = v_xmaxz;
    out["v_yminz"] = v_yminz;
    out["v_ymaxz"] = v_ymaxz;
    out["Sname"] = Sname.valid() ? 0 : -1;
}

}  // namespace game
