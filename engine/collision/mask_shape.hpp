// Where an instance's collision mask lies in the world, and which world
// points and pixel cells it covers.
//
// A placement is the mask's sprite put at a position with a scale and an
// angle. World points go into the frame's local pixel space (minus position,
// un-rotated, divided by the scale, plus the origin); the pixel there is
// floor() of the local coordinates. Only pixels inside the sprite's bounding
// box (clamped to the frame) count, so a shape never reaches outside its own
// box. Overlap tests look at the centres of world pixel cells; point and
// line tests at the points themselves.
//
// Placements come in kinds so the common case stays cheap:
//   box     unrotated box mask (any scale): covers exactly its cell box;
//   bits    unrotated precise mask at scale +-1, at most 64 pixels wide:
//           cell (i, j) maps to mask pixel (i + col_off, sy * j + row_off)
//           by whole-pixel shifts, read from pre-packed row bitsets;
//   general everything else: each cell centre goes through the inverse
//           transform.
#pragma once

#include <cstdint>

#include "engine/runtime/types.hpp"

namespace engine {

class Instance;
class SpriteCatalogue;
struct Sprite;

enum class ShapeKind : std::uint8_t { none, box, bits, general };

struct Placement {
    ShapeKind kind = ShapeKind::none;
    const Sprite* sprite = nullptr;
    // Covered world cells lie inside this inclusive cell box.
    int i0 = 0, j0 = 0, i1 = -1, j1 = -1;
    // The sprite's bounding box clamped to the frame, in local pixels.
    int bl = 0, bt = 0, br = -1, bb = -1;
    // World point -> local pixel space.
    double x = 0, y = 0, cos_a = 1, sin_a = 0, inv_xs = 1, inv_ys = 1, ox = 0, oy = 0;
    // bits kind: mirrored on x (read the reversed rows), row direction and
    // the whole-pixel offsets.
    bool mirror_x = false;
    int sy = 1, col_off = 0, row_off = 0;

    bool empty() const { return kind == ShapeKind::none; }
    Rect rect() const {
        if (empty()) return {};
        return {double(i0), double(j0), double(i1), double(j1)};
    }
    void to_local(double wx, double wy, double& u, double& v) const {
        double dx = wx - x, dy = wy - y;
        u = (dx * cos_a - dy * sin_a) * inv_xs + ox;
        v = (dx * sin_a + dy * cos_a) * inv_ys + oy;
    }
    // The local point falls inside the clamped bounding box; sets the pixel.
    bool local_pixel(double u, double v, int& p, int& q) const;
};

// Geometry of a sprite placed at (px, py) with the instance's scale and
// angle. Frame-independent: the bounding box never depends on image_index.
Placement place_sprite(const Sprite* sprite, double px, double py, double xscale, double yscale,
                       double angle);
Placement place_instance(const SpriteCatalogue& sprites, const Instance& inst, double px, double py);

// The frame an instance collides with: floor(image_index) wrapped into the
// sprite's frames.
int collision_frame(const Sprite& sprite, double image_index);

}  // namespace engine
