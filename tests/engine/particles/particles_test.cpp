/*
 * Follows particles from spawning to drawing. A type sets life, look and motion, and a system
 * holds the live particles that emitters or create_particles add to it. Each update moves and ages
 * them by one frame, and draw_items gives one entry per live system, which writes rectangles or
 * lines into a draw list. Systems, types and emitters are reached through handles: the particles
 * go when their system or their type goes, and a handle whose target is gone is stale. The tests
 * therefore keep their handles alive for as long as they need the particles.
 */
#include "engine/particles/particles.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/graphics/draw_list.hpp"

namespace engine {
namespace {

class ParticlesTest : public testing::Test {
protected:
    // A type whose particles stand still and live exactly `life` frames.
    ParticleType still_type(int life) {
        // Equal ends of a range leave nothing to chance, so tests can compute exact ages and
        // sizes.
        ParticleType t = particles.create_type();
        t.set_life(life, life);
        t.set_size(0.25, 0.25);
        // The caller has to keep this handle, since dropping it removes the type's live particles.
        return t;
    }

    // Runs the system's draw item into a fresh list.
    DrawList draw(const ParticleSystem& sys) {
        std::vector<Particles::DrawItem> items;
        particles.draw_items(items);
        DrawList list;
        // Items are picked by depth alone, so another system at the same depth would be drawn into
        // the list too.
        for (const auto& item : items)
            if (item.depth == sys.depth()) item.draw(list);
        return list;
    }

