// Pistons oblock019 and oblock024 (same rules): a stroke 60 frames after
// switch-on and then every 120 frames. During a stroke the piston takes its
// crushing mask, which reaches into the cell below; the player's own update
// dies on that mask only.
#pragma once

#include "engine/audio/emitter.hpp"
#include "game/actors/block_controller.hpp"

namespace game {

class piston_block : public block_controller {
public:
    void on_create() override;
    void on_step() override;
    void on_timer(int n) override;

    engine::Emitter emit;
};

class oblock019 : public piston_block {};
class oblock024 : public piston_block {};

}  // namespace game
