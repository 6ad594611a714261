/*
 * Turns a placement and the instance's current frame into a Shape, then answers overlap, point and
 * segment questions about it. resolve_shape picks the pixel source, packed rows or mask bytes, and
 * the tests read whichever it set. Pair tests intersect the two cell boxes first and then run the
 * cheapest loop both kinds allow, while point and segment tests work in local pixel space. A Shape
 * borrows pointers into the sprite and the MaskBits frame, so it is valid only while those stay in
 * place.
 */
#include "engine/collision/shape_tests.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/graphics/sprites.hpp"
#include "engine/runtime/instance.hpp"

namespace engine {

namespace {

// Shifting a 64-bit value by 64 is undefined, so a full-width run takes its own branch;
// low_bits(3) is binary 111.
std::uint64_t low_bits(int n) { return n >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << n) - 1; }

// Bits of world cells i0 .. i0 + n - 1 on world row j (bit k = cell i0 + k);
// the range lies inside the shape's cell box and n <= 64.
std::uint64_t row_word(const Shape& s, int j, int i0, int n) {
    if (s.p.kind == ShapeKind::box) return low_bits(n);
    // With sy = -1 and row_off = 20, world row 5 reads mask row 15 and world row 6 reads row 14.
    int q = s.p.sy * j + s.p.row_off;
    const std::uint64_t word = (s.p.mirror_x ? s.bits->reversed : s.bits->rows)[q];
    // The shift brings cell i0 down to bit 0, so words of two shapes taken from the same i0 line
    // up whatever their offsets. It is defined only for 0 to 63, hence the need for a range inside
    // the cell box.
    return (word >> (i0 + s.p.col_off)) & low_bits(n);
}

// Liang-Barsky: the part of p + t * d, t in [0, 1], inside [l, r] x [t, b].
bool clip_segment(double x, double y, double dx, double dy, double l, double t, double r, double b, double& t0,
                  double& t1) {
    t0 = 0, t1 = 1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x - l, r - x, y - t, b - y};
    for (int k = 0; k < 4; ++k) {
        // Parallel to this side: t cannot change the outcome, so the start alone decides. A
        // zero-length segment takes this path four times and becomes a plain point-in-box test.
        if (p[k] == 0) {
            if (q[k] < 0) return false;
            continue;
        }
        double v = q[k] / p[k];
        // Negative p enters through this side, positive p leaves. For x = -2, dx = 8 and l = 0, v
        // is -2 / -8 = 0.25, so the inside part begins a quarter of the way along.
        if (p[k] < 0) t0 = std::max(t0, v);
        else t1 = std::min(t1, v);
        if (t0 > t1) return false;
    }
    return true;
}

}  // namespace

bool Shape::solid(int px, int py) const {
    if (box_mask) return true;
    // px is a local column with the scale's sign already undone by to_local, so the unreversed
    // rows serve mirrored shapes too.
    if (bits) return (bits->rows[py] >> px) & 1;
    std::size_t at = static_cast<std::size_t>(py) * width + px;
    // Bytes are stored row by row; a position past the end of a short mask reads as not solid.
    return at < mask_size && mask[at] != 0;
}

bool Shape::covers_cell(int i, int j) const {
    if (empty() || i < p.i0 || i > p.i1 || j < p.j0 || j > p.j1) return false;
    switch (p.kind) {
        case ShapeKind::box: return true;
        case ShapeKind::bits: return row_word(*this, j, i, 1) != 0;
        default: break;
    }
    double u, v;
    int px, py;
    p.to_local(i + 0.5, j + 0.5, u, v);
    return p.local_pixel(u, v, px, py) && solid(px, py);
}

bool Shape::covers_point(double wx, double wy) const {
    if (empty()) return false;
    double u, v;
    int px, py;
    p.to_local(wx, wy, u, v);
    return p.local_pixel(u, v, px, py) && solid(px, py);
}

Shape resolve_shape(MaskBits& bits, const SpriteCatalogue& sprites, const Instance& inst, double px, double py) {
    return resolve_shape(bits, inst, place_instance(sprites, inst, px, py));
}

Shape resolve_shape(MaskBits& bits, const Instance& inst, const Placement& placed) {
    Shape s;
    int id = inst.collision_sprite();
    s.p = placed;
    if (s.p.empty()) return s;
    const Sprite& sprite = *s.p.sprite;
    // Leaves box_mask at its default of true, which makes solid() accept every pixel of the box.
    if (!sprite.precise) return s;
    s.box_mask = false;
    int frame = collision_frame(sprite, inst.image_index);
    const FrameBits* fb = bits.frame(id, sprite, frame);
    // Dropping the kind to none lets every test stop at its empty() check, with no mask pointer
    // ever read.
    if (!fb || fb->empty) {
        s.p.kind = ShapeKind::none;
        return s;
    }
    if (s.p.kind == ShapeKind::bits) {
        s.bits = fb;
    } else {
        const auto& m = sprite.frames[frame].mask;
        s.mask = m.data();
        s.mask_size = m.size();
        s.width = sprite.width;
    }
    return s;
}