    Particles particles;
};

TEST_F(ParticlesTest, BurstParticlesAllDieWithinTheirLifeRange) {
    ParticleSystem sys = particles.create_system();
    ParticleType spark = particles.create_type();
    spark.set_life(5, 10);
    ParticleEmitter em = sys.create_emitter();
    em.set_region_point(100, 50);
    em.burst(spark, 200);
    ASSERT_EQ(sys.count(), 200u);
    // Without these flags a generator that never reached 5 or 10 would still pass the range checks
    // in the loop.
    bool short_life = false, long_life = false;
    for (const Particle& p : sys.particles()) {
        EXPECT_GE(p.life, 5);
        EXPECT_LE(p.life, 10);
        short_life |= p.life == 5;
        long_life |= p.life == 10;
        EXPECT_EQ(p.x, 100);
        EXPECT_EQ(p.y, 50);
    }
    EXPECT_TRUE(short_life && long_life) << "both ends of the life range are reachable";

    for (int i = 0; i < 4; ++i) particles.update();
    EXPECT_EQ(sys.count(), 200u) << "no particle goes before its shortest life";
    // The count goes on from 4, making ten updates in all. A particle is removed in the update
    // that brings its age to its life, so even the longest lived are gone.
    for (int i = 4; i < 10; ++i) particles.update();
    EXPECT_EQ(sys.count(), 0u);
}

TEST(ParticleLife, ColourAndAlphaPassThroughTheStops) {
    ParticleTypeDesc d;
    d.colours = {Color{255, 0, 0}, Color{255, 0, 0}, Color{255, 128, 128}};
    d.colour_stops = 3;
    d.alphas = {1, 0.5, 0.25};
    d.alpha_stops = 3;
    struct Case {
        double t;
        Color colour;
        double alpha;
    };
    // Three stops sit at 0, 0.5 and 1, with straight blends between them. At 0.75 the last two mix
    // evenly: green and blue are 128 / 2 = 64, and alpha is (0.5 + 0.25) / 2 = 0.375.
    for (const Case& c : {Case{0, {255, 0, 0}, 1}, Case{0.25, {255, 0, 0}, 0.75}, Case{0.5, {255, 0, 0}, 0.5},
                          Case{0.75, {255, 64, 64}, 0.375}, Case{1, {255, 128, 128}, 0.25}}) {
        EXPECT_EQ(particle_colour_at(d, c.t), c.colour) << "t " << c.t;
        EXPECT_DOUBLE_EQ(particle_alpha_at(d, c.t), c.alpha) << "t " << c.t;
    }

    // Two stops run straight from birth to death.
    d.colours = {Color{0, 0, 0}, Color{200, 100, 50}, kWhite};
    // The third entries stay filled but lie beyond the stop count, so white and alpha 1 must not
    // show up in the results.
    d.colour_stops = 2;
    d.alphas = {0.15, 0.05, 1};
    d.alpha_stops = 2;
    EXPECT_EQ(particle_colour_at(d, 0.5), (Color{100, 50, 25}));
    EXPECT_DOUBLE_EQ(particle_alpha_at(d, 0.5), 0.1);
    EXPECT_DOUBLE_EQ(particle_alpha_at(d, 1), 0.05);
}

TEST_F(ParticlesTest, DrawnColourAndAlphaFollowTheParticleAge) {
    ParticleSystem sys = particles.create_system();
    ParticleType t = still_type(4);
    t.set_colour(Color{255, 0, 0}, Color{255, 0, 0}, Color{255, 128, 128});
    t.set_alpha(1, 0.5, 0.25);
    sys.create_particles(10, 10, t, 1);
    particles.update();
    particles.update();  // age 2 of 4: the middle stop
    DrawList at_half = draw(sys);
    ASSERT_EQ(at_half.commands().size(), 1u);
    EXPECT_EQ(at_half.commands()[0].color, (Color{255, 0, 0}));
    EXPECT_DOUBLE_EQ(at_half.commands()[0].alpha, 0.5);
    // Age 3 of 4 is 0.75 of the life, between the middle and the last stop. One more update would
    // end the particle and leave nothing to draw.
    particles.update();
    DrawList later = draw(sys);
    ASSERT_EQ(later.commands().size(), 1u);
    EXPECT_EQ(later.commands()[0].color, (Color{255, 64, 64}));
    EXPECT_DOUBLE_EQ(later.commands()[0].alpha, 0.375);
}

TEST_F(ParticlesTest, GravityAcceleratesInItsDirection) {
    ParticleSystem sys = particles.create_system();
    for (double dir : {0.0, 90.0, 180.0, 270.0, 45.0}) {
        // The type goes at the end of each pass and takes its particle along, so the shared system
        // is empty again and index 0 is the particle of this direction.
        ParticleType t = still_type(100);
        t.set_gravity(0.5, dir);
        sys.create_particles(0, 0, t, 1);
        for (int i = 0; i < 4; ++i) particles.update();
        // Speeds 0.5, 1, 1.5, 2 after each frame: 5 pixels along the direction.
        const Particle& p = sys.particles()[0];
        const double rad = dir * std::numbers::pi / 180;
        EXPECT_NEAR(p.x, 5 * std::cos(rad), 1e-9) << dir;
        EXPECT_NEAR(p.y, -5 * std::sin(rad), 1e-9) << dir << " (y grows downwards)";
        EXPECT_NEAR(p.speed, 2, 1e-9) << dir;
        // The remainder folds full turns away, so a direction of 360 would count as equal to 0.
        EXPECT_NEAR(std::remainder(p.direction - dir, 360), 0, 1e-9) << dir;
    }
}

TEST_F(ParticlesTest, PerFrameChangesAndWiggleApplyEveryFrame) {
    ParticleSystem sys = particles.create_system();
    ParticleType t = still_type(100);
    t.set_size(0.1, 0.1, 0.001);
    t.set_speed(1, 1, 0.5);
    t.set_direction(0, 0, 90);
    t.set_orientation(10, 10, 0, 2);
    sys.create_particles(0, 0, t, 50);
    // Speed and direction change before the move. The first frame goes 1.5 up, to y -1.5, and the
    // second goes 2 to the left, to x -2.
    particles.update();  // speed 1.5 towards 90
    particles.update();  // speed 2 towards 180
    bool wiggled = false;
    for (const Particle& p : sys.particles()) {
        EXPECT_NEAR(p.size, 0.102, 1e-12);
        EXPECT_NEAR(p.x, -2, 1e-9);
        EXPECT_NEAR(p.y, -1.5, 1e-9);
        // Two frames of at most 2 degrees each give the tolerance of 4.
        EXPECT_NEAR(p.orientation, 10, 4) << "at most 2 degrees of wiggle a frame";
        wiggled |= p.orientation != 10;
    }
    // Guards against a wiggle that is ignored, which would pass the range check above.
    EXPECT_TRUE(wiggled);
}

TEST_F(ParticlesTest, ChangingATypesGravityMovesItsLiveParticles) {
    ParticleSystem a = particles.create_system(), b = particles.create_system();
    ParticleType spark = still_type(100);
    spark.set_gravity(0.1, 90);
    a.create_particles(0, 0, spark, 3);
    b.create_particles(0, 0, spark, 3);
    particles.update();
    EXPECT_NEAR(a.particles()[0].y, -0.1, 1e-12);

    spark.set_gravity(0, 0);  // a turret re-aims the shared type: every live spark follows
    particles.update();
    for (const ParticleSystem* s : {&a, &b})
        for (const Particle& p : s->particles()) EXPECT_NEAR(p.y, -0.2, 1e-12) << "keeps its speed, no more pull";
    // The new pull adds to the motion as a vector. Each particle keeps its 0.1 upwards, taking y
    // from -0.2 to -0.3, and gains 1 to the left.
    spark.set_gravity(1, 180);
    particles.update();
    for (const ParticleSystem* s : {&a, &b})
        for (const Particle& p : s->particles()) {
            EXPECT_NEAR(p.x, -1, 1e-12);
            EXPECT_NEAR(p.y, -0.3, 1e-12);
        }
}

// Both systems get particles of one type, so what disappears must depend on the system and not on
// the type.
TEST_F(ParticlesTest, DestroyingASystemRemovesItsParticlesDrawItemAndEmitters) {
    ParticleSystem keep = particles.create_system(5);
    ParticleSystem gone = particles.create_system(1);
    ParticleType t = still_type(50);
    ParticleEmitter em = gone.create_emitter();
    em.burst(t, 10);
    keep.create_particles(0, 0, t, 2);
    ASSERT_EQ(gone.count(), 10u);

    gone.reset();
    EXPECT_FALSE(gone.valid());
    EXPECT_EQ(gone.count(), 0u);
    EXPECT_FALSE(em.valid()) << "an emitter goes with its system";
    em.burst(t, 10);  // stale: does nothing
    std::vector<Particles::DrawItem> items;
    particles.draw_items(items);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].depth, 5);
    EXPECT_EQ(keep.count(), 2u);

