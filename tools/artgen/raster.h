// Small anti-aliased vector rasteriser used to draw the game's art from code.
// Shapes are built as paths (polygons, circles, rounded rects, strokes,
// curves) in the frame's own world-pixel coordinates; a canvas turns them into
// premultiplied RGBA texels at `tpp` texels per world pixel, with exact area
// coverage so edges stay smooth at any size.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace artgen {

inline constexpr float kPi = 3.14159265358979f;

struct Vec2 {
    float x = 0, y = 0;
};

// Straight-alpha colour, components 0..1.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    Color with_alpha(float na) const { return {r, g, b, na}; }
};

// 0xRRGGBB with optional alpha.
Color rgb(uint32_t hex, float a = 1.0f);
Color mix(Color a, Color b, float t);
Color shade(Color c, float k);  // k < 1 darkens, k > 1 lightens towards white

// Affine transform: p' = (a*x + c*y + e, b*x + d*y + f).
struct Xform {
    float a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
    Xform then(const Xform& o) const;  // this first, then o
    Xform inverse() const;
    static Xform translate(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static Xform scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Xform rotate_deg(float deg);  // counter-clockwise on screen (y down)
};

// Closed contours; outer contours and holes are told apart by orientation,
// which add()/hole() normalise so callers never have to care.
class Path {
public:
    std::vector<std::vector<Vec2>> contours;

    Path& add(std::vector<Vec2> pts);   // solid contour
    Path& hole(std::vector<Vec2> pts);  // cut-out contour
    Path& append(const Path& other);
    Path transformed(const Xform& x) const;

    static Path rect(float x, float y, float w, float h);
    static Path round_rect(float x, float y, float w, float h, float r);
    static Path ellipse(float cx, float cy, float rx, float ry);
    static Path circle(float cx, float cy, float r) { return ellipse(cx, cy, r, r); }
    static Path ring(float cx, float cy, float r_out, float r_in);
    static Path polygon(std::vector<Vec2> pts);
    static Path regular(float cx, float cy, float r, int sides, float rot_deg);
    static Path star(float cx, float cy, float r_out, float r_in, int points, float rot_deg);
    // Thick polyline with round joins and caps.
    static Path stroke(const std::vector<Vec2>& pts, float width, bool closed = false);
    static Path line(Vec2 a, Vec2 b, float width) { return stroke({a, b}, width); }
    // Circular arc stroke, angles in degrees counter-clockwise from the right.
    static Path arc(float cx, float cy, float r, float deg0, float deg1, float width);
    // Pie slice (filled sector).
    static Path pie(float cx, float cy, float r, float deg0, float deg1);
};

// Points along curves, for building organic outlines.
void quad_to(std::vector<Vec2>& pts, Vec2 ctrl, Vec2 end, int steps = 10);
void cubic_to(std::vector<Vec2>& pts, Vec2 c1, Vec2 c2, Vec2 end, int steps = 14);

// What fills a shape: a solid colour or a two-stop gradient in path space.
struct Paint {
    enum Kind { Solid, Linear, Radial } kind = Solid;
    Color c0, c1;
    Vec2 p0, p1;     // linear: from p0 (c0) to p1 (c1); radial: centre p0
    float radius = 1;  // radial: c1 at this distance
    Paint(Color c) : c0(c), c1(c) {}
    static Paint linear(Vec2 a, Color ca, Vec2 b, Color cb);
    static Paint radial(Vec2 centre, float r, Color inner, Color outer);
    Color at(Vec2 p) const;
};

class Canvas {
public:
    Canvas() = default;
    // w, h in world pixels; tpp texels per world pixel.
    Canvas(int w, int h, int tpp);

    int tw() const { return tw_; }  // width in texels
    int th() const { return th_; }
    int tpp() const { return tpp_; }
    int w() const { return w_; }
    int h() const { return h_; }

    // Transform applied to everything drawn (in world pixels).
    const Xform& xform() const { return xf_; }
    void push(const Xform& x);  // compose: x first, then the current transform
    void pop();

    void fill(const Path& p, const Paint& paint, float opacity = 1.0f);
    void erase(const Path& p, float amount = 1.0f);  // destination-out
    void clip(const Path& p);                          // destination-in: keep only what lies inside p
    // Draws another canvas of the same tpp at (dx, dy) world pixels.
    void blit(const Canvas& src, float dx, float dy, float opacity = 1.0f);
    // Adds a solid border of `radius` world pixels around everything drawn so far.
    void outline(Color c, float radius);
    // Soft drop shadow under everything drawn so far.
    void shadow(Color c, float dx, float dy, float blur);

    // Premultiplied RGBA floats, row-major, 4 per texel.
    const std::vector<float>& data() const { return px_; }
    std::vector<float>& data() { return px_; }
    float alpha_at(int tx, int ty) const { return px_[(size_t(ty) * tw_ + tx) * 4 + 3]; }

private:
    void coverage(const Path& p, std::vector<float>& cov) const;
    // Composites a one-colour layer with per-texel `alpha` behind what is drawn.
    void put_under(const std::vector<float>& alpha, Color c);

    int w_ = 0, h_ = 0, tpp_ = 1, tw_ = 0, th_ = 0;
    Xform xf_;
    std::vector<Xform> stack_;
    std::vector<float> px_;
};

}  // namespace artgen
