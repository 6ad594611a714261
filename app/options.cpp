/*
 * Turns the command line into one Options value for the run, and supplies the usage and version
 * texts that main prints. The arguments are walked once from left to right; the first problem ends
 * the walk with no result and a message in error. When an option with a value is repeated, the
 * last one wins. Numbers go through one range-checked reader before they are narrowed, while
 * folder and file names are stored as typed, the folders being checked later in resolve_folders.
 */
#include "app/options.hpp"

#include <cstdlib>

namespace app {

// Kept in step by hand with the option chain in parse_options, which also takes -h.
const char* usage() {
    return "usage: blockwright [--headless] [--seed N] [--data DIR] [--save-dir DIR] [--assets DIR]\n"
           "                   [--platform desktop|ios|android] [--display WxH] [--script FILE]\n"
           "                   [--frames N] [--dump FILE] [--dump-draw] [--log] [--store-key TEXT]\n"
           "                   [--keep-save] [--editor] [--shots DIR] [--level-list]\n"
           "                   [--soak FRAMES [--soak-script FILE]] [--version] [--help]\n"
           "\n"
           "Without --headless the game opens its window. Levels and art are found next to\n"
           "the binary (an installed copy reads ../share/blockwright); progress, options\n"
           "and the window size are kept in the per-user save area\n"
           "($XDG_DATA_HOME/Blockwright team/Blockwright, else ~/.local/share/...).\n"
           "Headless runs and their script commands: see docs/headless.md.\n";
}

// Starts from a std::string so that + joins text. The newline is needed because main prints this
// with fputs, which adds none.
std::string version_text() { return std::string("blockwright ") + BW_VERSION + "\n"; }

// Leaves out untouched on failure. Both bounds are inclusive.
static bool parse_whole(const std::string& s, long long low, long long high, long long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    long long v = std::strtoll(s.c_str(), &end, 10);
    // Text without digits leaves end at the start, and "12abc" leaves it at 'a', so both fail
    // here. A number too large for long long comes back as the largest one, which is above every
    // caller's high.
    if (*end != '\0' || v < low || v > high) return false;
    out = v;
    return true;
}

std::optional<Options> parse_options(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument whatever it looks like and moves i past it, so the loop doesn't
        // read it as an option.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = "option " + a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        long long n = 0;
        if (a == "--headless") o.headless = true;
        else if (a == "--dump-draw") o.dump_draw = true;
        else if (a == "--log") o.log = true;
        else if (a == "--keep-save") o.keep_save = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--version") o.version = true;
        else if (a == "--editor") o.editor = true;
        else if (a == "--level-list") o.level_list = true;
        else if (a == "--shots") {
            if (!value(o.shots_dir)) return std::nullopt;
        }
        else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
            if (!parse_whole(v, 0, 9007199254740991LL, n)) {
                error = "--seed needs a whole number of 0 or more, not '" + v + "'";
                return std::nullopt;
            }
            o.seed = static_cast<unsigned long long>(n);
        } else if (a == "--data") {
            if (!value(o.data_dir)) return std::nullopt;
        } else if (a == "--save-dir") {
            if (!value(o.save_dir)) return std::nullopt;
        } else if (a == "--assets") {
            if (!value(o.asset_dir)) return std::nullopt;
        } else if (a == "--script") {
            if (!value(o.script)) return std::nullopt;
        } else if (a == "--dump") {
            if (!value(o.dump)) return std::nullopt;
        } else if (a == "--store-key") {
            if (!value(o.store_key)) return std::nullopt;
        } else if (a == "--frames") {
            if (!value(v)) return std::nullopt;
            if (!parse_whole(v, 0, 100000000, n)) {
                error = "--frames needs a whole number of 0 or more, not '" + v + "'";
                return std::nullopt;
            }
            // The upper bound keeps the cast within int. A given 0 differs from no value:
            // run_headless then runs no frames instead of using the script's length.
            o.frames = static_cast<int>(n);
        } else if (a == "--soak") {
            if (!value(v)) return std::nullopt;
            if (!parse_whole(v, 1, 1000000000, n)) {
                error = "--soak needs a whole number of frames of 1 or more, not '" + v + "'";
                return std::nullopt;
            }
            o.soak = static_cast<int>(n);
            // main chooses the run by this flag, and only run_headless starts a soak.
            o.headless = true;
        } else if (a == "--soak-script") {
            if (!value(o.soak_script)) return std::nullopt;
        } else if (a == "--platform") {
            if (!value(v)) return std::nullopt;
            if (v == "desktop") o.platform = 0;
            else if (v == "ios") o.platform = 3;
            else if (v == "android") o.platform = 4;
            else {
                error = "--platform is desktop, ios or android, not '" + v + "'";
                return std::nullopt;
            }
        } else if (a == "--display") {
            if (!value(v)) return std::nullopt;
            auto x = v.find('x');
            long long w = 0, h = 0;
            // "640x480" splits into 640 and 480. "x480" fails on its empty width, "640x480x2" on
            // the second x.
            if (x == std::string::npos || !parse_whole(v.substr(0, x), 1, 100000, w) ||
                !parse_whole(v.substr(x + 1), 1, 100000, h)) {
                error = "--display needs WIDTHxHEIGHT, such as 640x480, not '" + v + "'";
                return std::nullopt;
            }
            o.display_width = static_cast<int>(w);
            o.display_height = static_cast<int>(h);
            // Tells an explicit 640x480 from the same default size.
            o.display_given = true;
        } else {
            // Bare words end up here too, as no positional arguments are taken.
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace app
