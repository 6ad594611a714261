// The dart a shooter fires. It flies straight on until it meets a solid
// block other than its own shooter or leaves the scene, then waits parked
// outside the scene for 120 frames (so its hit sound can finish on its
// emitter) before it goes. Contact with the player kills through the hazard
// family.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/audio/emitter.hpp"
#include "engine/runtime/types.hpp"
#include "game/actors/block_controller.hpp"

namespace game {

// Built on the block base so it carries a block's tint, follows theme
// changes and, being locked, is never picked up or cleared away as a placed
// block. It skips the block reset: it keeps the theme colour as it is.
class oodart : public block_controller {
public:
    void on_create() override;
    void on_collision(engine::Instance& other) override;
    void on_outside() override;
    void on_timer(int n) override;
    void write_fields(nlohmann::json& out) const override;

    // The shooter: the nearest block at the dart's birth, which it starts
    // inside and must not stop on.
    engine::InstanceId dad = engine::kNoInstance;
    engine::Emitter emit;

private:
    void park();
};

// Where a spent dart waits before it is destroyed: outside the scene.
inline constexpr double kDartParkX = -100, kDartParkY = -100;

}  // namespace game
