/*
 * Gives the overlays their common depth, timing and drawing; a subclass calls the base on_create
 * first and then sets its own values, as ootute2 does with image_speed, which would otherwise be
 * put back to 0.
 */
#include "game/tutorials/tutorial_overlay.hpp"

#include <cmath>

#include "engine/graphics/draw_list.hpp"
#include "engine/runtime/frames.hpp"
#include "engine/runtime/world.hpp"
#include "game/scene/hud_text.hpp"

namespace game {

namespace {
// Over the level, the HUD and the buttons in both layers; only the fade
// covers a hint.
constexpr double kOverlayDepth = -1000;
constexpr double kFingerScale = 2;
}  // namespace

void tutorial_overlay::on_create() {
    depth = kOverlayDepth;
    image_speed = 0;
}

int tutorial_overlay::seconds(double s) const { return engine::frames_from_seconds(s, world().scene_desc().speed); }

void tutorial_overlay::animate_finger() {
    const engine::Sprite* s = world().sprites().get(world().sprites().find("sstutfingerplay"));
    const double n = s ? s->frame_count() : 0;
    // Without a sprite or frames there is nothing to turn, and fmod by zero would make image_index
    // NaN.
    if (n <= 0) return;
    // With 4 frames and speed 0.2, 3.9 becomes 4.1 and wraps to 0.1; a negative speed leaves a
    // negative remainder, which the next line lifts by n.
    image_index = std::fmod(image_index + image_speed, n);
    if (image_index < 0) image_index += n;
}

void tutorial_overlay::draw_tapping_finger(engine::DrawList& list, double x, double y, double alpha) const {
    list.sprite(world().sprites().find("sstutfingerplay"), static_cast<int>(std::floor(image_index)), x, y,
                kFingerScale, kFingerScale, 0, engine::kWhite, alpha);
}

void tutorial_overlay::draw_text(engine::DrawList& list, const std::string& text) const {
    text_with_background_left(world(), list, kTutorialTextX, kTutorialTextY, text);
}

}  // namespace game
