// Converts between the game's level files and their readable source form.
//
//   levelconv to-source LEVEL_FILE [OUT]   the readable form (stdout without OUT)
//   levelconv to-level SOURCE [OUT]        the game's file (stdout without OUT)
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "engine/storage/file_io.hpp"
#include "tools/levels/level_source.hpp"

namespace {

// A whole level, source or solution file (far below the engine's read limit).
bool read(const std::string& path, std::string& out) {
    auto text = engine::read_file(path);
    if (text) out = std::move(*text);
    return text.has_value();
}

int usage() {
    std::cerr << "usage: levelconv to-source LEVEL_FILE [OUT] | levelconv to-level SOURCE [OUT]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) return usage();
    const std::string mode = argv[1], in = argv[2];
    std::string text, error, out;
    if (!read(in, text)) {
        std::cerr << "levelconv: cannot read " << in << "\n";
        return 1;
    }
    if (mode == "to-source") {
        const auto lv = levelsrc::from_level_file(text, error);
        if (!lv) {
            std::cerr << in << ": " << error << "\n";
            return 1;
        }
        out = levelsrc::to_source(*lv);
    } else if (mode == "to-level") {
        const auto lv = levelsrc::from_source(text, error);
        if (!lv) {
            std::cerr << in << ": " << error << "\n";
            return 1;
        }
        out = levelsrc::to_level_file(*lv);
    } else {
        return usage();
    }
    if (argc == 4) {
        std::ofstream f(argv[3], std::ios::binary);
        if (!(f << out)) {
            std::cerr << "levelconv: cannot write " << argv[3] << "\n";
            return 1;
        }
    } else {
        std::cout << out;
    }
    return 0;
}
