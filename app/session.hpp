// What both ways of running the game share: checking the folders, loading
// the assets, registering the game and pinning the seed.
#pragma once

#include <memory>
#include <string>

#include "app/options.hpp"
#include "engine/audio/audio.hpp"
#include "engine/runtime/world.hpp"

namespace app {

struct Folders {
    std::string assets, data, save;
    std::string shots;  // "" = the save area's screenshots/
};

// Resolves and checks the folders; false with a message naming the folder.
bool resolve_folders(const Options& o, const std::string& exe_path, Folders& out, std::string& error);

// Sets the world up for the run's options and folders (game/world_setup.hpp),
// with the log echoed when asked. False with a message naming the file.
bool prepare_world(engine::World& world, engine::Audio& audio, const Options& o, const Folders& f,
                   std::string& error);

}  // namespace app
