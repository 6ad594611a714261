// Index queries: point, line, nearest, rectangle, overlap lists, and how the
// grid keeps up with moves, freezing, destruction and far-out instances.
#include <cmath>
#include <random>

#include "collision_fixture.hpp"
#include "engine/collision/shape_tests.hpp"

namespace bwtest {
namespace {

using engine::Instance;

class Queries : public CollisionWorld {
protected:
    void SetUp() override {
        CollisionWorld::SetUp();
        box = sprite(make_box("box16", 16, 16, 8, 8));
        solid = sprite(make_solid("solid16", 16, 16, 8, 8));
        // A disc: the corners of its box are empty.
        std::vector<std::string> disc;
        for (int y = 0; y < 16; ++y) {
            std::string row;
            for (int x = 0; x < 16; ++x) row += ((x - 7.5) * (x - 7.5) + (y - 7.5) * (y - 7.5) <= 64) ? '#' : '.';
            disc.push_back(row);
        }
        round = sprite(make_sprite("disc", {disc}, 8, 8));
    }
    int box = -1, solid = -1, round = -1;
};

TEST_F(Queries, PointQueryTakesTheEarliestCreatedAndSkipsHoles) {
    Instance* a = make(kBlock, 100, 100, round);
    Instance* b = make(kWall, 104, 104, solid);
    EXPECT_EQ(world.instance_position(104, 104, kBlock), a);         // both cover it
    EXPECT_EQ(world.instance_position(92.5, 92.5, kBlock), nullptr);  // empty corner of a, outside b
    EXPECT_EQ(world.instance_position(110.5, 110.5, kBlock), b);      // empty corner of a, inside b
    EXPECT_EQ(world.instance_position(104, 104, kFloor), nullptr);
    world.deactivate(*a);
    EXPECT_EQ(world.instance_position(104, 104, kBlock), b);
}

TEST_F(Queries, LinesByBoxAndPrecise) {
    Instance* disc = make(kBlock, 100, 100, round);
    // Through the disc's empty top-left corner: the box is met, the mask not.
    EXPECT_EQ(world.collision_line(90, 95, 95, 90, kBlock, false, nullptr), disc);
    EXPECT_EQ(world.collision_line(90, 95, 95, 90, kBlock, true, nullptr), nullptr);
    EXPECT_EQ(world.collision_line(80, 100, 120, 100, kBlock, true, nullptr), disc);
    // Segment ends count; a zero-length segment is a point test.
    EXPECT_EQ(world.collision_line(100, 100, 300, 300, kBlock, true, nullptr), disc);
    EXPECT_EQ(world.collision_line(100, 100, 100, 100, kBlock, true, nullptr), disc);
    EXPECT_EQ(world.collision_line(92.5, 92.5, 92.5, 92.5, kBlock, true, nullptr), nullptr);
    // Box edges touch.
    EXPECT_EQ(world.collision_line(92, 80, 92, 120, kBlock, false, nullptr), disc);
    EXPECT_EQ(world.collision_line(91.9, 80, 91.9, 120, kBlock, false, nullptr), nullptr);

    // A turret in a row of blocks: its own line starts inside it.
    Instance* turret = make(kWall, 200, 100, solid);
    Instance* far = make(kWall, 400, 100, solid);
    Instance* near = make(kWall, 300, 100, solid);
    EXPECT_EQ(world.collision_line(200, 100, 600, 100, kSolid, true, nullptr), turret);
    EXPECT_EQ(world.collision_line(200, 100, 600, 100, kSolid, true, turret), far);  // earliest created
    EXPECT_EQ(world.collision_line(200, 100, 350, 100, kSolid, false, turret), near);
    EXPECT_EQ(world.collision_line(200, 100, 280, 100, kSolid, true, turret), nullptr);
}

TEST_F(Queries, PreciseLineMissesNothingADenseWalkFinds) {
    std::mt19937 rng(3);
    Instance* d = make(kBlock, 100.25, 100.75, round);
    engine::CollisionIndex& ix = world.collision();
    for (int k = 0; k < 400; ++k) {
        d->set_angle(k % 4 == 0 ? 0 : (rng() % 360));
        d->set_scale((rng() % 2) ? 1 : -2, 1);
        double x1 = 70 + rng() % 60, y1 = 70 + rng() % 60, x2 = 70 + rng() % 60, y2 = 70 + rng() % 60;
        bool walked = false;
        for (int s = 0; s <= 2000 && !walked; ++s)
            walked = ix.covers(*d, x1 + (x2 - x1) * s / 2000, y1 + (y2 - y1) * s / 2000);
        if (walked) {
            ASSERT_EQ(world.collision_line(x1, y1, x2, y2, kBlock, true, nullptr), d) << k;
        }
    }
}

TEST_F(Queries, NearestByPositionWithTiesAndExclusion) {
    Instance* a = make(kWall, 100, 100, box);
    Instance* b = make(kFloor, 120, 100, box);
    Instance* c = make(kWall, 80, 100, -1);  // no mask: still has a position
    EXPECT_EQ(world.instance_nearest(110, 100, kSolid), a);  // a and b tie: earliest
    EXPECT_EQ(world.instance_nearest(110, 100, kSolid, a), b);
    EXPECT_EQ(world.instance_nearest(85, 100, kBlock), c);
    EXPECT_EQ(world.instance_nearest(115, 100, kBlock), a);
    world.deactivate(*a);
    EXPECT_EQ(world.instance_nearest(100, 100, kBlock), c);
    EXPECT_EQ(world.instance_nearest(100, 100, kProbe), nullptr);
}

TEST_F(Queries, FamiliesAndDescendantsAsTargets) {
    Instance* w = make(kWall, 100, 100, box);   // block descendant, solid member
    Instance* f = make(kFloor, 100, 100, box);  // solid member only
    Instance* p = make(kProbe, 100, 100, box);
    std::vector<Instance*> out;
    world.place_meeting_all(*p, 100, 100, kSolid, out);
    EXPECT_EQ(out, (std::vector<Instance*>{w, f}));
    EXPECT_EQ(world.place_meeting(*p, 100, 100, kBlock), w);
    EXPECT_EQ(world.place_meeting(*f, 100, 100, kSolid), w);  // itself never counts
    EXPECT_EQ(world.place_meeting(*w, 100, 100, kBlock), nullptr);
    EXPECT_EQ(world.place_meeting(*p, 100, 100, kHazard), nullptr);
}

TEST_F(Queries, FrozenAndDestroyedInstancesAreAbsentToEveryQuery) {
    Instance* a = make(kBlock, 100, 100, solid);
    Instance* p = make(kProbe, 100, 100, solid);
    auto found_anywhere = [&] {
        std::vector<Instance*> list, rect;
        world.place_meeting_all(*p, 100, 100, kBlock, list);
        world.instances_in_rect({0, 0, 200, 200}, kBlock, rect);
        return world.place_meeting(*p, 100, 100, kBlock) || !list.empty() || !rect.empty() ||
               world.instance_position(100, 100, kBlock) || world.collision_line(0, 100, 200, 100, kBlock, true, nullptr) ||
               world.collision_line(0, 100, 200, 100, kBlock, false, nullptr) || world.instance_nearest(0, 0, kBlock);
    };
    EXPECT_TRUE(found_anywhere());
    world.deactivate(*a);
    EXPECT_FALSE(found_anywhere());
    world.activate_all();
    EXPECT_TRUE(found_anywhere());
    world.destroy(a);
    EXPECT_FALSE(found_anywhere());
}

TEST_F(Queries, MovesAreSeenByTheNextQueryAndFarOutInstancesAreFound) {
    Instance* a = make(kBlock, 100, 100, solid);
    Instance* p = make(kProbe, 0, 0, solid);
    a->set_position(300, 300);
    EXPECT_EQ(world.place_meeting(*p, 100, 100, kBlock), nullptr);
    EXPECT_EQ(world.place_meeting(*p, 300, 300, kBlock), a);
    // Parked outside the scene, and a wide shape reaching past its corner.
    a->set_position(-100, -100);
    EXPECT_EQ(world.place_meeting(*p, -95, -100, kBlock), a);
    EXPECT_EQ(world.place_meeting(*p, 8, 8, kBlock), nullptr);
    EXPECT_EQ(world.instance_position(-100, -100, kBlock), a);
    EXPECT_EQ(world.collision_line(-300, -100, -50, -100, kBlock, true, nullptr), a);
    EXPECT_EQ(world.collision_line(-100, -300, -100, 2000, kBlock, false, nullptr), a);
    Instance* wide = make(kWall, 900, 400, solid);
    wide->set_scale(20, 1);  // 320 pixels wide, half of it past the right edge
    EXPECT_EQ(world.instance_position(1050, 400, kWall), wide);
    EXPECT_EQ(world.instance_position(750, 400, kWall), wide);
    EXPECT_EQ(world.instance_position(1070, 400, kWall), nullptr);
    std::vector<Instance*> out;
    world.instances_in_rect({-200, -200, -90, -90}, kBlock, out);
    EXPECT_EQ(out, (std::vector<Instance*>{a}));
}

// Answers about an instance that stands still follow its shape: a new angle,
// or its sprite replaced in the catalogue under the same id.
TEST_F(Queries, AnswersFollowAStillInstancesShape) {
    Instance* bar = make(kBlock, 100, 100, sprite(make_box("bar", 32, 4, 16, 2)));
    auto across = [&] { return world.collision_line(90, 80, 90, 120, kBlock, true, nullptr); };
    // The bar also asks from elsewhere, as if it stood at x 60 (x 44..76).
    Instance* post = make(kWall, 75, 100, box);  // x 67..82
    auto beside = [&] { return world.place_meeting(*bar, 60, 100, kWall); };
    EXPECT_EQ(across(), bar);
    EXPECT_EQ(beside(), post);
    bar->set_angle(90);  // now 4 wide, 32 high: x 98..102
    EXPECT_EQ(across(), nullptr);
    EXPECT_EQ(beside(), nullptr);
    bar->set_angle(0);
    EXPECT_EQ(across(), bar);
    EXPECT_EQ(beside(), post);
    sprite(make_box("bar", 8, 4, 4, 2));  // replaced: x 96..104
    EXPECT_EQ(across(), nullptr);
    EXPECT_EQ(beside(), nullptr);
    EXPECT_EQ(world.instance_position(97, 100, kBlock), bar);
}

// Many instances moved about, in and out of the scene: every answer matches a
// scan over all instances with the same shape tests.
TEST_F(Queries, GridAnswersMatchAScanOfEveryInstance) {
    std::mt19937 rng(11);
    const int sprites[] = {box, solid, round};
    const engine::TypeId types[] = {kBlock, kWall, kFloor, kProbe};
    auto where = [&] { return -60 + static_cast<double>(rng() % 9200) / 10; };
    for (int n = 0; n < 300; ++n) {
        Instance* i = make(types[rng() % 4], where(), where(), sprites[rng() % 3]);
        if (rng() % 5 == 0) i->set_angle(rng() % 360);
        if (rng() % 5 == 0) i->set_scale(-1, 3);
    }
    Instance* probe = make(kProbe, 0, 0, round);
    engine::CollisionIndex* ix = nullptr;
    engine::MaskBits bits;
    for (int round_no = 0; round_no < 200; ++round_no) {
        for (int k = 0; k < 10; ++k) {
            const auto& all = world.instances();
            Instance* m = all[rng() % all.size()].get();
            if (rng() % 10 == 0) world.deactivate(*m);
            else m->set_position(where(), where());
        }
        if (round_no % 20 == 0) world.activate_all();
        engine::TypeId target = rng() % 2 ? kSolid : types[rng() % 4];
        double x = where(), y = where(), x2 = where(), y2 = where();
        bool precise = rng() % 2;
        ix = &world.collision();
        Instance *meet = nullptr, *point = nullptr, *line = nullptr;
        std::vector<Instance*> rect;
        engine::Rect r{x, y, x + 50, y + 30};
        for (const auto& up : world.instances()) {
            Instance* i = up.get();
            if (!i->alive() || !i->active() || !i->is_a(target)) continue;
            engine::Shape s = engine::resolve_shape(bits, world.sprites(), *i, i->x(), i->y());
            if (!meet && i != probe && ix->shapes_overlap(*probe, x, y, *i)) meet = i;
            if (!point && ix->covers(*i, x, y)) point = i;
            bool on = precise ? engine::shape_meets_segment(s, x, y, x2, y2)
                              : !s.empty() && engine::segment_meets_box(x, y, x2, y2, i->bbox().left, i->bbox().top,
                                                                        i->bbox().right + 1, i->bbox().bottom + 1);
            if (!line && on) line = i;
            if (!s.empty() && r.overlaps(i->bbox())) rect.push_back(i);
        }
        SCOPED_TRACE(round_no);
        ASSERT_EQ(ix->overlap(*probe, x, y, target), meet);
        ASSERT_EQ(ix->at_point(x, y, target), point);
        ASSERT_EQ(ix->on_line(x, y, x2, y2, target, precise, nullptr), line);
        std::vector<Instance*> got;
        ix->in_rect(r, target, got);
        ASSERT_EQ(got, rect);
    }
}


TEST_F(Queries, LineProbeAnswersAsLineTestsFromItsStart) {
    // A crowded, partly turned and scaled scene; probes from random starts
    // (some inside an instance they leave out), tested at ends along the
    // segment as a beam homing in on a wall picks them, just off it, past
    // its end, and at its start.
    std::mt19937 rng(5);
    const int sprites[] = {box, solid, round};
    auto where = [&] { return -40 + static_cast<double>(rng() % 8800) / 10; };
    std::vector<Instance*> made;
    for (int n = 0; n < 400; ++n) {
        Instance* i = make(rng() % 3 ? kWall : kFloor, where(), where(), sprites[rng() % 3]);
        if (rng() % 4 == 0) i->set_angle(rng() % 360);
        if (rng() % 6 == 0) i->set_scale(-1.5, 0.5);
        if (rng() % 20 == 0) world.deactivate(*i);
        made.push_back(i);
    }
    engine::CollisionIndex& ix = world.collision();
    int hits = 0, misses = 0;
    for (int k = 0; k < 300; ++k) {
        Instance* from = made[rng() % made.size()];
        const Instance* exclude = rng() % 3 ? from : nullptr;
        const double x1 = from->x(), y1 = from->y(), angle = (rng() % 3600) * 3.14159265358979 / 1800;
        const double range = k % 10 == 0 ? 0.75 : 10 + rng() % 900;
        const engine::TypeId target = k % 2 ? kSolid : kWall;
        double sx = range * std::cos(angle), sy = -range * std::sin(angle);
        double ex = x1 + sx, ey = y1 + sy;
        auto probe = ix.line_probe(x1, y1, ex, ey, target, exclude);
        auto agree = [&](double x2, double y2) {
            const bool want = ix.on_line(x1, y1, x2, y2, target, false, exclude) != nullptr;
            (want ? hits : misses)++;
            ASSERT_EQ(probe.meets(x2, y2), want) << k << " to " << x2 << ", " << y2;
        };
        agree(ex, ey);
        while (std::abs(sx) >= 1 || std::abs(sy) >= 1) {
            sx /= 2, sy /= 2;
            const bool blocked = ix.on_line(x1, y1, ex, ey, target, false, exclude) != nullptr;
            ex += blocked ? -sx : sx, ey += blocked ? -sy : sy;
            agree(ex, ey);
        }
        agree(ex + 0.4 * std::sin(angle), ey + 0.4 * std::cos(angle));
        agree(ex - 3 * std::sin(angle), ey - 3 * std::cos(angle));
        agree(x1 + 1.2 * range * std::cos(angle), y1 - 1.2 * range * std::sin(angle));
        agree(x1, y1);
    }
    // Both answers were seen often.
    EXPECT_GT(hits, 500);
    EXPECT_GT(misses, 500);
}

}  // namespace
}  // namespace bwtest
