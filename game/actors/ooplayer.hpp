// The player character: walking, jumping, bouncing and landing one pixel at
// a time against the solid blocks, touching the door, the blades and the
// pistons, and the layered costume drawing.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "engine/particles/particles.hpp"
#include "engine/runtime/instance.hpp"
#include "game/costumes/costumes.hpp"

namespace engine {
class World;
}

namespace game {

// The player's own fields. The dead player keeps them when the player turns
// into it, so they live in one record both types carry.
struct player_fields {
    double vspd = 0;
    double hspd = 0;
    double spd = 1.5;
    double tgrav = 0.3;
    double grav = 0;
    double tjump = -5;
    double tbjump = -6;
    double tvelocity = 4;
    int jumppart = 0;
    double rx = 0;
    int jumpstate = 0;
    int a_state = 2;
    int lcomplete = 0;
    int cost_top = kBlankCostumeImage, cost_mid = kBlankCostumeImage, cost_bot = kBlankCostumeImage;

    void write_player_fields(nlohmann::json& out) const;
};

class ooplayer : public engine::Instance, public player_fields {
public:
    void on_create() override;
    void on_destroy() override;
    void on_step() override;
    void on_timer(int n) override;
    void on_collision(engine::Instance& other) override;
    void on_outside() override;
    void on_draw(engine::DrawList& list) override;
    void write_fields(nlohmann::json& out) const override;

    // The player's particle system and its two kinds of particle; empty
    // handles while particle effects are off.
    engine::ParticleSystem trail_system;
    engine::ParticleType part_trail, part_jump_trail;

    // True when the player stands at (px, py): solid ground one pixel below,
    // or a one-way platform one pixel below while not already inside one.
    bool stands(double px, double py);

private:
    void completion_sequence();
};

// Sets the movement fields to their starting values.
void move_ini(ooplayer& self);
// One frame of input, gravity, collision and movement.
void move_step(ooplayer& self);

}  // namespace game
