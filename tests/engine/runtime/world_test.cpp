// The frame loop: event order, creation and destruction at any point of a
// frame, freezing, scenes, persistence, restart, timers and camera follow.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/runtime/world.hpp"

namespace {

using engine::Instance;
using engine::World;

std::vector<std::string> journal;

// An instance that writes every event it gets into the journal, and runs an
// optional hook from any event so tests can create or destroy mid-frame.
struct Recorder : Instance {
    std::string tag;
    std::function<void(Recorder&, const std::string&)> hook;
    void note(const std::string& ev) {
        journal.push_back(tag + ":" + ev);
        if (hook) hook(*this, ev);
    }
    void on_create() override { note("create"); }
    void on_destroy() override { note("destroy"); }
    void on_begin_step() override { note("begin"); }
    void on_timer(int n) override { note("timer" + std::to_string(n)); }
    void on_key_press(int code) override { note("key" + std::to_string(code)); }
    void on_step() override { note("step"); }
    void on_collision(Instance&) override { note("collision"); }
    void on_outside() override { note("outside"); }
    void on_animation_end() override { note("animend"); }
    void on_draw(engine::DrawList&) override { note("draw"); }
    void on_draw_gui(engine::DrawList&) override { note("gui"); }
    void on_scene_start() override { note("scenestart"); }
    void on_scene_end() override { note("sceneend"); }
    void on_run_end() override { note("runend"); }
    void on_custom(int n) override { note("custom" + std::to_string(n)); }
};

constexpr engine::TypeId kRec = 1, kPersistent = 2, kFamily = 3, kChild = 4;

class WorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        journal.clear();
        auto rec = [] { return std::make_unique<Recorder>(); };
        world.types().add({kFamily, "family", engine::kNoType, {}, "", false, {}, {}});
        world.types().add({kRec, "rec", engine::kNoType, {kFamily}, "", false, {}, rec});
        world.types().add({kPersistent, "keeper", engine::kNoType, {}, "", true, {}, rec});
        world.types().add({kChild, "child", kRec, {}, "", false, {}, rec});
        for (int n = 0; n < 2; ++n) {
            engine::SceneDesc s;
            s.number = n;
            s.name = "scene" + std::to_string(n);
            s.width = 320;
            s.height = 240;
            world.add_scene(s);
        }
        world.start();
    }
    Recorder* make(engine::TypeId t, const std::string& tag, double x = 10, double y = 10) {
        auto* r = static_cast<Recorder*>(world.create(t, x, y));
        r->tag = tag;
        return r;
    }
    // Journal entries of one instance since the last clear.
    std::vector<std::string> of(const std::string& tag) const {
        std::vector<std::string> out;
        for (const auto& e : journal)
            if (e.rfind(tag + ":", 0) == 0) out.push_back(e.substr(tag.size() + 1));
        return out;
    }
    World world;
};

TEST_F(WorldTest, FrameRunsEventsInOrderAndVisitsInCreationOrder) {
    Recorder* a = make(kRec, "a");
    make(kRec, "b");
    a->set_timer(0, 1);
    journal.clear();
    world.input().push({engine::InputEvent::Kind::key_down, 32, 0, 0, 0});
    world.step();
    std::vector<std::string> expected = {"a:begin", "b:begin", "a:timer0", "a:key32", "b:key32", "a:step",
                                         "b:step",  "a:draw",  "b:draw",   "a:gui",   "b:gui"};
    EXPECT_EQ(journal, expected);
}

TEST_F(WorldTest, DrawOrderByDepthThenCreationWithItsOwnGuiDepth) {
    Recorder* a = make(kRec, "a");
    Recorder* b = make(kRec, "b");
    Recorder* c = make(kRec, "c");
    a->depth = 0;
    b->depth = 5;   // deeper: drawn first in the world layer
    c->depth = 0;
    b->gui_depth = -5;  // but last in the GUI layer
    journal.clear();
    world.step();
    std::vector<std::string> draws;
    for (const auto& e : journal)
        if (e.find("draw") != std::string::npos || e.find("gui") != std::string::npos) draws.push_back(e);
    EXPECT_EQ(draws, (std::vector<std::string>{"b:draw", "a:draw", "c:draw", "a:gui", "c:gui", "b:gui"}));
}

