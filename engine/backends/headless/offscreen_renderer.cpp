/*
 * Draws the last frame into memory, and only when a screenshot is asked for. present just copies
 * the frame's parts; screenshot rebuilds a FrameView from the copies, batches it and renders it
 * through SDL into a temporary surface that is written as a PNG. The surface, renderer and texture
 * live for one call, while the decoded atlas is kept between calls.
 */
#include "engine/backends/headless/offscreen_renderer.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/backends/sdl2/sdl_sink.hpp"

namespace engine {

void OffscreenRenderer::present(const FrameView& frame) {
    has_frame_ = true;
    sprites_ = frame.sprites;
    // The flags remember which parts the frame had. An older copy may remain in the member, but
    // screenshot passes null instead of it.
    has_camera_ = frame.camera != nullptr;
    if (has_camera_) camera_ = *frame.camera;
    has_display_ = frame.display != nullptr;
    if (has_display_) display_ = *frame.display;
    has_scene_ = frame.scene != nullptr;
    if (has_scene_) {
        // Only what drawing reads; the scene's creation hook is not needed.
        scene_.clear_color = frame.scene->clear_color;
        scene_.backdrop = frame.scene->backdrop;
        scene_.backdrop_alpha = frame.scene->backdrop_alpha;
    }
    if (frame.world) world_ = *frame.world;
    else world_.clear();
    if (frame.gui) gui_ = *frame.gui;
    else gui_.clear();
}

bool OffscreenRenderer::screenshot(const std::string& png_path) {
    if (!has_frame_) return false;
    const std::string path = sprites_ ? sprites_->atlas_path() : std::string();
    // A failed load also sets atlas_loaded_, so it is not tried again until the path changes, and
    // atlas_error_ keeps the reason meanwhile.
    if (!atlas_loaded_ || path != atlas_path_) {
        atlas_error_.clear();
        atlas_ = load_atlas_image(path, atlas_error_, AtlasLoad::strips);
        atlas_path_ = path;
        atlas_loaded_ = true;
    }

    // The window size is a fraction-capable number and may be 0, so it is rounded and held to at
    // least 1 pixel: 799.6 becomes 800.
    const int w = has_display_ ? std::max(1, static_cast<int>(std::lround(display_.window_width))) : 640;
    const int h = has_display_ ? std::max(1, static_cast<int>(std::lround(display_.window_height))) : 480;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    // Each step runs only if the one before gave a result, so a failure anywhere falls through to
    // the shared clean-up below with ok still false.
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    std::string error;
    SDL_Texture* tex = renderer ? create_atlas_texture(renderer, atlas_, error) : nullptr;
    bool ok = false;
    if (tex) {
        FrameView view;
        view.sprites = sprites_;
        view.camera = has_camera_ ? &camera_ : nullptr;
        view.display = has_display_ ? &display_ : nullptr;
        view.scene = has_scene_ ? &scene_ : nullptr;
        view.world = &world_;
        view.gui = &gui_;
        BatchBuilder builder;
        builder.set_atlas(atlas_.info);
        FrameGeometry geometry;
        builder.build(view, w, h, geometry);
        SdlSink sink(renderer, tex);
        submit(geometry, sink);
        std::vector<std::uint8_t> rgba;
        // The pixels have to be read while the renderer exists, and no file is written if reading
        // fails.
        ok = read_pixels(renderer, w, h, rgba) && write_png_atomic(png_path, w, h, rgba);
        // Released in reverse order of creation: the texture belongs to the renderer, and the
        // renderer draws into the surface.
        SDL_DestroyTexture(tex);
    }
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
    return ok;
}

}  // namespace engine
