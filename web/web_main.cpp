// The game in a browser tab. The page (web/site/index.html) gives a canvas
// that fills the viewport; web/pre.js mounts the save area, tells us about
// resizes and rotations and unlocks audio on the first touch or click.
//
// Timing: the browser calls `frame` once per display refresh (vsync through
// requestAnimationFrame; 60, 90 or 120 Hz by device), and `frame` runs as
// many fixed game steps at the scene speed as are due, so the game runs at
// its own 60 steps a second on every screen, as on the desktop.
#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <string>

#include "app/options.hpp"
#include "app/session.hpp"
#include "app/windowed_game.hpp"
#include "engine/backends/headless/dump.hpp"

namespace {

// After a hidden tab or a long stall the game carries on rather than
// racing through the missed time.
constexpr int kMaxCatchUpSteps = 4;

std::unique_ptr<app::WindowedGame> game;
app::Options options;
bool storage_ready = false;
bool failed = false;
double next_step_ms = 0;

bool touch_device() {
    return EM_ASM_INT({ return Module.bwTouchDevice && Module.bwTouchDevice() ? 1 : 0; }) != 0;
}

void start_game() {
    // Read-only data was preloaded into the virtual file system; the save
    // area is IndexedDB-backed (see pre.js).
    app::Folders folders{"/assets", "/levels", "/save"};
    std::string error;
    game = std::make_unique<app::WindowedGame>();
    if (!game->open(options, folders, error)) {
        std::fprintf(stderr, "blockwright: %s\n", error.c_str());
        EM_ASM({ if (Module.bwFailed) Module.bwFailed(UTF8ToString($0)); }, error.c_str());
        game.reset();
        failed = true;
    }
}

void frame() {
    if (failed || !storage_ready) return;
    if (!game) {
        start_game();
        if (!game) return;
    }
    const double now = emscripten_get_now();
    const double step = 1000.0 / game->fps();
    if (next_step_ms == 0 || now - next_step_ms > step * kMaxCatchUpSteps) next_step_ms = now;
    for (int i = 0; i < kMaxCatchUpSteps && now >= next_step_ms; ++i) {
        next_step_ms += step;
        if (!game->frame()) {
            // The game ended the run: a browser tab has nowhere to return to,
            // so the last picture stays.
            failed = true;
            emscripten_cancel_main_loop();
            return;
        }
    }
}

}  // namespace

extern "C" {

// Called by pre.js once the save area has been read back from IndexedDB.
EMSCRIPTEN_KEEPALIVE void bw_storage_ready() { storage_ready = true; }

// Called by pre.js when the viewport changed size or the device turned.
EMSCRIPTEN_KEEPALIVE void bw_display_changed(int width, int height) {
    if (width <= 0 || height <= 0) return;
    options.display_width = width, options.display_height = height;
    if (game) game->screen_resized(width, height);
}

// What the headless runner's dump says about the running game (docs/headless.md),
// plus where the picture lies in the canvas: browser tests read it to find
// the buttons and touch keys they press. "{}" before the game has started.
EMSCRIPTEN_KEEPALIVE const char* bw_dump() {
    static std::string text;
    if (!game) return "{}";
    nlohmann::json out = engine::make_dump(game->world(), {}, false);
    const engine::Display& d = game->world().display();
    out["viewport"] = {{"x", d.viewport.x}, {"y", d.viewport.y}, {"w", d.viewport.w}, {"h", d.viewport.h}};
    out["window"] = {{"w", d.window_width}, {"h", d.window_height}};
    out["gui_size"] = {{"w", d.gui_width}, {"h", d.gui_height}};
    out["platform"] = d.platform;
    text = out.dump();
    return text.c_str();
}

}  // extern "C"

int main() {
    // A touch screen without a mouse runs the device platform: the display
    // fitting for devices and the touch layouts. It reports as the iOS kind,
    // the device kind whose back key never ends the run (a page cannot be
    // quit, and a phone's back button leaves the page on its own).
    options.platform = touch_device() ? 3 : 0;
    options.display_width = EM_ASM_INT({ return Math.max(1, Math.round(window.innerWidth)); });
    options.display_height = EM_ASM_INT({ return Math.max(1, Math.round(window.innerHeight)); });
    options.display_given = true;
    EM_ASM({ Module.bwMountSave(); });
    emscripten_set_main_loop(frame, 0, 1);
    return 0;
}
