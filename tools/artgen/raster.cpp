/*
 * Builds shapes as polygons and paints them with smooth edges into a canvas of premultiplied RGBA
 * floats. The Path builders flatten curves into contours whose direction marks them as solid or
 * hole. Canvas::coverage takes a path through the current transform to texels and works out how
 * much of each texel it covers; fill, erase and clip all start from that result. Outline and
 * shadow instead read the alpha already painted and slip colour beneath it, so they must follow
 * the fills they belong to.
 */
#include "raster.h"

#include <algorithm>
#include <cmath>

namespace artgen {

namespace {
// Shoelace sum over the closed polygon. With y growing downwards, a positive result means
// clockwise on screen: the square (0,0), (1,0), (1,1), (0,1) gives +1.
float signed_area(const std::vector<Vec2>& pts) {
    float a = 0;
    for (size_t i = 0, n = pts.size(); i < n; ++i) {
        const Vec2& p = pts[i];
        const Vec2& q = pts[(i + 1) % n];
        a += p.x * q.y - q.x * p.y;
    }
    return a * 0.5f;
}

// Number of segments that keeps a curve of radius r (world px) smooth at 4 tpp.
int segments_for(float r) { return std::clamp(int(r * 6.0f) + 12, 12, 160); }

// Accumulates the signed area a line leaves in each texel of one row-major
// buffer (`stride` = width + 2); a running sum per row then gives coverage.
void accumulate_line(std::vector<float>& acc, int stride, int h, Vec2 p0, Vec2 p1) {
    // A level line crosses no row and adds no area. Leaving here also prevents a division by zero
    // in the slope.
    if (p0.y == p1.y) return;
    // Lines are walked downwards, and dir remembers the original direction. A shape's left and
    // right edges thus add opposite signs, and the row sum returns to zero beyond the shape.
    float dir = 1.0f;
    if (p0.y > p1.y) {
        std::swap(p0, p1);
        dir = -1.0f;
    }
    const float dxdy = (p1.x - p0.x) / (p1.y - p0.y);
    float x = p0.x;
    // A line starting above the canvas is moved along its slope to row 0. Lines running past the
    // bottom are stopped by y_end.
    if (p0.y < 0) x -= p0.y * dxdy;
    const int y_begin = std::max(0, int(std::floor(p0.y)));
    const int y_end = std::min(h, int(std::ceil(p1.y)));
    for (int y = y_begin; y < y_end; ++y) {
        float* row = acc.data() + size_t(y) * stride;
        // Height of the line inside this row: from y 1.25 to 3.5, rows 1, 2 and 3 get 0.75, 1 and
        // 0.5.
        const float dy = std::min(float(y + 1), p1.y) - std::max(float(y), p0.y);
        const float xnext = x + dxdy * dy;
        const float d = dy * dir;
        const float x0 = std::min(x, xnext), x1 = std::max(x, xnext);
        const float x0floor = std::floor(x0);
        const int x0i = int(x0floor);
        const float x1ceil = std::ceil(x1);
        const int x1i = int(x1ceil);
        // The line stays within one column. A full-height vertical line at x = 2.25 puts 0.75 in
        // column 2 and 0.25 in column 3, so the running sum reads 0.75 there and 1 from then on.
        if (x1i <= x0i + 1) {
            const float xmf = 0.5f * (x + xnext) - x0floor;
            row[x0i] += d - d * xmf;
            row[x0i + 1] += d * xmf;
        } else {
            // The line crosses several columns: a0 and am are the corner triangles in the first
            // and last, and columns between gain s each. From x 0.5 to 2.5 over a full row the
            // entries are 0.0625, 0.4375, 0.4375 and 0.0625. In every branch the entries must add
            // up to d, or the rest of the row would be streaked.
            const float s = 1.0f / (x1 - x0);
            const float x0f = x0 - x0floor;
            const float a0 = 0.5f * s * (1.0f - x0f) * (1.0f - x0f);
            const float x1f = x1 - x1ceil + 1.0f;
            const float am = 0.5f * s * x1f * x1f;
            row[x0i] += d * a0;
            if (x1i == x0i + 2) {
                row[x0i + 1] += d * (1.0f - a0 - am);
            } else {
                const float a1 = s * (1.5f - x0f);
                row[x0i + 1] += d * (a1 - a0);
                for (int xi = x0i + 2; xi < x1i - 1; ++xi) row[xi] += d * s;
                const float a2 = a1 + float(x1i - x0i - 3) * s;
                row[x1i - 1] += d * (1.0f - a2 - am);
            }
            row[x1i] += d * am;
        }
        x = xnext;
    }
}
}  // namespace

// Takes 0xRRGGBB and ignores higher bits: 0xFF8000 gives (1, 0.5, 0), with alpha from the second
// argument.
Color rgb(uint32_t hex, float a) {
    return {float((hex >> 16) & 255) / 255.0f, float((hex >> 8) & 255) / 255.0f,
            float(hex & 255) / 255.0f, a};
}

// t is not clamped, so callers keep it within 0..1.
Color mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

// Up to 1, k darkens by multiplying; above 1 it moves towards white, so 1.25 goes a quarter of the
// way and 2 or more is white. Alpha is kept.
Color shade(Color c, float k) {
    if (k <= 1.0f) return {c.r * k, c.g * k, c.b * k, c.a};
    return mix(c, {1, 1, 1, c.a}, std::min(1.0f, k - 1.0f));
}

// The result applies this transform first and o second. Swapping them would, for example, scale a
// translation that should stay as it is.
Xform Xform::then(const Xform& o) const {
    return {o.a * a + o.c * b,     o.b * a + o.d * b,     o.a * c + o.c * d,
            o.b * c + o.d * d,     o.a * e + o.c * f + o.e, o.b * e + o.d * f + o.f};
}

// The determinant must not be zero, so a transform that scales an axis to nothing has no usable
// inverse.
Xform Xform::inverse() const {
    const float det = a * d - b * c;
    const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * e + ic * f), -(ib * e + id * f)};
}