    // The slot is reused by a new system; the old handle must not reach it.
    ParticleSystem fresh = particles.create_system();
    fresh.create_particles(0, 0, t, 1);
    em.reset();
    gone.reset();
    EXPECT_EQ(fresh.count(), 1u);
}

TEST_F(ParticlesTest, HandlesReleaseWhenTheirOwnerGoes) {
    ParticleType t = still_type(50);
    {
        ParticleSystem sys = particles.create_system();
        sys.create_particles(0, 0, t, 3);
        // Moving hands the system over: the old handle is left invalid and frees nothing at the
        // end of the block, and there is still one system.
        ParticleSystem moved = std::move(sys);
        EXPECT_FALSE(sys.valid());
        EXPECT_EQ(moved.count(), 3u);
        EXPECT_EQ(particles.system_count(), 1u);
    }
    EXPECT_EQ(particles.system_count(), 0u);

    // A type going takes its live particles with it; others stay.
    ParticleSystem sys = particles.create_system();
    ParticleType other = still_type(50);
    sys.create_particles(0, 0, t, 3);
    sys.create_particles(0, 0, other, 2);
    // The three particles go at once, without waiting for an update.
    t.reset();
    EXPECT_EQ(sys.count(), 2u);
    particles.update();
    EXPECT_EQ(sys.count(), 2u);

    // A handle outliving the whole module is merely stale.
    ParticleSystem orphan;
    {
        Particles local;
        // The module is destroyed at the end of this block while the handle lives on, so neither
        // valid() nor the handle's destructor may reach into it.
        orphan = local.create_system();
    }
    EXPECT_FALSE(orphan.valid());
}

