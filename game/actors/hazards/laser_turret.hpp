// Laser turret oblock018: a beam sweeping counter-clockwise one degree per
// frame. The kill test reaches the player at any distance through any gap
// between solid blocks; the drawn beam stops at the first solid block
// within 800 pixels, sparks where it ends and carries the turret's hum there.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/audio/emitter.hpp"
#include "engine/runtime/types.hpp"
#include "game/actors/block_controller.hpp"

namespace game {

class oblock018 : public block_controller {
public:
    void on_create() override;
    void on_step() override;
    void on_draw(engine::DrawList& list) override;
    void write_fields(nlohmann::json& out) const override;

    // Beam direction in degrees, 0..359.
    double dir = 0;
    // Where the drawn beam ends.
    double dx = 0, dy = 0;
    engine::Emitter emit;
};

// Draws a beam from (ox, oy) in direction `dir` that stops at the first
// instance of `object` within `range` (line tests precise when `prec` is 1,
// by bounding box otherwise; the turret itself left out when `notme` is 1)
// and gives its length. The turret's dx, dy become the end point and its
// emitter moves there; sparks burst there when particles are on.
double draw_lazor2(oblock018& self, engine::DrawList& list, double ox, double oy, double dir, double range,
                   engine::TypeId object, int prec, int notme);

}  // namespace game
