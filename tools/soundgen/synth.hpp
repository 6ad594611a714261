// The small synthesiser behind every effect and every instrument: one
// "layer" is an oscillator or noise source with an envelope, pitch slide,
// vibrato, tremolo, FM and a pair of swept filters. Sounds are sums of layers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "text_fields.hpp"

namespace soundgen {

constexpr int sample_rate = 44100;

enum class wave_kind { sine, square, saw, triangle, noise, pink, brown, crackle };

struct layer {
    wave_kind wave = wave_kind::sine;
    double start = 0.0;          // seconds from the start of the sound
    double length = -1.0;        // seconds of life including the release; < 0 = to the end
    sweep freq{440.0, 440.0};    // Hz; slides exponentially
    double slide_curve = 1.0;    // > 1 makes a slide fast at first, then settle
    double duty = 0.5;           // square pulse width
    double attack = 0.002, decay = 0.0, sustain = 1.0, release = 0.02;
    double curve = 2.0;          // decay/release shape: 1 linear, higher = snappier
    double volume = 1.0;
    double pan = 0.0;            // -1 left .. 1 right (music only)
    sweep lowpass{0.0, 0.0};     // Hz, 0 = off
    sweep highpass{0.0, 0.0};
    double resonance = 0.7;      // filter Q
    double vib_rate = 0.0, vib_depth = 0.0, vib_delay = 0.0;  // Hz, semitones, seconds
    double trem_rate = 0.0, trem_depth = 0.0;                 // Hz, 0..1
    double fm_ratio = 0.0, fm_index = 0.0;                    // sine modulator on the pitch
    double hold = 0.0;           // noise: sample-and-hold rate in Hz (0 = plain)
    double density = 60.0;       // crackle: pops per second
    uint32_t seed = 1;
    int repeat = 1;              // the layer sounds `repeat` times ...
    double every = 0.1;          // ... `every` seconds apart, each a little quieter
    double repeat_decay = 0.6;
};

// Applies one "key=value" word to a layer; false (with `error` set) when the
// key is unknown or the value malformed. Wave names alone ("saw") set the wave.
bool apply_layer_field(layer& l, const std::string& word, std::string& error);

// Multiplies every pitch and filter frequency (used for sound variants).
void transpose_layer(layer& l, double factor);

// Snaps constant pitches and modulation rates so a whole number of cycles fits
// in `period` seconds, which makes a looped sound repeat exactly.
void snap_layer_to_period(layer& l, double period);

// Adds the layer into `out` (mono, sample_rate); samples past the end are
// dropped, and a layer without a length runs to the end of `out`.
void render_layer(const layer& l, std::vector<float>& out);

}  // namespace soundgen
