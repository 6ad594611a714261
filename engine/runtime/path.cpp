#include "engine/runtime/path.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {

// The segments of a path in order: point i to point i + 1, and for a closed
// path the last point back to the first.
template <class Fn>
void each_segment(const std::vector<PathPoint>& pts, bool closed, Fn&& fn) {
    const std::size_t n = pts.size();
    if (n < 2) return;
    const std::size_t count = closed ? n : n - 1;
    for (std::size_t i = 0; i < count; ++i) {
        const PathPoint& a = pts[i];
        const PathPoint& b = pts[(i + 1) % n];
        if (!fn(a, b, std::hypot(b.x - a.x, b.y - a.y))) return;
    }
}

}  // namespace

void Path::add_point(double x, double y, double speed) { points_.push_back({x, y, speed}); }

double Path::length() const {
    double total = 0;
    each_segment(points_, closed_, [&](const PathPoint&, const PathPoint&, double len) {
        total += len;
        return true;
    });
    return total;
}

PathPoint Path::at(double position) const {
    if (points_.empty()) return {};
    const double total = length();
    if (total <= 0) return points_.front();
    const double want = std::clamp(position, 0.0, 1.0) * total;
    // Past the last segment by rounding: the end of the path.
    PathPoint result = closed_ ? points_.front() : points_.back();
    double walked = 0;
    each_segment(points_, closed_, [&](const PathPoint& a, const PathPoint& b, double len) {
        if (want > walked + len) {
            walked += len;
            return true;
        }
        const double t = len > 0 ? (want - walked) / len : 0;
        result = {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.speed + (b.speed - a.speed) * t};
        return false;
    });
    return result;
}

bool PathFollow::start(Path path, double speed, PathEnd end, bool absolute, double x, double y) {
    if (path.empty()) {
        following_ = false;
        return false;
    }
    path_ = std::move(path);
    speed_ = speed;
    end_ = end;
    // Running backwards starts from the end.
    position_ = speed < 0 ? 1 : 0;
    offset_x_ = offset_y_ = 0;
    if (!absolute) {
        const PathPoint p = path_.at(position_);
        offset_x_ = x - p.x;
        offset_y_ = y - p.y;
    }
    following_ = true;
    place();
    return true;
}

void PathFollow::set_position(double position) {
    position_ = std::clamp(position, 0.0, 1.0);
    place();
}

void PathFollow::advance() {
    if (!following_) return;
    const double total = path_.length();
    if (total <= 0) {
        // Nowhere to go: a stopping follower has arrived, the others wait.
        if (end_ == PathEnd::stop) following_ = false;
        place();
        return;
    }
    position_ += speed_ * (path_.at(position_).speed / 100) / total;
    if ((speed_ > 0 && position_ >= 1) || (speed_ < 0 && position_ <= 0)) reach_end();
    place();
}

void PathFollow::reach_end() {
    const bool forward = speed_ > 0;
    // How far past the end this frame went, as a share of the length; a
    // follower faster than the whole path still lands on it.
    const double over = std::fmod(forward ? position_ - 1 : -position_, 1.0);
    switch (end_) {
        case PathEnd::stop:
            position_ = forward ? 1 : 0;
            following_ = false;
            break;
        case PathEnd::carry_on:
            if (!path_.closed()) {
                // The next run starts where this one ended.
                const PathPoint a = path_.at(0), b = path_.at(1);
                const double sign = forward ? 1 : -1;
                offset_x_ += (b.x - a.x) * sign;
                offset_y_ += (b.y - a.y) * sign;
            }
            [[fallthrough]];
        case PathEnd::restart:
            position_ = forward ? over : 1 - over;
            break;
        case PathEnd::reverse:
            speed_ = -speed_;
            position_ = forward ? 1 - over : over;
            break;
    }
}

void PathFollow::place() {
    const PathPoint p = path_.at(position_);
    x_ = p.x + offset_x_;
    y_ = p.y + offset_y_;
}

}  // namespace engine
