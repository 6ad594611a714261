#include "engine/backends/sdl2/sdl_platform.hpp"

namespace engine {

SdlPlatform::~SdlPlatform() {
    // Gamepads and the window go before SDL shuts down.
    events_.reset();
    window_.close();
    if (sdl_started_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
}

bool SdlPlatform::open(Display& display, bool vsync, std::string& error) {
    // Touch and mouse each report for themselves; SDL's imitations of one by
    // the other would only double every press.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
        error = std::string("cannot start SDL: ") + SDL_GetError();
        return false;
    }
    sdl_started_ = true;
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
        display.display_width = mode.w;
        display.display_height = mode.h;
    }
    // Gamepads already plugged in arrive as "device added" events too.
    events_.emplace(display);
    return window_.open(display, vsync, error);
}

bool SdlPlatform::poll(Input& input) {
    bool running = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) {
            running = false;
        } else if (e.type == SDL_WINDOWEVENT) {
            // Other windows (a prompt, say) handle their own events.
            if (!window_.sdl_window() || e.window.windowID != SDL_GetWindowID(window_.sdl_window())) continue;
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE: running = false; break;
                case SDL_WINDOWEVENT_RESIZED:
                    window_.on_resized(e.window.data1, e.window.data2);
                    window_.update_display();
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED: window_.update_display(); break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    if (events_) events_->focus_lost(input);
                    break;
                default: break;
            }
        } else if (events_) {
            events_->handle(e, input);
        }
    }
    return running;
}

}  // namespace engine
