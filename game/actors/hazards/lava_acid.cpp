#include "game/actors/hazards/lava_acid.hpp"

#include <nlohmann/json.hpp>

#include "engine/audio/audio.hpp"
#include "engine/graphics/draw_list.hpp"
#include "engine/runtime/world.hpp"
#include "game/actors/hazards/hazard_util.hpp"
#include "game/core/sound.hpp"

namespace game {

namespace {

// A bubble becomes due this many frames, plus up to kBubbleJitter more,
// after the last one.
constexpr int kBubbleWait = 120;
constexpr int kBubbleJitter = 500;
// The bubble shows frames 0..4; reaching this index ends it.
constexpr int kBubbleFrames = 5;
constexpr double kCell = 16;

}  // namespace

oblock008::oblock008() : pool_block(snd::fire_loop, "sslavabubble") {}
oblock009::oblock009() : pool_block(snd::acid_loop, "ssacidbubble") {}

void pool_block::on_create() {
    engine::World& w = world();
    col_offset = 0;
    reset_block();
    image_speed = 0.0625;
    emit = w.audio().create_emitter(x(), y());
    emit.set_falloff(8, 128, 1.5);
    bubble_enable = 0;
    bubble_index = static_cast<int>(w.random().integer(0, 5));
    bubble_speed = 10;
    set_timer(0, bubble_speed);
    set_timer(1, kBubbleWait + w.random().integer(0, kBubbleJitter));
}

// The bubble clock runs in every mode, so pools bubble in place mode too.
void pool_block::on_timer(int n) {
    engine::World& w = world();
    if (n == 1) {
        bubble_enable = 1;
        set_timer(1, kBubbleWait + w.random().integer(0, kBubbleJitter));
    } else if (n == 0) {
        if (bubble_enable == 1) {
            bubble_index = 0;
            bubble_enable = 2;
        } else if (bubble_enable == 2) {
            bubble_index += 1;
            if (bubble_index == kBubbleFrames) {
                bubble_enable = 0;
                bubble_index = 0;
            }
        }
        set_timer(0, bubble_speed);
    }
}

void pool_block::on_step() {
    engine::World& w = world();
    if (enabled == 0) {
        if (w.has_audio()) w.audio().stop_sound(loop_sound_);
    } else if (enabled == 1) {
        play_sound_on(w, emit, loop_sound_, 1, kPriorityHazardLoop);
        enabled = 2;
    }
}

void pool_block::on_draw(engine::DrawList& list) {
    // The pool's own image is never tinted (the base draw knows), and
    // neither is its bubble.
    draw_base(list);
    if (bubble_enable != 0)
        list.sprite(bubble_image_.id(world().sprites()), bubble_index, x(), y() - kCell, 1, 1, 0, engine::kWhite, 1);
}

void pool_block::write_fields(nlohmann::json& out) const {
    write_block_fields(out);
    out["bubble_enable"] = bubble_enable;
    out["bubble_index"] = bubble_index;
    out["bubble_speed"] = bubble_speed;
}

}  // namespace game