// The angle is negated so that positive degrees turn counterclockwise on screen: 90 takes (1, 0)
// to (0, -1), which is up.
Xform Xform::rotate_deg(float deg) {
    const float r = -deg * kPi / 180.0f;  // y grows downwards
    return {std::cos(r), std::sin(r), -std::sin(r), std::cos(r), 0, 0};
}

// Solids are stored with positive area whatever order the caller used, so overlapping solids add
// up instead of cancelling. Fewer than three points enclose nothing and are dropped.
Path& Path::add(std::vector<Vec2> pts) {
    if (pts.size() < 3) return *this;
    if (signed_area(pts) < 0) std::reverse(pts.begin(), pts.end());
    contours.push_back(std::move(pts));
    return *this;
}

// Holes are stored with negative area, so inside a solid the two windings add up to zero.
Path& Path::hole(std::vector<Vec2> pts) {
    if (pts.size() < 3) return *this;
    if (signed_area(pts) > 0) std::reverse(pts.begin(), pts.end());
    contours.push_back(std::move(pts));
    return *this;
}

// Contours keep their direction, so holes in the other path remain holes.
Path& Path::append(const Path& other) {
    contours.insert(contours.end(), other.contours.begin(), other.contours.end());
    return *this;
}

Path Path::transformed(const Xform& x) const {
    Path out;
    for (const auto& c : contours) {
        std::vector<Vec2> pts;
        pts.reserve(c.size());
        for (const Vec2& p : c) pts.push_back(x.apply(p));
        // A mirror flips orientation; keep solid and hole as they were.
        if ((x.a * x.d - x.b * x.c) < 0) std::reverse(pts.begin(), pts.end());
        out.contours.push_back(std::move(pts));
    }
    return out;
}

Path Path::rect(float x, float y, float w, float h) {
    return Path().add({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}});
}

Path Path::round_rect(float x, float y, float w, float h, float r) {
    // The radius is held to half the shorter side, so opposite corners can meet but not cross.
    r = std::min({r, w * 0.5f, h * 0.5f});
    if (r <= 0) return rect(x, y, w, h);
    std::vector<Vec2> pts;
    const int n = segments_for(r) / 4 + 2;
    // Corner centres in clockwise order from the top right. Each sweep starts where the last one
    // ended, and adding the points in turn draws the straight sides by itself.
    const Vec2 corners[4] = {{x + w - r, y + r}, {x + w - r, y + h - r}, {x + r, y + h - r}, {x + r, y + r}};
    for (int k = 0; k < 4; ++k) {
        const float a0 = -90.0f + 90.0f * float(k);
        for (int i = 0; i <= n; ++i) {
            const float a = (a0 + 90.0f * float(i) / float(n)) * kPi / 180.0f;
            pts.push_back({corners[k].x + r * std::cos(a), corners[k].y + r * std::sin(a)});
        }
    }
    return Path().add(std::move(pts));
}

