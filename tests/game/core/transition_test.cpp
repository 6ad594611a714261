// The fade transition frame by frame, its caption, and the colour theme.
#include <gtest/gtest.h>

#include <cmath>

#include "core_fixture.hpp"
#include "game/core/theme.hpp"
#include "game/core/transition.hpp"
#include "game/game.hpp"

using core_testing::CoreFixture;

namespace {

// Looks the transition up afresh on each call, because it removes itself when its fade ends and a
// kept pointer would dangle. The result is null when none exists.
game::ootransition* fade(engine::World& w) {
    return dynamic_cast<game::ootransition*>(w.first(game::type::ootransition));
}

}  // namespace

// Timings in frames at 60 per second: fade in, hold after the switch, fade out.
TEST(Fade, SwitchHoldAndRemovalFrameByFrame) {
    struct Case {
        bool level;
        int in, hold, out;
    };
    // The plain fade takes 15 + 30 + 15 = 60 frames from creation to removal, the level fade 27 +
    // 60 + 27 = 114. The steps below add up to exactly these totals.
    for (const Case c : {Case{false, 15, 30, 15}, Case{true, 27, 60, 27}}) {
        CoreFixture f;
        f.step(30);  // past the start-up fade
        ASSERT_EQ(f.world.scene(), game::scene::menu_main);
        f.step(60);
        // The start-up fade has to be gone by now, since fade() returns the first transition it
        // finds and would otherwise pick up the old one.
        ASSERT_FALSE(f.world.exists(game::type::ootransition));
        const engine::Color old_theme = game::globals().col;
        if (c.level) game::goto_fade_gameroom(f.world);
        else game::goto_fade(f.world, game::scene::transition_room, engine::kBlack);
        const int target = c.level ? game::scene::gameroom : game::scene::transition_room;
        ASSERT_NE(fade(f.world), nullptr);
        EXPECT_EQ(fade(f.world)->col, c.level ? engine::kWhite : engine::kBlack);

        // Fading in: alpha climbs by 1/in each frame, the switch comes on frame `in`.
        for (int i = 1; i < c.in; ++i) {
            f.step();
            EXPECT_NEAR(fade(f.world)->alpha, double(i) / c.in, 1e-9) << i;
            EXPECT_EQ(f.world.scene(), game::scene::menu_main);
        }
        // This step is frame `in`: scene, alpha and state all change together here, and the
        // transition itself outlives the scene switch.
        f.step();
        EXPECT_EQ(f.world.scene(), target);
        EXPECT_EQ(fade(f.world)->alpha, 1);
        EXPECT_EQ(fade(f.world)->fadestate, game::ootransition::holding);
        EXPECT_NE(game::globals().col, old_theme);  // a new theme at the switch (hue 0..255)

        // Holding at full cover, then fading out until it removes itself.
        f.step(c.hold - 1);
        EXPECT_EQ(fade(f.world)->alpha, 1);
        // The frame that ends the hold already takes off the first 1/out. With out = 15 alpha is
        // then 14/15, and 13 more steps (out - 2) leave 1/15.
        f.step();
        EXPECT_EQ(fade(f.world)->fadestate, game::ootransition::fading_out);
        f.step(c.out - 2);
        EXPECT_NEAR(fade(f.world)->alpha, 1.0 / c.out, 1e-9);
        f.step();
        EXPECT_NEAR(fade(f.world)->alpha, 0, 1e-9);
        // The transition still exists on the frame where alpha reaches 0 and goes one step later,
        // so the fade out fills all `out` frames.
        f.step();
        EXPECT_FALSE(f.world.exists(game::type::ootransition));
    }
}

TEST(Fade, FieldsAtCreation) {
    CoreFixture f;
    // The scene is entered before the transition is created, because froom takes the scene current
    // at creation.
    f.enter_scene(game::scene::transition_room);
    auto* t = f.world.create_as<game::ootransition>(game::type::ootransition, 0, 0);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->alpha, 0);
    EXPECT_EQ(t->fspeed, 0.05);
    EXPECT_EQ(t->froom, game::scene::transition_room);  // leads back to where it was made
    EXPECT_EQ(t->col, engine::kBlack);
    EXPECT_EQ(t->fintro, 0.25);
    EXPECT_EQ(t->foutro, 0.25);
    EXPECT_EQ(t->fdelay, 0.5);
    EXPECT_EQ(t->txt, "");
    EXPECT_EQ(t->fadestate, game::ootransition::fading_in);
}

