/*
 * Makes the developer tools known to the world: their four types become creatable, the editor
 * scene gains a controller, and a separate level list scene is described field by field and handed
 * over.
 */
#include "game/tools/register_tools.hpp"

#include "engine/runtime/world.hpp"
#include "game/core/type_ids.hpp"
#include "game/game.hpp"
#include "game/registration.hpp"
#include "game/tools/controller_editor.hpp"
#include "game/tools/editor_palette.hpp"
#include "game/tools/level_list.hpp"

namespace game {

namespace {
// The level list is a menu-sized screen.
constexpr double kLevelListWidth = 640, kLevelListHeight = 480;
constexpr double kSceneSpeed = 60;
}  // namespace

void register_tool_types(engine::World& world) {
    world.types().add(type_desc<controller_editor>(type::controller_editor, "controller_editor"));
    // The scene hook below creates only the controller; its on_create makes 28 rows of each
    // palette type, so these two need registering but no hook of their own.
    world.types().add(type_desc<ooeditorblocks>(type::ooeditorblocks, "ooeditorblocks"));
    world.types().add(type_desc<ooeditoravail>(type::ooeditoravail, "ooeditoravail"));
    world.types().add(type_desc<controller_levelselect>(type::controller_levelselect, "controller_levelselect"));

    // After the scene controller and edit mode of the editor's own set-up.
    add_to_scene(world, scene::editor, [](engine::World& w) { w.create(type::controller_editor, 0, 0); });

    engine::SceneDesc list;
    list.number = scene::level_list;
    list.name = "level_list";
    list.width = kLevelListWidth;
    list.height = kLevelListHeight;
    list.speed = kSceneSpeed;
    list.create = level_list_create;
    // The move may empty the description, so every field has to be set before it.
    world.add_scene(std::move(list));
}

}  // namespace game
