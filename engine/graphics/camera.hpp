// The camera (the part of the world shown), its port, the GUI layer and the
// window/display the platform offers, plus conversions between raw screen,
// world and GUI coordinates.
#pragma once

#include "engine/runtime/types.hpp"

namespace engine {

// Follow speeds below zero mean "unlimited": the camera jumps to keep the
// target inside the borders at once.
inline constexpr double kUnlimited = -1;

struct Camera {
    double left = 0, top = 0, width = 640, height = 480;
    double port_width = 640, port_height = 480;
    // Switched off, the scene is drawn without a camera: world coordinates map
    // straight onto the port (the editor layout works this way).
    bool enabled = true;
    InstanceId follow_instance = kNoInstance;
    TypeId follow_type = kNoType;  // follow the first instance of this type
    double hborder = 32, vborder = 32;
    double hspeed = kUnlimited, vspeed = kUnlimited;

    void clear_follow() {
        follow_instance = kNoInstance;
        follow_type = kNoType;
    }
};

// Where the port lands in the window, in raw window pixels. The backend fits
// the port into the window (scaled, letterboxed when proportions differ);
// pointer coordinates are converted through this rectangle.
struct Viewport {
    double x = 0, y = 0, w = 640, h = 480;
};

// What the platform tells the game about its screen, and what the game asks
// of its window.
struct Display {
    int platform = 0;          // 0 desktop, 3 iOS, 4 Android
    double display_width = 640, display_height = 480;
    double window_width = 640, window_height = 480;
    bool fullscreen = false;
    double gui_width = 640, gui_height = 480;
    Viewport viewport;         // kept up to date by the backend
};

// Raw window pixel -> position in the port, 0..1 in each axis.
inline void raw_to_unit(const Viewport& vp, double rx, double ry, double& ux, double& uy) {
    ux = vp.w > 0 ? (rx - vp.x) / vp.w : 0;
    uy = vp.h > 0 ? (ry - vp.y) / vp.h : 0;
}

}  // namespace engine
