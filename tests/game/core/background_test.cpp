// The themed backgrounds: their wash colour, the slow scroll and what they
// draw, layer by layer.
#include <gtest/gtest.h>

#include <cmath>

#include "core_fixture.hpp"
#include "engine/graphics/draw_list.hpp"
#include "game/core/background.hpp"
#include "game/core/theme.hpp"
#include "game/game.hpp"

using core_testing::CoreFixture;

namespace {

// The cast reaches the vec variant through the same base pointer, and yields null for an instance
// of another class, so each test asserts the result before reading a field.
game::controller_background* background(engine::World& w, engine::TypeId type) {
    return dynamic_cast<game::controller_background*>(w.first(type));
}

// The background draws first (depth 80): its commands open the world list.
std::vector<engine::DrawCmd> first_commands(const engine::World& w, std::size_t n) {
    const auto& cmds = w.world_draw().commands();
    // Copies the commands out, so the caller's vector stays valid when a later step redraws the
    // world. The min keeps the range inside a short list, which then returns fewer than n entries;
    // callers assert the size before indexing.
    return {cmds.begin(), cmds.begin() + static_cast<long>(std::min(n, cmds.size()))};
}

}  // namespace

// Pins the phase as well as the rate: frame 1 moves xx1 from 0 to 1, frames 2 to 10 leave it
// there, and frame 11 makes it 2.
TEST(Background, ScrollsOnePixelEveryTenFrames) {
    CoreFixture f;
    f.enter_scene(game::scene::menu_main);
    auto* bg = background(f.world, game::type::controller_background);
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->xx1, 0);
    f.step();  // the first step comes one frame after creation
    EXPECT_EQ(bg->xx1, 1);
    f.step(9);
    EXPECT_EQ(bg->xx1, 1);
    f.step();
    EXPECT_EQ(bg->xx1, 2);
}

TEST(Background, WashAndBackdropsInTheMenu) {
    CoreFixture f;
    f.enter_scene(game::scene::menu_main);
    // Eleven frames bring xx1 to 2. With an offset of 0 both backdrops would sit at (0, 0), and
    // the checks could not tell which axis each one scrolls along.
    f.step(11);
    const game::Globals& g = game::globals();
    auto* bg = background(f.world, game::type::controller_background);
    ASSERT_NE(bg, nullptr);
    // Hue, saturation and value are worked back from the stored colour, so each is compared with a
    // small margin.
    EXPECT_NEAR(engine::color_hue(bg->backcol), game::theme_hue(), 2);
    EXPECT_NEAR(engine::color_saturation(bg->backcol), 70, 3);
    EXPECT_NEAR(engine::color_value(bg->backcol), 200, 1);

    // The order is part of the check: the stretched image lies at the bottom, the translucent wash
    // goes over it, and the two backdrops follow untouched by the wash.
    const auto cmds = first_commands(f.world, 4);
    ASSERT_EQ(cmds.size(), 4u);
    const engine::SpriteCatalogue& sprites = f.world.sprites();
    const engine::Camera& cam = f.world.camera();
    EXPECT_EQ(cmds[0].kind, engine::DrawCmd::Kind::stretched);
    EXPECT_EQ(cmds[0].sprite, sprites.find_number(1));
    EXPECT_EQ(cmds[0].x2, cam.width);
    EXPECT_EQ(cmds[1].kind, engine::DrawCmd::Kind::rect);
    EXPECT_EQ(cmds[1].color, bg->backcol);
    EXPECT_DOUBLE_EQ(cmds[1].alpha, 0.25);
    // The first backdrop drifts right, the second down, both tinted by the theme.
    const struct {
        int image;
        double x, y;
    } backdrops[] = {{g.bg1, bg->xx1, 0}, {g.bg2, 0, bg->xx1}};
    for (int i = 0; i < 2; ++i) {
        // Skips the stretched image and the wash, which take the first two places.
        const engine::DrawCmd& c = cmds[std::size_t(i) + 2];
        EXPECT_EQ(c.kind, engine::DrawCmd::Kind::tiled) << i;
        EXPECT_EQ(c.sprite, sprites.find_number(backdrops[i].image)) << i;
        EXPECT_EQ(c.x, backdrops[i].x) << i;
        EXPECT_EQ(c.y, backdrops[i].y) << i;
        EXPECT_DOUBLE_EQ(c.xscale, 0.5);
        EXPECT_EQ(c.color, g.col);
        EXPECT_DOUBLE_EQ(c.alpha, 0.6);
    }
}

