/*
 * Stops and restarts the scene under an overlay, and finds instances by scanning the world's list.
 * The scans pass over instances that are no longer alive, so a destroyed overlay does not block
 * the next one.
 */
#include "game/ui/overlay.hpp"

#include "engine/audio/audio.hpp"
#include "engine/runtime/world.hpp"
#include "game/core/type_ids.hpp"

namespace game {

bool overlay_open(const engine::World& w, engine::TypeId type) {
    for (const auto& p : w.instances())
        if (p->alive() && p->type() == type) return true;
    return false;
}

void freeze_scene(engine::World& w, const engine::Instance& opener) {
    if (w.has_audio()) w.audio().pause_all();
    w.deactivate_all_except(&opener);
    // Must follow the general freeze, which would put these two to sleep again.
    w.activate_type(type::controller_background);
    w.activate_type(type::controller_background_vec);
}

void thaw_scene(engine::World& w) {
    w.activate_all();
    if (w.has_audio()) w.audio().resume_all();
}

engine::Instance* root_instance(engine::World& w) {
    for (const auto& p : w.instances())
        if (p->alive() && p->type() == type::ini) return p.get();
    return nullptr;
}

}  // namespace game