TEST_F(WorldTest, InstanceCreatedMidFrameStartsNextFrameButIsDrawn) {
    Recorder* a = make(kRec, "a");
    a->hook = [&](Recorder&, const std::string& ev) {
        if (ev == "step" && world.count(kRec) == 1) make(kRec, "late");
    };
    journal.clear();
    world.step();
    // Its creation ran at once (before the tag was set, hence the empty one),
    // then only the draws of this frame.
    EXPECT_EQ(of(""), (std::vector<std::string>{"create"}));
    EXPECT_EQ(of("late"), (std::vector<std::string>{"draw", "gui"}));
    journal.clear();
    world.step();
    EXPECT_EQ(of("late"), (std::vector<std::string>{"begin", "step", "draw", "gui"}));
}

TEST_F(WorldTest, DestroyDuringEachPhaseIsSafeAndFinal) {
    for (const std::string phase : {"begin", "timer0", "step", "draw", "gui"}) {
        journal.clear();
        Recorder* victim = make(kRec, "v");
        victim->set_timer(0, 1);
        Recorder* killer = make(kRec, "k");
        engine::InstanceId vid = victim->id();
        // The killer destroys the victim, and the victim destroys itself,
        // from the same phase; neither touches released memory (ASan checks
        // this in the debug preset) and the victim gets nothing more.
        killer->hook = [&, vid, phase](Recorder&, const std::string& ev) {
            if (ev == phase) world.destroy(vid);
        };
        victim->hook = [&, phase](Recorder& self, const std::string& ev) {
            if (ev == phase) {
                world.destroy(&self);
                self.tag = "v";  // still safe to touch itself until the frame ends
            }
        };
        world.step();
        auto v = of("v");
        EXPECT_EQ(std::count(v.begin(), v.end(), "destroy"), 1) << phase;
        EXPECT_EQ(v.back(), "destroy") << phase;
        EXPECT_EQ(world.find(vid), nullptr) << phase;
        world.destroy(killer);
        world.step();
    }
}

TEST_F(WorldTest, FrozenInstancesGetNoEventsAndAreAbsent) {
    Recorder* keep = make(kRec, "keep");
    make(kRec, "frozen");
    make(kChild, "child");
    world.deactivate_all_except(keep);
    EXPECT_EQ(world.count(kRec), 1);
    EXPECT_EQ(world.first(kFamily), keep);
    journal.clear();
    world.step();
    EXPECT_TRUE(of("frozen").empty());
    world.activate_type(kChild);
    EXPECT_EQ(world.count(kRec), 2);
    world.activate_all();
    EXPECT_EQ(world.count(kFamily), 3);
}

TEST_F(WorldTest, APhaseCallsWhoWasActiveWhenItBegan) {
    // Woken during the update phase: no update this frame, but drawn.
    // Frozen and woken again before its turn: still updated.
    Recorder* waker = make(kRec, "waker");
    Recorder* woken = make(kRec, "woken");
    Recorder* blinked = make(kRec, "blinked");
    world.step();
    world.deactivate(*woken);
    waker->hook = [&](Recorder&, const std::string& ev) {
        if (ev != "step") return;
        world.deactivate(*blinked);
        world.activate_all();
    };
    journal.clear();
    world.step();
    EXPECT_EQ(of("woken"), (std::vector<std::string>{"draw", "gui"}));
    EXPECT_EQ(of("blinked"), (std::vector<std::string>{"begin", "step", "draw", "gui"}));
    waker->hook = nullptr;
    journal.clear();
    world.step();
    EXPECT_EQ(of("woken"), (std::vector<std::string>{"begin", "step", "draw", "gui"}));
}

TEST_F(WorldTest, InstanceOfCoversDescendantsAndFamilyMembers) {
    make(kRec, "r");
    make(kChild, "c");
    make(kPersistent, "p");
    EXPECT_EQ(world.count(kRec), 2);     // rec and its child
    EXPECT_EQ(world.count(kFamily), 2);  // members, and members' descendants
    EXPECT_EQ(world.count(kChild), 1);
    EXPECT_EQ(world.count(engine::kAnyType), 3);
}

