// The desktop platform: starts SDL video and gamepad support, opens the
// window, and drains SDL's event queue once per frame into the game's input
// (see SdlEvents) and the window's size.
#pragma once

#include <SDL.h>

#include <optional>
#include <string>

#include "engine/backends/sdl2/sdl_events.hpp"
#include "engine/backends/sdl2/sdl_window.hpp"

namespace engine {

class SdlPlatform {
public:
    SdlPlatform() = default;
    ~SdlPlatform();
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    // Starts SDL, reads the desktop size into `display` and opens the window
    // at display.window_width x window_height. `display` must outlive this.
    bool open(Display& display, bool vsync, std::string& error);

    // Drains SDL's event queue into `input`; false once the window was closed.
    bool poll(Input& input);

    SdlWindow& window() { return window_; }

private:
    bool sdl_started_ = false;
    SdlWindow window_;
    std::optional<SdlEvents> events_;
};

}  // namespace engine
