#include "game/core/settings.hpp"

#include <cmath>
#include <limits>

#include "engine/audio/audio.hpp"
#include "engine/runtime/log.hpp"
#include "engine/runtime/world.hpp"
#include "engine/storage/ini_file.hpp"
#include "game/core/globals.hpp"
#include "game/core/sound.hpp"
#include "game/game.hpp"

namespace game {

namespace {

constexpr const char* kFile = "options.ini";
constexpr const char* kSection = "Options";

// A setting as a whole number; the default for anything that is not a
// finite number of sensible size (a hand-edited or damaged file). A number
// with a fraction is "some other value" (0): off for sound, music and
// particles, the first layout for controls; cutting it down to a whole
// number would turn sound=1.5 on.
// A damaged value gets one line in the debug log when there is one.
int read_setting(const engine::IniFile& ini, const char* key, engine::Log* log = nullptr) {
    constexpr int def = 1;
    const double v = ini.read_real(kSection, key, std::numeric_limits<double>::quiet_NaN());
    if (!ini.has_key(kSection, key)) return def;
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<int>::max()) {
        if (log) log->line(std::string("options.ini: damaged ") + key + ", using the default");
        return def;
    }
    if (v != std::floor(v)) {
        if (log) log->line(std::string("options.ini: ") + key + " is not a whole number, read as 0");
        return 0;
    }
    return static_cast<int>(v);
}

}  // namespace

void load_options(engine::Log* log) {
    const engine::IniFile ini = engine::IniFile::load(save_path(kFile));
    Globals& g = globals();
    g.sound = read_setting(ini, "sound", log);
    g.music = read_setting(ini, "music", log);
    g.controls = read_setting(ini, "controls", log);
    g.enable_particles = read_setting(ini, "particles", log);
}

void save_options(engine::World& world) {
    const std::string path = save_path(kFile);
    engine::IniFile ini = engine::IniFile::load(path);
    const int old_music = read_setting(ini, "music");
    const Globals& g = globals();
    ini.write_real(kSection, "sound", g.sound);
    ini.write_real(kSection, "music", g.music);
    ini.write_real(kSection, "controls", g.controls);
    ini.write_real(kSection, "particles", g.enable_particles);
    if (!ini.save(path)) world.log().line("could not write " + path);

    if (g.music != 1) {
        // Music off silences everything at once, the level's effect loops too.
        if (world.has_audio()) world.audio().stop_all();
    } else if (old_music != 1) {
        if (world.scene() == scene::menu_main) play_music(world, snd::music_main, 1);
        else if (world.scene() == scene::gameroom) start_world_music(world);
    }
}

}  // namespace game
