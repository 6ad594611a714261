// What a frame turns into before it reaches SDL: the draw-call budget, and
// where the vertices of transformed, tiled and text commands land.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/backends/sdl2/batch_builder.hpp"
#include "engine/backends/sdl2/draw_sink.hpp"
#include "engine/backends/sdl2/image_files.hpp"
#include "engine/render/render_fixture.hpp"

namespace engine {
namespace {

class BatchBuilderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        atlas = load_atlas_image(fx.sprites.atlas_path(), error);
        ASSERT_TRUE(atlas.info.has_art) << error;
        builder.set_atlas(atlas.info);
        view.sprites = &fx.sprites;
        view.camera = &camera;
        view.display = &display;
        view.scene = &scene;
        view.world = &world;
        view.gui = &gui;
    }
    // Output pixels of the vertices the commands produced (the clear quad,
    // always first, left out).
    std::vector<Vertex> drawn(int out_w, int out_h) {
        builder.build(view, out_w, out_h, geo);
        return {geo.vertices.begin() + 4, geo.vertices.end()};
    }

    render_test::RenderFixture fx;
    AtlasImage atlas;
    BatchBuilder builder;
    Camera camera;
    Display display;
    SceneDesc scene;
    DrawList world, gui;
    FrameView view;
    FrameGeometry geo;
};

TEST(FitViewport, KeepsProportionsAndCentres) {
    struct Case {
        double pw, ph, ow, oh, x, y, w, h;
    } cases[] = {
        {160, 120, 640, 480, 0, 0, 640, 480},     // same proportions: fills the window
        {160, 120, 1920, 1080, 240, 0, 1440, 1080},  // wide screen: bars left and right
        {240, 120, 480, 480, 0, 120, 480, 240},   // tall window: bars above and below
    };
    for (const Case& c : cases) {
        Viewport vp = fit_viewport(c.pw, c.ph, c.ow, c.oh);
        EXPECT_DOUBLE_EQ(vp.x, c.x);
        EXPECT_DOUBLE_EQ(vp.y, c.y);
        EXPECT_DOUBLE_EQ(vp.w, c.w);
        EXPECT_DOUBLE_EQ(vp.h, c.h);
    }
}

TEST_F(BatchBuilderTest, TypicalLevelFrameFitsTheDrawCallBudget) {
    camera = Camera{};
    camera.left = 200, camera.top = 160, camera.width = 160, camera.height = 120;
    camera.port_width = 160, camera.port_height = 120;
    display.gui_width = 320, display.gui_height = 240;
    scene.backdrop = fx.white;
    scene.backdrop_alpha = 0.5;
    // Themed background: wash, two scrolling backdrops, the placement grid.
    world.rect(200, 160, 360, 280, {90, 120, 200}, 0.25);
    world.tiled(fx.white, 0, 3, 0, 0.5, 0.5, {200, 40, 40}, 0.6, 0, 0, 800, 800);
    world.tiled(fx.white, 0, 0, 3, 0.5, 0.5, {200, 40, 40}, 0.6, 0, 0, 800, 800);
    world.tiled(fx.white, 0, 0, 0, 1, 1, {200, 40, 40}, 0.3, 0, 0, 800, 800);
    // ~300 blocks around the view, some rotated, one line of laser.
    for (int i = 0; i < 300; ++i)
        world.sprite(fx.white, 0, 200 + (i % 20) * 8, 160 + (i / 20) * 8, 2, 2, (i % 7) * 15.0,
                     {static_cast<std::uint8_t>(i), 90, 200});
    world.line(210, 170, 350, 170, kRed, 1, 2);
    // One additive run of particles, then the player on top.
    world.set_blend(Blend::additive);
    for (int i = 0; i < 40; ++i) world.rect(250 + i, 200, 252 + i, 202, {255, 160, 40}, 0.5);
    world.set_blend(Blend::normal);
    world.sprite(fx.arrow, 0, 280, 220, -1, 1);
    world.text(fx.font, 280, 200, "PAR", kWhite);
    // HUD: palette boxes, counters, buttons and a caption.
    for (int i = 0; i < 8; ++i) {
        gui.rect(10 + i * 36, 200, 42 + i * 36, 232, kBlack, 0.5);
        gui.rect(10 + i * 36, 200, 42 + i * 36, 232, kWhite, 1, true);
        gui.sprite(fx.white, 0, 14 + i * 36, 204, 6, 6);
        gui.text(fx.font, 40 + i * 36, 228, "AA", kWhite, 1, HAlign::right, VAlign::bottom);
    }
    gui.text(fx.font, 160, 10, "A - 1#AAA", kBlack, 1, HAlign::center);

    builder.build(view, 1280, 960, geo);
    CountingSink sink;
    submit(geo, sink);
    EXPECT_LE(sink.draw_calls(), 8);
    // The only splits are the additive run and the GUI layer.
    ASSERT_EQ(sink.batches.size(), 4u);
    EXPECT_EQ(sink.batches[0].layer, Layer::world);
    EXPECT_EQ(sink.batches[1].blend, Blend::additive);
    EXPECT_EQ(sink.batches[2].blend, Blend::normal);
    EXPECT_EQ(sink.batches[2].layer, Layer::world);
    EXPECT_EQ(sink.batches[3].layer, Layer::gui);
    EXPECT_EQ(sink.batches[1].index_count, 40u * 6);
}

