/*
 * Runs the saw arm: creation makes a separate blade instance, each running step turns the angle
 * and moves the blade to match, and destruction removes the blade. The arm keeps only the blade's
 * id and looks it up at each placing, so a missing blade is skipped.
 */
#include "game/actors/hazards/saw_arm.hpp"

#include <cmath>
#include <numbers>
#include <nlohmann/json.hpp>

#include "engine/runtime/world.hpp"
#include "game/actors/hazards/ooblade.hpp"
#include "game/core/type_ids.hpp"

namespace game {

namespace {

constexpr double kArmTurnPerFrame = -2;  // clockwise on screen

double rad(double degrees) { return degrees * std::numbers::pi / 180; }

}  // namespace

void oblock010::on_create() {
    col_offset = 70;
    reset_block();
    ang = 0;
    armdir = 90;
    engine::Instance* b = world().create(type::ooblade, x(), y() - kSawRadius);
    blade = b ? b->id() : engine::kNoInstance;
}

void oblock010::on_destroy() { world().destroy(blade); }

void oblock010::place_blade() {
    if (auto* b = world().find_as<ooblade>(blade)) {
        // Screen y grows downwards, so the sine is subtracted: ang 0 puts the blade 32 pixels
        // above the arm, and ang -90, after 45 running frames, puts it 32 to the right.
        b->set_position(x() + kSawRadius * std::cos(rad(ang + armdir)), y() - kSawRadius * std::sin(rad(ang + armdir)));
        b->ang = ang;
    }
}

void oblock010::on_step() {
    if (enabled == 0 || enabled == 1) {
        ang = 0;
        place_blade();
        if (enabled == 1) enabled = 2;
    } else if (enabled == 2) {
        ang += kArmTurnPerFrame;
        place_blade();
    }
}

void oblock010::write_fields(nlohmann::json& out) const {
    write_block_fields(out);
    out["ang"] = ang;
    out["armdir"] = armdir;
    out["blade"] = blade;
}

}  // namespace game