Path Path::ellipse(float cx, float cy, float rx, float ry) {
    std::vector<Vec2> pts;
    const int n = segments_for(std::max(rx, ry));
    for (int i = 0; i < n; ++i) {
        const float a = 2.0f * kPi * float(i) / float(n);
        pts.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
    return Path().add(std::move(pts));
}

Path Path::ring(float cx, float cy, float r_out, float r_in) {
    Path p = ellipse(cx, cy, r_out, r_out);
    Path inner = ellipse(cx, cy, r_in, r_in);
    // The inner circle arrives as a solid, and hole() reverses it. It has at least 12 points, so
    // contours[0] exists.
    p.hole(inner.contours[0]);
    return p;
}

Path Path::polygon(std::vector<Vec2> pts) { return Path().add(std::move(pts)); }

Path Path::regular(float cx, float cy, float r, int sides, float rot_deg) {
    std::vector<Vec2> pts;
    for (int i = 0; i < sides; ++i) {
        const float a = (rot_deg + 360.0f * float(i) / float(sides)) * kPi / 180.0f;
        // Subtracting the sine makes angles run counterclockwise on screen, with 0 to the right
        // and 90 up.
        pts.push_back({cx + r * std::cos(a), cy - r * std::sin(a)});
    }
    return Path().add(std::move(pts));
}

Path Path::star(float cx, float cy, float r_out, float r_in, int points, float rot_deg) {
    std::vector<Vec2> pts;
    for (int i = 0; i < points * 2; ++i) {
        // Even points are tips and odd ones notches, 180 / points degrees apart, so a five-pointed
        // star alternates every 36 degrees.
        const float r = (i % 2 == 0) ? r_out : r_in;
        const float a = (rot_deg + 180.0f * float(i) / float(points)) * kPi / 180.0f;
        pts.push_back({cx + r * std::cos(a), cy - r * std::sin(a)});
    }
    return Path().add(std::move(pts));
}

// Each segment becomes a rectangle and each point a disc, which gives round joins and ends. The
// pieces overlap freely because coverage is capped at 1.
Path Path::stroke(const std::vector<Vec2>& pts, float width, bool closed) {
    Path out;
    const float hw = width * 0.5f;
    const size_t n = pts.size();
    // The test for n keeps an empty list from wrapping n - 1 to a huge count.
    const size_t segs = closed ? n : (n > 0 ? n - 1 : 0);
    for (size_t i = 0; i < segs; ++i) {
        const Vec2 a = pts[i], b = pts[(i + 1) % n];
        const float dx = b.x - a.x, dy = b.y - a.y;
        const float len = std::sqrt(dx * dx + dy * dy);
        // Repeated points have no direction to offset along. Their discs are still added below, so
        // a single point makes a dot.
        if (len < 1e-6f) continue;
        const float nx = -dy / len * hw, ny = dx / len * hw;
        out.add({{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}});
    }
    for (const Vec2& p : pts) out.append(circle(p.x, p.y, hw));
    return out;
}

Path Path::arc(float cx, float cy, float r, float deg0, float deg1, float width) {
    std::vector<Vec2> pts;
    // Takes the arc's share of a full circle's segments, with a minimum of 4: radius 10 has 72, so
    // a quarter turn uses 18.
    const int n = std::max(4, int(segments_for(r) * std::fabs(deg1 - deg0) / 360.0f));
    for (int i = 0; i <= n; ++i) {
        const float a = (deg0 + (deg1 - deg0) * float(i) / float(n)) * kPi / 180.0f;
        pts.push_back({cx + r * std::cos(a), cy - r * std::sin(a)});
    }
    return stroke(pts, width);
}

Path Path::pie(float cx, float cy, float r, float deg0, float deg1) {
    // Starting at the centre makes the first edge and the closing edge the two straight sides.
    std::vector<Vec2> pts{{cx, cy}};
    const int n = std::max(4, int(segments_for(r) * std::fabs(deg1 - deg0) / 360.0f));
    for (int i = 0; i <= n; ++i) {
        const float a = (deg0 + (deg1 - deg0) * float(i) / float(n)) * kPi / 180.0f;
        pts.push_back({cx + r * std::cos(a), cy - r * std::sin(a)});
    }
    return Path().add(std::move(pts));
}

void quad_to(std::vector<Vec2>& pts, Vec2 c, Vec2 e, int steps) {
    // The curve starts at the last point of pts, so the list must not be empty. That point is not
    // added again; the loop begins at step 1 and ends exactly on e.
    const Vec2 s = pts.back();
    for (int i = 1; i <= steps; ++i) {
        const float t = float(i) / float(steps), u = 1 - t;
        pts.push_back({u * u * s.x + 2 * u * t * c.x + t * t * e.x, u * u * s.y + 2 * u * t * c.y + t * t * e.y});
    }
}

void cubic_to(std::vector<Vec2>& pts, Vec2 c1, Vec2 c2, Vec2 e, int steps) {
    // As in quad_to, the start is taken from the list, which must already hold a point.
    const Vec2 s = pts.back();
    for (int i = 1; i <= steps; ++i) {
        const float t = float(i) / float(steps), u = 1 - t;
        const float k0 = u * u * u, k1 = 3 * u * u * t, k2 = 3 * u * t * t, k3 = t * t * t;
        pts.push_back({k0 * s.x + k1 * c1.x + k2 * c2.x + k3 * e.x, k0 * s.y + k1 * c1.y + k2 * c2.y + k3 * e.y});
    }
}

Paint Paint::linear(Vec2 a, Color ca, Vec2 b, Color cb) {
    Paint p(ca);
    p.kind = Linear;
    p.c1 = cb;
    p.p0 = a;
    p.p1 = b;
    return p;
}

Paint Paint::radial(Vec2 centre, float r, Color inner, Color outer) {
    Paint p(inner);
    p.kind = Radial;
    p.c1 = outer;
    p.p0 = centre;
    p.radius = r;
    return p;
}

// Expects p in the coordinates the path was drawn in, before the canvas transform. Beyond either
// end of a gradient the end colour carries on.
Color Paint::at(Vec2 p) const {
    if (kind == Solid) return c0;
    float t = 0;
    if (kind == Linear) {
        const float dx = p1.x - p0.x, dy = p1.y - p0.y;
        const float l2 = dx * dx + dy * dy;
        // Projects p on the line from p0 to p1: from (0,0) to (10,0), the point (2.5, 7) gives
        // 0.25. Coinciding ends give c0 everywhere.
        t = l2 > 0 ? ((p.x - p0.x) * dx + (p.y - p0.y) * dy) / l2 : 0;
    } else {
        const float dx = p.x - p0.x, dy = p.y - p0.y;
        // The radius has to be above zero for this ratio to mean anything.
        t = std::sqrt(dx * dx + dy * dy) / radius;
    }
    return mix(c0, c1, std::clamp(t, 0.0f, 1.0f));
}

Canvas::Canvas(int w, int h, int tpp)
    : w_(w), h_(h), tpp_(tpp), tw_(w * tpp), th_(h * tpp), px_(size_t(w * tpp) * size_t(h * tpp) * 4, 0.0f) {}

// The new transform acts before the ones already in place, so nested drawing works in its parent's
// coordinates. Each push needs a matching pop.
void Canvas::push(const Xform& x) {
    stack_.push_back(xf_);
    xf_ = x.then(xf_);
}

void Canvas::pop() {
    // An extra pop is ignored and leaves the current transform as it is.
    if (stack_.empty()) return;
    xf_ = stack_.back();
    stack_.pop_back();
}

void Canvas::coverage(const Path& p, std::vector<float>& cov) const {
    // Two spare columns take the writes of a line lying on the right edge, which touch columns tw_
    // and tw_ + 1.
    const int stride = tw_ + 2;
    std::vector<float> acc(size_t(stride) * th_, 0.0f);
    const Xform dev = xf_.then(Xform::scale(float(tpp_), float(tpp_)));
    const float xmax = float(tw_);
    // A line that leaves the canvas sideways is cut where it crosses the
    // edge and its outside part laid on the edge: that keeps each row's
    // winding intact. Clamping the end points alone would bend the inside
    // part too, and shapes crossing an edge (a seamless tile's) would fade
    // in the last texels.
    auto add = [&](Vec2 a, Vec2 b) {
        a.x = std::clamp(a.x, 0.0f, xmax);
        b.x = std::clamp(b.x, 0.0f, xmax);
        accumulate_line(acc, stride, th_, a, b);
    };
    // Passes a line on whole, or in two pieces if it truly crosses the edge. From (-2, 0) to (2,
    // 8) with edge 0 it is cut at (0, 4): the upper piece is then flattened on to the edge and the
    // lower one keeps its slope.
    auto split_at = [](Vec2 a, Vec2 b, float edge, auto&& next) {
        if ((a.x < edge && b.x > edge) || (a.x > edge && b.x < edge)) {
            const float t = (edge - a.x) / (b.x - a.x);
            const Vec2 m{edge, a.y + (b.y - a.y) * t};
            next(a, m);
            next(m, b);
        } else {
            next(a, b);
        }
    };
    for (const auto& c : p.contours) {
        const size_t n = c.size();
        for (size_t i = 0; i < n; ++i) {
            const Vec2 a = dev.apply(c[i]), b = dev.apply(c[(i + 1) % n]);
            // The left edge is cut first and each piece is then tried against the right one, so a
            // line can end up as three pieces.
            split_at(a, b, 0.0f, [&](Vec2 a1, Vec2 b1) { split_at(a1, b1, xmax, add); });
        }
    }
    cov.assign(size_t(tw_) * th_, 0.0f);
    for (int y = 0; y < th_; ++y) {
        float sum = 0;
        const float* row = acc.data() + size_t(y) * stride;
        for (int x = 0; x < tw_; ++x) {
            sum += row[x];
            // Two overlapping solids sum to 2 and are capped at 1, while a hole in a solid gives
            // 0. As the sign is dropped, a hole lying outside any solid would be painted.
            cov[size_t(y) * tw_ + x] = std::min(1.0f, std::fabs(sum));
        }
    }
}

void Canvas::fill(const Path& p, const Paint& paint, float opacity) {
    std::vector<float> cov;
    coverage(p, cov);
    // Gradients are defined in path coordinates, so texel positions have to be taken back through
    // the transform.
    const Xform inv = xf_.inverse();
    const float s = 1.0f / float(tpp_);
    for (int y = 0; y < th_; ++y) {
        for (int x = 0; x < tw_; ++x) {
            const float k = cov[size_t(y) * tw_ + x] * opacity;
            if (k <= 0.0f) continue;
            Color c = paint.c0;
            // Samples the texel's centre, in drawing pixels and then in path coordinates, so a
            // gradient moves and turns with its shape.
            if (paint.kind != Paint::Solid) c = paint.at(inv.apply({(float(x) + 0.5f) * s, (float(y) + 0.5f) * s}));
            const float a = c.a * k;
            float* d = &px_[(size_t(y) * tw_ + x) * 4];
            // The canvas stores colour already multiplied by alpha: half-opaque white on an empty
            // texel gives 0.5 in all four channels.
            d[0] = c.r * a + d[0] * (1 - a);
            d[1] = c.g * a + d[1] * (1 - a);
            d[2] = c.b * a + d[2] * (1 - a);
            d[3] = a + d[3] * (1 - a);
        }
    }
}

void Canvas::erase(const Path& p, float amount) {
    std::vector<float> cov;
    coverage(p, cov);
    for (size_t i = 0; i < cov.size(); ++i) {
        // All four channels shrink together, since scaling alpha alone would break the
        // premultiplied form.
        const float k = 1.0f - cov[i] * amount;
        for (int j = 0; j < 4; ++j) px_[i * 4 + j] *= k;
    }
}

// Cuts what has been painted so far; later fills are not limited by it.
void Canvas::clip(const Path& p) {
    std::vector<float> cov;
    coverage(p, cov);
    for (size_t i = 0; i < cov.size(); ++i)
        for (int j = 0; j < 4; ++j) px_[i * 4 + j] *= cov[i];
}

void Canvas::blit(const Canvas& src, float dx, float dy, float opacity) {
    // The offset is rounded to whole texels and the current transform is not applied. Texels are
    // copied one to one, so both canvases need the same tpp to keep sizes equal.
    const int ox = int(std::lround(dx * tpp_)), oy = int(std::lround(dy * tpp_));
    for (int y = 0; y < src.th_; ++y) {
        const int ty = y + oy;
        if (ty < 0 || ty >= th_) continue;
        for (int x = 0; x < src.tw_; ++x) {
            const int tx = x + ox;
            if (tx < 0 || tx >= tw_) continue;
            const float* s = &src.px_[(size_t(y) * src.tw_ + x) * 4];
            float* d = &px_[(size_t(ty) * tw_ + tx) * 4];
            const float a = s[3] * opacity;
            for (int j = 0; j < 3; ++j) d[j] = s[j] * opacity + d[j] * (1 - a);
            d[3] = a + d[3] * (1 - a);
        }
    }
}

void Canvas::outline(Color c, float radius) {
    const float r = radius * float(tpp_);
    const int ri = int(std::ceil(r));
    std::vector<float> grown(size_t(tw_) * th_, 0.0f);
    // Separable approximation would square the corners; a disc keeps them round.
    std::vector<std::pair<int, int>> disc;
    std::vector<float> weight;
    for (int dy = -ri; dy <= ri; ++dy)
        for (int dx = -ri; dx <= ri; ++dx) {
            const float dist = std::sqrt(float(dx * dx + dy * dy));
            // Weight is 1 up to half a texel inside the radius and falls to 0 half a texel outside
            // it: with r = 2, a texel at distance 2 counts half. This gives the outline a smooth
            // edge.
            if (dist <= r + 0.5f) {
                disc.push_back({dx, dy});
                weight.push_back(std::clamp(r + 0.5f - dist, 0.0f, 1.0f));
            }
        }
    for (int y = 0; y < th_; ++y)
        for (int x = 0; x < tw_; ++x) {
            float m = 0;
            // Takes the strongest weighted alpha in reach and stops early at 1, as nothing can
            // exceed it. The work per texel grows with the square of the radius.
            for (size_t i = 0; i < disc.size() && m < 1.0f; ++i) {
                const int sx = x + disc[i].first, sy = y + disc[i].second;
                if (sx < 0 || sy < 0 || sx >= tw_ || sy >= th_) continue;
                m = std::max(m, px_[(size_t(sy) * tw_ + sx) * 4 + 3] * weight[i]);
            }
            grown[size_t(y) * tw_ + x] = m;
        }
    put_under(grown, c);
}

// Colour fills only the transparency that is left: a texel at alpha 0.75 takes a quarter of an
// opaque colour and ends at 1, and an opaque texel doesn't change. The list must hold one value
// per canvas texel.
void Canvas::put_under(const std::vector<float>& alpha, Color c) {
    for (size_t i = 0; i < alpha.size(); ++i) {
        float* d = &px_[i * 4];
        const float a = alpha[i] * c.a;
        const float keep = 1 - d[3];
        d[0] += c.r * a * keep;
        d[1] += c.g * a * keep;
        d[2] += c.b * a * keep;
        d[3] += a * keep;
    }
}

void Canvas::shadow(Color c, float dx, float dy, float blur) {
    const int ox = int(std::lround(dx * tpp_)), oy = int(std::lround(dy * tpp_));
    // The reach is at least one texel, so even a blur of 0 softens the shadow slightly.
    const int br = std::max(1, int(blur * tpp_));
    std::vector<float> a(size_t(tw_) * th_, 0.0f), tmp(a.size(), 0.0f);
    for (int y = 0; y < th_; ++y)
        for (int x = 0; x < tw_; ++x) {
            // Reads the alpha from the shifted position; whatever would come from outside the
            // canvas stays 0.
            const int sx = x - ox, sy = y - oy;
            if (sx >= 0 && sy >= 0 && sx < tw_ && sy < th_) a[size_t(y) * tw_ + x] = px_[(size_t(sy) * tw_ + sx) * 4 + 3];
        }
    // Averaging rows and then columns gives a square blur for the cost of two short sums. A blur
    // of 2 at tpp 4 reaches 8 texels, so each sum has 17 terms.
    const float norm = 1.0f / float(2 * br + 1);
    for (int y = 0; y < th_; ++y)
        for (int x = 0; x < tw_; ++x) {
            float s = 0;
            // Past the canvas the edge texel is repeated, so a shadow touching the border doesn't
            // fade there.
            for (int k = -br; k <= br; ++k) s += a[size_t(y) * tw_ + std::clamp(x + k, 0, tw_ - 1)];
            tmp[size_t(y) * tw_ + x] = s * norm;
        }
    for (int y = 0; y < th_; ++y)
        for (int x = 0; x < tw_; ++x) {
            float s = 0;
            for (int k = -br; k <= br; ++k) s += tmp[size_t(std::clamp(y + k, 0, th_ - 1)) * tw_ + x];
            // Writing back into a is possible because this pass reads only tmp.
            a[size_t(y) * tw_ + x] = s * norm;
        }
    put_under(a, c);
}

}  // namespace artgen