TEST_F(BatchBuilderTest, RotatedMirroredSpriteLandsUnderTheCamera) {
    camera.left = 100, camera.top = 50, camera.width = 160, camera.height = 120;
    camera.port_width = 160, camera.port_height = 120;
    // Pointing right normally; mirrored it points left, and turned a quarter
    // counter-clockwise it points down.
    world.sprite(fx.arrow, 0, 110, 60, -1, 1, 90, {10, 20, 30}, 0.5);
    auto v = drawn(640, 480);
    ASSERT_EQ(v.size(), 4u);
    // Corners in the order top-left, top-right, bottom-right, bottom-left of
    // the image; 4 output pixels per world pixel.
    const float expect[4][2] = {{36, 32}, {36, 64}, {52, 64}, {52, 32}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(v[i].x, expect[i][0], 1e-3) << i;
        EXPECT_NEAR(v[i].y, expect[i][1], 1e-3) << i;
    }
    const float w = static_cast<float>(atlas.info.width), h = static_cast<float>(atlas.info.height);
    EXPECT_FLOAT_EQ(v[1].u, 24 / w);  // the tip (right edge of the art) ends up at the bottom
    EXPECT_FLOAT_EQ(v[2].v, 4 / h);
    EXPECT_EQ(v[0].r, 10);
    EXPECT_EQ(v[0].a, 128);
}

TEST_F(BatchBuilderTest, CameraOffMapsWorldStraightOntoThePort) {
    camera.enabled = false;
    camera.left = 500;  // ignored
    camera.port_width = 800, camera.port_height = 800;
    world.sprite(fx.white, 0, 400, 200);
    auto v = drawn(400, 400);
    ASSERT_EQ(v.size(), 4u);
    EXPECT_FLOAT_EQ(v[0].x, 200);
    EXPECT_FLOAT_EQ(v[0].y, 100);
    EXPECT_FLOAT_EQ(v[2].x, 202);  // a 4 px sprite at half size
}

TEST_F(BatchBuilderTest, TiledCoverIsClippedByTextureCoordinates) {
    camera.enabled = false;
    camera.port_width = 160, camera.port_height = 120;
    // 4 px tiles from x = 1 over a 6 x 4 cover: a quarter tile, a whole one,
    // a quarter again.
    world.tiled(fx.white, 0, 1, 0, 1, 1, kWhite, 1, 0, 0, 6, 4);
    auto v = drawn(160, 120);
    ASSERT_EQ(v.size(), 12u);
    const float w = static_cast<float>(atlas.info.width);
    const float xs[3][2] = {{0, 1}, {1, 5}, {5, 6}};
    const float us[3][2] = {{12, 16}, {0, 16}, {0, 4}};
    for (int t = 0; t < 3; ++t) {
        EXPECT_FLOAT_EQ(v[t * 4].x, xs[t][0]) << t;
        EXPECT_FLOAT_EQ(v[t * 4 + 1].x, xs[t][1]) << t;
        EXPECT_FLOAT_EQ(v[t * 4].u, us[t][0] / w) << t;
        EXPECT_FLOAT_EQ(v[t * 4 + 1].u, us[t][1] / w) << t;
        EXPECT_FLOAT_EQ(v[t * 4 + 2].y, 4) << t;
    }
    // Mirrored, the first quarter tile shows the other end of the image.
    world.clear();
    world.tiled(fx.white, 0, 1, 0, -1, 1, kWhite, 1, 0, 0, 6, 4);
    v = drawn(160, 120);
    ASSERT_EQ(v.size(), 12u);
    EXPECT_FLOAT_EQ(v[0].u, 4 / w);
    EXPECT_FLOAT_EQ(v[1].u, 0);
}

TEST_F(BatchBuilderTest, TileEdgesLieOnWholePixelsSharedByNeighbours) {
    // 4.4-unit tiles from x = 0.3 at 3.75 output px per unit: every edge
    // falls between pixels. Each lands on a whole pixel, and a tile starts
    // where the one before it ends, across and down.
    camera.enabled = false;
    camera.port_width = 40, camera.port_height = 30;
    world.tiled(fx.white, 0, 0.3, 0.7, 1.1, 1.1, kWhite, 1, 0, 0, 40, 30);
    const auto v = drawn(150, 113);
    ASSERT_FALSE(v.empty());
    for (const Vertex& p : v) {
        EXPECT_EQ(p.x, std::round(p.x));
        EXPECT_EQ(p.y, std::round(p.y));
    }
    for (std::size_t t = 4; t < v.size(); t += 4) {
        const Vertex &prev = v[t - 4], &next = v[t];
        if (next.y == prev.y) EXPECT_EQ(next.x, v[t - 3].x) << "tile " << t / 4;  // same row
        else EXPECT_EQ(next.y, v[t - 2].y) << "tile " << t / 4;                   // a row down
    }
    EXPECT_EQ(v.back().x, 150);
    EXPECT_EQ(v.back().y, 113);
}

