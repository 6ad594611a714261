// The world's bookkeeping that stands in for scans of every instance: the
// type index behind first/count/all, the draw order kept from frame to
// frame, and the leaving-the-scene test run only for instances that moved.
// Each is checked against what a plain scan or a full sort would give.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/graphics/draw_list.hpp"
#include "engine/particles/particles.hpp"
#include "engine/runtime/world.hpp"

namespace {

using engine::Instance;
using engine::TypeId;
using engine::World;

constexpr TypeId kFamily = 1, kA = 2, kB = 3, kC = 4;

// Runs a hook from every event, so a test can act in any phase; draws put
// a rectangle tagged by its id into the list.
struct Busy : Instance {
    std::function<void(Busy&)> hook;
    int outside = 0;
    void poke() {
        if (hook) hook(*this);
    }
    void on_begin_step() override { poke(); }
    void on_timer(int) override { poke(); }
    void on_step() override { poke(); }
    void on_collision(Instance&) override { poke(); }
    void on_outside() override {
        ++outside;
        poke();
    }
    void on_animation_end() override { poke(); }
    void on_draw(engine::DrawList& list) override {
        list.rect(double(id()), 0, 0, 0, engine::kWhite);
        poke();
    }
    void on_draw_gui(engine::DrawList& list) override {
        list.rect(double(id()), 0, 0, 0, engine::kWhite);
        poke();
    }
    void on_destroy() override { poke(); }
};

class TypeIndexTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto make = [] { return std::make_unique<Busy>(); };
        world.types().add({kFamily, "family", engine::kNoType, {}, "", false, {}, {}});
        world.types().add({kA, "a", engine::kNoType, {kFamily}, "", false, {kC}, make});
        world.types().add({kB, "b", kA, {}, "", false, {}, make});
        world.types().add({kC, "c", engine::kNoType, {}, "", false, {}, make});
        engine::SceneDesc s;
        s.width = 320;
        s.height = 240;
        world.add_scene(s);
        world.start();
    }

    // What a scan of every instance in creation order answers.
    std::vector<Instance*> scan(TypeId target) const {
        std::vector<Instance*> out;
        for (const auto& p : world.instances())
            if (p->alive() && p->active() && (target == engine::kAnyType || p->is_a(target))) out.push_back(p.get());
        return out;
    }
    void expect_queries_match_a_scan(const std::string& when) {
        for (TypeId t : {kFamily, kA, kB, kC, engine::kAnyType}) {
            const std::vector<Instance*> want = scan(t);
            EXPECT_EQ(world.all(t), want) << when << ", target " << t;
            EXPECT_EQ(world.count(t), int(want.size())) << when << ", target " << t;
            EXPECT_EQ(world.first(t), want.empty() ? nullptr : want.front()) << when << ", target " << t;
        }
    }
    Busy* make(TypeId t, double x = 10, double y = 10) { return static_cast<Busy*>(world.create(t, x, y)); }

    // The world layer's draw order of the last frame, as ids.
    std::vector<double> drawn(bool gui = false) const {
        std::vector<double> out;
        for (const auto& c : (gui ? world.gui_draw() : world.world_draw()).commands()) out.push_back(c.x);
        return out;
    }

    World world;
};

// Creations, destructions, freezing and waking from inside every event of
// the frame, the queries checked against a scan after each change.
TEST_F(TypeIndexTest, FirstCountAndAllMatchAScanWhateverHappensInAnyPhase) {
    std::mt19937 rng(7);
    std::vector<Busy*> made;
    int checks = 0;
    std::function<void(Busy&)> act = [&](Busy& self) {
        switch (rng() % 6) {
            case 0:
            case 1: {
                if (world.instances().size() > 30) break;  // a lively scene, not an explosion
                const TypeId types[] = {kA, kB, kC};
                Busy* n = make(types[rng() % 3], double(rng() % 300), double(rng() % 200));
                n->hook = act;
                made.push_back(n);
                break;
            }
            case 2: {
                // Anyone alive, often an instance listed early, so a first()
                // must skip the dead entry it leaves until the frame's end.
                auto list = scan(engine::kAnyType);
                if (!list.empty()) world.destroy(list[rng() % std::min<std::size_t>(list.size(), 3)]);
                break;
            }
            case 3: {
                auto list = scan(engine::kAnyType);
                if (!list.empty() && list.size() > 4) world.deactivate(*list[rng() % list.size()]);
                break;
            }
            case 4: world.activate_type(rng() % 2 ? kFamily : kC); break;
            default: world.destroy(&self); break;
        }
        expect_queries_match_a_scan("frame " + std::to_string(world.frame()));
        ++checks;
    };
    for (int i = 0; i < 6; ++i) make(i % 2 ? kA : kC)->hook = act;
    for (int f = 0; f < 40 && !HasFailure(); ++f) {
        // Keep the run lively: a few instances always exist.
        while (world.count(engine::kAnyType) < 6) make(kB)->hook = act;
        // A timer event for the first one too, so that phase acts as well.
        if (Instance* first = world.first(engine::kAnyType)) first->set_timer(0, 1);
        world.step();
        expect_queries_match_a_scan("after frame " + std::to_string(f));
    }
    EXPECT_GT(checks, 200);

    // Freezing everything but one and waking everyone again.
    Instance* keep = world.first(kC);
    world.deactivate_all_except(keep);
    expect_queries_match_a_scan("all frozen");
    EXPECT_EQ(world.count(engine::kAnyType), keep ? 1 : 0);
    world.activate_all();
    expect_queries_match_a_scan("all awake");
}

