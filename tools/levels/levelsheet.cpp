// Tiles screenshots into one contact sheet: levelsheet OUT.png COLUMNS IN.png...
// Every picture is shrunk to half its size (a 2x2 average, so a sheet of
// thirty screens stays a small file) and gets a cell the size of the
// largest, left to right and top to bottom, on a dark background with a
// small gap.
#include <stb/stb_image.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/backends/sdl2/image_files.hpp"

namespace {
constexpr int kGap = 8;
constexpr std::uint8_t kBackground = 24;
}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: levelsheet OUT.png COLUMNS IN.png...\n");
        return 2;
    }
    const int columns = std::max(1, std::atoi(argv[2]));
    struct Pic {
        int w = 0, h = 0;
        std::vector<std::uint8_t> px;
    };
    std::vector<Pic> pics;
    int cw = 0, ch = 0;
    for (int i = 3; i < argc; ++i) {
        int w = 0, h = 0, n = 0;
        stbi_uc* full = stbi_load(argv[i], &w, &h, &n, 4);
        if (!full) {
            std::fprintf(stderr, "levelsheet: cannot read %s\n", argv[i]);
            return 1;
        }
        Pic p;
        p.w = std::max(1, w / 2), p.h = std::max(1, h / 2);
        p.px.resize(static_cast<std::size_t>(p.w) * p.h * 4);
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x)
                for (int c = 0; c < 4; ++c) {
                    int sum = 0;
                    for (int dy = 0; dy < 2; ++dy)
                        for (int dx = 0; dx < 2; ++dx) {
                            const int sx = std::min(w - 1, 2 * x + dx), sy = std::min(h - 1, 2 * y + dy);
                            sum += full[(static_cast<std::size_t>(sy) * w + sx) * 4 + c];
                        }
                    p.px[(static_cast<std::size_t>(y) * p.w + x) * 4 + c] = static_cast<std::uint8_t>(sum / 4);
                }
        stbi_image_free(full);
        cw = std::max(cw, p.w), ch = std::max(ch, p.h);
        pics.push_back(p);
    }
    const int rows = (static_cast<int>(pics.size()) + columns - 1) / columns;
    const int W = columns * (cw + kGap) + kGap, H = rows * (ch + kGap) + kGap;
    std::vector<std::uint8_t> out(static_cast<std::size_t>(W) * H * 4, kBackground);
    for (std::size_t i = 0; i < pics.size(); ++i) {
        const int ox = kGap + static_cast<int>(i % columns) * (cw + kGap);
        const int oy = kGap + static_cast<int>(i / columns) * (ch + kGap);
        for (int y = 0; y < pics[i].h; ++y)
            std::copy_n(pics[i].px.data() + static_cast<std::size_t>(y) * pics[i].w * 4, pics[i].w * 4,
                        &out[(static_cast<std::size_t>(oy + y) * W + ox) * 4]);
    }
    return engine::write_png_atomic(argv[1], W, H, out) ? 0 : 1;
}