TEST_F(BatchBuilderTest, TextBreaksLinesAndAligns) {
    camera.port_width = 160, camera.port_height = 120;
    display.gui_width = 160, display.gui_height = 120;
    // Lines 5 and 10 px wide, 8 px tall in all, centred on (50, 50).
    gui.text(fx.font, 50, 50, "A#AA", kRed, 1, HAlign::center, VAlign::middle);
    auto v = drawn(160, 120);
    ASSERT_EQ(v.size(), 12u);
    const float tops[3][2] = {{47.5f, 47}, {45, 51}, {50, 51}};
    for (int g = 0; g < 3; ++g) {
        EXPECT_FLOAT_EQ(v[g * 4].x, tops[g][0]) << g;
        EXPECT_FLOAT_EQ(v[g * 4].y, tops[g][1]) << g;
        EXPECT_FLOAT_EQ(v[g * 4 + 2].x, tops[g][0] + 2) << g;  // 4 texels at 2 per px
    }
    EXPECT_EQ(v[0].r, 255);
    EXPECT_EQ(v[0].g, 0);
}

TEST_F(BatchBuilderTest, ShapesOutlinesAndLines) {
    camera.enabled = false;
    camera.port_width = 160, camera.port_height = 120;
    world.rect(10, 10, 2, 4, kRed);               // corners in any order
    world.rect(20, 20, 30, 30, kRed, 1, true);    // four 1 px strips
    world.line(0, 50, 10, 50, kRed, 1, 4);        // a 10 x 4 band around y = 50
    auto v = drawn(160, 120);
    ASSERT_EQ(v.size(), 4u * 6);
    EXPECT_FLOAT_EQ(v[0].x, 2);
    EXPECT_FLOAT_EQ(v[0].y, 4);
    EXPECT_FLOAT_EQ(v[2].x, 10);
    EXPECT_FLOAT_EQ(v[4 + 2].y, 21);  // top strip of the outline
    const Vertex* line = &v[20];
    EXPECT_FLOAT_EQ(std::min({line[0].y, line[1].y, line[2].y, line[3].y}), 48);
    EXPECT_FLOAT_EQ(std::max({line[0].y, line[1].y, line[2].y, line[3].y}), 52);
    // Flat shapes sample the white block.
    EXPECT_FLOAT_EQ(v[0].v * static_cast<float>(atlas.info.height), static_cast<float>(atlas.info.white_y) + 1);
}

TEST_F(BatchBuilderTest, WhatIsNeverDrawn) {
    camera.left = 0, camera.top = 0, camera.width = 160, camera.height = 120;
    camera.port_width = 160, camera.port_height = 120;
    world.sprite(fx.hidden, 0, 10, 10);           // a mask that is never drawn
    world.sprite(999, 0, 10, 10);                 // no such sprite
    world.sprite(-1, 0, 10, 10);
    world.text(42, 10, 10, "AAA");                // no such font
    world.stretched(999, 0, 0, 0, 10, 10);
    world.tiled(fx.white, 0, 0, 0, 0, 1, kWhite, 1, 0, 0, 10, 10);  // zero-width tiles
    world.line(5, 5, 5, 5, kRed);                 // zero length
    world.sprite(fx.white, 0, 500, 500);          // outside the view
    EXPECT_TRUE(drawn(640, 480).empty());
    EXPECT_EQ(geo.batches.size(), 1u);            // just the clear colour
}

TEST_F(BatchBuilderTest, BackdropStretchesOverThePortAtItsOpacity) {
    camera.port_width = 160, camera.port_height = 120;
    scene.backdrop = fx.white;
    scene.backdrop_alpha = 0.25;
    scene.clear_color = {1, 2, 3};
    auto v = drawn(200, 120);  // letterboxed: the port is 160 wide, 20 px in
    ASSERT_EQ(v.size(), 4u);
    EXPECT_FLOAT_EQ(v[0].x, 20);
    EXPECT_FLOAT_EQ(v[2].x, 180);
    EXPECT_FLOAT_EQ(v[2].y, 120);
    EXPECT_EQ(v[0].a, 64);
    EXPECT_EQ(geo.vertices[0].r, 1);  // the clear quad comes first
}

}  // namespace
}  // namespace engine
