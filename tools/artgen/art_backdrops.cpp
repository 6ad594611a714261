// Backdrops: background image 1 (the base wash), image 10 (the placement
// grid), the world backdrops 101-108 that tile and scroll behind the levels,
// and the three large circles of the alternative background.
#include <cmath>
#include <cstdio>
#include <string>

#include "art_style.h"
#include "sprite_set.h"

namespace artgen {

using namespace style;

namespace {

// Pads the number with zeros to three digits: 1 gives "img001" and 101 gives "img101". The buffer
// holds the prefix, the longest int with its sign, and the end mark.
std::string numbered_name(int n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "img%03d", n);
    return buf;
}

// Makes the sprite with its origin at the top left and also enters its name in set.numbered, so
// the image can be looked up by number. The box corners are inclusive, hence w - 1 and h - 1.
Sprite& numbered(SpriteSet& set, int n, int w, int h, int tpp, Tint tint) {
    Sprite& s = set.make(numbered_name(n), w, h, 0, 0);
    s.tpp = tpp;
    s.tint = tint;
    s.bbox = std::array<int, 4>{0, 0, w - 1, h - 1};
    set.numbered[n] = s.name;
    return s;
}

// Small deterministic generator so backdrops look the same on every build.
struct Rng {
    uint32_t s;
    // The state wraps modulo 2^32, which unsigned arithmetic defines. The low 8 bits are dropped
    // because they repeat soonest in this kind of generator. The 24 bits left fit a float exactly,
    // so the result is at least 0 and stays below 1.
    float next() {
        s = s * 1664525u + 1013904223u;
        return float(s >> 8) / float(1u << 24);
    }
};

enum class Shape { Square, Circle, Triangle, Polygon };

// Gives a single closed contour around (cx, cy), with rot in degrees; the circle ignores it. The
// square is built round the origin, turned and then moved; moving first would swing it about the
// origin of the tile.
Path shape_path(Shape k, float cx, float cy, float r, float rot) {
    switch (k) {
        case Shape::Square: return Path::round_rect(-r, -r, 2 * r, 2 * r, r * 0.18f).transformed(Xform::rotate_deg(rot).then(Xform::translate(cx, cy)));
        case Shape::Circle: return Path::circle(cx, cy, r);
        case Shape::Triangle: return Path::regular(cx, cy, r * 1.2f, 3, 90 + rot);
        case Shape::Polygon: return Path::regular(cx, cy, r * 1.1f, 6, rot);
    }
    return {};
}

// Cuts a smaller copy with the same centre and turn out of the shape. Taking contours[0] relies on
// shape_path giving one contour, and t has to stay below r. The smallest r drawn here is 4 with t
// = 1.2, which leaves an inner size of 2.8.
Path shape_outline(Shape k, float cx, float cy, float r, float rot, float t) {
    Path outer = shape_path(k, cx, cy, r, rot);
    Path inner = shape_path(k, cx, cy, r - t, rot);
    outer.hole(inner.contours[0]);
    return outer;
}

// One tile of a world backdrop: shapes scattered without a seam, drawn light
// so the theme tint and the 0.6 opacity give a soft coloured pattern.
void world_tile(Canvas& c, Shape k, bool dense, uint32_t seed) {
    // The width serves for both directions, so the tile has to be square.
    const float size = float(c.w());
    Rng rng{seed};
    const int count = dense ? 26 : 11;
    for (int i = 0; i < count; ++i) {
        // Each shape takes five numbers in a fixed order: x, y, size, turn and style. Adding,
        // dropping or swapping a draw changes this shape and those after it in the tile.
        const float cx = rng.next() * size, cy = rng.next() * size;
        const float r = dense ? 4.0f + rng.next() * 7.0f : 10.0f + rng.next() * 16.0f;
        const float rot = rng.next() * 90.0f;
        const int style = int(rng.next() * 3.0f);
        // The shape is drawn at its own place and one tile away in each direction, so a part cut
        // off at one edge comes back at the opposite one. In a 192 tile, a shape centred at x =
        // 190 has a copy at x = -2 that fills in the left edge.
        for (int ox = -1; ox <= 1; ++ox)
            for (int oy = -1; oy <= 1; ++oy) {
                const float x = cx + float(ox) * size, y = cy + float(oy) * size;
                // Skips copies that lie well outside the tile. The factor 1.3 leaves room for
                // corners that reach beyond r. For a centre at 100 and r = 20, the copy at -92
                // ends at -66 and is dropped.
                if (x + r * 1.3f < 0 || y + r * 1.3f < 0 || x - r * 1.3f > size || y - r * 1.3f > size) continue;
                if (style == 0)
                    c.fill(shape_path(k, x, y, r, rot), kWhite, 0.32f);
                else if (style == 1)
                    c.fill(shape_outline(k, x, y, r, rot, std::max(1.2f, r * 0.16f)), kWhite, 0.7f);
                else {
                    c.fill(shape_path(k, x, y, r, rot), kWhite, 0.18f);
                    c.fill(shape_outline(k, x, y, r, rot, 1.0f), kWhite, 0.6f);
                }
            }
    }
}

}  // namespace

