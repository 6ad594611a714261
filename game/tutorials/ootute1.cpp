#include "game/tutorials/ootute1.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/graphics/draw_list.hpp"
#include "engine/runtime/world.hpp"
#include "game/core/globals.hpp"
#include "game/core/type_ids.hpp"
#include "game/scene/control.hpp"
#include "game/scene/ooplaceableblock.hpp"

namespace game {

namespace {

constexpr double kRestSeconds = 1;  // timer 1: the finger comes to rest on the palette
constexpr double kDragSeconds = 2;  // timer 0: the finger starts dragging
constexpr double kDragSpeed = 2.5;  // pixels per frame
constexpr double kFullSpeed = 100;  // a path point's speed factor, percent
// Where the first palette entry stands in the world, from the camera's corner.
constexpr double kPaletteDx = 10, kPaletteDy = 10;
constexpr double kGhostAlpha = 0.5;
constexpr double kFingerAnimSpeed = 0.2;
// The resting finger, over the first palette slot of the GUI layer.
constexpr double kRestX = 20, kRestY = 20, kRestScale = 2, kRestAlpha = 0.5;
// The tapping finger over the play button, from the right edge.
constexpr double kPlayFromRight = 135, kPlayY = 20, kPlayAlpha = 0.7;

constexpr engine::TypeId kTargetMarker = type::oblock(28);
constexpr engine::TypeId kPlainBlock = type::oblock(1);

}  // namespace

engine::Instance* free_target_marker(engine::World& world) {
    engine::Instance* found = nullptr;
    for (engine::Instance* m : world.all(kTargetMarker))
        if (!world.instance_position(m->x(), m->y(), kPlainBlock)) found = m;
    return found;
}

void ootute1::on_create() {
    tutorial_overlay::on_create();
    tno = 1;
    set_timer(0, seconds(kDragSeconds));
    set_timer(1, seconds(kRestSeconds));
    show = 0;
    mypath.clear();
    image_speed = kFingerAnimSpeed;
}

void ootute1::on_timer(int n) {
    if (n == 1) {
        show = 2;
        return;
    }
    if (n != 0 || tno != 1 || globals().zoom != 0) return;
    engine::World& w = world();
    // With every marker covered there is nowhere to drag to: the finger
    // goes on resting on the palette (the player may still want a block
    // from it), and no path is made; the next touch starts the two seconds
    // again and looks for a free marker anew.
    engine::Instance* marker = free_target_marker(w);
    if (!marker) {
        target = engine::kNoInstance;
        mypath.clear();
        path.stop();
        return;
    }
    show = 1;
    target = marker->id();
    const engine::Camera& cam = w.camera();
    mypath.clear();
    mypath.add_point(cam.left + kPaletteDx, cam.top + kPaletteDy, kFullSpeed);
    mypath.add_point(marker->x(), marker->y(), kFullSpeed);
    mypath.set_closed(false);
    path_start(mypath, kDragSpeed, engine::PathEnd::stop, true);
}

void ootute1::on_step() {
    engine::World& w = world();
    const Globals& g = globals();
    if (const auto* c = dynamic_cast<const control*>(w.first(type::control)))
        if (const auto* first = w.find_as<ooplaceableblock>(c->placeblocks_array[0])) {
            if (first->amount == 0) tno = 2;
            else if (first->amount == 1) tno = 1;
        }
    if (g.mode == "play") tno = 3;
    if (w.input().pointer_down(0)) {
        show = 0;
        set_timer(0, seconds(kDragSeconds));
        set_timer(1, seconds(kRestSeconds));
    }
    animate_finger();
}

void ootute1::on_draw(engine::DrawList& list) {
    if (show != 1 || globals().zoom != 0) return;
    const engine::SpriteCatalogue& s = world().sprites();
    list.sprite(s.find("ssblock001"), 0, x(), y(), 1, 1, 0, engine::kWhite, kGhostAlpha);
    list.sprite(s.find("sstutfinger"), 0, x(), y());
}

void ootute1::on_draw_gui(engine::DrawList& list) {
    const Globals& g = globals();
    if (g.zoom != 0) return;
    if (show == 2 && tno == 1)
        list.sprite(world().sprites().find("sstutfinger"), 0, kRestX, kRestY, kRestScale, kRestScale, 0,
                    engine::kWhite, kRestAlpha);
    if (tno == 2) draw_tapping_finger(list, g.gui_width - kPlayFromRight, kPlayY, kPlayAlpha);
}

void ootute1::write_fields(nlohmann::json& out) const {
    out["tno"] = tno;
    out["show"] = show;
    nlohmann::json pts = nlohmann::json::array();
    for (const engine::PathPoint& p : mypath.points()) pts.push_back({p.x, p.y});
    out["mypath"] = pts;
    out["target"] = target;
    out["path_position"] = path.position();
}

}  // namespace game
