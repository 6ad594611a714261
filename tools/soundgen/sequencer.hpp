// The small step sequencer behind the music: a track file names its tempo,
// its instruments (synthesiser layers or built-in drums) and patterns of
// notes, chords and drum hits, and a song order. Rendering gives a stereo
// loop whose echoes wrap round into its start. Format: docs/sounds.md.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "synth.hpp"

namespace soundgen {

struct instrument {
    std::string name;
    layer voice;                  // pitch is set per note
    std::string drum;             // non-empty: a built-in drum voice
    std::string play = "note";    // note | root | arp
    double gate = 0.9;            // fraction of a note's steps it sounds before its release
    int octave = 0;
    double arp_steps = 1;         // arp: steps per arpeggio note
    std::string rhythm;           // optional x/. pattern that re-strikes held notes
    double echo = 0.0;            // send to the echo, 0..1
    double detune = 0.0;          // cents; adds a second, detuned voice
};

struct pattern_line {
    std::vector<int> instruments;     // indexes into track::instruments
    std::vector<std::string> steps;   // one token per step
};

struct pattern {
    std::string name;
    std::vector<pattern_line> lines;
    int length = 0;                   // steps
};

struct track {
    int id = -1;
    std::string name;
    double tempo = 120;               // beats per minute
    int steps_per_beat = 4;
    double swing = 0;                 // delay of every other step, as a fraction of a step
    double echo_beats = 0.75, echo_feedback = 0.3, echo_tone = 3500;
    double loudness_db = -18, peak_db = -4, gain = 1.0;
    std::vector<instrument> instruments;
    std::vector<pattern> patterns;
    std::vector<int> song;            // pattern indexes in play order

    double step_seconds() const { return 60.0 / tempo / steps_per_beat; }
    long song_steps() const;
    double seconds() const { return song_steps() * step_seconds(); }
};

std::optional<track> read_track(const std::string& path, std::string& error);

// Finished interleaved stereo samples of one pass of the song, loop-ready.
std::vector<float> render_track(const track& t);

}  // namespace soundgen
