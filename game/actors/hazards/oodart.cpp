#include "game/actors/hazards/oodart.hpp"

#include <nlohmann/json.hpp>

#include "engine/audio/audio.hpp"
#include "engine/runtime/world.hpp"
#include "game/core/globals.hpp"
#include "game/core/sound.hpp"
#include "game/core/type_ids.hpp"

namespace game {

namespace {

constexpr int kParkedFrames = 120;

}  // namespace

void oodart::on_create() {
    engine::World& w = world();
    col_offset = 200;
    colour = globals().col;
    locked = 1;
    // The dart is a block itself, so it must not find itself.
    engine::Instance* shooter = w.instance_nearest(x(), y(), type::block_controller, this);
    dad = shooter ? shooter->id() : engine::kNoInstance;
    emit = w.audio().create_emitter(x(), y());
    emit.set_falloff(8, 128, 1.3);
    play_sound_on(w, emit, snd::dart_fire, 0, kPriorityEmitter);
}

void oodart::park() {
    set_timer(0, kParkedFrames);
    set_position(kDartParkX, kDartParkY);
    speed = 0;
}

void oodart::on_collision(engine::Instance& other) {
    // A dart touching two blocks in one frame hits only once: after the
    // first it is already parked and touches nothing.
    if (other.id() == dad || (x() == kDartParkX && y() == kDartParkY)) return;
    engine::World& w = world();
    w.create(type::oodarthit, x(), y());
    emit.set_position(x(), y());
    play_sound_on(w, emit, random_sound(w, snd::dart_hit_first, snd::dart_hit_last), 0, kPriorityEmitter);
    park();
}

void oodart::on_outside() { park(); }

void oodart::on_timer(int n) {
    if (n == 0) world().destroy(this);
}

void oodart::write_fields(nlohmann::json& out) const {
    write_block_fields(out);
    out["dad"] = dad;
}

}  // namespace game
