// The dead player, which shows how the player died (cut, sinking in lava or
// squashed) until the restart. The death routine `player_dead` turns every player into one.
#pragma once

#include <string>

#include "game/actors/ooplayer.hpp"

namespace game {

class ooplayerdead : public engine::Instance, public player_fields {
public:
    void on_create() override;
    void on_step() override;
    void on_animation_end() override;
    void on_draw(engine::DrawList& list) override;
    void write_fields(nlohmann::json& out) const override;

    std::string death = "cut";
    int topimg = kBlankCostumeImage, midimg = kBlankCostumeImage, botimg = kBlankCostumeImage;

private:
    friend void player_dead(engine::World& world);
    // The player being turned into this one, read by the creation; set only
    // around that create call.
    static const ooplayer* source_;
};

// Counts the death, turns every player into a dead player in place and
// schedules the restart 120 frames later.
void player_dead(engine::World& world);

}  // namespace game
