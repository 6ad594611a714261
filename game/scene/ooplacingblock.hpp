// The placing ghost: a block taken from a palette entry and not yet put
// down. Released on a cell that nothing covers it places the block and
// takes one from the entry; anywhere else it places nothing.
#pragma once

#include <string>

#include "engine/runtime/types.hpp"
#include "game/scene/drag_ghost.hpp"

namespace game {

class ooplacingblock : public drag_ghost {
public:
    void on_step() override;
    void on_destroy() override;
    void evaluate() override;
    void write_fields(nlohmann::json& out) const override;
    const std::string& code() const override { return block; }

    std::string block;
    engine::InstanceId creatorID = engine::kNoInstance;  // the palette entry
};

// True when nothing in the world covers the point. Buttons are left out:
// they stand at GUI coordinates, which are no place in the level.
bool cell_is_free(engine::World& world, double x, double y);

}  // namespace game
