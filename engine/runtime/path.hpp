// Straight paths and the journey of an instance along one.
//
// A path is a line of points joined by straight segments, open or closed
// (a closed path runs from its last point back to its first). Each point
// carries a speed factor in percent: 100 is the follower's full speed, 50
// half of it; between two points the factor changes linearly. A position
// along a path is a number from 0 (the first point) to 1 (the end), measured
// by length, so a follower at a constant speed covers equal distances in
// equal times whatever the lengths of the segments.
//
// A PathFollow is the moving part: the path it follows, its speed in pixels
// per frame (negative runs backwards), what happens at the end, and where it
// is. The world advances every following instance once a frame, in the
// movement phase (see world.hpp).
#pragma once

#include <vector>

namespace engine {

struct PathPoint {
    double x = 0, y = 0;
    double speed = 100;  // percent of the follower's speed
};

class Path {
public:
    void add_point(double x, double y, double speed = 100);
    void clear() { points_.clear(); }
    void set_closed(bool closed) { closed_ = closed; }
    bool closed() const { return closed_; }
    const std::vector<PathPoint>& points() const { return points_; }
    bool empty() const { return points_.empty(); }
    // Total length in pixels, with the closing segment of a closed path.
    double length() const;
    // The point at `position` (clamped to 0..1) with the speed factor there.
    // An empty path gives (0, 0) at full speed.
    PathPoint at(double position) const;

private:
    std::vector<PathPoint> points_;
    bool closed_ = false;
};

// What a follower does on reaching the end (or, running backwards, the start).
enum class PathEnd {
    stop,       // stays at the end and stops following
    restart,    // goes on from the start again
    carry_on,   // goes on from where it is: the path is shifted to start at its end
    reverse,    // turns round and runs back
};

class PathFollow {
public:
    // Starts following `path` at `speed` pixels per frame. With `absolute`
    // the points are world positions and the follower jumps to the start;
    // otherwise the path is moved so that its start lies at (x, y). Returns
    // false (and follows nothing) for an empty path.
    bool start(Path path, double speed, PathEnd end, bool absolute, double x, double y);
    void stop() { following_ = false; }
    bool following() const { return following_; }

    // One frame of movement; the new place is read with x() and y().
    void advance();

    const Path& path() const { return path_; }
    double position() const { return position_; }
    // Jumps to a position along the path (clamped to 0..1).
    void set_position(double position);
    double speed() const { return speed_; }
    void set_speed(double speed) { speed_ = speed; }
    PathEnd end_action() const { return end_; }
    // Where the follower is now, in world pixels.
    double x() const { return x_; }
    double y() const { return y_; }

private:
    void place();
    void reach_end();

    Path path_;
    double speed_ = 0;
    PathEnd end_ = PathEnd::stop;
    double position_ = 0;
    double offset_x_ = 0, offset_y_ = 0;
    double x_ = 0, y_ = 0;
    bool following_ = false;
};

}  // namespace engine
