// The readable level source reader (levelconv to-level), and the level file
// reader on the other side of the converter (levelconv to-source): any bytes
// are read or refused without harm. A source that reads converts to a level
// file and back, and to its source and back, to the same level; a level file
// that reads is written back byte for byte.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "tools/levels/level_source.hpp"

namespace {

bool same(const levelsrc::Level& a, const levelsrc::Level& b) {
    return a.name == b.name && a.grid == b.grid && a.palette == b.palette && a.par == b.par;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    if (const auto lv = levelsrc::from_source(text, error)) {
        const std::string file = levelsrc::to_level_file(*lv);
        const auto from_file = levelsrc::from_level_file(file, error);
        if (!from_file || !same(*from_file, *lv) || levelsrc::to_level_file(*from_file) != file) std::abort();
        const auto from_source = levelsrc::from_source(levelsrc::to_source(*lv), error);
        if (!from_source || !same(*from_source, *lv)) std::abort();
        (void)levelsrc::palette_total(*lv);
    }
    if (const auto lv = levelsrc::from_level_file(text, error))
        if (levelsrc::to_level_file(*lv) != text) std::abort();
    return 0;
}
