// What a kind of particle looks like and how it moves: the plain property
// record behind a particle type, and the colour/opacity-over-life rules.
//
// Angles are degrees counter-clockwise from the right with y down on screen
// (90 points up), speeds are pixels per frame, lives are frames.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/graphics/color.hpp"
#include "engine/graphics/draw_list.hpp"

namespace engine {

enum class ParticleShape {
    square,  // a filled square, rotated by its orientation
    line,    // a thin streak along its orientation (along its motion when relative)
};

// A square particle of size 1 at scale 1 is this many world pixels wide; a
// line of size 1 is this long. Sizes are factors of it, so the small sizes
// effects use (0.02 to 0.2) come out as dots and streaks of one to a few pixels.
inline constexpr double kParticleShapePixels = 64;

// A value picked uniformly in [min, max] at birth, then changed by `incr`
// every frame plus a random nudge in [-wiggle, wiggle] when wiggle is not 0.
struct ParticleRange {
    double min = 0, max = 0;
    double incr = 0;
    double wiggle = 0;
};

struct ParticleTypeDesc {
    ParticleShape shape = ParticleShape::square;
    ParticleRange size{1, 1};
    double xscale = 1, yscale = 1;

    // Colour and opacity over life: 1 to 3 stops spread evenly over the life
    // (two stops: birth and death; three: birth, half-life, death).
    std::array<Color, 3> colours{kWhite, kWhite, kWhite};
    int colour_stops = 1;
    std::array<double, 3> alphas{1, 1, 1};
    int alpha_stops = 1;

    ParticleRange speed;
    ParticleRange direction;
    ParticleRange orientation;
    bool orientation_relative = false;  // drawn angle = orientation + direction of motion

    // Added to the particle's velocity every frame.
    double gravity = 0;
    double gravity_direction = 270;

    Blend blend = Blend::normal;
    int life_min = 100, life_max = 100;  // frames, at least 1
};

// The nearest whole number, halves away from zero: what std::llround gives,
// without a library call for each of the thousands of particles drawn a
// frame. For |v| below 2^52, where v minus its truncation is exact.
inline long long round_half_away(double v) {
    const long long n = static_cast<long long>(v);
    const double rest = v - static_cast<double>(n);
    // Without branches: which way a particle's value rounds is a coin toss.
    return n + static_cast<long long>(rest >= 0.5) - static_cast<long long>(rest <= -0.5);
}

// Colour and opacity at `t` = age / life, 0 at birth and towards 1 at death.
// Inline: every particle drawn asks for both every frame.
namespace particle_detail {

// Which pair of stops `t` falls between and how far along it is.
struct Segment {
    int from;
    double f;
};

inline Segment segment(int stops, double t) {
    if (stops <= 1) return {0, 0};
    const double pos = std::clamp(t, 0.0, 1.0) * (stops - 1);
    const int from = std::min(static_cast<int>(pos), stops - 2);
    return {from, pos - from};
}

inline std::uint8_t mix(std::uint8_t a, std::uint8_t b, double f) {
    if (a == b) return a;  // a + 0 * f, f being finite
    return static_cast<std::uint8_t>(round_half_away(a + (b - a) * f));
}

}  // namespace particle_detail

inline Color particle_colour_at(const ParticleTypeDesc& d, double t) {
    using namespace particle_detail;
    const Segment s = segment(d.colour_stops, t);
    if (d.colour_stops <= 1) return d.colours[0];
    const Color a = d.colours[s.from], b = d.colours[s.from + 1];
    return {mix(a.r, b.r, s.f), mix(a.g, b.g, s.f), mix(a.b, b.b, s.f)};
}

inline double particle_alpha_at(const ParticleTypeDesc& d, double t) {
    const particle_detail::Segment s = particle_detail::segment(d.alpha_stops, t);
    if (d.alpha_stops <= 1) return d.alphas[0];
    return d.alphas[s.from] + (d.alphas[s.from + 1] - d.alphas[s.from]) * s.f;
}

}  // namespace engine
