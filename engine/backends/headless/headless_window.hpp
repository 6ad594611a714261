// The window of a headless run: nothing is shown, but size and fullscreen
// requests are kept in the display exactly as a real window would report
// them, and the port is fitted into the (virtual) window exactly as the
// real window fits it, so pointer positions convert the same way.
#pragma once

#include "engine/backends/sdl2/batch_builder.hpp"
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

    // Fits the port of this camera into the window; call once per frame.
    void refit(const Camera& camera) {
        port_w_ = camera.port_width;
        port_h_ = camera.port_height;
        fit();
    }

private:
    void fit() {
        if (port_w_ <= 0 || port_h_ <= 0) {
            display_.viewport = {0, 0, display_.window_width, display_.window_height};
            return;
        }
        display_.viewport = fit_viewport(port_w_, port_h_, display_.window_width, display_.window_height);
    }
    double port_w_ = 0, port_h_ = 0;
    Display& display_;
};

}  // namespace engine
