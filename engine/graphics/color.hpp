// Colours on the 0-255 scales the game reasons in, and the HSV routine the
// colour theme is built from.
#pragma once

#include <cstdint>

namespace engine {

struct Color {
    std::uint8_t r = 255, g = 255, b = 255;
    friend bool operator==(const Color&, const Color&) = default;
};

inline constexpr Color kWhite{255, 255, 255};
inline constexpr Color kBlack{0, 0, 0};
inline constexpr Color kRed{255, 0, 0};

// Colour from hue, saturation and value, each on a 0-255 scale.
// A hue outside 0-255 wraps around the colour wheel (modulo 256, negatives
// counted up from 256), so a tint computed as "block hue + 40" near the top of
// the range comes out as a hue near red again rather than clamped to one colour.
// Saturation and value are clamped to 0-255.
Color make_color_hsv(double hue, double saturation, double value);

// Hue of a colour on the same 0-255 scale (0 for greys).
double color_hue(Color c);
double color_saturation(Color c);
double color_value(Color c);

// Wrap a hue into 0-255 the way the theme does: remainder modulo 256, with 256
// added to a negative remainder, so -7 becomes 249 and 300 becomes 44.
double wrap_hue(double hue);

}  // namespace engine
