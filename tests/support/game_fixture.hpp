// A whole game in one process, headless: the world with every type and
// scene registered, the built assets, silent audio, scripted desktop
// services and fresh temporary data and save folders. Tests step it frame
// by frame and drive keys and pointers as the headless runner would.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/audio.hpp"
#include "engine/backends/headless/headless_audio.hpp"
#include "engine/backends/headless/headless_window.hpp"
#include "engine/desktop/scripted_desktop.hpp"
#include "engine/runtime/world.hpp"
#include "engine/storage/temporary_folder.hpp"
#include "game/world_setup.hpp"

namespace testing_support {

namespace fs = std::filesystem;

// A temporary folder removed with its contents when the object goes.
struct TempDir : engine::TempFolder {
    TempDir() : TempFolder("bw-test") {}
};

struct GameOptions {
    int platform = 0;                       // 0 desktop, 3 iOS, 4 Android
    double display_width = 640, display_height = 480;
    unsigned long long seed = 12345;
    std::string data_dir;                   // "" = a fresh empty folder
    bool start = true;                      // run the world's start (scene 0, the root)
};

class GameFixture {
public:
    explicit GameFixture(GameOptions o = {}) : options_(o) {
        engine::Display& d = world.display();
        d.display_width = d.window_width = o.display_width;
        d.display_height = d.window_height = o.display_height;
        window_ = std::make_unique<engine::HeadlessWindow>(d);
        world.set_window(window_.get());
        world.set_desktop(&desktop);
        game::WorldSetup setup;
        setup.assets = BW_ASSET_DIR;
        setup.seed = o.seed;
        setup.game.platform = o.platform;
        setup.game.data_dir = o.data_dir.empty() ? data.path : o.data_dir;
        setup.game.save_dir = save.path;
        std::string error;
        EXPECT_TRUE(game::set_up_world(world, audio, setup, error)) << error;
        if (o.start) world.start();
    }

    // Runs n frames, advancing the silent audio device as the app does.
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            audio.update(world.frame(), 1.0 / 60.0);
            window_->refit(world.camera());
            desktop.set_frame(world.frame());
            world.step();
        }
    }
    // Steps until pred() holds, at most `limit` frames; true when it held.
    template <class Pred>
    bool step_until(Pred pred, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (pred()) return true;
            step();
        }
        return pred();
    }

    void key_down(int code) { world.input().push({engine::InputEvent::Kind::key_down, code, 0, 0, 0}); }
    void key_up(int code) { world.input().push({engine::InputEvent::Kind::key_up, code, 0, 0, 0}); }
    // Presses a key for one frame (down this frame, up the next).
    void tap_key(int code) {
        key_down(code);
        step();
        key_up(code);
    }
    // Pointer events in GUI coordinates, converted as a real pointer's.
    void pointer(engine::InputEvent::Kind kind, int n, double gx, double gy) {
        double rx, ry;
        world.input().gui_to_raw(gx, gy, rx, ry);
        world.input().push({kind, 0, n, rx, ry});
    }
    void pointer_down(int n, double gx, double gy) { pointer(engine::InputEvent::Kind::pointer_down, n, gx, gy); }
    void pointer_move(int n, double gx, double gy) { pointer(engine::InputEvent::Kind::pointer_move, n, gx, gy); }
    void pointer_up(int n, double gx, double gy) { pointer(engine::InputEvent::Kind::pointer_up, n, gx, gy); }

    // Number of "start" events of a sound in the sound log.
    int sound_starts(const std::string& name) const {
        int n = 0;
        for (const auto& e : audio.events())
            if (e.event == "start" && e.sound == name) ++n;
        return n;
    }

    // Declared before the world so instances (which own emitters and talk
    // to the desktop) are gone before these are.
    TempDir data, save;
    engine::Audio audio{std::make_unique<engine::HeadlessAudioDevice>()};
    engine::ScriptedDesktop desktop;
    engine::World world;

private:
    GameOptions options_;
    std::unique_ptr<engine::HeadlessWindow> window_;
};

}  // namespace testing_support
