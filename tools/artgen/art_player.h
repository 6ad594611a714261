// The character's body, shared by the player sheets, the start block and the
// costume previews so they always match.
#pragma once

#include "raster.h"

namespace artgen {

// Offsets of the head, torso and hips for one body frame (world pixels, + is
// down), and the feet/arms pose; matches the costume layer offset tables.
struct BodyPose {
    float head = 0, torso = 0, hips = 0;
    float step = 0;      // -1..1: which foot is forward while walking
    float lift = 0;      // feet raised (jump tuck), world px
    float arms = 0;      // -1 arms down .. 1 arms raised
    float squash = 1.0f; // vertical scale of the whole body about the feet
    enum Face { Normal, Blink, Crossed, Scared } face = Normal;
    float swing = 0;     // -1..1: arm swing while walking
};

// Body landmarks in the 16 x 16 frame (facing right), for fitting costumes.
inline constexpr float kHeadCx = 8.0f, kHeadCy = 5.9f, kHeadR = 3.7f;
inline constexpr float kTorsoL = 4.7f, kTorsoR = 11.3f, kTorsoT = 8.7f, kTorsoB = 12.7f;
inline constexpr float kHipY = 12.0f, kFootY = 16.0f;

// Draws the bare character centred in a 16 x 16 frame at (x, y) = top-left.
void draw_body(Canvas& c, const BodyPose& pose, float x = 0, float y = 0);

}  // namespace artgen
