#include "engine/collision/mask_shape.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/graphics/sprites.hpp"
#include "engine/runtime/instance.hpp"
#include "engine/runtime/world.hpp"

namespace engine {

namespace {

// Positions beyond this are treated as "nowhere": no shape, no box. It keeps
// every cell index well inside int range.
constexpr double kFar = 1e8;

// floor() to int without the library call: truncate, then step down for
// negative non-integers. Same result wherever the conversion is defined.
int floor_int(double v) {
    int t = static_cast<int>(v);
    return t - (v < t);
}

// std::floor and std::ceil without the library call (every move and overlap
// test of an unrotated shape takes several); the same values, but for the
// sign of a zero result, which no caller can tell. Beyond 2^52 every double
// is whole, and infinities and NaN come back as they are.
double floor_whole(double v) {
    if (!(std::abs(v) < 0x1p52)) return v;
    const double t = static_cast<double>(static_cast<long long>(v));
    return t > v ? t - 1 : t;
}

double ceil_whole(double v) {
    if (!(std::abs(v) < 0x1p52)) return v;
    const double t = static_cast<double>(static_cast<long long>(v));
    return t < v ? t + 1 : t;
}

// Whole cells i (centre i + 0.5) with lo <= floor((i + 0.5 - pos) * inv + o) <= hi,
// for an unrotated axis. The estimate from the closed form is corrected with
// the exact test, so the answer agrees with the per-cell test bit for bit.
bool axis_range(double pos, double inv, double o, int lo, int hi, int& a, int& b) {
    auto covered = [&](int i) {
        double f = floor_whole(((i + 0.5) - pos) * inv + o);
        return f >= lo && f <= hi;
    };
    double c1 = pos + (lo - o) / inv, c2 = pos + (hi + 1 - o) / inv;
    a = static_cast<int>(ceil_whole(std::min(c1, c2) - 0.5));
    b = static_cast<int>(floor_whole(std::max(c1, c2) - 0.5));
    if (a > b) {  // thinner than a cell: at most one centre, next to the estimate
        if (covered(b)) a = b;
        else if (covered(a)) b = a;
        else return false;
    }
    while (covered(a - 1)) --a;
    while (covered(b + 1)) ++b;
    while (a <= b && !covered(a)) ++a;
    while (b >= a && !covered(b)) --b;
    return a <= b;
}

// Real interval of i where lo <= A * i + B < hi + 1, intersected into [mn, mx].
void clip_affine(double A, double B, int lo, int hi, double& mn, double& mx) {
    if (A == 0) {
        if (B < lo || B >= hi + 1) mx = -std::numeric_limits<double>::infinity();
        return;
    }
    double t1 = (lo - B) / A, t2 = (hi + 1 - B) / A;
    mn = std::max(mn, std::min(t1, t2));
    mx = std::min(mx, std::max(t1, t2));
}

// Cell box of a rotated (or otherwise general) placement: row by row, the
// covered centres of a convex shape form one run; each run's ends are
// corrected with the exact per-cell test.
bool general_box(Placement& p) {
    auto covered = [&](int i, int j) {
        double u, v;
        int pp, qq;
        p.to_local(i + 0.5, j + 0.5, u, v);
        return p.local_pixel(u, v, pp, qq);
    };
    double xs = 1 / p.inv_xs, ys = 1 / p.inv_ys;
    double miny = std::numeric_limits<double>::infinity(), maxy = -miny;
    const double cu[4] = {double(p.bl), double(p.br + 1), double(p.br + 1), double(p.bl)};
    const double cv[4] = {double(p.bt), double(p.bt), double(p.bb + 1), double(p.bb + 1)};
    for (int k = 0; k < 4; ++k) {
        double X = (cu[k] - p.ox) * xs, Y = (cv[k] - p.oy) * ys;
        double wy = p.y - X * p.sin_a + Y * p.cos_a;
        miny = std::min(miny, wy);
        maxy = std::max(maxy, wy);
    }
    int jlo = floor_int(miny - 0.5) - 1, jhi = floor_int(maxy - 0.5) + 1;
    // u and v are affine in i along a row.
    double Au = p.cos_a * p.inv_xs, Av = p.sin_a * p.inv_ys;
    bool any = false;
    for (int j = jlo; j <= jhi; ++j) {
        double dy = (j + 0.5) - p.y, dx0 = 0.5 - p.x;
        double Bu = (dx0 * p.cos_a - dy * p.sin_a) * p.inv_xs + p.ox;
        double Bv = (dx0 * p.sin_a + dy * p.cos_a) * p.inv_ys + p.oy;
        double mn = -std::numeric_limits<double>::infinity(), mx = -mn;
        clip_affine(Au, Bu, p.bl, p.br, mn, mx);
        clip_affine(Av, Bv, p.bt, p.bb, mn, mx);
        if (!(mn <= mx + 1)) continue;
        int a = static_cast<int>(std::ceil(mn)), b = static_cast<int>(std::floor(mx));
        if (a > b) {
            if (covered(b, j)) a = b;
            else if (covered(a, j)) b = a;
            else continue;
        }
        while (covered(a - 1, j)) --a;
        while (covered(b + 1, j)) ++b;
        while (a <= b && !covered(a, j)) ++a;
        while (b >= a && !covered(b, j)) --b;
        if (a > b) continue;
        if (!any) {
            p.i0 = a, p.i1 = b, p.j0 = p.j1 = j;
            any = true;
        } else {
            p.i0 = std::min(p.i0, a), p.i1 = std::max(p.i1, b), p.j1 = j;
        }
    }
    return any;
}

}  // namespace

bool Placement::local_pixel(double u, double v, int& p, int& q) const {
    double fu = std::floor(u), fv = std::floor(v);
    if (!(fu >= bl && fu <= br && fv >= bt && fv <= bb)) return false;
    p = static_cast<int>(fu);
    q = static_cast<int>(fv);
    return true;
}

int collision_frame(const Sprite& sprite, double image_index) {
    int n = sprite.frame_count();
    if (n <= 1 || !std::isfinite(image_index)) return 0;
    if (image_index >= 0 && image_index < n) return static_cast<int>(image_index);
    double f = std::fmod(std::floor(image_index), static_cast<double>(n));
    if (f < 0) f += n;
    return std::clamp(static_cast<int>(f), 0, n - 1);
}

Placement place_sprite(const Sprite* sprite, double px, double py, double xscale, double yscale, double angle) {
    Placement p;
    if (!sprite || !std::isfinite(px) || !std::isfinite(py) || !std::isfinite(xscale) || !std::isfinite(yscale) ||
        !std::isfinite(angle) || xscale == 0 || yscale == 0 || std::abs(px) > kFar || std::abs(py) > kFar)
        return p;
    if (sprite->precise && sprite->frames.empty()) return p;
    p.bl = std::max(0, sprite->bbox_left);
    p.bt = std::max(0, sprite->bbox_top);
    p.br = std::min(sprite->width - 1, sprite->bbox_right);
    p.bb = std::min(sprite->height - 1, sprite->bbox_bottom);
    if (p.br < p.bl || p.bb < p.bt) return p;
    p.sprite = sprite;

    // Quarter turns get exact sines; a half turn is the same as mirroring
    // both axes, which keeps it on the fast unrotated paths.
    double a = angle == 0 ? 0 : std::fmod(angle, 360.0);
    if (a < 0) a += 360;
    if (a == 180) {
        xscale = -xscale;
        yscale = -yscale;
        a = 0;
    }
    if (a == 0) p.cos_a = 1, p.sin_a = 0;
    else if (a == 90) p.cos_a = 0, p.sin_a = 1;
    else if (a == 270) p.cos_a = 0, p.sin_a = -1;
    else p.cos_a = std::cos(a * std::numbers::pi / 180), p.sin_a = std::sin(a * std::numbers::pi / 180);
    p.x = px, p.y = py;
    p.inv_xs = (xscale == 1 || xscale == -1) ? xscale : 1 / xscale;
    p.inv_ys = (yscale == 1 || yscale == -1) ? yscale : 1 / yscale;
    p.ox = sprite->origin_x, p.oy = sprite->origin_y;

    if (a != 0) {
        p.kind = ShapeKind::general;
        if (!general_box(p)) p.kind = ShapeKind::none;
        return p;
    }
    if (sprite->precise && sprite->width <= 64 && std::abs(xscale) == 1 && std::abs(yscale) == 1) {
        // Cell i's centre lands on mask column sx * i + kx, whatever the
        // fraction of the position: a pure whole-pixel shift.
        int sx = xscale > 0 ? 1 : -1;
        p.sy = yscale > 0 ? 1 : -1;
        int kx = floor_int(sx * (0.5 - px) + p.ox);
        p.row_off = floor_int(p.sy * (0.5 - py) + p.oy);
        if (sx > 0) {
            p.i0 = p.bl - kx, p.i1 = p.br - kx, p.col_off = kx;
        } else {
            // Mask column kx - i is bit (width - 1 - kx + i) of the reversed row.
            p.i0 = kx - p.br, p.i1 = kx - p.bl, p.col_off = sprite->width - 1 - kx;
            p.mirror_x = true;
        }
        if (p.sy > 0) p.j0 = p.bt - p.row_off, p.j1 = p.bb - p.row_off;
        else p.j0 = p.row_off - p.bb, p.j1 = p.row_off - p.bt;
        p.kind = ShapeKind::bits;
        return p;
    }
    p.kind = sprite->precise ? ShapeKind::general : ShapeKind::box;
    if (!axis_range(px, p.inv_xs, p.ox, p.bl, p.br, p.i0, p.i1) ||
        !axis_range(py, p.inv_ys, p.oy, p.bt, p.bb, p.j0, p.j1))
        p.kind = ShapeKind::none;
    return p;
}

Placement place_instance(const SpriteCatalogue& sprites, const Instance& inst, double px, double py) {
    return place_sprite(sprites.get(inst.collision_sprite()), px, py, inst.image_xscale(), inst.image_yscale(),
                        inst.image_angle());
}

// Declared with the instance; lives here because it is the mask geometry.
Rect Instance::bbox_at(double px, double py) const {
    if (!world_) return {};
    return world_->bbox_of(*this, px, py);
}

}  // namespace engine
