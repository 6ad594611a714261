// What a renderer backend is given each frame, and the small interface every
// renderer (SDL2 window, off-screen, counting test backend) implements.
#pragma once

#include <string>

#include "engine/graphics/camera.hpp"
#include "engine/graphics/draw_list.hpp"
#include "engine/graphics/sprites.hpp"
#include "engine/runtime/scene.hpp"

namespace engine {

// One frame to show: the world layer under the camera, the GUI layer over
// the port, and the scene's clear colour and backdrop.
struct FrameView {
    const SpriteCatalogue* sprites = nullptr;
    const Camera* camera = nullptr;
    const Display* display = nullptr;
    const SceneDesc* scene = nullptr;
    const DrawList* world = nullptr;
    const DrawList* gui = nullptr;
};

class Renderer {
public:
    virtual ~Renderer() = default;
    // Draws the frame and shows it.
    virtual void present(const FrameView& frame) = 0;
    // Writes what the last presented frame showed to a PNG file.
    virtual bool screenshot(const std::string& png_path) = 0;
};

}  // namespace engine
