// The first level's hints: place the block on the marked cell, then press
// play. A second after the level opens (or after the last touch) a faint
// finger rests on the first palette slot; a second later it drags a ghost
// block along a straight path from the palette to a free target marker and
// stays there. When every marker is covered by a plain block there is
// nothing to drag to, and the finger keeps resting on the palette. Once the
// palette's first kind is used up a tapping finger points at the play
// button; in play mode nothing shows.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/runtime/path.hpp"
#include "engine/runtime/types.hpp"
#include "game/tutorials/tutorial_overlay.hpp"

namespace game {

class ootute1 : public tutorial_overlay {
public:
    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_draw(engine::DrawList& list) override;
    void on_draw_gui(engine::DrawList& list) override;
    void write_fields(nlohmann::json& out) const override;

    // 0 hidden, 2 finger resting on the palette, 1 finger dragging a block.
    int show = 0;
    engine::Path mypath;
    // The target marker the drag goes to; none until one was found.
    engine::InstanceId target = engine::kNoInstance;
};

// The target marker the drag goes to: the last one visited whose centre no
// plain block covers, or null when every marker is covered (or there is none).
engine::Instance* free_target_marker(engine::World& world);

}  // namespace game
