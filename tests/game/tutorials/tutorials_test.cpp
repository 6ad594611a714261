// The tutorial overlays of the first four levels, frame by frame: the first
// level's resting and dragging finger and its play hint, the second's finger
// at the restart button, the third's texts and red pulse, and the fourth's
// zoom text until the first zoom-out.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "game/core/globals.hpp"
#include "game/core/type_ids.hpp"
#include "game/levels/level_file.hpp"
#include "game/placement/placement_fixture.hpp"
#include "game/scene/control_play.hpp"
#include "game/tutorials/ootute1.hpp"
#include "game/tutorials/ootute2.hpp"
#include "game/tutorials/ootute3.hpp"
#include "game/tutorials/ootute4.hpp"
#include "game/ui/moobutton.hpp"
#include "support/draw_queries.hpp"

using namespace testing_support;

namespace {

// The wide test level with tutorial target markers at the given cells.
std::vector<std::string> level_with_markers(const std::vector<std::pair<int, int>>& cells) {
    std::vector<std::string> rows = wide_level();
    for (auto [i, j] : cells) rows[j][i] = 'T';
    return rows;
}

class TutorialGame : public PlaceGame {
public:
    TutorialGame(const std::string& level, const std::string& palette,
                 const std::vector<std::pair<int, int>>& markers = {})
        : PlaceGame(palette, 5, level_with_markers(markers), {}, level) {}

