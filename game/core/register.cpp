#include "game/core/register.hpp"

#include "engine/runtime/world.hpp"
#include "game/core/background.hpp"
#include "game/core/ini.hpp"
#include "game/core/transition.hpp"
#include "game/core/type_ids.hpp"
#include "game/game.hpp"
#include "game/registration.hpp"
#include "game/scene/gameroom.hpp"

namespace game {


void register_core_types(engine::World& world) {
    // The root and a running fade outlive every scene switch.
    world.types().add(type_desc<ini>(type::ini, "ini", "", true));
    world.types().add(type_desc<ootransition>(type::ootransition, "ootransition", "", true));
    world.types().add(type_desc<controller_background>(type::controller_background, "controller_background"));
    world.types().add(
        type_desc<controller_background_vec>(type::controller_background_vec, "controller_background_vec"));

    // Exactly one root: a later visit to scene 0 finds it still there.
    add_to_scene(world, scene::ini_room, [](engine::World& w) {
        if (!w.exists(type::ini)) w.create(type::ini, 0, 0);
    });
    for (int s : {scene::menu_main, scene::gameroom, scene::transition_room, scene::editor})
        add_to_scene(world, s, [s](engine::World& w) { create_scene_background(w, s); });
    // The scene controller comes after the background, so the background
    // stays behind the level.
    add_to_scene(world, scene::gameroom, gameroom_create);
    add_to_scene(world, scene::editor, editor_create);
}

}  // namespace game
