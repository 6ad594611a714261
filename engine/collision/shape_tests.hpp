// Tests between placed collision shapes: cell-centre overlap of two shapes,
// covered points, and segments against masks and boxes.
//
// A Shape is a Placement (mask_shape.hpp) with the frame it collides with
// resolved: the packed rows for the fast path, or the mask bytes for the
// general path. Empty masks resolve to no shape at all.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/collision/mask_bits.hpp"
#include "engine/collision/mask_shape.hpp"

namespace engine {

class Instance;
class SpriteCatalogue;

struct Shape {
    Placement p;
    const FrameBits* bits = nullptr;    // bits kind: the packed frame
    const std::uint8_t* mask = nullptr; // general kind, precise: the frame's bytes
    std::size_t mask_size = 0;
    int width = 0;
    bool box_mask = true;               // the sprite has no precise mask

    bool empty() const { return p.empty(); }
    // Solid test of a local pixel already known to be inside the clamped box.
    bool solid(int px, int py) const;
    // The centre of world cell (i, j) is covered.
    bool covers_cell(int i, int j) const;
    // The world point is covered.
    bool covers_point(double wx, double wy) const;
};

// The instance's shape placed at (px, py), with its current frame.
Shape resolve_shape(MaskBits& bits, const SpriteCatalogue& sprites, const Instance& inst, double px, double py);
// The same from the instance's placement already worked out.
Shape resolve_shape(MaskBits& bits, const Instance& inst, const Placement& placed);

// Some world cell has its centre covered by both.
bool shapes_meet(const Shape& a, const Shape& b);

// Some point of the segment lies on a solid pixel (exact walk over the
// mask's pixels in local space; pixel edges count as touching).
bool shape_meets_segment(const Shape& s, double x1, double y1, double x2, double y2);

// The segment meets the closed real box [l, r] x [t, b] (Liang-Barsky).
bool segment_meets_box(double x1, double y1, double x2, double y2, double l, double t, double r, double b);

}  // namespace engine
