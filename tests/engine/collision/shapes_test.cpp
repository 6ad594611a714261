// Mask shapes: box and precise masks, scale, mirroring, rotation, frames,
// explicit masks and empty masks.
#include <cmath>
#include <numbers>
#include <random>

#include "collision_fixture.hpp"
#include "engine/collision/shape_tests.hpp"

namespace bwtest {
namespace {

using engine::Instance;
using engine::Sprite;

// The covered-point rule written out plainly: into local pixel space, floor,
// inside the bounding box, solid.
bool reference_covers(const Sprite& s, const Instance& i, double px, double py, double wx, double wy,
                      bool box_only = false) {
    // Undoes the placement in reverse order: shift, turn, scale, then add the origin. World y
    // grows downwards, so these signs make a positive angle counter-clockwise on screen. For the
    // bar test below at 90 degrees, the offset (0.5, 2) gives u = -2 + 4 = 2 and v = 0.5 + 1 =
    // 1.5, which is pixel (2, 1).
    double a = i.image_angle() * std::numbers::pi / 180;
    double dx = wx - px, dy = wy - py;
    double u = (dx * std::cos(a) - dy * std::sin(a)) / i.image_xscale() + s.origin_x;
    double v = (dx * std::sin(a) + dy * std::cos(a)) / i.image_yscale() + s.origin_y;
    // Floor, not a plain cast, because a cast would pull -0.5 to 0 and count a point just outside
    // as covered.
    int p = static_cast<int>(std::floor(u)), q = static_cast<int>(std::floor(v));
    if (p < s.bbox_left || p > s.bbox_right || q < s.bbox_top || q > s.bbox_bottom) return false;
    // With box_only the mask is ignored, which is how the expected bounding box is worked out
    // further down.
    if (box_only || !s.precise) return true;
    int n = s.frame_count();
    // The second modulo brings negative indexes into range: with two frames, -0.3 floors to -1 and
    // ends as frame 1.
    int f = ((static_cast<int>(std::floor(i.image_index)) % n) + n) % n;
    return s.frames[f].mask[q * s.width + p] != 0;
}

class Shapes : public CollisionWorld {
protected:
    engine::CollisionIndex& index() { return world.collision(); }
};

// Box a covers x from 92 up to 108, so a step of 16 makes the edges meet without sharing a pixel
// and a step of 15 shares one column. At 15.75 the other box starts at 107.75, past the centre of
// pixel 107, so there is still no overlap. The gap is the straight distance between the boxes:
// steps of 19 and 20 leave 3 and 4, hence 5.
TEST_F(Shapes, BoxEdgesTouchingDoNotOverlapOnePixelInDoes) {
    int box = sprite(make_box("box16", 16, 16, 8, 8));
    Instance* a = make(kBlock, 100, 100, box);
    Instance* b = make(kProbe, 0, 0, box);
    struct Case {
        double dx, dy;
        bool overlap;
        double gap;
    } cases[] = {{16, 0, false, 0}, {15, 0, true, 0}, {-16, 0, false, 0}, {0, -15, true, 0},
                 {17, 0, false, 1}, {16, 16, false, 0}, {15.75, 0, false, 0}, {19, 20, false, 5}};
    for (const Case& c : cases) {
        b->set_position(100 + c.dx, 100 + c.dy);
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        EXPECT_EQ(world.place_meeting(*b, b->x(), b->y(), kBlock) == a, c.overlap);
        EXPECT_DOUBLE_EQ(world.bbox_gap(*a, *b), c.gap);
    }
    // Box edges name the first and last covered pixel, both inclusive: 100 - 8 = 92 and 92 + 15 =
    // 107.
    engine::Rect r = a->bbox();
    EXPECT_EQ(r.left, 92);
    EXPECT_EQ(r.right, 107);
    EXPECT_EQ(r.top, 92);
    EXPECT_EQ(r.bottom, 107);
}

TEST_F(Shapes, PreciseMaskAgainstBoxAndPrecise) {
    // A triangle below the diagonal of an 8 x 8 frame: pixel (p, q) is solid
    // when p < q.
    std::vector<std::string> tri;
    for (int y = 0; y < 8; ++y) tri.push_back(std::string(y, '#') + std::string(8 - y, '.'));
    int t = sprite(make_sprite("tri", {tri}, 0, 0));
    int dot = sprite(make_box("dot", 2, 2, 0, 0));
    Instance* a = make(kBlock, 200, 200, t);
    Instance* probe = make(kProbe, 0, 0, dot);
    // The dot covers pixels 6 and 7 across, 0 and 1 down. It shares pixel (6, 1) with the
    // triangle's box, so only the mask can turn this answer into a miss.
    EXPECT_EQ(world.place_meeting(*probe, 206, 200, kBlock), nullptr);  // empty upper right corner
    EXPECT_EQ(world.place_meeting(*probe, 200, 206, kBlock), a);        // solid lower left
    EXPECT_EQ(world.place_meeting(*probe, 205, 203, kBlock), nullptr);  // just above the diagonal
    EXPECT_EQ(world.place_meeting(*probe, 203, 204, kBlock), a);        // touches it

    // The same triangle turned by a half turn lies above the diagonal: the
    // two share their box but no pixel until it moves two pixels left.
    Instance* b = make(kProbe, 208, 208, t);
    b->set_angle(180);
    EXPECT_TRUE(a->bbox().overlaps(b->bbox()));
    // The position passed in stands in for b's own, so b is tried elsewhere without being moved.
    // At 208 it covers the pixels with p > q. One step left adds the diagonal p = q, which a
    // leaves empty, and the second adds p = q - 1, which a holds.
    EXPECT_FALSE(index().shapes_overlap(*b, 208, 208, *a));
    EXPECT_FALSE(index().shapes_overlap(*b, 207, 208, *a));
    EXPECT_TRUE(index().shapes_overlap(*b, 206, 208, *a));
}

TEST_F(Shapes, MirroredAndRotatedShapesCoverTheTurnedPixels) {
    // A bar 8 wide and 2 high whose left half is solid; origin at its centre.
    int bar = sprite(make_sprite("bar", {{"####....", "####...."}}, 4, 1));
    Instance* a = make(kBlock, 100, 100, bar);
    engine::CollisionIndex& ix = index();
    EXPECT_TRUE(ix.covers(*a, 97, 100.5));
    EXPECT_FALSE(ix.covers(*a, 101, 100.5));
    // Mirroring happens about the origin, not the left edge: x 101 now maps to -1 + 4 = 3, a solid
    // column, and x 97 to 3 + 4 = 7, an empty one.
    a->set_scale(-1, 1);
    EXPECT_FALSE(ix.covers(*a, 97, 100.5));
    EXPECT_TRUE(ix.covers(*a, 101, 100.5));
    a->set_scale(1, 1);
    a->set_angle(90);  // counter-clockwise on screen: the left half now points down
    EXPECT_TRUE(ix.covers(*a, 100.5, 102));
    EXPECT_FALSE(ix.covers(*a, 100.5, 98));
    EXPECT_FALSE(ix.covers(*a, 97, 100.5));
    engine::Rect r = a->bbox();
    EXPECT_EQ(r.left, 99);
    EXPECT_EQ(r.right, 100);
    EXPECT_EQ(r.top, 100);  // the box holds the solid half only
    EXPECT_EQ(r.bottom, 103);
}

// Every kind of placement (packed rows, box, general) against the written-out
// rule, at fractional positions, scales and angles.
TEST_F(Shapes, AgreeWithTheCoveredCellRule) {
    // The fixed seed lets a failing round be run again.
    std::mt19937 rng(7);
    auto random_mask = [&](const std::string& name, int w, int h) {
        std::vector<std::string> rows(h, std::string(w, '.'));
        for (auto& row : rows)
            for (auto& c : row) c = (rng() % 3 == 0) ? '#' : '.';
        // At least one solid pixel is needed, or the sprite's box would be empty and there would
        // be no bounding box to compare.
        rows[0][0] = '#';
        return make_sprite(name, {rows, rows}, w / 2.0, h / 3.0);
    };
    // The 70-wide mask has rows longer than 64 bits, and the box sprite brings in a shape without
    // a mask.
    std::vector<int> ids = {sprite(random_mask("r12", 12, 10)), sprite(random_mask("r70", 70, 5)),
                            sprite(make_box("b10", 10, 6, 3, 2)), sprite(random_mask("r5", 5, 5))};
    const double scales[] = {1, -1, 2, -1.5};
    const double angles[] = {0, 0, 90, 180, 33, -45};
    const double fractions[] = {0, 0.25, 0.75};
    auto randomise = [&](Instance* i) {
        i->set_sprite(ids[rng() % ids.size()]);
        i->set_scale(scales[rng() % 4], scales[rng() % 4]);
        i->set_angle(angles[rng() % 6]);
        i->image_index = rng() % 2;
        // Positions stay within 190 to 209.75. The farthest reach is about 70 pixels, from half of
        // the 70-wide sprite at scale 2, so both shapes lie inside the 100 to 299 window scanned
        // below. Larger sprites or scales would need a wider window.
        i->set_position(190 + rng() % 20 + fractions[rng() % 3], 190 + rng() % 20 + fractions[rng() % 3]);
    };
    Instance* a = make(kBlock, 0, 0, -1);
    Instance* b = make(kProbe, 0, 0, -1);
    engine::CollisionIndex& ix = index();
    for (int round = 0; round < 300; ++round) {
        randomise(a);
        randomise(b);
        const Sprite& sa = *world.sprites().get(a->sprite_index());
        const Sprite& sb = *world.sprites().get(b->sprite_index());
        bool expect = false;
        // These start inside out and beyond the window, so the first covered pixel replaces all
        // four.
        int i0 = 1000, i1 = -1000, j0 = 1000, j1 = -1000;
        for (int j = 100; j < 300; ++j) {
            for (int i = 100; i < 300; ++i) {
                // The expected bounding box comes from the sprite's turned and scaled box, not
                // from its solid pixels, so holes at the rim of a mask do not shrink it.
                if (reference_covers(sa, *a, a->x(), a->y(), i + 0.5, j + 0.5, true)) {
                    i0 = std::min(i0, i), i1 = std::max(i1, i), j0 = std::min(j0, j), j1 = std::max(j1, j);
                }
                // Two shapes overlap when some pixel centre is covered by both; sharing only part
                // of a pixel does not count.
                if (reference_covers(sa, *a, a->x(), a->y(), i + 0.5, j + 0.5) &&
                    reference_covers(sb, *b, b->x(), b->y(), i + 0.5, j + 0.5))
                    expect = true;
            }
        }
        SCOPED_TRACE(testing::Message() << "round " << round << " a: " << sa.name << " " << a->x() << ","
                                        << a->y() << " s " << a->image_xscale() << "," << a->image_yscale()
                                        << " ang " << a->image_angle() << " b: " << sb.name);
        ASSERT_EQ(ix.shapes_overlap(*a, a->x(), a->y(), *b), expect);
        engine::Rect r = a->bbox();
        ASSERT_EQ(r.left, i0);
        ASSERT_EQ(r.right, i1);
        ASSERT_EQ(r.top, j0);
        ASSERT_EQ(r.bottom, j1);
        for (int k = 0; k < 20; ++k) {
            // Points fall within 12 pixels of the position on each axis. The extra 0.003 keeps the
            // offsets off whole pixels, where a tiny rounding difference between the two
            // calculations could send floor to different pixels.
            double wx = a->x() - 12 + (rng() % 2400) / 100.0 + 0.003, wy = a->y() - 12 + (rng() % 2400) / 100.0 + 0.003;
            ASSERT_EQ(ix.covers(*a, wx, wy), reference_covers(sa, *a, a->x(), a->y(), wx, wy)) << wx << "," << wy;
        }
    }
}

TEST_F(Shapes, FrameSelectionAndExplicitMask) {
    // Frame 0: left column solid; frame 1: right column solid.
    int two = sprite(make_sprite("two", {{"#..", "#..", "#.."}, {"..#", "..#", "..#"}}, 0, 0));
    int small = sprite(make_solid("small", 1, 1, 0, 0));
    int big = sprite(make_solid("big", 16, 16, 0, 0));
    Instance* a = make(kBlock, 50, 50, two);
    engine::CollisionIndex& ix = index();
    struct Case {
        // The sprite's box spans all three columns because it joins both frames, so only the
        // chosen frame's mask separates left from right. The index is floored and then wrapped:
        // 1.7 is frame 1, 2.2 is frame 0 and -0.3 is frame 1.
        double image_index;
        bool left, right;
    } cases[] = {{0, true, false}, {1.7, false, true}, {2.2, true, false}, {-0.3, false, true}, {-2, true, false}};
    for (const Case& c : cases) {
        a->image_index = c.image_index;
        EXPECT_EQ(ix.covers(*a, 50.5, 51.5), c.left) << c.image_index;
        EXPECT_EQ(ix.covers(*a, 52.5, 51.5), c.right) << c.image_index;
    }
    // An explicit mask replaces the image for collisions, and leaves again.
    Instance* b = make(kProbe, 300, 300, big);
    Instance* probe = make(kWall, 0, 0, small);
    EXPECT_EQ(world.place_meeting(*probe, 310, 310, kProbe), b);
    // The image covers 300 to 315, but the one-pixel mask leaves only pixel 300, so the probe at
    // 310 must now miss and the bounding box must shrink too.
    b->set_mask(small);
    EXPECT_EQ(world.place_meeting(*probe, 310, 310, kProbe), nullptr);
    EXPECT_EQ(world.place_meeting(*probe, 300, 300, kProbe), b);
    EXPECT_EQ(b->bbox().right, 300);
    b->set_mask(-1);
    EXPECT_EQ(world.place_meeting(*probe, 310, 310, kProbe), b);
}

TEST_F(Shapes, EmptyMaskAndNoSpriteCollideWithNothing) {
    int empty = sprite(make_sprite("ssemptymask", {std::vector<std::string>(16, std::string(16, '.'))}, 8, 8));
    // The art builder may still give an all-empty mask a full box.
    world.sprites().add([&] {
        // The copy keeps its name, so adding it replaces the sprite under the id in empty. From
        // here the box is full and only the all-zero mask says that nothing is solid.
        Sprite s = *world.sprites().get(empty);
        s.bbox_left = s.bbox_top = 0, s.bbox_right = s.bbox_bottom = 15;
        return s;
    }());
    int box = sprite(make_box("box16", 16, 16, 8, 8));
    Instance* e = make(kBlock, 100, 100, box);
    // The visible sprite is a full box, so a query that looked at the image instead of the mask
    // would find this instance.
    e->set_mask(empty);
    Instance* none = make(kBlock, 140, 100, -1);
    Instance* probe = make(kProbe, 100, 100, box);
    EXPECT_TRUE(none->bbox().empty());
    EXPECT_EQ(world.place_meeting(*probe, 100, 100, kBlock), nullptr);
    EXPECT_EQ(world.place_meeting(*probe, 140, 100, kBlock), nullptr);
    // The empty shape must also meet nothing when it is the one asking.
    EXPECT_EQ(world.place_meeting(*e, 100, 100, kProbe), nullptr);
    EXPECT_EQ(world.instance_position(100.5, 100.5, kBlock), nullptr);
    // The line runs through the positions of both instances, so even the box-only mode has to
    // reject an empty mask.
    EXPECT_EQ(world.collision_line(0, 100, 300, 100, kBlock, true, nullptr), nullptr);
    EXPECT_EQ(world.collision_line(0, 100, 300, 100, kBlock, false, nullptr), nullptr);
    std::vector<Instance*> found;
    world.instances_in_rect({0, 0, 300, 300}, kBlock, found);
    EXPECT_TRUE(found.empty());
    // Position queries still see them.
    EXPECT_EQ(world.instance_nearest(141, 100, kBlock), none);
}

}  // namespace
}  // namespace bwtest
