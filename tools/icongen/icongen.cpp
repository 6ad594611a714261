// Draws the game's app icon at the sizes asked for: a rounded tile in the
// theme's blue with a staircase of three placed blocks, the runner on the
// top step and the door beside it. Used for the desktop menu entry and the
// web app's home-screen icons.
//
//   bw_icongen OUT_DIR SIZE... -> OUT_DIR/blockwright-SIZE.png
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct Rgb {
    double r, g, b;
};

constexpr Rgb kTileTop{0.20, 0.55, 0.90};
constexpr Rgb kTileBottom{0.10, 0.30, 0.65};
constexpr Rgb kBlock{0.98, 0.78, 0.25};
constexpr Rgb kBlockEdge{0.75, 0.50, 0.10};
constexpr Rgb kDoor{0.25, 0.16, 0.10};
constexpr Rgb kDoorFrame{0.95, 0.95, 0.95};
constexpr Rgb kRunner{1.0, 1.0, 1.0};
constexpr double kCornerRadius = 0.18;  // of the icon's side

class Canvas {
public:
    explicit Canvas(int size) : size_(size), rgba_(std::size_t(size) * size * 4, 0) {}

    // Covers the part of pixel (x, y) that lies inside `inside(u, v)` (u, v
    // in 0..1 of the icon), sampled 4 x 4 for smooth edges.
    template <class Inside>
    void fill(Inside inside, Rgb c) {
        for (int y = 0; y < size_; ++y)
            for (int x = 0; x < size_; ++x) {
                int hits = 0;
                for (int sy = 0; sy < 4; ++sy)
                    for (int sx = 0; sx < 4; ++sx)
                        hits += inside((x + (sx + 0.5) / 4) / size_, (y + (sy + 0.5) / 4) / size_) ? 1 : 0;
                if (hits) blend(x, y, c, hits / 16.0);
            }
    }

    void rect(double x0, double y0, double x1, double y1, Rgb c) {
        fill([=](double u, double v) { return u >= x0 && u < x1 && v >= y0 && v < y1; }, c);
    }

    bool save(const std::string& path) const {
        return stbi_write_png(path.c_str(), size_, size_, 4, rgba_.data(), size_ * 4) != 0;
    }

private:
    void blend(int x, int y, Rgb c, double a) {
        std::uint8_t* p = &rgba_[(std::size_t(y) * size_ + x) * 4];
        const double old_a = p[3] / 255.0;
        const double out_a = a + old_a * (1 - a);
        auto mix = [&](std::uint8_t old, double v) {
            return static_cast<std::uint8_t>(std::lround(255 * (v * a + old / 255.0 * old_a * (1 - a)) / out_a));
        };
        p[0] = mix(p[0], c.r), p[1] = mix(p[1], c.g), p[2] = mix(p[2], c.b);
        p[3] = static_cast<std::uint8_t>(std::lround(out_a * 255));
    }

    int size_;
    std::vector<std::uint8_t> rgba_;
};

bool in_rounded_tile(double u, double v) {
    const double r = kCornerRadius;
    const double cx = std::clamp(u, r, 1 - r), cy = std::clamp(v, r, 1 - r);
    return (u - cx) * (u - cx) + (v - cy) * (v - cy) <= r * r;
}

void block(Canvas& c, double x, double y, double side) {
    const double edge = side * 0.12;
    c.rect(x, y, x + side, y + side, kBlockEdge);
    c.rect(x + edge, y + edge, x + side - edge, y + side - edge, kBlock);
}

void draw_icon(Canvas& c) {
    // The tile, lighter at the top.
    for (int band = 0; band < 32; ++band) {
        const double t = band / 31.0;
        const Rgb col{kTileTop.r + (kTileBottom.r - kTileTop.r) * t, kTileTop.g + (kTileBottom.g - kTileTop.g) * t,
                      kTileTop.b + (kTileBottom.b - kTileTop.b) * t};
        const double v0 = band / 32.0, v1 = (band + 1) / 32.0;
        c.fill([=](double u, double v) { return v >= v0 && v < v1 && in_rounded_tile(u, v); }, col);
    }
    // Three blocks as a staircase rising to the right.
    const double s = 0.2, floor_y = 0.8;
    block(c, 0.14, floor_y - s, s);
    block(c, 0.34, floor_y - s, s);
    block(c, 0.34, floor_y - 2 * s, s);
    block(c, 0.54, floor_y - s, s);
    block(c, 0.54, floor_y - 2 * s, s);
    block(c, 0.54, floor_y - 3 * s, s);
    // The door on the ground to the right of the stairs.
    c.rect(0.75, 0.46, 0.90, 0.80, kDoorFrame);
    c.rect(0.77, 0.49, 0.88, 0.80, kDoor);
    c.fill([](double u, double v) { return (u - 0.855) * (u - 0.855) + (v - 0.65) * (v - 0.65) < 0.0002; }, kDoorFrame);
    // The runner on the top step: a round head over a square body.
    c.rect(0.58, 0.12, 0.70, 0.2, kRunner);
    c.fill([](double u, double v) { return (u - 0.64) * (u - 0.64) + (v - 0.09) * (v - 0.09) < 0.0025; }, kRunner);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: bw_icongen OUT_DIR SIZE...\n");
        return 2;
    }
    std::error_code ec;
    std::filesystem::create_directories(argv[1], ec);
    for (int i = 2; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size < 16 || size > 1024) {
            std::fprintf(stderr, "bw_icongen: size %s is not 16 to 1024\n", argv[i]);
            return 2;
        }
        Canvas c(size);
        draw_icon(c);
        const std::string path = std::string(argv[1]) + "/blockwright-" + std::to_string(size) + ".png";
        if (!c.save(path)) {
            std::fprintf(stderr, "bw_icongen: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
