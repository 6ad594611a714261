/*
 * Turns the one to three colour and opacity stops of a particle type into the value for a moment
 * of its life. Both lookups find the pair of neighbouring stops first and then blend linearly
 * between them.
 */
#include "engine/particles/particle_type.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Which pair of stops `t` falls between and how far along it is.
struct Segment {
    int from;
    double f;
};

Segment segment(int stops, double t) {
    if (stops <= 1) return {0, 0};
    const double pos = std::clamp(t, 0.0, 1.0) * (stops - 1);
    // Capping at stops - 2 keeps from + 1 a real stop at t = 1: three stops give pos 2, from 1, f
    // 1.
    const int from = std::min(static_cast<int>(pos), stops - 2);
    return {from, pos - from};
}

std::uint8_t mix(std::uint8_t a, std::uint8_t b, double f) {
    return static_cast<std::uint8_t>(round_half_away(a + (b - a) * f));
}

}  // namespace

Color particle_colour_at(const ParticleTypeDesc& d, double t) {
    const Segment s = segment(d.colour_stops, t);
    if (d.colour_stops <= 1) return d.colours[0];
    const Color a = d.colours[s.from], b = d.colours[s.from + 1];
    return {mix(a.r, b.r, s.f), mix(a.g, b.g, s.f), mix(a.b, b.b, s.f)};
}

double particle_alpha_at(const ParticleTypeDesc& d, double t) {
    const Segment s = segment(d.alpha_stops, t);
    if (d.alpha_stops <= 1) return d.alphas[0];
    return d.alphas[s.from] + (d.alphas[s.from + 1] - d.alphas[s.from]) * s.f;
}

}  // namespace engine
