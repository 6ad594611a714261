// Collision queries on a full level: 50 x 50 blocks of 16 x 16 pixels with
// precise masks, all members of the solid family.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/world.hpp"

namespace {

using namespace engine;

constexpr TypeId kSolid = 9, kBlock = 1, kProbe = 2;

class Plain : public Instance {};

engine::Sprite solid_block(const std::string& name) {
    Sprite s;
    s.name = name;
    s.width = s.height = 16;
    s.origin_x = s.origin_y = 8;
    s.bbox_left = s.bbox_top = 0;
    s.bbox_right = s.bbox_bottom = 15;
    s.precise = true;
    s.frames.resize(1);
    s.frames[0].mask.assign(256, 1);
    return s;
}

// A world holding the full grid, optionally without its column 25.
struct Level {
    explicit Level(bool open_column = false) {
        auto factory = [] { return std::make_unique<Plain>(); };
        world.types().add(TypeDesc{kSolid, "block_solid", kNoType, {}, "", false, {}, {}});
        world.types().add(TypeDesc{kBlock, "block", kNoType, {kSolid}, "ssblock", false, {}, factory});
        world.types().add(TypeDesc{kProbe, "probe", kNoType, {}, "ssblock", false, {}, factory});
        world.sprites().add(solid_block("ssblock"));
        SceneDesc scene;
        scene.width = scene.height = 800;
        world.add_scene(scene);
        world.start();
        for (int i = 0; i < 50; ++i)
            for (int j = 0; j < 50; ++j)
                if (!(open_column && i == 25)) world.create(kBlock, i * 16 + 8, j * 16 + 8);
        probe = world.create(kProbe, -500, -500);
    }
    World world;
    Instance* probe = nullptr;
};

void BM_Overlap16_Aligned(benchmark::State& state) {
    Level l;
    for (auto _ : state) benchmark::DoNotOptimize(l.world.place_meeting(*l.probe, 408, 408, kSolid));
}
BENCHMARK(BM_Overlap16_Aligned);

// Half a cell off: the probe meets four blocks.
void BM_Overlap16_Straddling(benchmark::State& state) {
    Level l;
    for (auto _ : state) benchmark::DoNotOptimize(l.world.place_meeting(*l.probe, 416.5, 417, kSolid));
}
BENCHMARK(BM_Overlap16_Straddling);

void BM_PointQuery(benchmark::State& state) {
    Level l;
    for (auto _ : state) benchmark::DoNotOptimize(l.world.instance_position(403.5, 411.25, kSolid));
}
BENCHMARK(BM_PointQuery);

// 800 pixels across the full grid: the earliest created block on the line
// is hit at once, after the others are gathered as candidates.
void BM_Line800_FullGrid_Precise(benchmark::State& state) {
    Level l;
    for (auto _ : state) benchmark::DoNotOptimize(l.world.collision_line(0, 405, 800, 405, kSolid, true, nullptr));
}
BENCHMARK(BM_Line800_FullGrid_Precise);

void BM_Line800_FullGrid_Diagonal(benchmark::State& state) {
    Level l;
    for (auto _ : state) benchmark::DoNotOptimize(l.world.collision_line(0, 3, 566, 569, kSolid, true, nullptr));
}
BENCHMARK(BM_Line800_FullGrid_Diagonal);

void BM_Line800_FullGrid_Box(benchmark::State& state) {
    Level l;
    for (auto _ : state) benchmark::DoNotOptimize(l.world.collision_line(0, 405, 800, 405, kSolid, false, nullptr));
}
BENCHMARK(BM_Line800_FullGrid_Box);

// Down the one open column, no hit: nothing to test but the empty cells.
void BM_Line800_OpenColumn_NoHit(benchmark::State& state) {
    Level l(true);
    for (auto _ : state) benchmark::DoNotOptimize(l.world.collision_line(408, 0, 408, 800, kSolid, true, nullptr));
}
BENCHMARK(BM_Line800_OpenColumn_NoHit);

// Half a pixel from the open column's edge: the 50 blocks beside it lie in
// the grid cells the line crosses, but none of their masks' boxes reaches
// the line, so the box filter drops them all before any mask is walked.
void BM_Line800_ColumnEdge_NoHit(benchmark::State& state) {
    Level l(true);
    for (auto _ : state)
        benchmark::DoNotOptimize(l.world.collision_line(400.5, 0, 400.5, 800, kSolid, true, nullptr));
}
BENCHMARK(BM_Line800_ColumnEdge_NoHit);

void BM_Nearest(benchmark::State& state) {
    Level l;
    for (auto _ : state) benchmark::DoNotOptimize(l.world.instance_nearest(401, 397, kSolid));
}
BENCHMARK(BM_Nearest);

// A block moved every iteration: the update on the next query.
void BM_MoveThenOverlap(benchmark::State& state) {
    Level l;
    Instance* b = l.world.instances()[1300].get();
    double x = b->x();
    int k = 0;
    for (auto _ : state) {
        b->set_position(x + (++k & 7), b->y());
        benchmark::DoNotOptimize(l.world.place_meeting(*l.probe, 408, 408, kSolid));
    }
}
BENCHMARK(BM_MoveThenOverlap);

}  // namespace
