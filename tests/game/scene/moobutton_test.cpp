// The generic button: its click rules, enabled gating and its drawing.
#include <gtest/gtest.h>

#include "game/core/globals.hpp"
#include "game/core/type_ids.hpp"
#include "game/scene/level_fixture.hpp"
#include "game/ui/moobutton.hpp"

using namespace testing_support;

namespace {

// Drives buttons in a running level with pointer events and judges them by what a frame leaves
// behind: the GUI draw list, the pressing flag, the click sound count and the game mode. One test
// makes its own button and picks its commands out of the list; the other uses the level's enter
// button. Each pointer event is followed by a step before its effect is checked.
std::vector<engine::DrawCmd> gui_cmds(LevelGame& g) { return g.world.gui_draw().commands(); }

}  // namespace

TEST(MooButton, DrawsImageCaptionPressedShadeAndGoldMarker) {
    LevelGame g({"S.........", "##########"});
    auto* b = g.world.create_as<game::moobutton>(game::type::moobutton, 100, 50);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->xtext, 100);
    EXPECT_EQ(b->ytext, 50);
    EXPECT_EQ(b->image_speed, 0);
    b->set_sprite(g.world.sprites().find("ssplay"));
    b->name = "Go";
    b->htext = 2;
    b->vtext = 0;
    b->showgold = 1;
    g.step();
    const engine::Rect box = b->bbox();
    // Kept in a named copy because image, caption and gold point into it after the loop; a
    // temporary list would leave them dangling.
    auto cmds = gui_cmds(g);
    const engine::DrawCmd* image = nullptr;
    const engine::DrawCmd* caption = nullptr;
    const engine::DrawCmd* gold = nullptr;
    int images = 0;
    for (const auto& c : cmds) {
        if (c.kind == engine::DrawCmd::Kind::text && c.text() == "Go") caption = &c;
        // The level's own enter button also shows ssplay in place mode, so x == 100 tells this one
        // apart.
        if (c.kind == engine::DrawCmd::Kind::sprite && c.sprite == b->sprite_index() && c.x == 100) {
            image = &c;
            ++images;
        }
        if (c.kind == engine::DrawCmd::Kind::sprite && c.sprite == g.world.sprites().find("ssparsquare")) gold = &c;
    }
    ASSERT_NE(image, nullptr);
    // Tinted with the theme colour by default.
    EXPECT_EQ(image->color.r, game::globals().col.r);
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->halign, engine::HAlign::right);
    EXPECT_EQ(caption->valign, engine::VAlign::top);
    ASSERT_NE(gold, nullptr);
    // On the upper-right corner, a little inside it.
    EXPECT_EQ(gold->x, box.right - 10);
    EXPECT_EQ(gold->y, box.top + 10);
    EXPECT_EQ(gold->xscale, 2);
    EXPECT_EQ(gold->frame, 0);
    EXPECT_EQ(images, 1);

    // Held: the image again, black at half opacity; not when disabled.
    g.pointer_down(0, box.left + 1, box.top + 1);
    g.step();
    ASSERT_EQ(b->pressing, 1);
    int shades = 0;
    for (const auto& c : gui_cmds(g))
        if (c.kind == engine::DrawCmd::Kind::sprite && c.sprite == b->sprite_index() && c.x == 100 &&
            c.color.r == 0 && c.alpha == 0.5)
            ++shades;
    EXPECT_EQ(shades, 1);
    // Disabled while still held, so a missing shade comes from enabled and not from a release.
    b->enabled = 0;
    g.step();
    shades = 0;
    for (const auto& c : gui_cmds(g))
        if (c.kind == engine::DrawCmd::Kind::sprite && c.sprite == b->sprite_index() && c.alpha == 0.5) ++shades;
    EXPECT_EQ(shades, 0);
    // A disabled button does not finish the click either.
    g.pointer_up(0, box.left + 1, box.top + 1);
    g.step();
    // The release was ignored altogether, so the flag set by the press stays at 1.
    EXPECT_EQ(b->pressing, 1);
    EXPECT_EQ(g.sound_starts("snd_click"), 0);
}

TEST(MooButton, PressInsideReleasedOutsideDoesNothing) {
    LevelGame g({"S.........", "##########"});
    game::moobutton* enter = g.button("enter");
    const engine::Rect r = enter->bbox();
    g.pointer_down(0, r.right, r.bottom);  // the far corner still counts
    g.step();
    EXPECT_EQ(enter->pressing, 1);
    // One pixel past both edges is outside: the press ends without its action, which would have
    // switched the mode to play.
    g.pointer_up(0, r.right + 1, r.bottom + 1);
    g.step();
    EXPECT_EQ(enter->pressing, 0);
    EXPECT_EQ(game::globals().mode, "place");
    EXPECT_EQ(g.sound_starts("snd_click"), 0);
    // An unknown action only clicks.
    enter->action = "nothing";
    g.click("nothing");
    // A total of one also shows that the abandoned press above made no sound.
    EXPECT_EQ(g.sound_starts("snd_click"), 1);
    EXPECT_EQ(game::globals().mode, "place");
}
