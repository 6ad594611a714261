/*
 * Owns the SDL window, its renderer and the atlas texture, and carries each frame from view to
 * screen. present() refits the viewport, makes sure the right atlas is loaded, builds the geometry
 * into last_ and submits it; screenshot() submits last_ again. The window's size can come from the
 * game or from the player, and the requested and player sizes are kept apart to tell which. open()
 * stores the Display that update_display() keeps writing to.
 */
#include "engine/backends/sdl2/sdl_window.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/backends/sdl2/image_files.hpp"
#include "engine/backends/sdl2/sdl_sink.hpp"

namespace engine {

void SdlWindow::close() {
    // The loading thread writes prefetch_error_ through `this`, so it must finish before the
    // members can go.
    if (prefetch_.valid()) prefetch_.wait();
    // The texture goes before its renderer: SDL frees a renderer's textures with it, which would
    // leave atlas_ dangling.
    release_atlas();
    atlas_tried_ = false;
    has_frame_ = false;
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    renderer_ = nullptr;
    window_ = nullptr;
}

bool SdlWindow::open(Display& display, bool vsync, std::string& error) {
    display_ = &display;
    // Rounded to whole pixels and at least 1, so a width of 0.3 becomes 1 and not 0.
    const int w = std::max(1, static_cast<int>(std::lround(display.window_width)));
    const int h = std::max(1, static_cast<int>(std::lround(display.window_height)));
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE;
    if (display.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow("Blockwright", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window_) {
        error = std::string("cannot create the window: ") + SDL_GetError();
        return false;
    }
    const Uint32 rflags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    renderer_ = SDL_CreateRenderer(window_, -1, rflags);
    // A machine without a usable GPU driver still gets a picture.
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        error = std::string("cannot create the renderer: ") + SDL_GetError();
        return false;
    }
    // Until a frame brings a camera, the port is the opening size. Noting the same size as
    // requested keeps an event that merely reports it from counting as the player's resize.
    port_w_ = w, port_h_ = h;
    requested_w_ = w, requested_h_ = h;
    update_display();
    return true;
}

void SdlWindow::keep_player_size(int width, int height) {
    // An empty remembered size (0 x 0) is ignored, which leaves the game free to choose.
    if (width <= 0 || height <= 0) return;
    player_w_ = width, player_h_ = height;
}

void SdlWindow::on_resized(int width, int height) {
    // The desktop fullscreen flag contains the SDL_WINDOW_FULLSCREEN bit, so this one test covers
    // both kinds.
    if (!window_ || (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED)) != 0) return;
    // After a request for 800 x 600, an event with 800 x 600 is only its echo; one with 900 x 700
    // becomes the player's size.
    if (width == requested_w_ && height == requested_h_) return;
    keep_player_size(width, height);
    requested_w_ = width, requested_h_ = height;
}

// Reports the size the player chose, not the current one, so a size set by the game alone is not
// remembered.
WindowMemory SdlWindow::memory() const {
    WindowMemory m;
    m.width = player_w_, m.height = player_h_;
    m.fullscreen = display_ && display_->fullscreen;
    return m;
}

void SdlWindow::set_window_size(int width, int height) {
    if (!window_ || width <= 0 || height <= 0) return;
    // The player's size wins over the game's fitting (see keep_player_size).
    if (player_w_ > 0) width = player_w_, height = player_h_;
    int now_w = 0, now_h = 0;
    SDL_GetWindowSize(window_, &now_w, &now_h);
    // Recorded before SDL is asked, so that on_resized() recognises the event that follows.
    requested_w_ = width, requested_h_ = height;
    // A window already at the player's size is not centred again and stays where the player put
    // it. Without a player size, even an equal request goes on to centre the window.
    if (now_w == width && now_h == height && player_w_ > 0) return update_display();
    // While fullscreen SDL keeps this as the size to return to.
    SDL_SetWindowSize(window_, width, height);
    if (!display_ || !display_->fullscreen) SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    update_display();
}

