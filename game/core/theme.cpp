#include "game/core/theme.hpp"

#include <cmath>

#include "engine/runtime/world.hpp"
#include "game/core/globals.hpp"
#include "game/core/type_ids.hpp"

namespace game {

double theme_hue() {
    // Every block's tint asks for it (2,500 times in a level load) while the
    // theme colour rarely changes, so the last answer is kept with its colour.
    thread_local engine::Color last_col{0, 0, 0};
    thread_local double last_hue = engine::wrap_hue(std::round(engine::color_hue(last_col)));
    const engine::Color col = globals().col;
    if (!(col == last_col)) {
        last_col = col;
        last_hue = engine::wrap_hue(std::round(engine::color_hue(col)));
    }
    return last_hue;
}

void randomise_colour(engine::World& world) {
    const auto hue = world.random().integer(0, 255);
    globals().col = engine::make_color_hsv(static_cast<double>(hue), kThemeSaturation, kThemeValue);
    world.for_each(type::block_controller, [&](engine::Instance& inst) {
        if (auto* block = dynamic_cast<Tintable*>(&inst))
            block->set_tint(random_colour_offset(world, block->tint_offset()));
    });
}

engine::Color random_colour_offset(engine::World& world, double col_offset) {
    const auto jitter = world.random().integer(0, 2 * kBlockHueSpread);
    const double hue = theme_hue() - kBlockHueSpread + static_cast<double>(jitter) + col_offset;
    return engine::make_color_hsv(engine::wrap_hue(hue), kThemeSaturation, kBlockValue);
}

}  // namespace game