bool shapes_meet(const Shape& a, const Shape& b) {
    if (a.empty() || b.empty()) return false;
    int i0 = std::max(a.p.i0, b.p.i0), i1 = std::min(a.p.i1, b.p.i1);
    int j0 = std::max(a.p.j0, b.p.j0), j1 = std::min(a.p.j1, b.p.j1);
    if (i0 > i1 || j0 > j1) return false;
    ShapeKind ka = a.p.kind, kb = b.p.kind;
    if (ka == ShapeKind::box && kb == ShapeKind::box) return true;
    // A general shape has no packed rows, so one on either side forces the cell-by-cell loop.
    if (ka == ShapeKind::general || kb == ShapeKind::general) {
        for (int j = j0; j <= j1; ++j)
            for (int i = i0; i <= i1; ++i)
                if (a.covers_cell(i, j) && b.covers_cell(i, j)) return true;
        return false;
    }
    // Box and packed rows: at least one side is packed, so the common run of
    // cells is at most 64 wide.
    int n = i1 - i0 + 1;
    for (int j = j0; j <= j1; ++j)
        if (row_word(a, j, i0, n) & row_word(b, j, i0, n)) return true;
    return false;
}

bool segment_meets_box(double x1, double y1, double x2, double y2, double l, double t, double r, double b) {
    double t0, t1;
    return clip_segment(x1, y1, x2 - x1, y2 - y1, l, t, r, b, t0, t1);
}

bool shape_meets_segment(const Shape& s, double x1, double y1, double x2, double y2) {
    if (s.empty()) return false;
    // The transform is affine, so the segment stays a segment in the mask's
    // own pixel space; walk the pixels it crosses there.
    double ua, va, ub, vb;
    s.p.to_local(x1, y1, ua, va);
    s.p.to_local(x2, y2, ub, vb);
    double t0, t1;
    // Pixel br spans br to br + 1, so a box of pixels 0..15 is clipped against the real range
    // 0..16.
    if (!clip_segment(ua, va, ub - ua, vb - va, s.p.bl, s.p.bt, s.p.br + 1, s.p.bb + 1, t0, t1)) return false;
    if (s.box_mask) return true;
    double du = ub - ua, dv = vb - va;
    double sa = ua + t0 * du, ta = va + t0 * dv;  // clipped start
    double se = ua + t1 * du, te = va + t1 * dv;  // clipped end
    // A clipped end lying exactly on the far edge, such as 16 in that box, floors to 16 and must
    // be pulled back to pixel 15.
    auto cell = [](double c, int lo, int hi) { return std::clamp(static_cast<int>(std::floor(c)), lo, hi); };
    int p = cell(sa, s.p.bl, s.p.br), q = cell(ta, s.p.bt, s.p.bb);
    int pe = cell(se, s.p.bl, s.p.br), qe = cell(te, s.p.bt, s.p.bb);
    const double inf = std::numeric_limits<double>::infinity();
    double lu = se - sa, lv = te - ta;
    int step_u = lu > 0 ? 1 : (lu < 0 ? -1 : 0), step_v = lv > 0 ? 1 : (lv < 0 ? -1 : 0);
    // next_u is the fraction of the clipped segment at which the next pixel column begins, and
    // delta_u the fraction per column. From sa = 2.25 with lu = 4 they are 0.75 / 4 = 0.1875 and
    // 0.25. An axis without movement gets infinity, so the other one is stepped.
    double next_u = lu > 0 ? (p + 1 - sa) / lu : lu < 0 ? (sa - p) / -lu : inf;
    double next_v = lv > 0 ? (q + 1 - ta) / lv : lv < 0 ? (ta - q) / -lv : inf;
    double delta_u = lu != 0 ? 1 / std::abs(lu) : inf, delta_v = lv != 0 ? 1 / std::abs(lv) : inf;
    // Each axis moves one way only, so an 8 by 8 box is crossed in at most 15 pixels. The limit of
    // 17 also ends the walk if rounding makes it miss the end pixel.
    int limit = (s.p.br - s.p.bl) + (s.p.bb - s.p.bt) + 3;
    for (int n = 0; n < limit; ++n) {
        if (s.solid(p, q)) return true;
        if (p == pe && q == qe) break;
        if (next_u < next_v) {
            p += step_u;
            next_u += delta_u;
        } else {
            q += step_v;
            next_v += delta_v;
        }
        if (p < s.p.bl || p > s.p.br || q < s.p.bt || q > s.p.bb) break;
    }
    return false;
}

}  // namespace engine
