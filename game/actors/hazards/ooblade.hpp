// The saw arm's blade. It follows the global mode rather than its arm's
// activity: in play it spins, cuts (the player's own update tests it) and
// whirs; outside play it stands still, silent and harmless.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/audio/audio.hpp"
#include "engine/audio/emitter.hpp"
#include "engine/runtime/instance.hpp"

namespace game {

class ooblade : public engine::Instance {
public:
    void on_create() override;
    void on_step() override;
    void on_draw(engine::DrawList& list) override;
    void write_fields(nlohmann::json& out) const override;

    // The arm's angle, copied from the arm every frame; turns the arm image.
    double ang = 0;
    // 1 once the whirring loop has been started in this play.
    int sounding = 0;
    engine::Emitter emit;

private:
    // The loop's voice while it sounds; kNoVoice with sound off.
    engine::VoiceId loop_voice = engine::kNoVoice;
};

}  // namespace game
