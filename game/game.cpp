/*
 * Holds the single shared configuration that the path and device queries read, and fills it while
 * wiring a world's hooks, scenes and types.
 */
#include "game/game.hpp"

#include "engine/runtime/world.hpp"
#include "game/core/globals.hpp"
#include "game/registry.hpp"

namespace game {

GameConfig& config() {
    static GameConfig c;
    return c;
}

bool is_device() { return config().platform != 0; }

static std::string join(const std::string& dir, const std::string& name) {
    // An absolute name ignores dir; otherwise one slash separates them, so "data" and "a01.alv"
    // give "data/a01.alv".
    if (name.empty() || name[0] == '/' || dir.empty() || dir == ".") return name;
    return dir.back() == '/' ? dir + name : dir + "/" + name;
}

std::string data_path(const std::string& name) { return join(config().data_dir, name); }
std::string save_path(const std::string& name) { return join(config().save_dir, name); }

void register_game(engine::World& world, const GameConfig& cfg) {
    config() = cfg;
    world.display().platform = cfg.platform;
    world.set_on_run_start([](engine::World&) { reset_globals(); });
    // The globals hold virtual keys of this world's input; drop them with it.
    world.set_on_shutdown([] { reset_globals(); });
    world.set_globals_writer([](nlohmann::json& out) { write_globals(globals(), out); });
    // Scenes go first: add_to_scene silently drops set-up code for a scene number not yet added.
    register_scenes(world);
    register_types(world);
}

}  // namespace game