// Depths changed between frames, newcomers and the dead: the kept order is
// what a full sort (deepest first, then creation order) gives, in both
// layers, also when nearly everything moves at once.
TEST_F(TypeIndexTest, DrawOrderFollowsDepthChangesAsAFullSortWould) {
    std::mt19937 rng(3);
    std::vector<Busy*> all;
    for (int i = 0; i < 40; ++i) {
        all.push_back(make(kA));
        all.back()->depth = double(rng() % 5);
    }
    auto expected = [&](bool gui) {
        std::vector<Instance*> v = scan(engine::kAnyType);
        std::stable_sort(v.begin(), v.end(), [gui](const Instance* a, const Instance* b) {
            const double da = gui && a->gui_depth ? *a->gui_depth : a->depth;
            const double db = gui && b->gui_depth ? *b->gui_depth : b->depth;
            return da > db;
        });
        std::vector<double> ids;
        for (Instance* i : v)
            if (i->visible) ids.push_back(double(i->id()));
        return ids;
    };
    for (int round = 0; round < 6; ++round) {
        const int changes = round == 4 ? 200 : 5;  // round 4: nearly every depth changes
        for (int k = 0; k < changes; ++k) {
            Instance* i = scan(engine::kAnyType)[rng() % scan(engine::kAnyType).size()];
            if (k % 3 == 0) i->gui_depth = double(rng() % 7) - 3;
            else i->depth = double(rng() % 9) - 4;
        }
        for (int k = 0; k < 3; ++k) make(kB)->depth = double(rng() % 5);
        world.destroy(scan(engine::kAnyType)[rng() % 10]);
        scan(engine::kAnyType)[5]->visible = round % 2 == 0;
        world.step();
        EXPECT_EQ(drawn(false), expected(false)) << "round " << round;
        EXPECT_EQ(drawn(true), expected(true)) << "round " << round;
    }
}

// A particle system is drawn after the instances of its own depth and
// before shallower ones.
TEST_F(TypeIndexTest, ParticleSystemsTakeTheirPlaceAmongInstancesByDepth) {
    Busy* deep = make(kA);
    deep->depth = 10;
    Busy* level = make(kA);
    level->depth = 5;
    Busy* near = make(kA);
    near->depth = 0;
    engine::ParticleSystem sys = world.particles().create_system(5);
    engine::ParticleType t = world.particles().create_type();
    t.set_life(100, 100);
    sys.create_particles(-7, 0, t, 1);
    world.step();
    // The particle is a rectangle centred on x = -7.
    std::vector<double> xs;
    for (const auto& c : world.world_draw().commands()) xs.push_back(c.kind == engine::DrawCmd::Kind::rect && c.x < 0 ? -7 : c.x);
    EXPECT_EQ(xs, (std::vector<double>{double(deep->id()), double(level->id()), -7, double(near->id())}));
}

// Only an instance whose box changed is tested against the scene's edge;
// a scene that changes size tests everyone again.
TEST_F(TypeIndexTest, LeavingTheSceneNoticesMovesAndASmallerScene) {
    Busy* still = make(kC, 300, 100);
    Busy* mover = make(kC, 100, 100);
    world.step();
    mover->set_position(-50, 100);
    world.step();
    EXPECT_EQ(mover->outside, 1);
    EXPECT_EQ(still->outside, 0);
    world.scene_desc_mut().width = 200;
    world.step();
    EXPECT_EQ(still->outside, 1) << "the scene shrank under it";
    world.step();
    EXPECT_EQ(still->outside, 1) << "once only";
}

}  // namespace
