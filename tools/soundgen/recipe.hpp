// Sound-effect recipes: reading the committed recipe file (its format is
// described in docs/sounds.md) and rendering one recipe to mono samples.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "synth.hpp"

namespace soundgen {

struct sound_recipe {
    int id = -1;
    std::string name;
    bool loop = false;
    double length = -1.0;     // seconds; < 0 = until the last layer ends
    double xfade = 0.25;      // loops: seconds crossfaded over the seam
    double level_db = -4.0;   // peak after normalising, dBFS: the game's master gain of 1.5 adds 3.5 dB
    double gain = 1.0;        // mix level handed to the game in sounds.json
    std::vector<layer> layers;
};

// Reads every recipe of a file; on a mistake returns nothing and sets
// `error` to "file:line: what is wrong".
std::optional<std::vector<sound_recipe>> read_recipes(const std::string& path, std::string& error);

// Renders a recipe to finished mono samples at sample_rate.
std::vector<float> render_recipe(const sound_recipe& recipe);

}  // namespace soundgen
