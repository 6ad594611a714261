#include "game/actors/hazards/ooblade.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/audio/audio.hpp"
#include "engine/graphics/draw_list.hpp"
#include "engine/runtime/world.hpp"
#include "game/actors/hazards/hazard_util.hpp"
#include "game/core/globals.hpp"
#include "game/core/sound.hpp"

namespace game {

namespace {

constexpr double kSpinPerFrame = 8;

}  // namespace

void ooblade::on_create() {
    emit = world().audio().create_emitter(x(), y());
    emit.set_falloff(8, 128, 1.3);
    sounding = 0;
    ang = 0;
}

void ooblade::on_step() {
    engine::World& w = world();
    if (globals().mode == "play") {
        use_own_mask(*this);
        set_angle(image_angle() + kSpinPerFrame);
        // The loop runs on until the sound stop of the return to place
        // mode; a restart inside play keeps it going. The clear button's
        // restart stops it and enters play again within one frame, so the
        // blade never sees another mode: a loop that no longer plays counts
        // as not started.
        if (sounding == 1 && loop_voice != engine::kNoVoice && w.has_audio() && !w.audio().voice_playing(loop_voice))
            sounding = 0;
        if (sounding == 0) {
            loop_voice = play_sound_on(w, emit, snd::saw_loop, 1, kPriorityEmitter);
            sounding = 1;
        }
    } else {
        sounding = 0;
        set_mask_named(*this, "ssemptymask");
    }
    emit.set_position(x(), y());
}

void ooblade::on_draw(engine::DrawList& list) {
    draw_self(list);
    // The arm image points up from its origin; flipped on both axes at the
    // blade it points back at the arm's block.
    static const engine::SpriteName kArm{"ssbladearm"};
    list.sprite(kArm.id(world().sprites()), 0, x(), y(), -1, -1, ang, engine::kWhite, 1);
}

void ooblade::write_fields(nlohmann::json& out) const {
    out["ang"] = ang;
    out["sounding"] = sounding;
}

}  // namespace game
