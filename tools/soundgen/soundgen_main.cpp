// bw_soundgen: renders the committed effect recipes and music tracks into the
// WAV files and the sounds.json catalogue that the game loads.
//
//   bw_soundgen --out <asset dir> --effects <recipe file>... --music <track file>...
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "recipe.hpp"
#include "sequencer.hpp"
#include "wav_file.hpp"

namespace {

// What sounds.json says about one sound; the id is the key of the map that holds these entries.
struct catalogue_entry {
    std::string name;
    double seconds;
    bool loop;
    double gain;
};

// Returns exit code 2 for a wrong command line, while failures in the work itself exit with 1.
int usage() {
    std::fprintf(stderr, "usage: bw_soundgen --out <asset dir> [--effects <file>]... [--music <file>]...\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace soundgen;
    std::string out_dir;
    std::vector<std::string> effect_files, music_files;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Every option takes a value, so a last argument with nothing after it is an error
        // whatever it says.
        if (i + 1 >= argc) return usage();
        if (arg == "--out") out_dir = argv[++i];
        else if (arg == "--effects") effect_files.push_back(argv[++i]);
        else if (arg == "--music") music_files.push_back(argv[++i]);
        else return usage();
    }
    if (out_dir.empty()) return usage();
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(out_dir) / "sounds", ec);
    if (ec) { std::fprintf(stderr, "bw_soundgen: cannot create %s/sounds\n", out_dir.c_str()); return 1; }

    // The map sorts by id, so the catalogue's order does not depend on the order of files on the
    // command line.
    std::map<int, catalogue_entry> catalogue;
    // Both checks come before the write because the name is also the file name: a second sound
    // with the same name would overwrite the first one's WAV. Ids and names are shared by effects
    // and music.
    auto add = [&](int id, const std::string& name, const wav_data& wav, bool loop, double gain) {
        if (catalogue.count(id)) { std::fprintf(stderr, "bw_soundgen: sound id %d used twice\n", id); return false; }
        for (const auto& [other, e] : catalogue)
            if (e.name == name) { std::fprintf(stderr, "bw_soundgen: name %s used twice\n", name.c_str()); return false; }
        std::string path = out_dir + "/sounds/" + name + ".wav";
        if (!write_wav(path, wav)) { std::fprintf(stderr, "bw_soundgen: cannot write %s\n", path.c_str()); return false; }
        // The duration comes from the rendered frames, not from the recipe's length, which may be
        // unset.
        catalogue[id] = {name, static_cast<double>(wav.frames()) / wav.rate, loop, gain};
        return true;
    };

    std::string error;
    for (const auto& file : effect_files) {
        auto recipes = read_recipes(file, error);
        if (!recipes) { std::fprintf(stderr, "%s\n", error.c_str()); return 1; }
        for (const auto& r : *recipes)
            if (!add(r.id, r.name, {1, sample_rate, render_recipe(r)}, r.loop, r.gain)) return 1;
    }
    for (const auto& file : music_files) {
        auto t = read_track(file, error);
        if (!t) { std::fprintf(stderr, "%s\n", error.c_str()); return 1; }
        // Music is stereo and is listed as a loop, since render_track folds its tail into the
        // start; effects are mono and carry their own loop flag.
        if (!add(t->id, t->name, {2, sample_rate, render_track(*t)}, true, t->gain)) return 1;
    }

    nlohmann::ordered_json sounds = nlohmann::ordered_json::array();
    for (const auto& [id, e] : catalogue) {
        // Seconds are rounded to milliseconds, so 1.23456 is written as 1.235.
        sounds.push_back({{"id", id},
                          {"name", e.name},
                          {"file", "sounds/" + e.name + ".wav"},
                          {"seconds", std::round(e.seconds * 1000.0) / 1000.0},
                          {"loop", e.loop},
                          {"gain", e.gain}});
    }
    nlohmann::ordered_json doc = {{"sounds", sounds}};
    // The catalogue is written last, after every sound has been saved; an earlier failure returns
    // before this point and leaves any existing sounds.json as it was.
    if (!write_text_atomically(out_dir + "/sounds.json", doc.dump(1) + "\n")) {
        std::fprintf(stderr, "bw_soundgen: cannot write %s/sounds.json\n", out_dir.c_str());
        return 1;
    }
    return 0;
}
