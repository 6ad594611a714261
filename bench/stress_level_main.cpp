// Writes the benchmarks' stress level as a level file:
//   bw_stress_level FILE [BLOCKS] [plain]
// BLOCKS (100 .. 2495, default 2495) thins the level with the same hazard
// mix; "plain" makes every block a plain block.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/stress_level.hpp"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: bw_stress_level FILE [BLOCKS] [plain]\n");
        return 2;
    }
    bench::StressMix mix;
    if (argc > 2) mix.blocks = std::atoi(argv[2]);
    if (argc > 3) mix.hazards = std::string(argv[3]) != "plain";
    if (mix.blocks < 1 || mix.blocks > 2495) {
        std::fprintf(stderr, "bw_stress_level: BLOCKS must lie in 1 .. 2495\n");
        return 2;
    }
    const std::string path = argv[1];
    std::ofstream out(path, std::ios::binary);
    out << bench::stress_level_text(std::filesystem::path(path).filename().string(), mix);
    return out.good() ? 0 : 1;
}
