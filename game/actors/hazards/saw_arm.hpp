// Saw arm oblock010: a block with a saw blade circling it clockwise at a
// radius of 32 pixels while play runs, starting straight above it. The arm
// owns its blade and takes it along when it goes.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/runtime/types.hpp"
#include "game/actors/block_controller.hpp"

namespace game {

inline constexpr double kSawRadius = 32;

class oblock010 : public block_controller {
public:
    void on_create() override;
    void on_destroy() override;
    void on_step() override;
    void write_fields(nlohmann::json& out) const override;

    // Angle offset of the arm in degrees: 0 at switch-on, -2 per running
    // frame, never wrapped.
    double ang = 0;
    // Direction of the arm at rest: straight up.
    double armdir = 90;
    engine::InstanceId blade = engine::kNoInstance;

private:
    void place_blade();
};

}  // namespace game
