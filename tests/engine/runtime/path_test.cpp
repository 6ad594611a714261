// Straight paths: lengths and points along them, and followers at a speed
// with each way of ending, on their own and moved by the world.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/runtime/path.hpp"
#include "engine/runtime/world.hpp"

namespace {

using engine::Path;
using engine::PathEnd;
using engine::PathFollow;

Path line(double x0, double y0, double x1, double y1) {
    Path p;
    p.add_point(x0, y0);
    p.add_point(x1, y1);
    return p;
}

TEST(Path, LengthAndPointsAlongIt) {
    // An L: 30 to the right, then 40 down; closed, 50 back to the start.
    Path p;
    p.add_point(0, 0);
    p.add_point(30, 0, 50);
    p.add_point(30, 40);
    EXPECT_DOUBLE_EQ(p.length(), 70);
    struct Case {
        double pos, x, y, speed;
    };
    for (const Case& c : {Case{0, 0, 0, 100}, Case{0.5, 30, 5, 50 + 50 * 5.0 / 40}, Case{1, 30, 40, 100},
                          Case{-3, 0, 0, 100}, Case{7, 30, 40, 100}, Case{15.0 / 70, 15, 0, 75}}) {
        const engine::PathPoint q = p.at(c.pos);
        EXPECT_DOUBLE_EQ(q.x, c.x) << c.pos;
        EXPECT_DOUBLE_EQ(q.y, c.y) << c.pos;
        EXPECT_DOUBLE_EQ(q.speed, c.speed) << c.pos;
    }
    p.set_closed(true);
    EXPECT_DOUBLE_EQ(p.length(), 120);
    EXPECT_DOUBLE_EQ(p.at(1).x, 0);
    EXPECT_DOUBLE_EQ(p.at(1).y, 0);
    EXPECT_DOUBLE_EQ(p.at(95.0 / 120).x, 30 - 30 * 25.0 / 50);

    // Degenerate paths answer with what they have.
    EXPECT_DOUBLE_EQ(Path{}.length(), 0);
    EXPECT_DOUBLE_EQ(Path{}.at(0.5).x, 0);
    Path dot = line(5, 6, 5, 6);
    EXPECT_DOUBLE_EQ(dot.at(0.7).x, 5);
    EXPECT_DOUBLE_EQ(dot.at(0.7).y, 6);
}

TEST(PathFollow, EveryWayOfEnding) {
    // 10 pixels to the right at 4 a frame: the third frame overshoots by 2.
    struct Case {
        PathEnd end;
        std::vector<double> xs;  // x after each frame
        bool following_after;
    };
    const Case cases[] = {
        {PathEnd::stop, {4, 8, 10, 10}, false},
        {PathEnd::restart, {4, 8, 2, 6, 0}, true},  // the end is the next start
        {PathEnd::reverse, {4, 8, 8, 4, 0, 4}, true},
        {PathEnd::carry_on, {4, 8, 12, 16, 20, 24}, true},
    };
    for (const Case& c : cases) {
        PathFollow f;
        ASSERT_TRUE(f.start(line(0, 0, 10, 0), 4, c.end, true, 99, 99));
        EXPECT_DOUBLE_EQ(f.x(), 0) << "an absolute path starts on its first point";
        for (std::size_t i = 0; i < c.xs.size(); ++i) {
            f.advance();
            EXPECT_NEAR(f.x(), c.xs[i], 1e-9) << static_cast<int>(c.end) << " frame " << i;
            EXPECT_DOUBLE_EQ(f.y(), 0);
        }
        EXPECT_EQ(f.following(), c.following_after) << static_cast<int>(c.end);
    }
}

TEST(PathFollow, RelativeBackwardsSlowedAndEmpty) {
    PathFollow f;
    // A relative path starts where the follower is.
    ASSERT_TRUE(f.start(line(0, 0, 0, 20), 2.5, PathEnd::stop, false, 100, 50));
    EXPECT_DOUBLE_EQ(f.x(), 100);
    EXPECT_DOUBLE_EQ(f.y(), 50);
    f.advance();
    EXPECT_DOUBLE_EQ(f.y(), 52.5);
    EXPECT_DOUBLE_EQ(f.position(), 2.5 / 20);

    // Backwards from the end.
    ASSERT_TRUE(f.start(line(0, 0, 20, 0), -5, PathEnd::stop, true, 0, 0));
    EXPECT_DOUBLE_EQ(f.x(), 20);
    f.advance();
    EXPECT_DOUBLE_EQ(f.x(), 15);

    // Points at half speed halve the pace.
    Path slow;
    slow.add_point(0, 0, 50);
    slow.add_point(100, 0, 50);
    ASSERT_TRUE(f.start(slow, 2.5, PathEnd::stop, true, 0, 0));
    f.advance();
    EXPECT_DOUBLE_EQ(f.x(), 1.25);

    // Jumping along the path by position.
    f.set_position(0.5);
    EXPECT_DOUBLE_EQ(f.x(), 50);

    // Nothing to follow; a path of no length ends at once.
    EXPECT_FALSE(f.start(Path{}, 2, PathEnd::stop, true, 0, 0));
    EXPECT_FALSE(f.following());
    ASSERT_TRUE(f.start(line(3, 4, 3, 4), 2, PathEnd::stop, true, 0, 0));
    f.advance();
    EXPECT_FALSE(f.following());
    EXPECT_DOUBLE_EQ(f.x(), 3);
}

TEST(PathFollow, TheWorldMovesFollowersOnceAFrame) {
    engine::World world;
    world.types().add({1, "mover", engine::kNoType, {}, "", false, {}, [] {
                           return std::make_unique<engine::Instance>();
                       }});
    engine::SceneDesc s;
    s.number = 0;
    s.width = s.height = 200;
    world.add_scene(s);
    world.start();
    engine::Instance* a = world.create(1, 7, 7);
    a->path_start(line(10, 20, 10, 30), 2.5, PathEnd::stop, true);
    EXPECT_DOUBLE_EQ(a->x(), 10);
    EXPECT_DOUBLE_EQ(a->y(), 20);
    for (int frame = 1; frame <= 5; ++frame) {
        world.step();
        EXPECT_DOUBLE_EQ(a->y(), std::min(30.0, 20 + 2.5 * frame)) << frame;
    }
    EXPECT_FALSE(a->path.following());
    EXPECT_DOUBLE_EQ(a->yprevious, 30);
    // A stopped follower stays put, and a frozen one does not move.
    a->path_start(line(0, 0, 100, 0), 1, PathEnd::stop, true);
    world.deactivate(*a);
    world.step();
    EXPECT_DOUBLE_EQ(a->x(), 0);
}

}  // namespace
