// The game in a real window with sound, split into opening and one frame at
// a time, so the desktop's own timed loop and the browser's main loop drive
// the very same frame.
#pragma once

#include <memory>
#include <string>

#include "app/options.hpp"
#include "app/session.hpp"
#include "engine/audio/audio.hpp"
#include "engine/backends/sdl2/sdl_platform.hpp"
#include "engine/desktop/desktop_services.hpp"
#include "engine/runtime/world.hpp"

namespace app {

class WindowedGame {
public:
    WindowedGame() = default;
    ~WindowedGame();
    WindowedGame(const WindowedGame&) = delete;
    WindowedGame& operator=(const WindowedGame&) = delete;

    // Opens the window (at the size and fullscreen state remembered in the
    // save area), the sound device (silent when there is none) and the game.
    bool open(const Options& o, const Folders& folders, std::string& error);

    // One frame: input, sound, one step of the game, drawing. False once the
    // window was closed or the game ended the run.
    bool frame();

    // Frames per second of the current scene.
    double fps() const;

    // The screen changed size or turned (a browser's viewport): the display
    // takes the new size, on a device the window (the page's canvas) fills
    // it, and the game fits its view and touch keys again.
    void screen_resized(int width, int height);

    // Writes the window's size and fullscreen choice for the next run.
    void remember_window();

    engine::World& world() { return *world_; }
    engine::Audio& audio() { return *audio_; }

private:
    std::string window_file_;
    // Declared in the order they must be built; torn down in reverse, so the
    // audio outlives the world (instances release their emitters into it).
    std::unique_ptr<engine::Audio> audio_;
    std::unique_ptr<engine::SdlPlatform> platform_;
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<engine::DesktopServices> desktop_;
};

}  // namespace app
