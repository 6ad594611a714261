// Toggle blocks oblock026 (open at the start of each attempt) and oblock027
// (closed at the start of each attempt). Open they are drawn faint and let
// everything through; closed they block as a full cell. Whenever no player
// is about, or the block is not running, both block as full cells whatever
// their state, so darts stop on open ones during the pause after a death.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "game/actors/block_controller.hpp"

namespace game {

class toggle_block : public block_controller {
public:
    // start_state: the state at every start of play (0 open, 1 closed).
    toggle_block(double offset, int start_state) : state(start_state), offset_(offset), start_state_(start_state) {}
    void on_create() override;
    void on_step() override;
    void write_fields(nlohmann::json& out) const override;

    // 0 open, 1 closed.
    int state;

private:
    void show_state();
    double offset_;
    int start_state_;
};

class oblock026 : public toggle_block {
public:
    oblock026() : toggle_block(190, 0) {}
};

class oblock027 : public toggle_block {
public:
    oblock027() : toggle_block(180, 1) {}
};

}  // namespace game
