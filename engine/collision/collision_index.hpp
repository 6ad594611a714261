// Collision queries over a uniform grid of the scene.
//
// Shapes. An instance collides with its explicit mask, otherwise its image.
// A world point (wx, wy) is covered by an instance when, taken into the
// frame's local pixel space (minus position, un-rotated by the image angle,
// divided by the scale, plus the origin), it falls on a solid mask pixel
// (floor of the local coordinates); a box-masked sprite covers its whole
// bounding box. Two instances overlap when some world pixel cell has its
// centre covered by both. Bounding boxes (Instance::bbox_at) are integer cell
// ranges, inclusive, of the cells whose centres the transformed mask box
// covers.
//
// Every query skips dead and frozen (deactivated) instances, and answers
// with the matching instance created earliest, so results never depend on
// the grid's internal order.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/runtime/types.hpp"

namespace engine {

class Instance;
class SpriteCatalogue;
class TypeRegistry;

class CollisionIndex {
public:
    CollisionIndex(const SpriteCatalogue& sprites, const TypeRegistry& types);
    ~CollisionIndex();

    // Empties the index and sizes the grid for a scene.
    void reset(double scene_width, double scene_height);
    void insert(Instance& inst);
    void remove(Instance& inst);
    // The instance moved or changed shape.
    void update(Instance& inst);

    // First instance of `target` (type or family) that `self` would overlap if
    // it stood at (x, y); `self` itself never counts.
    Instance* overlap(const Instance& self, double x, double y, TypeId target) const;
    // All of them, in creation order.
    void overlaps(const Instance& self, double x, double y, TypeId target, std::vector<Instance*>& out) const;
    // Instance of `target` covering the point.
    Instance* at_point(double x, double y, TypeId target) const;
    // Instance of `target` touching the segment; `precise` tests masks,
    // otherwise bounding boxes; `exclude` (may be null) never counts.
    Instance* on_line(double x1, double y1, double x2, double y2, TypeId target, bool precise,
                      const Instance* exclude) const;
    // Many bounding-box line tests from one start along one segment, as a
    // beam homing in on its first obstacle makes: what the segment from
    // (x1, y1) to (x2, y2) may meet is gathered once, and each
    // LineProbe::meets(ex, ey) answers whether on_line(x1, y1, ex, ey,
    // target, false, exclude) would find something, while nothing moves.
    class LineProbe;
    LineProbe line_probe(double x1, double y1, double x2, double y2, TypeId target, const Instance* exclude) const;
    // Instance of `target` whose position is nearest the point (ties: the
    // earliest created); `exclude` never counts.
    Instance* nearest(double x, double y, TypeId target, const Instance* exclude) const;
    // Instances of `target` whose bounding box meets the rectangle.
    void in_rect(const Rect& r, TypeId target, std::vector<Instance*>& out) const;

    // Instance::bbox_at, by the index's placements when the instance is in
    // it (the same numbers, worked out once for as long as they hold).
    Rect bbox_at(const Instance& inst, double x, double y) const;
    // Distance between two bounding boxes, 0 when they touch or overlap.

    static double bbox_gap(const Instance& a, const Instance& b);
    // Covered-point test for one instance (see above).
    bool covers(const Instance& inst, double wx, double wy) const;
    // Shape test for two instances, `a` placed at (ax, ay).
    bool shapes_overlap(const Instance& a, double ax, double ay, const Instance& b) const;

private:
    friend class LineProbe;
    bool slot_of(const Instance& inst, std::uint32_t& slot) const;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

class CollisionIndex::LineProbe {
public:
    // True when the segment from the probe's start to (ex, ey) meets the
    // bounding box of an instance of its target. An end off the probe's
    // segment is answered by a full query.
    bool meets(double ex, double ey);

private:
    friend class CollisionIndex;
    struct Box {
        double along;  // no point of the box lies nearer the start, along the segment
        double l, t, r, b;
        std::uint32_t slot;
        std::int8_t has_mask;  // -1: not looked at yet
    };
    // Gathers the next stretch of the segment; false when all is gathered.
    bool gather_more();
    const CollisionIndex* index_ = nullptr;
    TypeId target_ = kNoType;
    const Instance* exclude_ = nullptr;
    double x1_ = 0, y1_ = 0, ux_ = 0, uy_ = 0, length_ = 0;
    double gathered_ = -1;  // every box near the segment up to here is in boxes_; < 0: no probe
    std::vector<Box> boxes_;
};

}  // namespace engine
