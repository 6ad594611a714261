// Small value types shared by every engine module: instance handles and
// axis-aligned rectangles.
#pragma once

#include <cstdint>

namespace engine {

// Instances are named by ids that are never reused during a run, so a stale id
// simply resolves to nothing instead of to some newer instance.
using InstanceId = std::uint64_t;
inline constexpr InstanceId kNoInstance = 0;

// Object type numbers. Families are types too (a type with no events whose
// members are other types), so one number space serves both.
using TypeId = int;
inline constexpr TypeId kNoType = -1;
// A query target that every instance matches, whatever its type ("is any
// instance here?").
inline constexpr TypeId kAnyType = -2;

// Axis-aligned rectangle with inclusive pixel bounds, as bounding boxes are
// usually reasoned about: a 16 x 16 box at 0,0 spans left 0 .. right 15.
struct Rect {
    double left = 0, top = 0, right = -1, bottom = -1;
    bool empty() const { return right < left || bottom < top; }
    bool overlaps(const Rect& o) const {
        return !empty() && !o.empty() && left <= o.right && o.left <= right && top <= o.bottom &&
               o.top <= bottom;
    }
    bool contains(double x, double y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

}  // namespace engine