TEST_F(WorldTest, SceneSwitchAtFrameEndKeepsPersistentOnes) {
    make(kRec, "gone");
    Recorder* kept = make(kPersistent, "kept");
    kept->hook = [&](Recorder&, const std::string& ev) {
        if (ev == "step" && world.scene() == 0) world.goto_scene(1);
    };
    journal.clear();
    world.step();
    EXPECT_EQ(world.scene(), 1);
    // The switch comes after the GUI draw; the leaving instance sees scene
    // end but no destruction event.
    EXPECT_EQ(of("gone"), (std::vector<std::string>{"begin", "step", "draw", "gui", "sceneend"}));
    EXPECT_EQ(of("kept").back(), "scenestart");
    EXPECT_EQ(world.count(kRec), 0);
    EXPECT_EQ(world.count(kPersistent), 1);
}

TEST_F(WorldTest, RestartEndsEveryInstanceAndRecreatesTheFirstScene) {
    int created = 0;
    world.scene_by_number(0)->create = [&](World& w) {
        ++created;
        static_cast<Recorder*>(w.create(kPersistent, 0, 0))->tag = "root";
    };
    int run_starts = 0;
    world.set_on_run_start([&](World&) { ++run_starts; });
    make(kPersistent, "old");
    world.goto_scene(1);
    world.step();
    world.restart_run();
    world.step();
    EXPECT_EQ(world.scene(), 0);
    EXPECT_EQ(created, 1);
    EXPECT_EQ(run_starts, 1);
    ASSERT_EQ(world.count(kPersistent), 1);
    EXPECT_EQ(static_cast<Recorder*>(world.first(kPersistent))->tag, "root");
}

// The end of the program reaches every live instance once, frozen ones too,
// and the world's destruction does not repeat it.
TEST_F(WorldTest, FinishingTheRunTellsEveryLiveInstanceOnce) {
    make(kRec, "a");
    world.deactivate(*make(kPersistent, "frozen"));
    Recorder* gone = make(kRec, "gone");
    world.destroy(gone);
    journal.clear();
    world.finish_run();
    world.finish_run();
    EXPECT_EQ(of("a"), std::vector<std::string>{"runend"});
    EXPECT_EQ(of("frozen"), std::vector<std::string>{"runend"});
    EXPECT_TRUE(of("gone").empty());
    {
        World other;
        other.types().add({kRec, "rec", engine::kNoType, {}, "", false, {}, [] {
                               return std::make_unique<Recorder>();
                           }});
        other.add_scene(engine::SceneDesc{});
        other.start();
        static_cast<Recorder*>(other.create(kRec, 0, 0))->tag = "late";
    }
    EXPECT_EQ(of("late"), std::vector<std::string>{"runend"});
}

TEST_F(WorldTest, TimersCountWholeFramesWithOneRoundingRule) {
    struct Case {
        double set;
        int fires_after;  // frames; 0 = never
    };
    for (Case c : {Case{1, 1}, Case{27, 27}, Case{0.45 * 60, 27}, Case{2.5, 3}, Case{2.49, 2}, Case{0.4, 0}, Case{0, 0}}) {
        journal.clear();
        Recorder* r = make(kRec, "t");
        r->set_timer(3, c.set);
        int fired_at = 0;
        for (int f = 1; f <= 30 && !fired_at; ++f) {
            world.step();
            if (!of("t").empty() && std::find(journal.begin(), journal.end(), "t:timer3") != journal.end()) fired_at = f;
        }
        EXPECT_EQ(fired_at, c.fires_after) << "set to " << c.set;
        world.destroy(r);
    }
}

TEST_F(WorldTest, TimerSetByAnotherTimerWaitsForTheNextFrame) {
    Recorder* r = make(kRec, "t");
    r->hook = [](Recorder& self, const std::string& ev) {
        if (ev == "timer0") self.set_timer(1, 1);
    };
    r->set_timer(0, 1);
    journal.clear();
    world.step();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "t:timer1"), 0);
    world.step();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "t:timer1"), 1);
}

