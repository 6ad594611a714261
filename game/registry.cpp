#include "game/registry.hpp"

#include "engine/runtime/world.hpp"
#include "game/actors/actor_types.hpp"
#include "game/actors/hazards/register_hazards.hpp"
#include "game/core/register.hpp"
#include "game/costumes/oocostumepreview.hpp"
#include "game/game.hpp"
#include "game/levels/register.hpp"
#include "game/scene/register_scene.hpp"
#include "game/tools/register_tools.hpp"
#include "game/tutorials/register_tutorials.hpp"
#include "game/ui/register.hpp"

namespace game {

// The level grid is 50 x 50 cells of 16 pixels; the scenes that show it are
// that large. The menu and complete screens only need the GUI layer.
static constexpr double kLevelSize = 50 * 16;

void register_scenes(engine::World& world) {
    auto add = [&](int number, const char* name, double w, double h) {
        engine::SceneDesc s;
        s.number = number;
        s.name = name;
        s.width = w;
        s.height = h;
        s.speed = 60;
        world.add_scene(std::move(s));
    };
    add(scene::ini_room, "ini_room", 640, 480);
    add(scene::menu_main, "menu_main", 640, 480);
    add(scene::gameroom, "gameroom", kLevelSize, kLevelSize);
    add(scene::transition_room, "transition_room", 640, 480);
    add(scene::editor, "editor", kLevelSize, kLevelSize);
}

void register_types(engine::World& world) {
    // Order matters: later registrations replace earlier ones of the same
    // number, so the plain block types come first and the behaviour classes
    // after them.
    register_core_types(world);    // root, fades, backgrounds
    register_level_types(world);   // families, block base, plain blocks, control
    register_actor_types(world);   // player, dead player, passive blocks
    register_hazard_types(world);  // hazards and switches
    register_ui_types(world);      // buttons
    register_scene_types(world);   // palette, drag ghosts, HUD, complete screen
    register_costume_types(world);   // wardrobe
    register_tutorial_types(world);  // tutorial overlays
    register_tool_types(world);      // editor, palette columns, developer level list
}

}  // namespace game