TEST(Fade, CoverAndCaptionDrawOverTheGuiLayer) {
    CoreFixture f;
    f.step(30);
    game::globals().worldBlist = {"b01.blv", "b02.blv"};
    game::globals().nextlevel = "b02.blv";
    game::goto_fade_gameroom(f.world);
    f.step(5);
    const auto& cmds = f.world.gui_draw().commands();
    // Stops the test before the size() - 2 below, which is unsigned and would wrap on a list of
    // fewer than two commands.
    ASSERT_GE(cmds.size(), 2u);
    // The cover is next to last and the caption last, so the text lands on top of the cover.
    const engine::DrawCmd& cover = cmds[cmds.size() - 2];
    const engine::DrawCmd& caption = cmds.back();
    EXPECT_EQ(cover.kind, engine::DrawCmd::Kind::rect);
    EXPECT_EQ(cover.x2, 320);
    EXPECT_EQ(cover.y2, 240);
    // b02.blv is the second entry of the second world's list, hence 2 - 2.
    EXPECT_EQ(caption.text(), "2 - 2");
    EXPECT_EQ(caption.color, engine::kBlack);
    EXPECT_EQ(caption.halign, engine::HAlign::center);
    EXPECT_DOUBLE_EQ(caption.alpha, cover.alpha);
}

TEST(Fade, CaptionNamesWorldAndPlaceInPlayOrder) {
    CoreFixture f;
    game::Globals& g = game::globals();
    g.worldAlist = {"a01.alv", "a02.alv"};
    g.worldClist = {"c05.clv", "c01.clv"};
    g.worldDlist = {"d01.dlv"};
    EXPECT_EQ(game::level_caption("a02.alv"), "1 - 2");
    EXPECT_EQ(game::level_caption("c01.clv"), "3 - 2");  // place in play order, not the file's number
    EXPECT_EQ(game::level_caption("d01.dlv"), "4 - 1");
    // A name found in none of the lists, the empty one included, falls through to world 4 with
    // place 0.
    EXPECT_EQ(game::level_caption("mine.dat"), "4 - 0");
    EXPECT_EQ(game::level_caption(""), "4 - 0");
}

namespace {

// A block as far as the theme is concerned.
class tinted_block : public engine::Instance, public game::Tintable {
public:
    double tint_offset() const override { return col_offset; }
    void set_tint(engine::Color c) override { colour = c; }
    double col_offset = 0;
    engine::Color colour = engine::kBlack;
};

double hue_of(engine::Color c) { return std::round(engine::color_hue(c)); }

}  // namespace

TEST(Theme, BlockHuesWrapRoundTheWheel) {
    CoreFixture f;
    struct Case {
        int theme, offset, low, high;  // the tint's hue lies in low..high, through 255 when low > high
    };
    // The limits are theme + offset, give or take 10, on a wheel of 256 hues. For the last case
    // 100 + 100 = 200, which gives 190..210 without wrapping.
    const Case cases[] = {
        {3, 0, 249, 13},      // 3 - 10 = -7 wraps to 249
        {250, 40, 24, 44},    // 250 + 10 + 40 = 300 wraps to 44
        {100, 100, 190, 210},
    };
    for (const Case& c : cases) {
        game::globals().col = engine::make_color_hsv(c.theme, 200, 128);
        // Records that a draw landed exactly on either limit, which shows that the random spread
        // reaches its full width and doesn't merely stay inside it.
        bool wrapped_seen = false;
        for (int i = 0; i < 200; ++i) {
            const engine::Color tint = game::random_colour_offset(f.world, c.offset);
            const double h = hue_of(tint);
            // When low > high the range runs through 255, so one bound is enough: for 249..13 a
            // hue of 252 passes by the first test and 5 by the second, while 100 fails both.
            const bool inside = c.low <= c.high ? (h >= c.low && h <= c.high) : (h >= c.low || h <= c.high);
            EXPECT_TRUE(inside) << c.theme << " " << h;
            wrapped_seen |= (h == c.low || h == c.high);
            // The tint's value stays near 230 although the theme colour was made with 128, so only
            // the hue follows the theme.
            EXPECT_NEAR(engine::color_value(tint), 230, 1);
        }
        EXPECT_TRUE(wrapped_seen) << c.theme;
    }
}

TEST(Theme, RandomiseRetintsEveryBlock) {
    CoreFixture f;
    // The type must be registered with its factory before create_as can build a tinted_block under
    // the block controller's number.
    engine::TypeDesc d;
    d.number = game::type::block_controller;
    d.name = "block_controller";
    d.factory = [] { return std::make_unique<tinted_block>(); };
    f.world.types().add(std::move(d));
    auto* a = f.world.create_as<tinted_block>(game::type::block_controller, 0, 0);
    auto* b = f.world.create_as<tinted_block>(game::type::block_controller, 16, 0);
    // Half a turn of the wheel, set before the recolouring because that is when the offset is
    // read.
    b->col_offset = 128;
    game::randomise_colour(f.world);
    const double theme = game::theme_hue();
    EXPECT_EQ(theme, std::round(theme));
    EXPECT_NEAR(engine::color_saturation(game::globals().col), 200, 3);
    // Shortest way round the wheel: hues 250 and 4 differ by 246, but 256 - 246 = 10 is their real
    // distance.
    auto distance = [](double h1, double h2) {
        const double d = std::fabs(h1 - h2);
        return std::min(d, 256 - d);
    };
    EXPECT_LE(distance(hue_of(a->colour), theme), 10);
    EXPECT_LE(distance(hue_of(b->colour), engine::wrap_hue(theme + 128)), 10);
}
