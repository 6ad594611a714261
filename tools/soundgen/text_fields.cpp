/*
 * Breaks text into words and fields and converts them to numbers, reporting malformed input as an
 * empty optional. Octaves, pitches, sweep ends and list items all go through parse_number, so
 * trailing characters make any of them fail. parse_sweep picks parse_pitch or parse_number once
 * and applies it to both ends.
 */
#include "text_fields.hpp"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace soundgen {

std::vector<std::string> split_words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    std::string w;
    while (in >> w && w[0] != '#') words.push_back(w);
    return words;
}

void split_field(const std::string& word, std::string& key, std::string& value) {
    auto eq = word.find('=');
    if (eq == std::string::npos) {
        key = word;
        value.clear();
    } else {
        key = word.substr(0, eq);
        value = word.substr(eq + 1);
    }
}

std::optional<double> parse_number(const std::string& text) {
    // strtod consumes nothing from an empty string, so without this test the end check below would
    // accept it as 0.
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    // "12x" stops short of the end and fails; "inf", "nan" and "1e999" parse in full but are not
    // finite.
    if (end != text.c_str() + text.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<int> parse_note(const std::string& text) {
    if (text.size() < 2) return std::nullopt;
    static const int base[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    char letter = text[0];
    if (letter < 'A' || letter > 'G') return std::nullopt;
    int semitone = base[letter - 'A'];
    size_t i = 1;
    if (text[i] == '#') { ++semitone; ++i; }
    else if (text[i] == 'b') { --semitone; ++i; }
    if (i >= text.size()) return std::nullopt;
    std::string oct = text.substr(i);
    if (oct.size() > 2 || (oct[0] != '-' && (oct[0] < '0' || oct[0] > '9'))) return std::nullopt;
    auto octave = parse_number(oct);
    if (!octave) return std::nullopt;
    // "Bb2" has semitone 11 - 1 = 10 and gives (2 + 1) * 12 + 10 = 46; "C-1" gives 0.
    return static_cast<int>(*octave + 1) * 12 + semitone;
}

double midi_to_hz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

std::optional<double> parse_pitch(const std::string& text) {
    if (auto n = parse_note(text)) return midi_to_hz(*n);
    return parse_number(text);
}

std::optional<sweep> parse_sweep(const std::string& text, bool pitch) {
    auto gt = text.find('>');
    auto one = [pitch](const std::string& t) { return pitch ? parse_pitch(t) : parse_number(t); };
    if (gt == std::string::npos) {
        auto v = one(text);
        if (!v) return std::nullopt;
        return sweep{*v, *v};
    }
    auto a = one(text.substr(0, gt));
    auto b = one(text.substr(gt + 1));
    if (!a || !b) return std::nullopt;
    return sweep{*a, *b};
}

std::optional<std::vector<double>> parse_list(const std::string& text) {
    std::vector<double> out;
    std::string item;
    std::istringstream in(text);
    // An empty item inside the list ("5,,1") fails, but getline yields none after a final comma,
    // so "5," is a list of one.
    while (std::getline(in, item, ',')) {
        auto v = parse_number(item);
        if (!v) return std::nullopt;
        out.push_back(*v);
    }
    if (out.empty()) return std::nullopt;
    return out;
}

}  // namespace soundgen
