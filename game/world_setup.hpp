// Sets up a world to run the game in, the same way for every kind of run:
// the window, the headless runner, the tests, the benchmarks, the fuzz
// targets and the level tools. The caller picks the backends (a real or a
// headless window, desktop services, the audio device) and attaches the
// window and the desktop to the world itself; this loads the built assets,
// attaches the audio, pins the seed and registers every type and scene, in
// that order, so a run with the same seed plays frame for frame the same.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/game.hpp"

namespace engine {
class Audio;
class World;
}

namespace game {

struct WorldSetup {
    std::string assets;                 // the built atlas, sprite manifest and sounds
    bool sounds = true;                 // false: no sound catalogue, for runs nobody hears
    std::optional<std::uint64_t> seed;  // none: the game seeds itself from the clock
    GameConfig game;
};

// False with a message naming the file that could not be read; the game is
// then not registered.
bool set_up_world(engine::World& world, engine::Audio& audio, const WorldSetup& setup, std::string& error);

}  // namespace game