// The timer, animation and leaving-the-scene phases visit only instances
// with work there. One given work by an event of that very phase is met in
// the same pass when it comes later in creation order, and in the next
// frame's when it comes earlier, as a walk over every instance would.
TEST_F(WorldTest, WorkGivenDuringAPhaseIsMetWhereTheWalkWouldMeetIt) {
    engine::Sprite one;
    one.name = "one";
    one.frames.resize(1);
    const int image = world.sprites().add(one);
    struct Case {
        std::string phase, event;
        std::function<void(Recorder&)> prepare;  // gives the giver work of its own
        std::function<void(Recorder&)> give;
    };
    const std::vector<Case> cases = {
        {"timers", "timer0", [](Recorder& r) { r.set_timer(0, 1); }, [](Recorder& r) { r.set_timer(1, 1); }},
        {"animation", "animend", [](Recorder& r) { r.image_speed = 1; }, [](Recorder& r) { r.image_speed = 1; }},
        {"edge", "outside", [](Recorder& r) { r.set_position(-50, 10); }, [](Recorder& r) { r.set_position(-50, 10); }},
    };
    const std::map<std::string, std::string> receives = {{"timers", "timer1"}, {"animation", "animend"}, {"edge", "outside"}};
    for (const Case& c : cases) {
        for (bool giver_first : {true, false}) {
            Recorder* first = make(kRec, "first");
            Recorder* second = make(kRec, "second");
            for (Recorder* r : {first, second}) {
                r->set_sprite(image);
                r->image_speed = 0;
            }
            world.step();  // both settled: no timer, no animation, inside
            Recorder& giver = giver_first ? *first : *second;
            Recorder& taker = giver_first ? *second : *first;
            c.prepare(giver);
            giver.hook = [&](Recorder&, const std::string& ev) {
                if (ev == c.event) c.give(taker);
            };
            // The taker's work ends with its first event of the phase.
            taker.hook = [](Recorder& self, const std::string& ev) {
                if (ev == "animend") self.image_speed = 0;
            };
            const std::string want = receives.at(c.phase);
            journal.clear();
            world.step();
            giver.hook = nullptr;
            auto got = of(taker.tag);
            EXPECT_EQ(std::count(got.begin(), got.end(), want), giver_first ? 1 : 0) << c.phase << " giver first " << giver_first;
            journal.clear();
            world.step();
            got = of(taker.tag);
            EXPECT_EQ(std::count(got.begin(), got.end(), want), giver_first ? 0 : 1) << c.phase << " giver first " << giver_first;
            taker.hook = nullptr;
            world.destroy(first);
            world.destroy(second);
            world.step();
        }
    }
}

// Work stops and starts again: a phase's list lets an instance go when it
// has none and takes it back whatever gives it some.
TEST_F(WorldTest, InstancesLeaveAndRejoinThePhasesAsTheirWorkComesAndGoes) {
    engine::Sprite two;
    two.name = "two";
    two.frames.resize(2);
    Recorder* r = make(kRec, "r", 50, 50);
    r->set_sprite(world.sprites().add(two));
    r->image_speed = 0;
    world.step();
    world.step();
    // Movement: a speed, stopping, a previous place written by hand, a path.
    r->speed = 3;
    world.step();
    EXPECT_DOUBLE_EQ(r->x(), 53);
    r->speed = 0;
    world.step();
    world.step();
    EXPECT_DOUBLE_EQ(r->xprevious, 53);
    r->xprevious = 7;
    r->yprevious += 1;
    world.step();
    EXPECT_DOUBLE_EQ(r->xprevious, 53);
    EXPECT_DOUBLE_EQ(r->yprevious, 50);
    engine::Path line;
    line.add_point(53, 50);
    line.add_point(63, 50);
    r->path_start(line, 5, engine::PathEnd::stop, true);
    world.step();
    EXPECT_DOUBLE_EQ(r->x(), 58);
    world.step();
    world.step();
    EXPECT_DOUBLE_EQ(r->x(), 63);
    EXPECT_FALSE(r->path.following());
    r->speed += 1;
    world.step();
    EXPECT_DOUBLE_EQ(r->x(), 64);
    EXPECT_DOUBLE_EQ(r->xprevious, 63);
    // Animation: still, then turning, then still again.
    r->image_index = 0;
    r->image_speed = 0.5;
    world.step();
    world.step();
    EXPECT_DOUBLE_EQ(r->image_index, 1);
    r->image_speed = 0;
    world.step();
    EXPECT_DOUBLE_EQ(r->image_index, 1);
    r->image_speed = -1;
    world.step();
    EXPECT_DOUBLE_EQ(r->image_index, 0);
    // Timers: one running out, another set later.
    r->set_timer(2, 1);
    journal.clear();
    world.step();
    world.step();
    r->set_timer(4, 2);
    world.step();
    world.step();
    auto got = of("r");
    EXPECT_EQ(std::count(got.begin(), got.end(), "timer2"), 1);
    EXPECT_EQ(std::count(got.begin(), got.end(), "timer4"), 1);
}