void SdlWindow::set_fullscreen(bool on) {
    if (!window_) return;
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0 && display_)
        display_->fullscreen = on;
    // Reads the fullscreen flag back from the window, so the Display also ends up right when the
    // switch failed.
    update_display();
}

void SdlWindow::update_display() {
    if (!window_ || !display_) return;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    display_->window_width = w;
    display_->window_height = h;
    display_->fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    display_->viewport = fit_viewport(port_w_, port_h_, w, h);
}

void SdlWindow::release_atlas() {
    if (atlas_) SDL_DestroyTexture(atlas_);
    atlas_ = nullptr;
}

void SdlWindow::prefetch_atlas(const std::string& png_path) {
    // Two loads must not overlap, as both would write prefetch_error_.
    if (prefetch_.valid()) prefetch_.wait();
    prefetch_path_ = png_path;
    prefetch_error_.clear();
    prefetch_ = std::async(std::launch::async, [this, png_path] { return load_atlas_image(png_path, prefetch_error_, AtlasLoad::strips); });
}

bool SdlWindow::ensure_atlas(const SpriteCatalogue* sprites) {
    const std::string path = sprites ? sprites->atlas_path() : std::string();
    // A failure is remembered too: the same path is not tried again every frame, only after
    // another path or close().
    if (atlas_tried_ && path == atlas_path_) return atlas_ != nullptr;
    release_atlas();
    atlas_path_ = path;
    atlas_tried_ = true;
    std::string error;
    AtlasImage image;
    if (prefetch_.valid() && path == prefetch_path_) {
        // get() waits for the thread and empties the future, so a prefetch serves once. The error
        // is read only afterwards, when the thread no longer writes it.
        image = prefetch_.get();
        error = prefetch_error_;
    } else {
        image = load_atlas_image(path, error, AtlasLoad::strips);
    }
    // Shown once per atlas: the frame still draws its flat shapes.
    if (!error.empty()) std::fprintf(stderr, "%s\n", error.c_str());
    // Runs even after a failed load, whose image may still give a texture with just the white
    // rows.
    atlas_ = create_atlas_texture(renderer_, image, error);
    if (!atlas_) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    builder_.set_atlas(image.info);
    return true;
}

void SdlWindow::present(const FrameView& frame) {
    if (!renderer_) return;
    if (frame.camera) port_w_ = frame.camera->port_width, port_h_ = frame.camera->port_height;
    update_display();
    // Comes before build(), which needs the atlas info set here. Without a texture the frame is
    // skipped, and last_ keeps the earlier one.
    if (!ensure_atlas(frame.sprites)) return;
    int dw = 0, dh = 0;
    SDL_GetRendererOutputSize(renderer_, &dw, &dh);
    builder_.build(frame, dw, dh, last_);
    has_frame_ = true;
    SdlSink sink(renderer_, atlas_);
    submit(last_, sink);
    last_draw_calls_ = 1 + static_cast<int>(last_.batches.size());
    SDL_RenderPresent(renderer_);
}

bool SdlWindow::screenshot(const std::string& png_path) {
    if (!renderer_ || !atlas_ || !has_frame_) return false;
    // The shown buffer cannot be read back after presenting, so the last
    // frame is drawn again into the back buffer (the next frame clears it).
    SdlSink sink(renderer_, atlas_);
    submit(last_, sink);
    int dw = 0, dh = 0;
    SDL_GetRendererOutputSize(renderer_, &dw, &dh);
    // The output may have changed size since last_ was built: a 1600 x 1200 frame on a 1280 x 1200
    // output is saved as 1280 x 1200.
    const int w = std::min(dw, last_.output_width), h = std::min(dh, last_.output_height);
    std::vector<std::uint8_t> rgba;
    return read_pixels(renderer_, w, h, rgba) && write_png_atomic(png_path, w, h, rgba);
}

}  // namespace engine
