#include "game/core/theme.hpp"

#include <cmath>

#include "engine/runtime/world.hpp"
#include "game/core/globals.hpp"
#include "game/core/type_ids.hpp"

namespace game {

double theme_hue() { return engine::wrap_hue(std::round(engine::color_hue(globals().col))); }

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
