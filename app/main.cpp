// The game binary: a real window with sound, or the headless runner that
// tests, level solutions and bug reports drive (docs/headless.md).
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/options.hpp"
#include "app/session.hpp"
#include "app/soak.hpp"
#include "app/windowed_game.hpp"
#include "engine/backends/desktop/native_desktop.hpp"
#include "engine/backends/headless/headless_audio.hpp"
#include "engine/backends/headless/headless_runner.hpp"
#include "engine/backends/headless/headless_window.hpp"
#include "engine/backends/headless/offscreen_renderer.hpp"
#include "engine/desktop/scripted_desktop.hpp"
#include "engine/storage/file_io.hpp"
#include "engine/storage/temporary_folder.hpp"

namespace {

int fail(const std::string& message) {
    std::fprintf(stderr, "blockwright: %s\n", message.c_str());
    return 2;
}

engine::FrameView frame_view(engine::World& w) {
    return {&w.sprites(), &w.camera(), &w.display(), &w.scene_desc(), &w.world_draw(), &w.gui_draw()};
}

engine::DumpSources dump_sources(engine::Audio& audio, engine::ScriptedDesktop* desktop) {
    engine::DumpSources s;
    s.sounds = [&audio](nlohmann::json& out) {
        for (const auto& e : audio.events())
            out.push_back({{"frame", e.frame}, {"event", e.event}, {"sound", e.sound}, {"loop", e.loop},
                           {"priority", e.priority}});
    };
    if (desktop) {
        s.messages = [desktop](nlohmann::json& out) {
            for (const auto& e : desktop->events())
                out.push_back({{"frame", e.frame}, {"kind", engine::desktop_event_name(e.kind)}, {"text", e.text},
                               {"default", e.default_value}, {"answer", e.answer}, {"cancelled", e.cancelled}});
        };
    }
    return s;
}

// A soak run: random input with the invariants checked after every frame.
// Exit 1 names the frame and what broke; the input it made is written out
// (--soak-script) so the run can be replayed with --script and the same seed.
int run_soak_and_report(const app::Options& o, engine::World& world, engine::Audio& audio,
                        engine::HeadlessWindow& window, engine::HeadlessRunner& runner) {
    std::vector<std::string> script;
    std::string broken;
    const std::uint64_t seed = o.seed.value_or(1);
    // The audio and the window advance with each frame as in any headless run.
    const auto before_frame = [&] {
        audio.update(world.frame(), 1.0 / 60.0);
        window.refit(world.camera());
    };
    app::SoakTally tally;
    broken = app::run_soak(world, runner, *o.soak, seed, before_frame, script, &tally);
    // Where the frames went, so a long run shows what it reached.
    std::printf("blockwright: soak: %s\n", app::format_tally(tally).c_str());
    if (!o.soak_script.empty()) {
        std::string text;
        for (const std::string& line : script) text += line + "\n";
        if (!engine::write_file_atomic(o.soak_script, text)) return fail("cannot write " + o.soak_script);
    }
    std::string error;
    if (!o.dump.empty() && !runner.write(o.dump, error)) return fail(error);
    if (broken.empty()) return 0;
    std::fprintf(stderr, "blockwright: soak: %s\n", broken.c_str());
    return 1;
}

int run_headless(const app::Options& o, app::Folders folders) {
    // A run given no save folder gets a fresh temporary one, so scripted
    // runs never touch a player's progress. Declared before the world, which
    // may still write into it as it goes; it goes after the run, unless the
    // run was asked to keep it, and then its place is printed.
    std::optional<engine::TempFolder> temporary_save;
    if (folders.save.empty()) {
        temporary_save.emplace("blockwright-save");
        folders.save = temporary_save->path;
        if (folders.save.empty()) return fail("cannot create a temporary save folder");
        temporary_save->keep = o.keep_save;
        if (o.keep_save) std::fprintf(stderr, "blockwright: save folder kept at %s\n", folders.save.c_str());
    }
    engine::Script script;
    std::string error;
    if (!o.script.empty()) {
        auto parsed = engine::load_script(o.script, error);
        if (!parsed) return fail(error);
        script = std::move(*parsed);
    }

    // The audio outlives the world: instances release their emitters into it.
    engine::Audio audio(std::make_unique<engine::HeadlessAudioDevice>());
    engine::World world;
    engine::Display& d = world.display();
    d.display_width = o.display_width;
    d.display_height = o.display_height;
    d.window_width = o.display_width;
    d.window_height = o.display_height;
    engine::HeadlessWindow window(d);
    world.set_window(&window);
    engine::ScriptedDesktop desktop;
    world.set_desktop(&desktop);
    engine::OffscreenRenderer renderer;
    world.set_screenshotter([&renderer](const std::string& path) { return renderer.screenshot(path); });

    if (!app::prepare_world(world, audio, o, folders, error)) return fail(error);

    engine::HeadlessRunner runner(world, std::move(script), &desktop, dump_sources(audio, &desktop));
    runner.set_draw_in_dumps(o.dump_draw);
    runner.set_presenter([&] { renderer.present(frame_view(world)); });
    if (o.soak) return run_soak_and_report(o, world, audio, window, runner);
    // Without a frame count a run lasts until its script's last event (at
    // least ten seconds), or until the game ends it.
    int frames = o.frames ? *o.frames : std::max(runner.script_length(), 600);
    for (int i = 0; i < frames && !world.ended(); ++i) {
        audio.update(world.frame(), 1.0 / 60.0);
        window.refit(world.camera());
        if (!runner.run_frame(error)) return fail(error);
    }
    if (!o.dump.empty() && !runner.write(o.dump, error)) return fail(error);
    world.finish_run();
    return 0;
}

int run_window(const app::Options& o, app::Folders folders) {
    const auto launched = std::chrono::steady_clock::now();
    if (folders.save.empty()) folders.save = engine::pref_path();
    std::string error;
    app::WindowedGame game;
    if (!game.open(o, folders, error)) return fail(error);

    // Fixed steps at the scene speed; drawing follows every step.
    using clock = std::chrono::steady_clock;
    auto next = clock::now();
    for (;;) {
        auto step = std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / game.fps()));
        auto now = clock::now();
        if (now < next) {
            SDL_Delay(static_cast<Uint32>(std::chrono::duration_cast<std::chrono::milliseconds>(next - now).count()));
            continue;
        }
        // Never try to catch up more than a few frames after a stall.
        if (now - next > step * 5) next = now;
        next += step;
        if (!game.frame()) break;
        // How long the player waited for the first picture (start-up time
        // is watched, see docs/performance.md).
        if (game.world().frame() == 1) {
            const auto ms = std::chrono::duration<double, std::milli>(clock::now() - launched).count();
            game.world().log().line("first frame shown after " + std::to_string(static_cast<int>(ms)) + " ms");
        }
    }
    // Closing the window or the game's own end: what is kept only at a scene
    // change (the wardrobe's choice) is kept now.
    game.world().finish_run();
    game.remember_window();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = app::parse_options(args, error);
    if (!options) {
        std::fprintf(stderr, "blockwright: %s\n%s", error.c_str(), app::usage());
        return 2;
    }
    if (options->help) {
        std::fputs(app::usage(), stdout);
        return 0;
    }
    if (options->version) {
        std::fputs(app::version_text().c_str(), stdout);
        return 0;
    }
    app::Folders folders;
    if (!app::resolve_folders(*options, argv[0], folders, error)) return fail(error);
    return options->headless ? run_headless(*options, folders) : run_window(*options, folders);
}
