// Loading: a level file parsed and built into its 2,500 instances (goal
// 0.5 ms), the headless start-up up to the end of the first frame (goal
// 50 ms; the binary's own start-up is timed by scripts/measure_startup.sh),
// and the draw calls a busy frame needs once batched (goal at most 8).
#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_game.hpp"
#include "bench/stress_level.hpp"
#include "engine/backends/sdl2/batch_builder.hpp"
#include "engine/backends/sdl2/draw_sink.hpp"
#include "game/levels/level_file.hpp"

namespace {

using bench::BenchGame;

// load_level on the stress level, in place mode, as the level scene's
// creation does it: the file read, parsed and built into its instances. The
// previous copy is cleared and reclaimed by a frame outside the timing.
void BM_LevelLoad_Stress(benchmark::State& state) {
    BenchGame g;
    g.open_text("s01.alv", bench::stress_level_text("s01.alv"));
    for (auto _ : state) {
        state.PauseTiming();
        game::clear_level(g.world);
        g.step();
        state.ResumeTiming();
        benchmark::DoNotOptimize(game::load_level(g.world, "s01.alv"));
    }
    state.counters["instances"] = static_cast<double>(g.world.instances().size());
}
BENCHMARK(BM_LevelLoad_Stress)->Unit(benchmark::kMicrosecond);

// The parse alone: 53 lines into a grid and a palette.
void BM_LevelParse(benchmark::State& state) {
    const std::string text = bench::stress_level_text("s01.alv");
    for (auto _ : state) {
        std::vector<std::string> lines;
        std::size_t start = 0;
        for (std::size_t i = 0; i <= text.size(); ++i)
            if (i == text.size() || text[i] == '\n') {
                lines.push_back(text.substr(start, i - start));
                start = i + 1;
            }
        benchmark::DoNotOptimize(game::parse_level(lines));
    }
}
BENCHMARK(BM_LevelParse)->Unit(benchmark::kMicrosecond);

// Everything a headless run does before its first frame is over: the sprite
// manifest, the sound catalogue, registration, scene 0 and one frame.
void BM_Startup_Headless(benchmark::State& state) {
    for (auto _ : state) {
        bench::TempFolder data, save;
        engine::Audio audio{std::make_unique<engine::HeadlessAudioDevice>()};
        engine::World world;
        game::WorldSetup setup;
        setup.assets = BW_ASSET_DIR;
        setup.seed = 1;
        setup.game.data_dir = data.path;
        setup.game.save_dir = save.path;
        std::string error;
        game::set_up_world(world, audio, setup, error);
        audio.update(0, 1.0 / 60.0);
        world.step();
        game::reset_globals();
    }
}
BENCHMARK(BM_Startup_Headless)->Unit(benchmark::kMillisecond);

// The stress level's frame batched for a 1280 x 960 window: the draw calls
// it costs (a counter) and the time the batching takes.
void BM_Batch_Stress(benchmark::State& state) {
    BenchGame g;
    g.open_text("s01.alv", bench::stress_level_text("s01.alv"));
    g.play(60);
    engine::BatchBuilder builder;
    builder.set_atlas({g.world.sprites().atlas_width(), g.world.sprites().atlas_height() + 4, true, 0,
                       g.world.sprites().atlas_height(), 4});
    const engine::FrameView view{&g.world.sprites(), &g.world.camera(), &g.world.display(),
                                 &g.world.scene_desc(), &g.world.world_draw(), &g.world.gui_draw()};
    engine::FrameGeometry geo;
    for (auto _ : state) builder.build(view, 1280, 960, geo);
    engine::CountingSink sink;
    engine::submit(geo, sink);
    state.counters["draw_calls"] = sink.draw_calls();
    state.counters["world_commands"] = static_cast<double>(g.world.world_draw().commands().size());
}
BENCHMARK(BM_Batch_Stress)->Unit(benchmark::kMicrosecond);

}  // namespace