TEST_F(ParticlesTest, DrawItemsReportEveryLiveSystemWithItsDepth) {
    ParticleSystem trail = particles.create_system(1);
    ParticleSystem sparks = particles.create_system();
    sparks.set_depth(-3);
    std::vector<Particles::DrawItem> items;
    particles.draw_items(items);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].depth, 1);
    EXPECT_EQ(items[1].depth, -3);
    // The older system has the lower order here, whatever the depths are.
    EXPECT_LT(items[0].order, items[1].order);

    particles.clear();
    EXPECT_FALSE(trail.valid());
    // Drops the entries of the first call, so that anything found below comes from the second.
    items.clear();
    particles.draw_items(items);
    EXPECT_TRUE(items.empty());
}

TEST_F(ParticlesTest, AdditiveTypesDrawWithAdditiveBlendAndRestoreTheList) {
    ParticleSystem sys = particles.create_system();
    ParticleType glow = still_type(10), dust = still_type(10);
    glow.set_blend(Blend::additive);
    sys.create_particles(0, 0, dust, 1);
    sys.create_particles(0, 0, glow, 2);
    sys.create_particles(0, 0, dust, 1);
    DrawList list = draw(sys);
    ASSERT_EQ(list.commands().size(), 4u);
    // Drawing follows the order of spawning, so the blend has to change in mid-list and change
    // back for the last dust particle.
    const Blend expected[] = {Blend::normal, Blend::additive, Blend::additive, Blend::normal};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(list.commands()[i].blend, expected[i]) << i;
    // A blend left at additive would carry over to whatever is drawn into the list next.
    EXPECT_EQ(list.blend(), Blend::normal);
}

TEST_F(ParticlesTest, ShapesMapToRectanglesAndLines) {
    ParticleSystem sys = particles.create_system();
    ParticleType square = still_type(10);  // size 0.25: 16 pixels at scale 1
    // The width stays 16 and the height is halved to 8. Centred on (100, 100), that gives x 92 to
    // 108 and y 96 to 104.
    square.set_scale(1, 0.5);
    ParticleType turned = still_type(10);
    turned.set_orientation(30, 30);
    ParticleType streak = still_type(10);
    streak.set_shape(ParticleShape::line);
    streak.set_speed(1, 1);
    streak.set_direction(90, 90);
    // The last argument makes the orientation relative to the motion, so 0 here means along
    // direction 90, straight up.
    streak.set_orientation(0, 0, 0, 0, true);
    sys.create_particles(100, 100, square, 1);
    sys.create_particles(100, 100, turned, 1);
    sys.create_particles(100, 100, streak, 1);
    // Takes a copy, because the list returned by draw is a temporary and a reference into it would
    // dangle. No update has run, so all three particles are still at (100, 100).
    const auto cmds = draw(sys).commands();
    ASSERT_EQ(cmds.size(), 3u);

    EXPECT_EQ(cmds[0].kind, DrawCmd::Kind::rect);
    EXPECT_DOUBLE_EQ(cmds[0].x, 92);
    EXPECT_DOUBLE_EQ(cmds[0].x2, 108);
    EXPECT_DOUBLE_EQ(cmds[0].y, 96);
    EXPECT_DOUBLE_EQ(cmds[0].y2, 104);

    EXPECT_EQ(cmds[1].kind, DrawCmd::Kind::line);  // a turned square: a 16-thick line 16 long
    EXPECT_DOUBLE_EQ(cmds[1].width, 16);
    EXPECT_NEAR(std::hypot(cmds[1].x2 - cmds[1].x, cmds[1].y2 - cmds[1].y), 16, 1e-9);
    // The y difference is taken the other way round, because y grows downwards while angles turn
    // upwards.
    EXPECT_NEAR(std::atan2(cmds[1].y - cmds[1].y2, cmds[1].x2 - cmds[1].x) * 180 / std::numbers::pi, 30, 1e-9);

    EXPECT_EQ(cmds[2].kind, DrawCmd::Kind::line);  // a streak along its upward motion
    EXPECT_DOUBLE_EQ(cmds[2].width, 1);
    EXPECT_NEAR(cmds[2].x, 100, 1e-9);
    EXPECT_NEAR(cmds[2].x2, 100, 1e-9);
    EXPECT_NEAR(cmds[2].y - cmds[2].y2, 16, 1e-9);
}

