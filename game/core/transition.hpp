// Scene switches: every switch fades the screen to a colour, changes the
// scene at full cover (drawing a new colour theme at that moment), holds,
// and fades out again, optionally with a caption. The fade object lives
// across the switch and removes itself at the end.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/graphics/color.hpp"
#include "engine/runtime/instance.hpp"

namespace game {

class ootransition : public engine::Instance {
public:
    enum State { fading_in = 0, switching = 1, holding = 2, fading_out = 3 };

    void on_create() override;
    void on_custom(int n) override;
    void on_timer(int n) override;
    void on_step() override;
    void on_draw(engine::DrawList&) override {}
    void on_draw_gui(engine::DrawList& list) override;
    void write_fields(nlohmann::json& out) const override;

    double alpha = 0;
    double fspeed = 0.05;
    int froom = 0;
    engine::Color col = engine::kBlack;  // the cover's colour, not the theme
    double fintro = 0.25, foutro = 0.25, fdelay = 0.5;  // seconds
    std::string txt;
    int fadestate = fading_in;

private:
    // Arms timer n for `seconds` and sets the matching per-frame change.
    void arm(int n, double seconds, int state);
};

// Fade to `scene` through `colour` with the caption and timings (seconds).
void goto_fade_ext(engine::World& world, int scene, engine::Color colour, const std::string& caption,
                   double fade_in, double fade_out, double hold);
// Fade through `colour` with the default timings and no caption.
void goto_fade(engine::World& world, int scene, engine::Color colour);
// Fade into the level scene through white, captioned with the world and the
// level's place in its world's play order ("2 - 7").
void goto_fade_gameroom(engine::World& world);
// That caption for a level id: "4 - 0" for a level in no world list.
std::string level_caption(const std::string& level_id);

}  // namespace game
