/*
 * Turns recipe text into sound recipes and renders one recipe to mono samples. The reader builds a
 * list in file order: a sound line starts an entry, and each later non-blank line adds a synth
 * layer to the newest entry, so the order of lines matters. The renderer works out the duration,
 * mixes copies of the layers into one buffer, then finishes either a loop seam or a short end fade
 * before setting the peak level.
 */
#include "recipe.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "mixdown.hpp"

namespace soundgen {
namespace {

// Applies a "sound" line's own keys; `like=` copies an earlier recipe's layers,
// which `pitch=` then transposes and `seed=` re-rolls (for the variants of
// one role, such as the seven footsteps).
bool apply_sound_field(sound_recipe& r, const std::vector<sound_recipe>& done, const std::string& word,
                       std::string& error) {
    std::string key, value;
    split_field(word, key, value);
    if (key == "loop" && value.empty()) { r.loop = true; return true; }
    // Keys apply from left to right, so like= replaces a length=, level= or gain= written before
    // it, and pitch= or seed= must follow it to have layers to act on. The loop flag and xfade are
    // not copied.
    if (key == "like") {
        auto it = std::find_if(done.begin(), done.end(), [&](const sound_recipe& o) { return o.name == value; });
        if (it == done.end()) { error = "like= names no earlier sound: " + value; return false; }
        r.layers = it->layers;
        r.length = it->length;
        r.level_db = it->level_db;
        r.gain = it->gain;
        return true;
    }
    auto n = parse_number(value);
    if (!n) { error = "bad value in '" + word + "'"; return false; }
    if (key == "length") r.length = *n;
    else if (key == "xfade") r.xfade = *n;
    else if (key == "level") r.level_db = *n;
    else if (key == "gain") r.gain = *n;
    else if (key == "pitch") for (auto& l : r.layers) transpose_layer(l, *n);
    else if (key == "seed") for (auto& l : r.layers) l.seed += static_cast<uint32_t>(*n);
    else { error = "unknown key '" + key + "'"; return false; }
    return true;
}

double layer_end(const layer& l) {
    if (l.length < 0) return 0;
    return l.start + (l.repeat - 1) * l.every + l.length;
}

}  // namespace

std::optional<std::vector<sound_recipe>> read_recipes(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) { error = path + ": cannot open"; return std::nullopt; }
    std::vector<sound_recipe> recipes;
    std::string line;
    int number = 0;
    auto fail = [&](const std::string& what) {
        error = path + ":" + std::to_string(number) + ": " + what;
        return std::nullopt;
    };
    while (std::getline(in, line)) {
        ++number;
        auto words = split_words(line);
        if (words.empty()) continue;
        if (words[0] == "sound") {
            if (words.size() < 3) return fail("expected: sound <id> <name> [keys]");
            auto id = parse_number(words[1]);
            if (!id || *id < 0 || *id != std::floor(*id)) return fail("bad sound id");
            sound_recipe r;
            r.id = static_cast<int>(*id);
            r.name = words[2];
            for (size_t i = 3; i < words.size(); ++i)
                if (!apply_sound_field(r, recipes, words[i], error)) return fail(error);
            recipes.push_back(std::move(r));
            continue;
        }
        if (recipes.empty()) return fail("layer before the first sound line");
        layer l;
        for (const auto& w : words)
            if (!apply_layer_field(l, w, error)) return fail(error);
        recipes.back().layers.push_back(l);
    }
    // These checks wait until the whole file is read, because layers arrive on the lines after
    // their sound line.
    for (const auto& r : recipes) {
        if (r.layers.empty()) { error = path + ": " + r.name + " has no layers"; return std::nullopt; }
        if (r.loop && r.length <= 0) { error = path + ": loop " + r.name + " needs length="; return std::nullopt; }
    }
    return recipes;
}

std::vector<float> render_recipe(const sound_recipe& recipe) {
    double length = recipe.length;
    if (length <= 0)
        for (const auto& l : recipe.layers) length = std::max(length, layer_end(l));
    long frames = std::max(1L, std::lround(length * sample_rate));
    long fade = recipe.loop ? std::lround(recipe.xfade * sample_rate) : 0;
    // A loop gets fade extra frames beyond its period, so its layers are still sounding where
    // crossfade_loop joins end to start.
    std::vector<float> out(frames + fade, 0.0f);
    // Each layer is taken by value, since snapping changes it and the recipe must stay as read.
    for (auto l : recipe.layers) {
        if (recipe.loop) snap_layer_to_period(l, length);
        render_layer(l, out);
    }
    if (recipe.loop) crossfade_loop(out, 1, frames, fade);
    else fade_out_end(out, 1, std::min(frames / 4, static_cast<long>(0.004 * sample_rate)));
    normalise_peak(out, recipe.level_db);
    return out;
}

}  // namespace soundgen
