// What the HUD draws: the score with its medal and target, the palette with
// its counts and selection glow, the touch buttons, the door arrow and the
// text boxes.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/graphics/draw_list.hpp"
#include "game/placement/placement_fixture.hpp"
#include "game/scene/controller_hud.hpp"
#include "game/scene/control_play.hpp"
#include "game/scene/hud_text.hpp"

using namespace testing_support;

namespace {

// Matches come back in drawing order, which lets tests tell apart buttons that share an image by
// index. The pointers lead into the list's own storage, so look them up again after a step instead
// of keeping them.
std::vector<const engine::DrawCmd*> sprites_named(const engine::World& w, const engine::DrawList& list,
                                                  const std::string& name) {
    std::vector<const engine::DrawCmd*> out;
    const int id = w.sprites().find(name);
    for (const auto& c : list.commands())
        if (c.kind == engine::DrawCmd::Kind::sprite && c.sprite == id) out.push_back(&c);
    return out;
}

// Compares the whole string, so a count of "10" does not pass for "0".
bool has_text(const engine::DrawList& list, const std::string& text) {
    for (const auto& c : list.commands())
        if (c.kind == engine::DrawCmd::Kind::text && c.text() == text) return true;
    return false;
}

}  // namespace

TEST(Hud, ScoreShowsTheMedalNowEarnedAndItsTarget) {
    // Par 5, a palette of 9 blocks: silver up to 7, bronze shows all 9.
    PlaceGame g("001006003003", 5);
    // The second number in the text is the most blocks the shown medal allows. At 5 used the
    // target is par itself; the sixth block loses that medal, so the target moves to 7, and the
    // eighth moves it to 9.
    const struct {
        double used;
        int frame;
        const char* text;
    } cases[] = {{5, 0, "5/5"}, {6, 1, "6/7"}, {7, 1, "7/7"}, {8, 2, "8/9"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Set directly, so no block has to be placed to reach a count; the step that follows draws
        // the HUD with the new value.
        game::globals().blocks_used = c.used;
        g.step();
        auto medals = sprites_named(g.world, g.world.gui_draw(), "ssparsquare");
        ASSERT_EQ(medals.size(), 1u);
        EXPECT_EQ(medals[0]->frame, c.frame);
        EXPECT_TRUE(has_text(g.world.gui_draw(), c.text));
    }
    // In edit mode only the score is left.
    game::set_gamemode(g.world, 2);
    g.step();
    EXPECT_TRUE(sprites_named(g.world, g.world.gui_draw(), "sspanel").empty());
    EXPECT_TRUE(sprites_named(g.world, g.world.gui_draw(), "ssguibutton_vec").empty());
    EXPECT_EQ(sprites_named(g.world, g.world.gui_draw(), "ssparsquare").size(), 1u);
}

TEST(Hud, PaletteShowsIconsCountsAndTheGlowOfTheDraggedEntry) {
    // One block of code 001 and two of code 003, so placing from slot 0 uses up its entry while
    // slot 1 stays at 2.
    PlaceGame g("001001003002", 3);
    g.place(0, 10, 9);  // the last plain block: its count shows 0
    const engine::DrawList& gui = g.world.gui_draw();
    // An entry with nothing left must keep its icon, so one is still expected after the last block
    // was placed.
    auto icons = sprites_named(g.world, gui, "ssblock001");
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_EQ(icons[0]->x, 20);
    EXPECT_EQ(icons[0]->y, 20);
    EXPECT_EQ(icons[0]->xscale, 2);
    EXPECT_TRUE(has_text(gui, "0"));
    EXPECT_TRUE(has_text(gui, "2"));
    EXPECT_TRUE(sprites_named(g.world, gui, "ssselectionglow").empty());
    // Holds the drag open across the step, because the glow is drawn just while an entry is being
    // dragged.
    g.press_slot(1);
    g.step();
    auto glow = sprites_named(g.world, g.world.gui_draw(), "ssselectionglow");
    ASSERT_EQ(glow.size(), 1u);
    EXPECT_EQ(glow[0]->y, 40);
    // No step is made here before the next check, so it relies on the release helper to leave an
    // up-to-date draw list.
    g.release_at_world(g.world.camera().left + 5, PlaceGame::cell(9));
    EXPECT_TRUE(sprites_named(g.world, g.world.gui_draw(), "ssselectionglow").empty());
    // Zoomed out the GUI layer shows nothing of the HUD.
    game::zoom_toggle(g.world);
    g.step();
    EXPECT_TRUE(sprites_named(g.world, g.world.gui_draw(), "sspanel").empty());
    EXPECT_TRUE(sprites_named(g.world, g.world.gui_draw(), "ssparsquare").empty());
}

TEST(Hud, TouchButtonsBrightenWhileHeldAndJumpFollowsTheControls) {
    PlaceGame g;
    game::set_gamemode(g.world, 1);
    // The key stays down through both steps, so the left button is checked while it is held.
    g.key_down(engine::key::left);
    g.step();
    auto buttons = sprites_named(g.world, g.world.gui_draw(), "ssguibutton_vec");
    ASSERT_EQ(buttons.size(), 3u);
    // Button positions are checked as distances from the GUI edges, so the expected values follow
    // the GUI size.
    const double h = game::globals().gui_height, w = game::globals().gui_width;
    EXPECT_EQ(buttons[0]->alpha, 1);  // left, held
    // The same image serves several directions: turned by 180 degrees for left and by 90 for up.
    EXPECT_EQ(buttons[0]->angle, 180);
    EXPECT_EQ(buttons[0]->y, h - 42);
    EXPECT_EQ(buttons[1]->alpha, 0.7);
    EXPECT_EQ(buttons[1]->x, 116);
    EXPECT_EQ(buttons[2]->x, w - 42);
    EXPECT_EQ(buttons[2]->angle, 90);
    EXPECT_EQ(buttons[2]->color, game::globals().col);
    // Control scheme 2 swaps the jump button for a larger image, leaving two of the small ones and
    // one big one.
    game::globals().controls = 2;
    g.step();
    EXPECT_EQ(sprites_named(g.world, g.world.gui_draw(), "ssguibutton_vec").size(), 2u);
    auto big = sprites_named(g.world, g.world.gui_draw(), "ssguibutton_big_vec");
    ASSERT_EQ(big.size(), 1u);
    EXPECT_EQ(big[0]->y, h - 96);
}

TEST(Hud, DoorArrowPointsFromTheCameraCentreWhileTheDoorIsOffCamera) {
    PlaceGame g;
    const engine::Instance* door = g.world.first(game::type::oblock016);
    ASSERT_NE(door, nullptr);
    engine::Camera& cam = g.world.camera();
    // Searches the current world list at each call, since a step draws a new one.
    auto arrows = [&] { return sprites_named(g.world, g.world.world_draw(), "ssdoorind"); };
    // On camera: no arrow.
    cam.left = door->x() - 40;
    // The door ends up 40 right of and 60 below the camera's top left corner, inside the view.
    cam.top = door->y() - 60;
    g.step();
    EXPECT_TRUE(arrows().empty());
    // Off camera to the lower right, also while zoomed out.
    cam.left = 8;
    cam.top = 8;
    g.step();
    ASSERT_EQ(arrows().size(), 1u);
    const double cx = cam.left + cam.width / 2, cy = cam.top + cam.height / 2;
    // World y grows downwards while sprite angles run counterclockwise, hence the minus sign on
    // the vertical distance. A door below the centre gives a negative angle.
    const double want = std::atan2(-(door->y() - cy), door->x() - cx) * 180 / M_PI;
    EXPECT_NEAR(arrows()[0]->angle, want, 1e-9);
    EXPECT_LT(want, 0);  // below the centre: clockwise from the right
    // The arrow sits on a circle of radius 50 around the camera centre, however far away the door
    // is.
    EXPECT_NEAR(std::hypot(arrows()[0]->x - cx, arrows()[0]->y - cy), 50, 1e-9);
    EXPECT_EQ(arrows()[0]->alpha, 0.4);
    // Drawn over the level: no block image comes after the arrow.
    const auto& cmds = g.world.world_draw().commands();
    // Subtracting the pointers gives the arrow's index, which is valid because both point into the
    // same command array.
    const std::size_t at = static_cast<std::size_t>(arrows()[0] - cmds.data());
    const int block = g.world.sprites().find("ssblock001");
    for (std::size_t i = at + 1; i < cmds.size(); ++i) EXPECT_NE(cmds[i].sprite, block) << i;
    // The arrow belongs to the world list, so hiding the GUI must leave it in place.
    game::globals().showgui = 0;
    g.step();
    EXPECT_EQ(arrows().size(), 1u);
}

TEST(HudText, BoxesFitTheTextWithTheirMarginsAndEmptyTextDrawsNothing) {
    PlaceGame g;
    engine::DrawList list;
    // The return value tells whether anything was drawn: 0 for empty text, 1 otherwise.
    EXPECT_EQ(game::text_with_background_mid(g.world, list, 50, 50, ""), 0);
    EXPECT_EQ(game::text_with_background_left(g.world, list, 50, 50, ""), 0);
    EXPECT_TRUE(list.commands().empty());
    const int font = game::game_font(g.world);
    // The "#" in the text starts a new line, so the measured size covers two lines.
    const engine::TextSize t = g.world.sprites().measure(font, "ab#cde");
    EXPECT_GT(t.height, g.world.sprites().measure(font, "cde").height);  // both lines count
    EXPECT_EQ(game::text_with_background_mid(g.world, list, 50, 60, "ab#cde"), 1);
    EXPECT_EQ(game::text_with_background_left(g.world, list, 50, 60, "ab#cde"), 1);
    const auto& c = list.commands();
    // Two commands per call, the box first so that the text lands on top: 0 and 1 are the centred
    // box, 2 and 3 the left one.
    ASSERT_EQ(c.size(), 4u);
    EXPECT_DOUBLE_EQ(c[0].x2 - c[0].x, t.width + 2);
    // The centred box adds a margin of 1 on all sides and is centred on y. A text 30 high gives a
    // box 32 high whose top is at 60 - 16 = 44.
    EXPECT_DOUBLE_EQ(c[0].y, 60 - (t.height + 2) / 2);
    EXPECT_EQ(c[0].color, engine::kBlack);
    EXPECT_EQ(c[0].alpha, 0.4);
    EXPECT_EQ(c[1].halign, engine::HAlign::center);
    EXPECT_EQ(c[1].color, engine::kWhite);
    // The left box has a margin of 10: it starts at 50 - 10 while its text stays at 50, and its
    // height grows by 20.
    EXPECT_EQ(c[2].x, 40);
    EXPECT_DOUBLE_EQ(c[2].y2 - c[2].y, t.height + 20);
    EXPECT_EQ(c[2].color, (engine::Color{128, 128, 128}));
    EXPECT_EQ(c[3].x, 50);
    EXPECT_EQ(c[3].valign, engine::VAlign::top);
    EXPECT_EQ(c[3].font, font);
    // Drawing leaves the game font selected in the world.
    EXPECT_EQ(g.world.font(), font);
}
