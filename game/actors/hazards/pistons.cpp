#include "game/actors/hazards/pistons.hpp"

#include <cmath>

#include "engine/audio/audio.hpp"
#include "engine/runtime/world.hpp"
#include "game/actors/hazards/hazard_util.hpp"
#include "game/core/globals.hpp"
#include "game/core/sound.hpp"

namespace game {

namespace {

constexpr int kFirstStrokeFrames = 60;
constexpr int kStrokeInterval = 120;
constexpr double kStrokeAnimSpeed = 0.25;
// Frame 5 is the rest pose before the first stroke; a stroke runs from 5
// round through the slam (0) and ends on 4, the rest pose after it.
constexpr int kRestBeforeFrame = 5;
constexpr int kRestAfterFrame = 4;

}  // namespace

void piston_block::on_create() {
    col_offset = 120;
    reset_block();
    set_sprite(sprite_named(world(), "sspiston"));
    image_speed = 0;
    image_index = kRestBeforeFrame;
    emit = world().audio().create_emitter(x(), y());
    emit.set_falloff(16, 128, 1);
}

void piston_block::on_step() {
    if (enabled == 0) {
        // In the editor the piston is picked and placed as a plain cell.
        set_mask_named(*this, globals().mode == "edit" ? "ssblock001" : "sspistonupmask");
        image_speed = 0;
        image_index = kRestBeforeFrame;
    } else if (enabled == 1) {
        // Until its first stroke the piston collides with its whole image.
        set_mask_named(*this, "sspiston");
        set_timer(0, kFirstStrokeFrames);
        enabled = 2;
    } else if (enabled == 2) {
        if (static_cast<int>(std::floor(image_index)) == kRestAfterFrame) {
            image_speed = 0;
            image_index = kRestAfterFrame;
            set_mask_named(*this, "sspistonupmask");
        }
    }
}

void piston_block::on_timer(int n) {
    if (n != 0 || enabled != 2) return;
    engine::World& w = world();
    play_sound_on(w, emit, snd::piston_down, 0, kPriorityEmitter);
    play_sound_on(w, emit, snd::piston_up, 0, kPriorityEmitter);
    set_mask_named(*this, "sspistondownmask");
    image_index = kRestBeforeFrame;
    image_speed = kStrokeAnimSpeed;
    set_timer(0, kStrokeInterval);
}

}  // namespace game