TEST(Background, GridOnlyInTheLevelsPlaceModeWithTheOverlayShown) {
    struct Case {
        int scene;
        const char* mode;
        int showgui;
        bool grid;
    };
    // The first case meets all three conditions; each of the others changes just one of them, so a
    // grid that ignored that condition would fail there.
    const Case cases[] = {
        {game::scene::gameroom, "place", 1, true},
        {game::scene::gameroom, "play", 1, false},
        {game::scene::gameroom, "place", 0, false},
        {game::scene::menu_main, "place", 1, false},
    };
    CoreFixture f;
    for (const Case& c : cases) {
        f.enter_scene(c.scene);
        // Set after the scene is entered and before the step that draws, and set for every case
        // because the globals carry over from one to the next.
        game::globals().mode = c.mode;
        game::globals().showgui = c.showgui;
        f.step();
        const int grid = f.world.sprites().find_number(10);
        bool seen = false;
        // Backdrops are tiled too, so the kind alone does not identify the grid; the sprite must
        // match as well.
        for (const auto& cmd : f.world.world_draw().commands())
            if (cmd.kind == engine::DrawCmd::Kind::tiled && cmd.sprite == grid) {
                seen = true;
                EXPECT_DOUBLE_EQ(cmd.alpha, 0.3);
                EXPECT_DOUBLE_EQ(cmd.xscale, 1);
            }
        // Compared after the whole list is searched, so the cases without a grid are tested too.
        EXPECT_EQ(seen, c.grid) << c.scene << " " << c.mode << " " << c.showgui;
    }
}

TEST(Background, VecVariantShiftsTheWashAndDrawsTheCircles) {
    CoreFixture f;
    f.enter_scene(game::scene::editor);
    f.step();
    auto* bg = background(f.world, game::type::controller_background_vec);
    ASSERT_NE(bg, nullptr);
    const double expected_hue = engine::wrap_hue(game::theme_hue() + 96);
    const double d = std::fabs(engine::color_hue(bg->backcol) - expected_hue);
    // Hue is a circle of 256, so the shorter way round counts. A measured 255 against an expected
    // 1 gives d = 254, and 256 - 254 = 2 still passes.
    EXPECT_LE(std::min(d, 256 - d), 2);
    EXPECT_NEAR(engine::color_saturation(bg->backcol), 100, 3);

    const auto cmds = first_commands(f.world, 5);
    ASSERT_EQ(cmds.size(), 5u);
    EXPECT_DOUBLE_EQ(cmds[1].alpha, 0.5);
    const engine::SpriteCatalogue& sprites = f.world.sprites();
    const struct {
        const char* image;
        // The first and third circles share a position, so only the image tells them apart and
        // fixes which is drawn last.
        double x, y;
    } circles[] = {{"ssb_circle3", bg->xx1, 10}, {"ssb_circle2", 20, bg->xx1}, {"ssb_circle1", bg->xx1, 10}};
    for (int i = 0; i < 3; ++i) {
        const engine::DrawCmd& c = cmds[std::size_t(i) + 2];
        EXPECT_EQ(c.kind, engine::DrawCmd::Kind::sprite) << i;
        EXPECT_EQ(c.sprite, sprites.find(circles[i].image)) << i;
        EXPECT_EQ(c.x, circles[i].x) << i;
        EXPECT_EQ(c.y, circles[i].y) << i;
        EXPECT_DOUBLE_EQ(c.xscale, 0.5);
        EXPECT_EQ(c.color, engine::kWhite);
        EXPECT_DOUBLE_EQ(c.alpha, 1);
    }
}

TEST(Background, BackdropsCoverTheViewWhereverTheCameraStands) {
    // A display wider than the level leaves the camera past the scene's
    // edges (left -60 on a 2340 x 1080 phone); the backdrops still cover all
    // it shows.
    CoreFixture f;
    f.enter_scene(game::scene::gameroom);
    const game::Globals& g = game::globals();
    const engine::SpriteCatalogue& sprites = f.world.sprites();
    engine::Camera& cam = f.world.camera();
    // With no target to follow, a step does not pull the camera away from the positions set by
    // hand below.
    cam.clear_follow();
    for (auto [left, top] : {std::pair{-60.0, 0.0}, std::pair{700.0, 750.0}, std::pair{-200.0, -120.0}}) {
        SCOPED_TRACE(testing::Message() << "camera at " << left << ", " << top);
        cam.left = left;
        cam.top = top;
        f.step();
        int covering = 0;
        for (const auto& c : f.world.world_draw().commands()) {
            if (c.kind != engine::DrawCmd::Kind::tiled ||
                (c.sprite != sprites.find_number(g.bg1) && c.sprite != sprites.find_number(g.bg2)))
                continue;
            // The covered area is held separately from the scroll position in x and y. Its left
            // and top may not start after the view's, and its right and bottom may not end before
            // them: at left -60, cover_left must be -60 or less.
            EXPECT_LE(c.cover_left, cam.left);
            EXPECT_LE(c.cover_top, cam.top);
            EXPECT_GE(c.cover_left + c.cover_width, cam.left + cam.width);
            EXPECT_GE(c.cover_top + c.cover_height, cam.top + cam.height);
            ++covering;
        }
        // Without this count the loop would pass even if no backdrop were drawn.
        EXPECT_EQ(covering, 2);
    }
}
