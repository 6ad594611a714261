// A renderer without a window: it keeps a copy of the last frame and, when a
// screenshot is asked for, draws it with SDL's software renderer into a
// surface the size of the (virtual) window, through the same batching code
// as the real window. Needs no video device, so tests and headless
// screenshot tours get real images laid out exactly as on screen.
#pragma once

#include <string>

#include "engine/backends/sdl2/image_files.hpp"
#include "engine/graphics/renderer.hpp"

namespace engine {

class OffscreenRenderer final : public Renderer {
public:
    // Copies what the frame holds: the draw lists are refilled next frame.
    void present(const FrameView& frame) override;
    // Renders the last presented frame at the display's window size and
    // writes it as a PNG file; false when nothing was presented yet or the
    // file could not be written.
    bool screenshot(const std::string& png_path) override;

    // Why the atlas could not be read, if it could not ("" otherwise).
    const std::string& atlas_error() const { return atlas_error_; }

private:
    bool has_frame_ = false;
    const SpriteCatalogue* sprites_ = nullptr;  // owned by the world, outlives frames
    Camera camera_;
    Display display_;
    SceneDesc scene_;
    bool has_camera_ = false, has_display_ = false, has_scene_ = false;
    DrawList world_, gui_;

    // Loaded on the first screenshot and kept while the atlas path stays.
    std::string atlas_path_;
    bool atlas_loaded_ = false;
    AtlasImage atlas_;
    std::string atlas_error_;
};

}  // namespace engine
