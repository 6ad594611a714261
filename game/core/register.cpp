#include "game/core/register.hpp"

#include "engine/runtime/world.hpp"
#include "game/core/background.hpp"
#include "game/core/ini.hpp"
#include "game/core/transition.hpp"
#include "game/core/type_ids.hpp"
#include "game/game.hpp"
#include "game/scene/gameroom.hpp"

namespace game {

namespace {

template <class T>
void add_type(engine::World& world, engine::TypeId number, const char* name, bool persistent) {
    engine::TypeDesc d;
    d.number = number;
    d.name = name;
    d.persistent = persistent;
    d.factory = [] { return std::make_unique<T>(); };
    world.types().add(std::move(d));
}

// Scene set-ups are shared: each subsystem adds its own instances after
// those of the subsystems registered before it, so a scene's creation code
// is the chain of all of them in registration order.
void add_to_scene(engine::World& world, int number, std::function<void(engine::World&)> fn) {
    engine::SceneDesc* s = world.scene_by_number(number);
    if (!s) return;
    auto before = std::move(s->create);
    s->create = [before = std::move(before), fn = std::move(fn)](engine::World& w) {
        if (before) before(w);
        fn(w);
    };
}

}  // namespace

void register_core_types(engine::World& world) {
    // The root and a running fade outlive every scene switch.
    add_type<ini>(world, type::ini, "ini", true);
    add_type<ootransition>(world, type::ootransition, "ootransition", true);
    add_type<controller_background>(world, type::controller_background, "controller_background", false);
    add_type<controller_background_vec>(world, type::controller_background_vec, "controller_background_vec",
                                        false);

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
