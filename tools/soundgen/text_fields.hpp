// Small text helpers shared by the effect-recipe and music-pattern readers:
// splitting a line into words, "key=value" fields, numbers, note names and
// "from>to" sweeps.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace soundgen {

// A value that moves from `from` to `to` over a layer's life; equal ends mean
// a constant. Pitches and filter cut-offs sweep exponentially, others linearly.
struct sweep {
    double from = 0.0;
    double to = 0.0;
    bool constant() const { return from == to; }
};

// Words of a line up to a word starting with "#" (a comment); a "#" inside a
// word is a sharp, as in "F#4".
std::vector<std::string> split_words(const std::string& line);

// Splits "key=value"; a word without "=" gives an empty value.
void split_field(const std::string& word, std::string& key, std::string& value);

std::optional<double> parse_number(const std::string& text);

// MIDI note number of a name such as "C4", "F#3" or "Bb2" (C4 = 60).
std::optional<int> parse_note(const std::string& text);

double midi_to_hz(double midi);

// A frequency in Hz, given as a number or a note name.
std::optional<double> parse_pitch(const std::string& text);

// "a" or "a>b"; pitches may be note names when `pitch` is set.
std::optional<sweep> parse_sweep(const std::string& text, bool pitch);

// "a,b" pairs (vibrato rate and depth and the like).
std::optional<std::vector<double>> parse_list(const std::string& text);

}  // namespace soundgen
