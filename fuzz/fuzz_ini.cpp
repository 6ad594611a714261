// The INI reader: any bytes parse, what is written back reads back to the
// same text, and the game's three settings files (options.ini, ctm.ini,
// analytics.ini) load from them.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/storage/ini_file.hpp"
#include "fuzz_world.hpp"
#include "game/core/settings.hpp"
#include "game/costumes/costumes.hpp"
#include "game/services/analytics.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string written = engine::IniFile::parse(text).to_text();
    if (engine::IniFile::parse(written).to_text() != written) std::abort();

    static fuzzing::FuzzGame* g = new fuzzing::FuzzGame();
    for (const char* name : {"options.ini", "ctm.ini", "analytics.ini"}) g->write(g->save.file(name), data, size);
    game::load_options();
    game::init_costumes(g->world);
    game::costume_file_load(g->world);
    game::kiv_analytics_init(g->world);
    game::kiv_analytics_shutdown();
    return 0;
}