// An instance resting from its update gets none until woken; one woken by
// an earlier instance's update gets it in that same pass.
TEST_F(WorldTest, ARestingInstanceIsCalledAgainOnceWoken) {
    Recorder* waker = make(kRec, "waker");
    Recorder* sleeper = make(kRec, "sleeper");
    sleeper->hook = [](Recorder& self, const std::string& ev) {
        if (ev == "step") self.rest(engine::phase::step);
    };
    world.step();
    journal.clear();
    world.step();
    world.step();
    EXPECT_EQ(of("sleeper"), (std::vector<std::string>{"begin", "draw", "gui", "begin", "draw", "gui"}));
    waker->hook = [&](Recorder&, const std::string& ev) {
        if (ev == "step") sleeper->wake(engine::phase::step);
    };
    journal.clear();
    world.step();
    EXPECT_EQ(of("sleeper"), (std::vector<std::string>{"begin", "step", "draw", "gui"}));
    // Resting and woken again before its turn: still called.
    sleeper->hook = nullptr;
    waker->hook = [&](Recorder&, const std::string& ev) {
        if (ev != "begin") return;
        sleeper->rest(engine::phase::step);
        sleeper->wake(engine::phase::step);
    };
    journal.clear();
    world.step();
    EXPECT_EQ(of("sleeper"), (std::vector<std::string>{"begin", "step", "draw", "gui"}));
}

TEST_F(WorldTest, OutsideFiresOnceOnLeaving) {
    Recorder* r = make(kRec, "o", 100, 100);
    r->speed = 0;
    world.step();
    journal.clear();
    r->set_position(-500, 100);
    world.step();
    world.step();
    auto o = of("o");
    EXPECT_EQ(std::count(o.begin(), o.end(), "outside"), 1);
    r->set_position(100, 100);
    world.step();
    r->set_position(100, 900);
    world.step();
    o = of("o");
    EXPECT_EQ(std::count(o.begin(), o.end(), "outside"), 2);
}

TEST_F(WorldTest, MovementBySpeedAndDirection) {
    Recorder* r = make(kRec, "m", 50, 50);
    r->speed = 2;
    r->direction = 90;  // up on screen
    world.step();
    EXPECT_NEAR(r->x(), 50, 1e-9);
    EXPECT_NEAR(r->y(), 48, 1e-9);
    EXPECT_NEAR(r->yprevious, 50, 1e-9);
}

TEST_F(WorldTest, CameraFollowRespectsBordersSpeedAndSceneEdges) {
    engine::Camera& c = world.camera();
    c.width = 100, c.height = 100, c.left = 0, c.top = 0;
    Recorder* t = make(kRec, "t", 50, 50);
    c.follow_instance = t->id();
    c.hborder = c.vborder = 20;
    c.hspeed = 3, c.vspeed = engine::kUnlimited;
    t->set_position(90, 95);  // 10 past the right border, 15 past the bottom one
    world.step();
    EXPECT_DOUBLE_EQ(c.left, 3);   // limited to 3 per frame
    EXPECT_DOUBLE_EQ(c.top, 15);   // unlimited
    t->set_position(315, 235);
    for (int i = 0; i < 200; ++i) world.step();
    EXPECT_DOUBLE_EQ(c.left, 220);  // pinned at the scene's right edge
    EXPECT_DOUBLE_EQ(c.top, 140);
    // Huge borders keep the target centred.
    c.hborder = c.vborder = 500;
    c.hspeed = engine::kUnlimited;
    t->set_position(160, 120);
    world.step();
    EXPECT_DOUBLE_EQ(c.left, 110);
    EXPECT_DOUBLE_EQ(c.top, 70);
}

TEST_F(WorldTest, EndRunStopsAfterTheFrame) {
    Recorder* r = make(kRec, "e");
    r->hook = [&](Recorder&, const std::string& ev) {
        if (ev == "step") world.end_run();
    };
    world.step();
    EXPECT_TRUE(world.ended());
    journal.clear();
    world.step();
    EXPECT_TRUE(journal.empty());
}

}  // namespace
