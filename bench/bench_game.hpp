// The whole game in one process for the benchmarks, as the headless runner
// sets it up: the built assets, silent audio, scripted desktop services,
// fresh temporary data and save folders. It opens a level (a shipped file or
// a text) in the level scene and switches to play mode, so a benchmark can
// time the frames that follow.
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
#include "game/core/globals.hpp"
#include "game/core/type_ids.hpp"
#include "game/scene/control_play.hpp"
#include "game/world_setup.hpp"

namespace bench {

namespace fs = std::filesystem;

struct TempFolder : engine::TempFolder {
    TempFolder() : engine::TempFolder("bw-bench") {}
};

class BenchGame {
public:
    // data_dir "" gives a fresh empty folder for levels written as text.
    explicit BenchGame(const std::string& data_dir = "") {
        engine::Display& d = world.display();
        d.display_width = d.window_width = 640;
        d.display_height = d.window_height = 480;
        window_ = std::make_unique<engine::HeadlessWindow>(d);
        world.set_window(window_.get());
        world.set_desktop(&desktop);
        game::WorldSetup setup;
        setup.assets = BW_ASSET_DIR;
        setup.seed = 12345;
        setup.game.data_dir = data_dir.empty() ? data.path : data_dir;
        setup.game.save_dir = save.path;
        std::string error;
        ok = game::set_up_world(world, audio, setup, error);
        world.start();
        // Start-up reaches the menus and its fade ends.
        for (int i = 0; i < 600 && (world.scene() != game::scene::menu_main || world.exists(game::type::ootransition)); ++i)
            step();
    }
    ~BenchGame() { game::reset_globals(); }

    void step() {
        audio.update(world.frame(), 1.0 / 60.0);
        window_->refit(world.camera());
        world.step();
    }

    // Opens the level `id` of the data folder and lets the scene settle.
    void open(const std::string& id) {
        game::globals().nextlevel = id;
        world.goto_scene(game::scene::gameroom);
        step();
        for (int i = 0; i < 120 && world.exists(game::type::ootransition); ++i) step();
    }
    // Writes `text` as level `id` into the data folder and opens it.
    void open_text(const std::string& id, const std::string& text) {
        std::ofstream(data.file(id)) << text;
        open(id);
    }
    // Play mode, as the play button gives it; a few frames let the start
    // block spawn the player and the hazards start up.
    void play(int settle = 10) {
        game::set_gamemode(world, 1);
        for (int i = 0; i < settle; ++i) step();
    }

    TempFolder data, save;
    engine::Audio audio{std::make_unique<engine::HeadlessAudioDevice>()};
    engine::ScriptedDesktop desktop;
    engine::World world;
    bool ok = false;

private:
    std::unique_ptr<engine::HeadlessWindow> window_;
};

}  // namespace bench
