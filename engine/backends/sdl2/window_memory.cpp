#include "engine/backends/sdl2/window_memory.hpp"

#include <cmath>

#include "engine/storage/ini_file.hpp"

namespace engine {

namespace {

constexpr const char* kSection = "Window";
// A window smaller than this cannot show the game's buttons; larger than
// this is no screen we know of, so such a value is a damaged file.
constexpr int kMinSide = 160;
constexpr int kMaxSide = 16384;

int read_side(const IniFile& ini, const char* key) {
    const double v = ini.read_real(kSection, key, 0);
    if (!std::isfinite(v) || v != std::floor(v) || v < kMinSide || v > kMaxSide) return 0;
    return static_cast<int>(v);
}

}  // namespace

WindowMemory load_window_memory(const std::string& path) {
    const IniFile ini = IniFile::load(path);
    WindowMemory m;
    m.width = read_side(ini, "width");
    m.height = read_side(ini, "height");
    if (!m.has_size()) m.width = m.height = 0;
    m.fullscreen = ini.read_real(kSection, "fullscreen", 0) == 1;
    return m;
}

bool save_window_memory(const std::string& path, const WindowMemory& memory) {
    IniFile ini;
    if (memory.has_size()) {
        ini.write_real(kSection, "width", memory.width);
        ini.write_real(kSection, "height", memory.height);
    }
    ini.write_real(kSection, "fullscreen", memory.fullscreen ? 1 : 0);
    return ini.save(path);
}

}  // namespace engine