TEST_F(ParticlesTest, RectangleRegionKeepsSpawnPointsInside) {
    ParticleSystem sys = particles.create_system();
    ParticleType t = still_type(10);
    ParticleEmitter em = sys.create_emitter();
    em.set_region_rect(40, 30, 10, 20);  // corners in any order
    em.burst(t, 1000);
    // Each limit starts far on the wrong side, so the first particle replaces it.
    double min_x = 1e9, max_x = -1e9, min_y = 1e9, max_y = -1e9;
    for (const Particle& p : sys.particles()) {
        min_x = std::min(min_x, p.x), max_x = std::max(max_x, p.x);
        min_y = std::min(min_y, p.y), max_y = std::max(max_y, p.y);
    }
    EXPECT_GE(min_x, 10);
    EXPECT_LE(max_x, 40);
    EXPECT_GE(min_y, 20);
    EXPECT_LE(max_y, 30);
    // Uniform over the region: the spread reaches near every edge.
    EXPECT_LT(min_x, 11);
    // The strip checked at the left and at the right is 1 of 30 units wide, so 1000 even draws
    // would miss one with a chance of about 2 in 10^15.
    EXPECT_GT(max_x, 39);
    EXPECT_LT(min_y, 20.5);
    EXPECT_GT(max_y, 29.5);
}

TEST_F(ParticlesTest, ASystemHoldsAtMostTheCap) {
    ParticleSystem sys = particles.create_system();
    ParticleType t = still_type(10);
    // Together the two requests pass the cap. The count must end exactly on it, so a request that
    // is too large is cut to fit, not dropped whole.
    sys.create_particles(0, 0, t, 3000);
    sys.create_particles(0, 0, t, 3000);
    EXPECT_EQ(sys.count(), Particles::kMaxParticlesPerSystem);
    // A negative count adds nothing and removes nothing.
    sys.create_particles(0, 0, t, -5);
    EXPECT_EQ(sys.count(), Particles::kMaxParticlesPerSystem);
}

TEST(ParticleRandom, OwnSeedReproducesEffectsAndClearReplaysThem) {
    auto spawn = [](Particles& p) {
        ParticleSystem sys = p.create_system();
        ParticleType t = p.create_type();
        t.set_speed(0.5, 0.8);
        t.set_direction(0, 180);
        t.set_life(5, 10);
        sys.create_particles(0, 0, t, 20);
        // Copied out because the system and the type go when this function returns, and their
        // particles with them.
        std::vector<Particle> out(sys.particles().begin(), sys.particles().end());
        return out;
    };
    auto same = [](const std::vector<Particle>& a, const std::vector<Particle>& b) {
        // The sizes have to match first, since the loop indexes both lists by the length of one.
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (a[i].speed != b[i].speed || a[i].direction != b[i].direction || a[i].life != b[i].life) return false;
        return true;
    };
    Particles one, two, other;
    other.set_seed(99);
    const auto first = spawn(one);
    // Neither module was given a seed, so both start from the same default and draw the same
    // values.
    EXPECT_TRUE(same(first, spawn(two)));
    EXPECT_FALSE(same(first, spawn(other)));
    // Clearing also rewinds the random sequence. Without that the second spawn would go on from
    // where the first stopped and give other values.
    one.clear();
    EXPECT_TRUE(same(first, spawn(one)));
}

}  // namespace
}  // namespace engine
