// The level file reader on its own: any bytes parse, and what they parse
// to survives being written and read again.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "engine/storage/text_file.hpp"
#include "game/levels/level_file.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto lines = engine::split_lines(std::string_view(reinterpret_cast<const char*>(data), size));
    const game::LevelData first = game::parse_level(lines);
    // The writer keeps one count per code (the last one read wins).
    std::map<std::string, std::string> palette(first.palette.begin(), first.palette.end());
    for (const auto& [code, count] : first.palette) palette[code] = count;
    const game::LevelData again =
        game::parse_level(engine::split_lines(game::format_level("f.alv", first.grid, palette, first.par)));
    if (again.grid != first.grid || again.par != first.par) std::abort();
    // A count with a carriage return in it (garbage that counts as 0) can
    // end up last on the written line, where the return reads as a line
    // end; only such palettes may change.
    for (const auto& [code, count] : palette)
        if (count.find('\r') != std::string::npos) return 0;
    std::map<std::string, std::string> palette_again;
    for (const auto& [code, count] : again.palette) palette_again[code] = count;
    if (palette_again != palette) std::abort();
    return 0;
}
