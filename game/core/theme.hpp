// The colour theme: one global colour (globals().col) drawn anew at every
// scene switch, from which every block takes its tint (the theme's hue plus
// the block type's own offset, give or take a little).
#pragma once

#include "engine/graphics/color.hpp"

namespace engine {
class World;
}

namespace game {

// What the theme needs of a block: its type's hue offset, and a place for
// the tint it is given. The block base type implements it.
class Tintable {
public:
    virtual double tint_offset() const = 0;          // the block's col_offset
    virtual void set_tint(engine::Color colour) = 0;  // stores the block's colour

protected:
    ~Tintable() = default;
};

// Saturation and value of the theme colour and of the block tints.
inline constexpr double kThemeSaturation = 200;
inline constexpr double kThemeValue = 128;
inline constexpr double kBlockValue = 230;
// Block tints stray this far to either side of the theme's hue.
inline constexpr int kBlockHueSpread = 10;

// Hue of the theme colour on the 0-255 scale. Every theme drawn at a scene
// switch has a whole hue, so rounding undoes the colour's 8-bit
// quantisation; the start-up theme's real hue is never read here, since the
// start-up scene holds no block and no background.
double theme_hue();

// Draws a new theme with a whole hue from 0 to 255 and re-tints every block.
void randomise_colour(engine::World& world);
// A block tint derived from the theme for a block of hue offset col_offset.
engine::Color random_colour_offset(engine::World& world, double col_offset);

}  // namespace game
