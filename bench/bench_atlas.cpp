// The atlas's share of the windowed start-up: reading it as the PNG (what
// the game did before it shipped strips), as LZ4 strips decoded whole, and
// strips decoded and uploaded one at a time into a texture of SDL's
// software renderer (the window does the same into the GL driver's).
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <stb/stb_image.h>

#include <string>

#include "engine/backends/sdl2/image_files.hpp"
#include "engine/backends/sdl2/sdl_sink.hpp"

namespace {

const std::string kAtlas = std::string(BW_ASSET_DIR) + "/atlas.png";

void BM_AtlasLoad_Png(benchmark::State& state) {
    for (auto _ : state) {
        int w = 0, h = 0, n = 0;
        stbi_uc* px = stbi_load(kAtlas.c_str(), &w, &h, &n, 4);
        if (!px) return state.SkipWithError("no atlas.png");
        benchmark::DoNotOptimize(px);
        stbi_image_free(px);
    }
}
BENCHMARK(BM_AtlasLoad_Png)->Unit(benchmark::kMillisecond);

void BM_AtlasLoad_StripsWhole(benchmark::State& state) {
    for (auto _ : state) {
        std::string error;
        const engine::AtlasImage img = engine::load_atlas_image(kAtlas, error);
        if (!img.art || !error.empty()) return state.SkipWithError("no atlas strips");
        benchmark::DoNotOptimize(img.art.get());
    }
}
BENCHMARK(BM_AtlasLoad_StripsWhole)->Unit(benchmark::kMillisecond);

void BM_AtlasUpload_Strips(benchmark::State& state) {
    std::string error;
    const engine::AtlasImage img = engine::load_atlas_image(kAtlas, error, engine::AtlasLoad::strips);
    if (img.strips.empty()) return state.SkipWithError("no atlas strips");
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) return state.SkipWithError("no software renderer");
    for (auto _ : state) {
        SDL_Texture* tex = engine::create_atlas_texture(renderer, img, error);
        if (!tex) return state.SkipWithError(error.c_str());
        SDL_DestroyTexture(tex);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_AtlasUpload_Strips)->Unit(benchmark::kMillisecond);

}  // namespace
