#include "game/core/transition.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/graphics/draw_list.hpp"
#include "engine/runtime/world.hpp"
#include "game/core/globals.hpp"
#include "game/core/theme.hpp"
#include "game/core/type_ids.hpp"
#include "game/game.hpp"

namespace game {

namespace {

constexpr double kDefaultFade = 0.25;
constexpr double kDefaultHold = 0.5;
constexpr double kLevelFade = 0.45;
constexpr double kLevelHold = 1.0;
// The cover lies over every other GUI drawing (lower depths draw later).
constexpr double kCoverDepth = -1e9;

}  // namespace

void ootransition::arm(int n, double seconds, int state) {
    // Seconds become whole frames by the engine's one rounding rule, and the
    // per-frame change is taken over that whole count so the cover reaches
    // exactly full (or none) when the timer fires.
    const int frames = engine::frames_from_seconds(seconds, world().scene_desc().speed);
    set_timer(n, frames);
    fadestate = state;
    fspeed = frames > 0 ? 1.0 / frames : 1.0;
}

void ootransition::on_create() {
    depth = kCoverDepth;
    // Until goto_fade_ext names a target, a fade leads back to where it is.
    froom = world().scene();
}

void ootransition::on_custom(int n) {
    if (n == 0) arm(0, fintro, fading_in);
}

void ootransition::on_timer(int n) {
    switch (n) {
        case 0: arm(1, fdelay, switching); break;
        case 1: arm(2, foutro, fading_out); break;
        case 2: world().destroy(this); break;
        default: break;
    }
}

void ootransition::on_step() {
    switch (fadestate) {
        case fading_in: alpha = std::min(1.0, alpha + fspeed); break;
        case switching:
            // The new scene is born under full cover with a fresh theme.
            randomise_colour(world());
            world().goto_scene(froom);
            alpha = 1;
            fadestate = holding;
            break;
        case fading_out: alpha = std::max(0.0, alpha - fspeed); break;
        default: break;
    }
}

void ootransition::on_draw_gui(engine::DrawList& list) {
    const Globals& g = globals();
    list.rect(0, 0, g.gui_width, g.gui_height, col, alpha);
    if (!txt.empty())
        list.text(world().font(), g.gui_width / 2, g.gui_height / 2, txt, engine::kBlack, alpha,
                  engine::HAlign::center, engine::VAlign::middle);
}

void ootransition::write_fields(nlohmann::json& out) const {
    out["alpha"] = alpha;
    out["fspeed"] = fspeed;
    out["froom"] = froom;
    out["col"] = nlohmann::json::array({col.r, col.g, col.b});
    out["fintro"] = fintro;
    out["foutro"] = foutro;
    out["fdelay"] = fdelay;
    out["txt"] = txt;
    out["fadestate"] = fadestate;
}

void goto_fade_ext(engine::World& world, int scene, engine::Color colour, const std::string& caption,
                   double fade_in, double fade_out, double hold) {
    auto* t = world.create_as<ootransition>(type::ootransition, 0, 0);
    if (!t) return;
    t->froom = scene;
    t->col = colour;
    t->txt = caption;
    t->fintro = fade_in;
    t->foutro = fade_out;
    t->fdelay = hold;
    world.custom_event(*t, 0);
}

void goto_fade(engine::World& world, int scene, engine::Color colour) {
    goto_fade_ext(world, scene, colour, "", kDefaultFade, kDefaultFade, kDefaultHold);
}

std::string level_caption(const std::string& level_id) {
    const Globals& g = globals();
    const std::vector<std::string>* lists[] = {&g.worldAlist, &g.worldBlist, &g.worldClist, &g.worldDlist};
    int world_number = 0;
    long position = -1;
    // The world is that of the last list searched, so a level in none of
    // them reads as world 4, level 0.
    for (const auto* list : lists) {
        ++world_number;
        auto it = std::find(list->begin(), list->end(), level_id);
        if (it != list->end()) {
            position = it - list->begin();
            break;
        }
    }
    return std::to_string(world_number) + " - " + std::to_string(position + 1);
}

void goto_fade_gameroom(engine::World& world) {
    goto_fade_ext(world, scene::gameroom, engine::kWhite, level_caption(globals().nextlevel), kLevelFade, kLevelFade,
                  kLevelHold);
}

}  // namespace game
