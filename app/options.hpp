// The game binary's command line.
//
//   blockwright [--headless] [--seed N] [--data DIR] [--save-dir DIR]
//               [--assets DIR] [--platform desktop|ios|android] [--display WxH]
//               [--script FILE] [--frames N] [--dump FILE] [--dump-draw]
//               [--log] [--store-key TEXT] [--keep-save] [--editor] [--shots DIR]
//               [--level-list] [--soak FRAMES [--soak-script FILE]]
//               [--version] [--help]
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    std::optional<unsigned long long> seed;
    std::string data_dir;    // "" = the built-in default
    std::string save_dir;    // "" = per-user save area (headless: a fresh temporary folder)
    std::string asset_dir;   // "" = the built-in default
    int platform = 0;
    int display_width = 640, display_height = 480;
    bool display_given = false;
    std::string script;
    std::optional<int> frames;
    std::string dump;
    bool dump_draw = false;
    bool log = false;
    std::string store_key;
    // A headless run without --save-dir keeps its temporary save folder.
    bool keep_save = false;
    // Soak run (implies --headless): this many frames of random input with
    // the invariants checked after each; the input goes to soak_script.
    std::optional<int> soak;
    std::string soak_script;
    bool help = false;
    bool version = false;
    bool editor = false;     // start in the level editor (desktop)
    std::string shots_dir;   // "" = the save area's screenshots/
    bool level_list = false; // start at the developer level list (desktop)
};

// Parses argv; on a problem returns nothing and sets `error` to a message
// naming the option.
std::optional<Options> parse_options(const std::vector<std::string>& args, std::string& error);
const char* usage();
// "blockwright 0.1": the name and the version this binary was built as.
std::string version_text();

}  // namespace app
