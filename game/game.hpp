// The game's entry point: registers every object type and scene with the
// world and wires the global state into the run.
#pragma once

#include <string>

namespace engine {
class World;
}

namespace game {

// Settings of one run, fixed at start-up by the app (command line, platform).
struct GameConfig {
    int platform = 0;          // 0 desktop, 3 iOS, 4 Android
    std::string data_dir = ".";  // the level files (working directory of the game)
    std::string save_dir = ".";  // options.ini, ctm.ini, the progress store, analytics
    // Key of the progress store's integrity check; empty uses the built-in default.
    std::string store_key;
    // Desktop start mode: "play" opens the menus, anything else the editor.
    std::string win_mode = "play";
    // Where the screenshot tours write their pictures; "" = the save
    // area's screenshots/ folder.
    std::string shots_dir;
    // Start at the developer level list instead of the menus.
    bool level_list = false;
};

GameConfig& config();
bool is_device();  // any platform but the desktop

// Scene numbers.
namespace scene {
inline constexpr int ini_room = 0, menu_main = 1, gameroom = 2, transition_room = 3, editor = 4;
// The developer level list (a developer tool, reached with --level-list only).
inline constexpr int level_list = 5;
}

void register_game(engine::World& world, const GameConfig& cfg);

// Path of a file in the level data directory / the save area.
std::string data_path(const std::string& name);
std::string save_path(const std::string& name);

}  // namespace game
