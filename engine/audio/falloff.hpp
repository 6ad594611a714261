// How loud an emitter sounds at a distance from the listener. The formulas
// are the clamped distance models of OpenAL, written out here so that the
// headless device and the query helpers hear exactly what the real device
// plays.
#pragma once

namespace engine {

enum class FalloffModel {
    inverse_clamped,  // what a fresh OpenAL context uses until told otherwise
    linear_clamped,   // what the game sets at every scene start
};

// Falloff values of one emitter. The defaults are OpenAL's per-source
// defaults, so an emitter nobody configured behaves the same on both devices.
struct Falloff {
    double reference = 1.0;
    double maximum = 3.4028234663852886e38;  // FLT_MAX: no maximum
    double factor = 1.0;
};

// d is raised to `ref` and capped at `max`; the gain is
// 1 - factor * (d - ref) / (max - ref), limited to 0..1. So the sound is at
// full volume up to `ref` and silent from ref + (max - ref) / factor on.
// With max <= ref there is no range to fall off over and the gain stays 1.
double linear_clamped_gain(double d, double ref, double max, double factor);

// ref / (ref + factor * (d - ref)) with d clamped to ref..max, limited to 0..1.
double inverse_clamped_gain(double d, double ref, double max, double factor);

double falloff_gain(FalloffModel model, double d, const Falloff& falloff);

}  // namespace engine
