#include "game/actors/hazards/dart_shooters.hpp"

#include <nlohmann/json.hpp>

#include "engine/runtime/world.hpp"
#include "game/core/type_ids.hpp"

namespace game {

namespace {

constexpr int kFirstShotFrames = 1;
constexpr int kShotInterval = 120;
constexpr int kFiringAnimFrames = 20;
constexpr double kFiringAnimSpeed = 0.2;
constexpr double kDartSpeed = 2;

}  // namespace

void dart_shooter::on_create() {
    col_offset = 40;
    reset_block();
    image_speed = 0;
}

void dart_shooter::on_step() {
    // Nothing happens while idle: a firing animation that was running when
    // play stopped runs on until the next shot ends it.
    if (enabled == 1) {
        set_timer(0, kFirstShotFrames);
        enabled = 2;
    }
}

void dart_shooter::on_timer(int n) {
    // A timer left over from an earlier attempt finds the shooter idle and
    // lapses; the next switch-on starts the clock again.
    if (enabled != 2) return;
    if (n == 0) {
        engine::World& w = world();
        if (engine::Instance* dart = w.create(type::oodart, x(), y())) {
            dart->direction = dir;
            dart->speed = kDartSpeed;
            dart->set_angle(dir);
        }
        image_speed = kFiringAnimSpeed;
        set_timer(1, kFiringAnimFrames);
        set_timer(0, kShotInterval);
    } else if (n == 1) {
        image_index = 0;
        image_speed = 0;
    }
}

void dart_shooter::write_fields(nlohmann::json& out) const {
    write_block_fields(out);
    out["dir"] = dir;
}

}  // namespace game
