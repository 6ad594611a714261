#include "app/windowed_game.hpp"

#include "engine/backends/headless/headless_audio.hpp"
#include "engine/backends/openal/openal_audio.hpp"
#include "engine/backends/sdl2/window_memory.hpp"
#include "engine/storage/locations.hpp"
#include "game/core/display.hpp"
#include "game/game.hpp"

#ifdef __EMSCRIPTEN__
#include "web/web_desktop.hpp"
#else
#include "engine/backends/desktop/native_desktop.hpp"
#endif

namespace app {

namespace {

constexpr double kDefaultFps = 60;
constexpr int kFirstWindowWidth = 640, kFirstWindowHeight = 480;

}  // namespace

WindowedGame::~WindowedGame() {
    // The world goes first: its instances still talk to the audio and the window.
    world_.reset();
    desktop_.reset();
    platform_.reset();
    audio_.reset();
}

bool WindowedGame::open(const Options& o, const Folders& folders, std::string& error) {
    std::unique_ptr<engine::AudioDevice> device = engine::open_openal_device(error);
    const bool silent = !device;
    const std::string open_error = error;
    if (silent) device = std::make_unique<engine::HeadlessAudioDevice>();
    audio_ = std::make_unique<engine::Audio>(std::move(device));
    platform_ = std::make_unique<engine::SdlPlatform>();
    world_ = std::make_unique<engine::World>();

#ifdef __EMSCRIPTEN__
    // In a page the canvas fills the viewport; there is no window to remember.
    engine::WindowMemory memory;
    if (o.display_given) memory.width = o.display_width, memory.height = o.display_height;
#else
    window_file_ = engine::join_path(folders.save, "window.ini");
    const engine::WindowMemory memory = engine::load_window_memory(window_file_);
#endif
    engine::Display& d = world_->display();
    d.window_width = memory.has_size() ? memory.width : kFirstWindowWidth;
    d.window_height = memory.has_size() ? memory.height : kFirstWindowHeight;
    d.fullscreen = memory.fullscreen;
#ifndef __EMSCRIPTEN__
    // The atlas is read while SDL sets up the window and renderer (a page
    // has no second thread for it: there it decodes at the first frame).
    platform_->window().prefetch_atlas(folders.assets + "/atlas.png");
#endif
    if (!platform_->open(d, true, error)) return false;
    // The size the player gave the window wins over the display fitting's;
    // in a page that is the page's own size, so the canvas always fills it
    // at its full resolution.
    if (memory.has_size()) platform_->window().keep_player_size(memory.width, memory.height);
    if (o.display_given) d.display_width = o.display_width, d.display_height = o.display_height;

    engine::SdlWindow& window = platform_->window();
    world_->set_window(&window);
    world_->set_screenshotter([&window](const std::string& path) { return window.screenshot(path); });
#ifdef __EMSCRIPTEN__
    desktop_ = std::make_unique<WebDesktop>();
#else
    desktop_ = std::make_unique<engine::NativeDesktop>(window.sdl_window());
#endif
    world_->set_desktop(desktop_.get());

    if (!prepare_world(*world_, *audio_, o, folders, error)) return false;
    if (silent) world_->log().line("no sound device (" + open_error + "); playing silently");
    return true;
}

double WindowedGame::fps() const {
    const double speed = world_->scene_desc().speed;
    return speed > 0 ? speed : kDefaultFps;
}

bool WindowedGame::frame() {
    if (world_->ended() || !platform_->poll(world_->input())) return false;
    audio_->update(world_->frame(), 1.0 / fps());
    world_->step();
    engine::World& w = *world_;
    platform_->window().present(
        {&w.sprites(), &w.camera(), &w.display(), &w.scene_desc(), &w.world_draw(), &w.gui_draw()});
    return !world_->ended();
}

void WindowedGame::screen_resized(int width, int height) {
    engine::Display& d = world_->display();
    d.display_width = width;
    d.display_height = height;
#ifdef __EMSCRIPTEN__
    platform_->window().keep_player_size(width, height);
    world_->set_window_size(width, height);
#else
    if (game::is_device()) world_->set_window_size(width, height);
#endif
    game::refit_display(*world_);
}

void WindowedGame::remember_window() {
    if (!window_file_.empty() && platform_ && platform_->window().is_open())
        engine::save_window_memory(window_file_, platform_->window().memory());
}

}  // namespace app
