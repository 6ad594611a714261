// The block types with behaviour of their own that neither kill nor switch:
// plain block, crumbling floor, one-way platform, bounce pad, spikes, door,
// start block, place-mode marker, boundary block and tutorial target. Each
// sets its hue offset before the block reset so its tint uses that offset.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/audio/emitter.hpp"
#include "game/actors/block_controller.hpp"
#include "game/actors/ooplayer.hpp"

namespace game {

// Plain block: a random look from its frames.
class oblock001 : public block_controller {
public:
    void on_create() override;
};

// Crumbling floor: cracks when first stood on and is gone 60 frames later.
class oblock002 : public block_controller {
public:
    void on_create() override;
    void on_step() override;
    void on_timer(int n) override;
    void write_fields(nlohmann::json& out) const override;
    int touched = 0;
    engine::Emitter emitter;
};

// One-way platform: only its top strip collides while running; the player's
// ground test does the rest.
class oblock003 : public block_controller {
public:
    void on_create() override;
    void on_step() override;
};

// Bounce pad: plays its spring animation once when the player bounces.
class oblock011 : public block_controller {
public:
    void on_create() override;
    void on_step() override;
    void on_animation_end() override;
    void write_fields(nlohmann::json& out) const override;
    int bounce = 0;
};

// Spikes: glint while running; killing is the hazard family's contact.
class oblock012 : public block_controller {
public:
    void on_create() override;
    void on_step() override;
};
// The other three spike directions follow the animated spikes' rules, so
// all spikes look and collide alike.
class oblock013 : public oblock012 {};
class oblock014 : public oblock012 {};
class oblock015 : public oblock012 {};

// Door: opens when the player comes near; touching it is the player's.
class oblock016 : public block_controller {
public:
    void on_create() override;
    void on_step() override;
    void on_animation_end() override;
    void on_draw(engine::DrawList& list) override;
    void write_fields(nlohmann::json& out) const override;
    int open = 0;
    double sparkle_index = 0;
    double sparkle_speed = 0.25;
    double back_col = 0;
    engine::Emitter emitter;
};

// Start block: spawns the player when play begins; while idle it shows the
// character in its chosen costume.
class oblock017 : public block_controller {
public:
    void on_create() override;
    void on_step() override;
    void on_draw(engine::DrawList& list) override;
    void write_fields(nlohmann::json& out) const override;
    int topimg = kBlankCostumeImage, midimg = kBlankCostumeImage, botimg = kBlankCostumeImage;
};

// Place-mode marker: half transparent while idle, hidden in play.
class oblock020 : public block_controller {
public:
    void on_create() override;
    void on_step() override;
    void on_draw(engine::DrawList& list) override;
};

// Boundary block: its centres bound the camera; touching it restarts.
class oblock021 : public block_controller {
public:
    void on_create() override;
};

// Tutorial target marker, pointed at by the first tutorial.
class oblock028 : public block_controller {
public:
    void on_create() override;
};

}  // namespace game
