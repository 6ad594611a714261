// Small helpers every subsystem uses to register its object types and add
// to the scenes' creation code.
#pragma once

#include <functional>
#include <memory>

#include "engine/runtime/world.hpp"
#include "game/core/type_ids.hpp"

namespace game {

// A type description whose factory makes a T.
template <class T>
engine::TypeDesc type_desc(engine::TypeId number, const char* name, const char* sprite = "",
                           bool persistent = false) {
    engine::TypeDesc d;
    d.number = number;
    d.name = name;
    d.sprite = sprite;
    d.persistent = persistent;
    d.factory = [] { return std::make_unique<T>(); };
    return d;
}

// Gives an already registered block type the behaviour class T, keeping its
// name, image, parent and families.
template <class T>
void give_behaviour(engine::TypeRegistry& types, int code) {
    const engine::TypeDesc* plain = types.get(type::oblock(code));
    if (!plain) return;
    engine::TypeDesc d = *plain;
    d.factory = [] { return std::make_unique<T>(); };
    types.add(std::move(d));
}

// Scene set-ups are shared: each subsystem adds its own instances after
// those of the subsystems registered before it, so a scene's creation code
// is the chain of all of them in registration order.
inline void add_to_scene(engine::World& world, int number, std::function<void(engine::World&)> fn) {
    engine::SceneDesc* s = world.scene_by_number(number);
    if (!s) return;
    auto before = std::move(s->create);
    s->create = [before = std::move(before), fn = std::move(fn)](engine::World& w) {
        if (before) before(w);
        fn(w);
    };
}

}  // namespace game
