// The sound catalogue: sounds.json read into one entry per sound id.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct SoundInfo {
    int id = -1;
    std::string name;
    std::string file;     // relative to the asset folder, e.g. "sounds/snd_click.wav"
    double seconds = 0;   // the WAV's own length once loaded; until then what the catalogue says
    bool loop = false;    // the game plays it looping (informative: each play says loop or not)
    double gain = 1.0;    // per-sound mix level, multiplied into every voice of it
    bool playable = false;  // its WAV loaded; a sound that is not playable never starts
};

// Parses sounds.json text into entries indexed by id (gaps are entries with
// id -1). Malformed entries are skipped with one `warn` line each. Returns
// nothing, with `error` set, when the text is not a catalogue at all.
std::optional<std::vector<SoundInfo>> parse_sound_catalogue(const std::string& text, std::string& error,
                                                            const std::function<void(std::string)>& warn);

}  // namespace engine