    template <class T>
    T* overlay(engine::TypeId t) {
        return dynamic_cast<T*>(world.first(t));
    }
    // A tap on the level, right of the palette: down in one frame, up in the next.
    void tap() {
        pointer_down(0, 200, 150);
        step();
        pointer_up(0, 200, 150);
        step();
    }
    void click(const std::string& action) {
        for (auto* b : world.all(game::type::moobutton))
            if (auto* m = dynamic_cast<game::moobutton*>(b); m && m->action == action) {
                const engine::Rect r = m->bbox();
                pointer_down(0, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
                pointer_up(0, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
                step();
                return;
            }
        ADD_FAILURE() << "no button " << action;
    }
    std::vector<engine::DrawCmd> gui(const char* name) { return drawn(world, world.gui_draw(), name); }
    std::vector<engine::DrawCmd> in_world(const char* name) { return drawn(world, world.world_draw(), name); }
};

// ---- first level ------------------------------------------------------------------

TEST(FirstTutorial, FingerRestsThenDragsAGhostBlockAlongAStraightPathToTheMarker) {
    TutorialGame g("a01.alv", "001001", {{8, 8}});
    auto* t = g.overlay<game::ootute1>(game::type::ootute1);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->tno, 1);
    const engine::Instance* marker = g.world.first(game::type::oblock(28));
    ASSERT_NE(marker, nullptr);

    g.tap();  // the last frame held restarts both waits: 1 s and 2 s
    g.step(58);
    EXPECT_EQ(t->show, 0);
    EXPECT_TRUE(g.gui("sstutfinger").empty());
    g.step();
    EXPECT_EQ(t->show, 2);
    auto rest = g.gui("sstutfinger");
    ASSERT_EQ(rest.size(), 1u);
    EXPECT_DOUBLE_EQ(rest[0].x, 20);
    EXPECT_DOUBLE_EQ(rest[0].y, 20);
    EXPECT_DOUBLE_EQ(rest[0].xscale, 2);
    EXPECT_DOUBLE_EQ(rest[0].alpha, 0.5);
    EXPECT_TRUE(g.in_world("sstutfinger").empty());

    g.step(59);
    EXPECT_EQ(t->show, 2);
    g.step();
    ASSERT_EQ(t->show, 1);
    const engine::Camera& cam = g.world.camera();
    ASSERT_EQ(t->mypath.points().size(), 2u);
    const double sx = cam.left + 10, sy = cam.top + 10;
    EXPECT_DOUBLE_EQ(t->mypath.points()[0].x, sx);
    EXPECT_DOUBLE_EQ(t->mypath.points()[0].y, sy);
    EXPECT_DOUBLE_EQ(t->mypath.points()[1].x, marker->x());
    EXPECT_DOUBLE_EQ(t->mypath.points()[1].y, marker->y());
    EXPECT_EQ(t->target, marker->id());
    EXPECT_TRUE(g.gui("sstutfinger").empty());  // the resting finger gave way

    // 2.5 pixels a frame along the line, then it stays on the marker.
    const double len = std::hypot(marker->x() - sx, marker->y() - sy);
    const int frames = static_cast<int>(std::ceil(len / 2.5));
    for (int k = 1; k <= frames + 10; ++k) {
        g.step();
        const double d = std::min(len, 2.5 * (k + 1));  // the frame it started moved it already
        EXPECT_NEAR(t->x(), sx + (marker->x() - sx) * d / len, 1e-9) << k;
        EXPECT_NEAR(t->y(), sy + (marker->y() - sy) * d / len, 1e-9) << k;
        // The ghost block and the finger over it, in the world.
        bool ghost = false;
        for (const auto& c : g.in_world("ssblock001"))
            ghost = ghost || (c.x == t->x() && c.y == t->y() && c.alpha == 0.5);
        EXPECT_TRUE(ghost) << k;
        auto finger = g.in_world("sstutfinger");
        ASSERT_EQ(finger.size(), 1u);
        EXPECT_DOUBLE_EQ(finger[0].x, t->x());
    }
    EXPECT_FALSE(t->path.following());

    // Zooming out hides the hint; a touch hides it and starts over.
    game::zoom_toggle(g.world);
    g.step();
    EXPECT_TRUE(g.in_world("sstutfinger").empty());
    game::zoom_toggle(g.world);
    g.tap();
    EXPECT_EQ(t->show, 0);
    EXPECT_TRUE(g.in_world("sstutfinger").empty());
}

TEST(FirstTutorial, AHeldFingerKeepsTheHintsHiddenUntilLifted) {
    TutorialGame g("a01.alv", "001001", {{8, 8}});
    auto* t = g.overlay<game::ootute1>(game::type::ootute1);
    g.pointer_down(0, 200, 150);
    for (int k = 0; k < 300; ++k) {
        g.step();
        ASSERT_EQ(t->show, 0) << k;
    }
    g.pointer_up(0, 200, 150);
    g.step(60);
    EXPECT_EQ(t->show, 2);
    g.step(60);
    EXPECT_EQ(t->show, 1);
}

TEST(FirstTutorial, ZoomedOutWhenTheDragIsDueNoDragStarts) {
    TutorialGame g("a01.alv", "001001", {{8, 8}});
    auto* t = g.overlay<game::ootute1>(game::type::ootute1);
    g.tap();
    g.step(70);
    game::zoom_toggle(g.world);
    g.step(60);
    EXPECT_EQ(t->show, 2);
    EXPECT_TRUE(t->mypath.empty());
    EXPECT_TRUE(g.gui("sstutfinger").empty());  // nothing shows while zoomed out
    game::zoom_toggle(g.world);
    g.step(200);
    EXPECT_EQ(t->show, 2);  // back in: the finger rests, the drag waits for the next cycle
    EXPECT_EQ(g.gui("sstutfinger").size(), 1u);
    EXPECT_TRUE(g.in_world("sstutfinger").empty());
}

TEST(FirstTutorial, TheLastFreeMarkerIsTheTargetAndWithNoneTheFingerKeepsResting) {
    TutorialGame g("a01.alv", "001003", {{8, 8}, {10, 8}});
    auto* t = g.overlay<game::ootute1>(game::type::ootute1);
    const auto markers = g.world.all(game::type::oblock(28));
    ASSERT_EQ(markers.size(), 2u);
    const struct {
        int cover_i;  // cell covered before this round (-1 none)
        engine::InstanceId target;
    } rounds[] = {{-1, markers[1]->id()}, {10, markers[0]->id()}, {8, engine::kNoInstance}};
    for (const auto& r : rounds) {
        if (r.cover_i >= 0) g.place(0, r.cover_i, 8);
        g.tap();
        g.step(119);
        EXPECT_EQ(t->target, r.target) << r.cover_i;
        if (r.target == engine::kNoInstance) {
            // Nowhere to drag to: no path, and the finger rests on the palette.
            EXPECT_EQ(t->show, 2);
            EXPECT_TRUE(t->mypath.empty());
            EXPECT_FALSE(t->path.following());
            EXPECT_EQ(g.gui("sstutfinger").size(), 1u);
            EXPECT_TRUE(g.in_world("sstutfinger").empty());
        } else {
            EXPECT_EQ(t->show, 1);
        }
    }
    EXPECT_EQ(t->tno, 1);  // one block still in the palette
}

TEST(FirstTutorial, TheHintFollowsTheFirstPaletteCountAndPointsAtPlay) {
    TutorialGame g("a01.alv", "001003", {{8, 8}});
    auto* t = g.overlay<game::ootute1>(game::type::ootute1);
    game::ooplaceableblock* first = g.entry(0);
    // Counts other than 0 and 1 leave the hint as it is.
    const struct {
        double amount;
        int tno;
    } counts[] = {{3, 1}, {1, 1}, {0, 2}, {2, 2}, {5, 2}, {1, 1}, {0, 2}};
    for (const auto& c : counts) {
        first->amount = c.amount;
        g.step();
        EXPECT_EQ(t->tno, c.tno) << c.amount;
    }
    // The tapping finger over the play button, turning 0.2 frame a frame.
    auto play = g.gui("sstutfingerplay");
    ASSERT_EQ(play.size(), 1u);
    EXPECT_DOUBLE_EQ(play[0].x, game::globals().gui_width - 135);
    EXPECT_DOUBLE_EQ(play[0].y, 20);
    EXPECT_DOUBLE_EQ(play[0].xscale, 2);
    EXPECT_DOUBLE_EQ(play[0].alpha, 0.7);
    const double before = t->image_index;
    g.step(5);
    EXPECT_NEAR(t->image_index, std::fmod(before + 1.0, 6.0), 1e-9);

    g.click("enter");
    EXPECT_EQ(t->tno, 3);
    EXPECT_TRUE(g.gui("sstutfingerplay").empty());
    g.click("enter");
    EXPECT_EQ(t->tno, 2);  // back in place mode, the count's hint returns
}

// ---- second level -----------------------------------------------------------------

TEST(SecondTutorial, PointsAtTheRestartButtonFourSecondsIntoPlay) {
    TutorialGame g("a02.alv", "001001");
    auto* t = g.overlay<game::ootute2>(game::type::ootute2);
    ASSERT_NE(t, nullptr);
    g.click("enter");  // play from this frame on
    EXPECT_EQ(t->triggered, 1);
    g.step(239);
    EXPECT_EQ(t->tno, 1);
    EXPECT_TRUE(g.gui("sstutfingerplay").empty());
    g.step();  // 240 frames after the frame play began
    EXPECT_EQ(t->tno, 2);
    auto finger = g.gui("sstutfingerplay");
    ASSERT_EQ(finger.size(), 1u);
    EXPECT_DOUBLE_EQ(finger[0].x, game::globals().gui_width - 70);
    EXPECT_DOUBLE_EQ(finger[0].y, 20);
    EXPECT_DOUBLE_EQ(finger[0].alpha, 0.7);

    // The restart button itself takes the hint away for this play.
    g.click("clear");
    EXPECT_EQ(game::globals().mode, "play");
    EXPECT_EQ(t->tno, 1);
    EXPECT_EQ(t->timer(0), -1);
    EXPECT_EQ(t->triggered, 1);
    g.step(400);
    EXPECT_EQ(t->tno, 1);

    // Back to place mode and into play again: four fresh seconds, counted
    // from the latest start of play.
    g.click("enter");
    EXPECT_EQ(t->triggered, 0);
    g.click("enter");
    g.step(100);
    g.click("enter");
    g.click("enter");
    g.step(200);
    EXPECT_EQ(t->tno, 1);
    g.step(39);
    EXPECT_EQ(t->tno, 1);
    g.step();
    EXPECT_EQ(t->tno, 2);
}

// ---- third level ------------------------------------------------------------------

TEST(ThirdTutorial, ScoreTextThenRemovalTextWithARedPulseEveryFourSeconds) {
    TutorialGame g("a03.alv", "001005");
    auto* t = g.overlay<game::ootute3>(game::type::ootute3);
    ASSERT_NE(t, nullptr);
    const std::string first = "Use fewer blocks for#a better score!";
    const std::string second = "Remove blocks by#dragging them to#the left";
    g.step();
    EXPECT_EQ(texts(g.world.gui_draw()).back(), first);
    g.place(0, 8, 10);
    EXPECT_EQ(game::globals().blocks_used, 1);
    EXPECT_EQ(t->tno, 1);
    EXPECT_EQ(t->trig, 0);
    g.place(0, 9, 10);  // the second block, counted at its release
    g.step();           // seen by the overlay in the next frame: the pulse starts
    ASSERT_EQ(t->tno, 2);
    ASSERT_EQ(t->trig, 1);
    EXPECT_EQ(texts(g.world.gui_draw()).back(), second);

    // Up by 0.01 a frame to 0.5, down to 0, then rest: the red palette
    // panel is drawn at that opacity all along.
    int frames = 1, peak_at = 0;
    double last = t->alpha;
    EXPECT_NEAR(last, 0.01, 1e-12);
    while (t->trig == 1 && frames < 300) {
        g.step();
        ++frames;
        const double step = t->alpha - last;
        if (t->dir == 1 || (peak_at == 0 && t->alpha == 0.5)) {
            EXPECT_NEAR(step, 0.01, 1e-9) << frames;
        }
        if (t->alpha == 0.5 && peak_at == 0) peak_at = frames;
        last = t->alpha;
        auto panel = g.gui("sspanel");
        ASSERT_FALSE(panel.empty());
        EXPECT_EQ(panel.back().color, engine::kRed);
        EXPECT_DOUBLE_EQ(panel.back().alpha, t->alpha);
        EXPECT_DOUBLE_EQ(panel.back().x, 0);
    }
    EXPECT_EQ(t->trig, 2);
    EXPECT_EQ(t->alpha, 0);
    EXPECT_NEAR(peak_at, 50, 1);
    EXPECT_NEAR(frames, 100, 2);
    // The next pulse starts four seconds after this one did.
    g.step(240 - frames);
    EXPECT_EQ(t->trig, 2);
    g.step();
    EXPECT_EQ(t->trig, 1);
    EXPECT_NEAR(t->alpha, 0.01, 1e-12);

    // Taking a block back to the palette brings the first text back, no red.
    g.move_block(9, 10, g.drop_edge() - 8, g.cell(10));
    EXPECT_EQ(game::globals().blocks_used, 1);
    g.step();
    EXPECT_EQ(t->tno, 1);
    EXPECT_EQ(texts(g.world.gui_draw()).back(), first);
    for (const auto& c : g.gui("sspanel")) EXPECT_NE(c.color, engine::kRed);
    // Play mode: no text.
    g.click("enter");
    EXPECT_EQ(t->tno, 3);
    for (const auto& s : texts(g.world.gui_draw())) EXPECT_TRUE(s != first && s != second);
}

// ---- fourth level -----------------------------------------------------------------

TEST(FourthTutorial, TheZoomTextGoesForGoodAtTheFirstZoomOut) {
    enum class Way { end_key, pinch };
    for (Way way : {Way::end_key, Way::pinch}) {
        TutorialGame g("a04.alv", "001001");
        auto* t = g.overlay<game::ootute4>(game::type::ootute4);
        ASSERT_NE(t, nullptr);
        g.step();
        EXPECT_EQ(t->tno, 1);
        EXPECT_EQ(texts(g.world.gui_draw()).back(), "Pinch to zoom out");
        g.click("enter");
        EXPECT_EQ(t->tno, 2);
        g.click("enter");
        EXPECT_EQ(t->tno, 1);  // not zoomed yet: back in place mode it returns

        if (way == Way::end_key) {
            g.tap_key(35);
        } else {
            g.pointer_down(0, 100, 100);
            g.pointer_down(1, 300, 100);
            g.step();
            g.pointer_move(0, 180, 100);
            g.pointer_move(1, 220, 100);
            g.step();
        }
        ASSERT_EQ(game::globals().zoom, 1) << static_cast<int>(way);
        EXPECT_EQ(t->tno, 2);
        EXPECT_EQ(t->triggered, 1);
        if (way == Way::pinch) {
            g.pointer_up(0, 180, 100);
            g.pointer_up(1, 220, 100);
        }
        g.tap_key(35);  // back to the normal view
        ASSERT_EQ(game::globals().zoom, 0);
        g.click("enter");
        g.click("enter");
        g.step();
        EXPECT_EQ(t->tno, 2);
        for (const auto& s : texts(g.world.gui_draw())) EXPECT_NE(s, "Pinch to zoom out");
    }
}

// ---- every level ------------------------------------------------------------------

TEST(Tutorials, OnlyTheFirstFourLevelsByTheirIdGetTheirOwnOverlay) {
    const struct {
        const char* level;
        engine::TypeId type;
    } levels[] = {{"a01.alv", game::type::ootute1}, {"a02.alv", game::type::ootute2},
                  {"a03.alv", game::type::ootute3}, {"a04.alv", game::type::ootute4},
                  {"a05.alv", engine::kNoType}};
    for (const auto& l : levels) {
        TutorialGame g(l.level, "001001");
        int overlays = 0;
        for (engine::TypeId t = game::type::ootute1; t <= game::type::ootute4; ++t) {
            overlays += g.world.count(t);
            if (t == l.type) {
                EXPECT_EQ(g.world.count(t), 1) << l.level;
            }
        }
        EXPECT_EQ(overlays, l.type == engine::kNoType ? 0 : 1) << l.level;
    }
}

TEST(Tutorials, ALevelLoadedInTheSameSceneTakesTheOldOverlayAway) {
    // The L key and the screenshot tours load level after level in one scene.
    TutorialGame g("a04.alv", "001001");
    std::ofstream(g.data.file("a03.alv")) << level_text("a03.alv", wide_level(), "001001", 5);
    std::ofstream(g.data.file("a05.alv")) << level_text("a05.alv", wide_level(), "001001", 5);
    ASSERT_EQ(game::load_level(g.world, "a04.alv"), 1);
    EXPECT_EQ(g.world.count(game::type::ootute4), 1);
    ASSERT_EQ(game::load_level(g.world, "a03.alv"), 1);
    EXPECT_EQ(g.world.count(game::type::ootute4), 0);
    EXPECT_EQ(g.world.count(game::type::ootute3), 1);
    ASSERT_EQ(game::load_level(g.world, "a05.alv"), 1);
    for (engine::TypeId t = game::type::ootute1; t <= game::type::ootute4; ++t) EXPECT_EQ(g.world.count(t), 0) << t;
}

}  // namespace
