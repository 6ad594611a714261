// A headless game for the fuzz targets that need one: built once per
// process with the generated assets, silent audio, scripted desktop
// services and temporary data and save folders, and parked in the level
// scene with a scene controller.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/audio/audio.hpp"
#include "engine/backends/headless/headless_audio.hpp"
#include "engine/backends/headless/headless_window.hpp"
#include "engine/desktop/scripted_desktop.hpp"
#include "engine/runtime/world.hpp"
#include "engine/storage/temporary_folder.hpp"
#include "game/core/type_ids.hpp"
#include "game/scene/control.hpp"
#include "game/world_setup.hpp"

namespace fuzzing {

struct FuzzGame {
    FuzzGame() {
        engine::Display& d = world.display();
        window = std::make_unique<engine::HeadlessWindow>(d);
        world.set_window(window.get());
        world.set_desktop(&desktop);
        game::WorldSetup setup;
        setup.assets = BW_ASSET_DIR;
        setup.seed = 1;
        setup.game.data_dir = data.path;
        setup.game.save_dir = save.path;
        std::string error;
        if (!game::set_up_world(world, audio, setup, error)) {
            std::fprintf(stderr, "fuzz: %s\n", error.c_str());
            std::abort();
        }
        world.start();
        world.goto_scene(game::scene::gameroom);
        step();
    }
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            audio.update(world.frame(), 1.0 / 60.0);
            world.step();
        }
    }
    void write(const std::string& path, const std::uint8_t* bytes, std::size_t size) {
        std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(bytes),
                                                                      static_cast<std::streamsize>(size));
    }

    engine::TempFolder data{"bw-fuzz-data"}, save{"bw-fuzz-save"};
    engine::Audio audio{std::make_unique<engine::HeadlessAudioDevice>()};
    engine::ScriptedDesktop desktop;
    engine::World world;
    std::unique_ptr<engine::HeadlessWindow> window;
};

}  // namespace fuzzing
