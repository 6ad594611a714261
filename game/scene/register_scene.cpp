#include "game/scene/register_scene.hpp"

#include <functional>
#include <memory>

#include "engine/runtime/world.hpp"
#include "game/core/type_ids.hpp"
#include "game/game.hpp"
#include "game/scene/controller_hud.hpp"
#include "game/scene/controller_transitionscreen.hpp"
#include "game/scene/ooplaceableblock.hpp"
#include "game/scene/ooplacingblock.hpp"
#include "game/scene/oomovingblock.hpp"
#include "game/scene/transition_room.hpp"

namespace game {

namespace {

template <class T>
void add_type(engine::World& world, engine::TypeId number, const char* name) {
    engine::TypeDesc d;
    d.number = number;
    d.name = name;
    d.factory = [] { return std::make_unique<T>(); };
    world.types().add(std::move(d));
}

// Adds to a scene's creation code after what is there already.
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

void register_scene_types(engine::World& world) {
    add_type<ooplaceableblock>(world, type::ooplaceableblock, "ooplaceableblock");
    add_type<ooplacingblock>(world, type::ooplacingblock, "ooplacingblock");
    add_type<oomovingblock>(world, type::oomovingblock, "oomovingblock");
    add_type<controller_hud>(world, type::controller_hud, "controller_hud");
    add_type<controller_transitionscreen>(world, type::controller_transitionscreen, "controller_transitionscreen");
    add_to_scene(world, scene::transition_room, transition_room_create);
}

}  // namespace game
