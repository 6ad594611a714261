// What one play frame costs: update, collisions, particles and both draw
// lists built (nothing rasterised), on every shipped level, on the stress
// level, and on thinner versions of it to see how the cost grows with the
// number of instances. Goals (docs/performance.md): a shipped level's frame
// within 10 us, the stress level's within 0.5 ms, the growth at most linear
// and idle plain blocks close to free.
//
// Run pinned to one core and take minima, for example
//   taskset -c 3 build/bench/bw_bench --benchmark_filter=Frame
//       --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_game.hpp"
#include "bench/stress_level.hpp"

namespace {

using bench::BenchGame;

// One game for every level benchmark: start-up is paid once.
BenchGame& shipped_game() {
    static BenchGame game(std::string(BW_SOURCE_DIR) + "/assets/levels");
    return game;
}

BenchGame& text_game() {
    static BenchGame game;
    return game;
}

void run_frames(benchmark::State& state, BenchGame& g) {
    for (auto _ : state) g.step();
    state.counters["instances"] = static_cast<double>(g.world.instances().size());
    state.counters["alive_player"] = g.world.exists(game::type::ooplayer) ? 1 : 0;
}

void BM_Frame_Level(benchmark::State& state, const std::string& id) {
    BenchGame& g = shipped_game();
    g.open(id);
    g.play();
    run_frames(state, g);
}

void BM_Frame_Stress(benchmark::State& state) {
    BenchGame& g = text_game();
    g.open_text("s01.alv", bench::stress_level_text("s01.alv"));
    g.play();
    run_frames(state, g);
}
BENCHMARK(BM_Frame_Stress)->Unit(benchmark::kMicrosecond);

// The stress mix at a fill of range(0) blocks.
void BM_Frame_Scaling(benchmark::State& state) {
    bench::StressMix mix;
    mix.blocks = static_cast<int>(state.range(0));
    BenchGame& g = text_game();
    g.open_text("s02.alv", bench::stress_level_text("s02.alv", mix));
    g.play();
    run_frames(state, g);
}
BENCHMARK(BM_Frame_Scaling)->Arg(100)->Arg(250)->Arg(500)->Arg(1000)->Arg(1500)->Arg(2000)->Arg(2495)
    ->Unit(benchmark::kMicrosecond);

// Plain blocks only: nothing moves near them, so they should cost next to
// nothing beyond being drawn.
void BM_Frame_IdleBlocks(benchmark::State& state) {
    bench::StressMix mix;
    mix.blocks = static_cast<int>(state.range(0));
    mix.hazards = false;
    BenchGame& g = text_game();
    g.open_text("s03.alv", bench::stress_level_text("s03.alv", mix));
    g.play();
    run_frames(state, g);
}
BENCHMARK(BM_Frame_IdleBlocks)->Arg(100)->Arg(250)->Arg(500)->Arg(1000)->Arg(1500)->Arg(2000)->Arg(2495)
    ->Unit(benchmark::kMicrosecond);

// Every shipped level, by its id.
const bool registered = [] {
    std::vector<std::string> ids;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(std::string(BW_SOURCE_DIR) + "/assets/levels", ec)) {
        const std::string name = e.path().filename().string();
        if (name.size() == 7 && name[3] == '.') ids.push_back(name);
    }
    std::sort(ids.begin(), ids.end());
    for (const std::string& id : ids)
        benchmark::RegisterBenchmark(("BM_Frame_Level/" + id).c_str(), BM_Frame_Level, id)
            ->Unit(benchmark::kMicrosecond);
    return true;
}();

}  // namespace
