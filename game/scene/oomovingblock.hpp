// The moving ghost: a block the player placed earlier, picked up again.
// Released on a cell without a block it moves there; on a cell with one it
// goes back where it was; over the palette strip it returns to its palette
// entry.
#pragma once

#include <string>

#include "game/actors/block_controller.hpp"
#include "game/scene/drag_ghost.hpp"

namespace game {

// The pick-up (block base) fills block, px and py: the code and the cell
// the block was picked up from.
class oomovingblock : public drag_ghost, public moving_ghost_fields {
public:
    void on_create() override;
    void on_step() override;
    void evaluate() override;
    void write_fields(nlohmann::json& out) const override;
    const std::string& code() const override { return block; }
};

}  // namespace game
