// The game's real window: an SDL window with an accelerated renderer that
// draws each frame from the one atlas texture, follows the game's requests
// for size and fullscreen, and keeps the Display's window size and viewport
// current. The viewport is kept in window coordinates because pointer
// events arrive in them; drawing happens in drawable pixels (hi-DPI).
#pragma once

#include <SDL.h>

#include <future>
#include <string>

#include "engine/backends/sdl2/batch_builder.hpp"
#include "engine/backends/sdl2/image_files.hpp"
#include "engine/backends/sdl2/window_memory.hpp"
#include "engine/graphics/renderer.hpp"
#include "engine/runtime/world.hpp"

namespace engine {

class SdlWindow final : public WindowControl, public Renderer {
public:
    SdlWindow() = default;
    ~SdlWindow() override { close(); }
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Creates the window at the display's window size. SDL video must be
    // initialised. `display` is updated from here on and must outlive this.
    bool open(Display& display, bool vsync, std::string& error);
    bool is_open() const { return window_ != nullptr; }
    void close();
    // Starts reading the atlas at `png_path` on a thread of its own, so the
    // first frame finds it ready instead of waiting for the disk: its LZ4
    // strips (decoded as they are uploaded), or the PNG decoded whole when
    // there are none. Used when the first frame asks for the same file; any
    // other is read as usual.
    void prefetch_atlas(const std::string& png_path);

    void set_window_size(int width, int height) override;
    void set_fullscreen(bool on) override;

    void present(const FrameView& frame) override;
    // Draws the last presented frame again and saves it at drawable size.
    bool screenshot(const std::string& png_path) override;

    // Reads the window size and refits the viewport (after resizes).
    void update_display();

    // The player's own size for the window. Once the player has resized the
    // window (now, or in an earlier run through WindowMemory), the game's
    // display fitting no longer changes its size: the picture is fitted
    // into the window the player chose instead.
    void keep_player_size(int width, int height);
    // A resize reported by the window system. One that is not the answer to
    // our own last request (nor a fullscreen switch) was made by the player.
    void on_resized(int width, int height);
    // What to remember of this window for the next run.
    WindowMemory memory() const;
    // Draw calls the last frame took (the clear included).
    int last_draw_calls() const { return last_draw_calls_; }
    SDL_Window* sdl_window() const { return window_; }

private:
    bool ensure_atlas(const SpriteCatalogue* sprites);
    void release_atlas();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* atlas_ = nullptr;
    std::string atlas_path_;
    bool atlas_tried_ = false;
    std::string prefetch_path_;
    std::future<AtlasImage> prefetch_;
    std::string prefetch_error_;
    BatchBuilder builder_;
    FrameGeometry last_;
    bool has_frame_ = false;
    int last_draw_calls_ = 0;
    Display* display_ = nullptr;
    double port_w_ = 0, port_h_ = 0;  // of the last frame, for refitting on resize
    int requested_w_ = 0, requested_h_ = 0;  // the size we last asked for
    int player_w_ = 0, player_h_ = 0;        // 0 x 0: the player never resized
};

}  // namespace engine
