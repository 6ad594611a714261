/*
 * Converts between RGB bytes and hue, saturation and value, all on 0-255 scales. On the way to
 * RGB, the hue is first wrapped and then placed on a wheel of six sectors, each blending two
 * channels while the third stays at its lowest. Finished colours are remembered in a small
 * per-thread table, so repeated requests skip that work. The way back runs the same sector
 * arithmetic in reverse, with grey and black handled apart because their formulas would divide by
 * zero.
 */
#include "engine/graphics/color.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/runtime/bits.hpp"

namespace engine {

double wrap_hue(double hue) {
    // Most hues are in range already, and fmod gives those back unchanged.
    if (hue >= 0 && hue < 256.0) return hue;
    double r = std::fmod(hue, 256.0);
    if (r < 0) r += 256.0;
    return r;
}

namespace {

Color hsv_to_color(double hue, double saturation, double value) {
    double h = wrap_hue(hue) / 256.0 * 6.0;  // sector 0..6
    double s = std::clamp(saturation, 0.0, 255.0) / 255.0;
    double v = std::clamp(value, 0.0, 255.0) / 255.0;
    // A tiny negative hue such as -1e-20 is rounded to exactly 256 when wrapped, which makes h 6.
    // The modulo brings that back to sector 0.
    int sector = static_cast<int>(std::floor(h)) % 6;
    double f = h - std::floor(h);
    // At full saturation and value, hue 64 gives h = 1.5, so sector 1 with f = 0.5: p = 0 and q =
    // 0.5, which comes out as (128, 255, 0).
    double p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    double r = 0, g = 0, b = 0;
    switch (sector) {
        case 0: r = v, g = t, b = p; break;
        case 1: r = q, g = v, b = p; break;
        case 2: r = p, g = v, b = t; break;
        case 3: r = p, g = q, b = v; break;
        case 4: r = t, g = p, b = v; break;
        default: r = v, g = p, b = q; break;
    }
    auto byte = [](double x) { return static_cast<std::uint8_t>(std::lround(std::clamp(x, 0.0, 1.0) * 255)); };
    return {byte(r), byte(g), byte(b)};
}

}  // namespace

Color make_color_hsv(double hue, double saturation, double value) {
    // Tints come from a handful of hues (a level's blocks, every turret's
    // head every frame): the last answers are kept, keyed bit for bit.
    struct Known {
        std::uint64_t h = 0, s = 0, v = 0;
        Color c;
        bool valid = false;
    };
    thread_local std::array<Known, 64> known;
    const std::uint64_t h = bits_of(hue), s = bits_of(saturation), v = bits_of(value);
    const std::uint64_t mix = (h ^ (s * 0x9E3779B97F4A7C15ull) ^ (v * 0xC2B2AE3D27D4EB4Full)) * 0x9E3779B97F4A7C15ull;
    // The top six bits of the product pick one of 64 slots. Inputs that share a slot overwrite
    // each other, so the full key is compared before an answer is reused.
    Known& k = known[mix >> 58];
    if (!k.valid || k.h != h || k.s != s || k.v != v) k = {h, s, v, hsv_to_color(hue, saturation, value), true};
    return k.c;
}

double color_value(Color c) { return std::max({c.r, c.g, c.b}); }

double color_saturation(Color c) {
    double mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
    return mx == 0 ? 0 : (mx - mn) / mx * 255.0;
}

double color_hue(Color c) {
    double r = c.r, g = c.g, b = c.b;
    double mx = std::max({r, g, b}), mn = std::min({r, g, b});
    double d = mx - mn;
    if (d == 0) return 0;
    double h;
    // Between magenta and red this is negative and is lifted by 6 below: (255, 0, 128) gives about
    // -0.5, then 5.5, a hue near 235.
    if (mx == r) h = std::fmod((g - b) / d, 6.0);
    else if (mx == g) h = (b - r) / d + 2;
    else h = (r - g) / d + 4;
    if (h < 0) h += 6;
    return h / 6.0 * 256.0;
}

}  // namespace engine
