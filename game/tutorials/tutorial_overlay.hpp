// What the four tutorial overlays of world 1 share: the hint number `tno`,
// drawing over everything else of the level scene, durations in seconds,
// the texts' place, and the tapping finger, whose frames an overlay turns
// itself. An overlay has no image or mask of its own: it must never take up
// a cell the player wants to place a block on.
#pragma once

#include <string>

#include "engine/runtime/instance.hpp"

namespace game {

// Texts stand near the top-left corner of the GUI layer, right of the palette.
inline constexpr double kTutorialTextX = 50, kTutorialTextY = 40;

class tutorial_overlay : public engine::Instance {
public:
    void on_create() override;
    // The world layer shows nothing unless an overlay says so.
    void on_draw(engine::DrawList&) override {}

    int tno = 1;

protected:
    // Whole frames in `s` seconds at the scene's speed.
    int seconds(double s) const;
    // Turns the tapping finger's frames by image_speed, wrapping round.
    void animate_finger();
    // The tapping finger at its current frame, twice its size, at GUI (x, y).
    void draw_tapping_finger(engine::DrawList& list, double x, double y, double alpha) const;
    void draw_text(engine::DrawList& list, const std::string& text) const;
};

}  // namespace game
