/*
 * Loads the assets before it touches anything else, so a failed load returns with no audio
 * attached, no seed pinned and no types registered.
 */
#include "game/world_setup.hpp"

#include "engine/audio/audio.hpp"
#include "engine/runtime/world.hpp"

namespace game {

bool set_up_world(engine::World& world, engine::Audio& audio, const WorldSetup& setup, std::string& error) {
    if (!world.sprites().load_manifest(setup.assets, error)) return false;
    // Without sounds the audio is still attached below, just with no catalogue loaded.
    if (setup.sounds && !audio.load_catalogue(setup.assets, error)) return false;
    audio.set_log(&world.log());
    world.set_audio(&audio);
    if (setup.seed) world.random().pin_seed(*setup.seed);
    register_game(world, setup.game);
    return true;
}

}  // namespace game
