// Building the menus: all of them live in the menu scene, and changing menu
// tears down the widgets of the one shown and builds the next in place.
#pragma once

#include <string>
#include <vector>

namespace engine {
class World;
}

namespace game {

// Builds the named menu: "main", "play", "world1".."world4", "options",
// "credits" or "store"; any other name gives an empty screen with a back
// button. Sets curr_menu and the menu controller's previous and title.
void menu_load(engine::World& world, const std::string& menu);

// One step back, as the back button and the back key take it: snd_back
// unless the menu controller's previous and title are both "main", then
// the menu named by previous. Nothing without an active menu controller.
void menu_back(engine::World& world);

// The screens menu_load builds (menu_screens.cpp, level_select.cpp).
void build_main_menu(engine::World& world);
void build_world_select(engine::World& world);
void build_options_menu(engine::World& world);
void load_level_menu(engine::World& world, const std::vector<std::string>& list);

}  // namespace game
