// The window of a headless run: nothing is shown, but size and fullscreen
// requests are kept in the display exactly as a real window would report
// them, and the port fills the whole (virtual) window.
#pragma once

#include "engine/runtime/world.hpp"

namespace engine {

class HeadlessWindow final : public WindowControl {
public:
    explicit HeadlessWindow(Display& display) : display_(display) { fit(); }
    void set_window_size(int width, int height) override {
        if (display_.fullscreen) return;  // a fullscreen window keeps the display's size
        display_.window_width = width;
        display_.window_height = height;
        fit();
    }
    void set_fullscreen(bool on) override {
        display_.fullscreen = on;
        if (on) {
            display_.window_width = display_.display_width;
            display_.window_height = display_.display_height;
        }
        fit();
    }

private:
    void fit() { display_.viewport = {0, 0, display_.window_width, display_.window_height}; }
    Display& display_;
};

}  // namespace engine