void add_backdrops(SpriteSet& set) {
    Sprite& base = numbered(set, 1, 80, 60, 4, Tint::None);
    base.notes = "Background image 1: the base wash, stretched over the camera; opaque.";
    {
        Canvas& c = base.add_frame();
        // The opaque gradient goes down first, and the highlight over it fades to full
        // transparency at its rim, so no edge of it shows.
        c.fill(Path::rect(0, 0, 80, 60), Paint::linear({0, 0}, rgb(0xfbfbf8), {0, 60}, rgb(0xe4e7ee)));
        c.fill(Path::rect(0, 0, 80, 60), Paint::radial({40, 22}, 55, rgb(0xffffff, 0.6f), rgb(0xffffff, 0.0f)));
    }

    Sprite& grid = numbered(set, 10, 64, 64, 4, Tint::Theme);
    grid.tiles = true;
    grid.notes = "Background image 10: the placement grid, 4x4 cells of 16 px, tiled from (0, 0).";
    {
        Canvas& c = grid.add_frame();
        Path lines;
        // Five lines each way, at 0, 16, 32, 48 and 64. Half the width of the lines at 0 and 64
        // falls outside the tile, and the neighbouring tile supplies that half.
        for (int i = 0; i <= 4; ++i) {
            const float p = float(i) * 16.0f;
            lines.append(Path::rect(p - 0.35f, 0, 0.7f, 64)).append(Path::rect(0, p - 0.35f, 64, 0.7f));
        }
        // The lines are gathered in one path and filled once, so the 0.9 opacity is not laid twice
        // where they cross.
        c.fill(lines, kWhite, 0.9f);
        for (int i = 0; i <= 4; ++i)
            for (int j = 0; j <= 4; ++j) c.fill(Path::circle(float(i) * 16, float(j) * 16, 1.1f), kWhite);
    }

    // World backdrops: 101/102 squares (world 1), 105/106 circles (world 2),
    // 103/104 triangles (world 3), 107/108 polygons (world 4), matching the
    // pairs the level select picks for each world.
    const struct { int n; Shape k; bool dense; const char* what; } worlds[8] = {
        {101, Shape::Square, false, "large squares"},   {102, Shape::Square, true, "small squares"},
        {103, Shape::Triangle, false, "large triangles"}, {104, Shape::Triangle, true, "small triangles"},
        {105, Shape::Circle, false, "large circles"},   {106, Shape::Circle, true, "small circles"},
        {107, Shape::Polygon, false, "large hexagons"}, {108, Shape::Polygon, true, "small hexagons"}};
    for (const auto& w : worlds) {
        Sprite& s = numbered(set, w.n, 192, 192, 2, Tint::Theme);
        s.tiles = true;
        s.notes = std::string("World backdrop ") + std::to_string(w.n) + ": " + w.what +
                  "; seamless tile, drawn at half size, tinted, opacity 0.6.";
        // The seed comes from the image number, 799819 for 101, so each backdrop has its own
        // scatter but the same one on every run.
        world_tile(s.add_frame(), w.k, w.dense, uint32_t(w.n) * 7919u);
    }

    const struct { const char* name; int size; uint32_t col; } circles[3] = {
        {"ssb_circle1", 200, 0xff8fab}, {"ssb_circle2", 150, 0x5aa9e6}, {"ssb_circle3", 260, 0xffc43d}};
    for (const auto& ci : circles) {
        // Unlike the backdrops above, these are made by name alone, get no entry in set.numbered,
        // and have their origin in the middle.
        Sprite& s = set.make(ci.name, ci.size, ci.size, ci.size / 2, ci.size / 2);
        s.tpp = 2;
        s.tint = Tint::None;
        s.bbox = std::array<int, 4>{0, 0, ci.size - 1, ci.size - 1};
        s.notes = "Large soft circle of the alternative background, drawn untinted at half size; centred.";
        Canvas& c = s.add_frame();
        const float r = float(ci.size) / 2;
        // The radius stops one unit short of the canvas edge, so the rim is not cut off. The
        // brighter centre sits up and to the left: for size 200, r is 100 and the gradient starts
        // at (80, 70).
        c.fill(Path::circle(r, r, r - 1), Paint::radial({r * 0.8f, r * 0.7f}, r * 1.2f, rgb(ci.col, 0.45f), rgb(ci.col, 0.15f)));
        c.fill(Path::ring(r, r, r - 1, r - 4), rgb(ci.col, 0.5f));
        c.fill(Path::ring(r, r, r * 0.62f, r * 0.62f - 2), kWhite, 0.5f);
    }
}

}  // namespace artgen
