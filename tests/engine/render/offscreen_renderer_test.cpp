// Headless screenshots: a small scene rendered off screen with the software
// renderer, read back from the PNG file and checked pixel by pixel.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstdlib>
#include <filesystem>

#include "engine/backends/headless/offscreen_renderer.hpp"
#include "engine/backends/sdl2/batch_builder.hpp"
#include "engine/render/render_fixture.hpp"

namespace engine {
namespace {

struct Png {
    int w = 0, h = 0;
    std::vector<std::uint8_t> px;
    Color at(int x, int y) const {
        const std::uint8_t* p = &px[(static_cast<std::size_t>(y) * w + x) * 4];
        return {p[0], p[1], p[2]};
    }
};

Png read_png(const std::string& path) {
    Png png;
    int n = 0;
    stbi_uc* data = stbi_load(path.c_str(), &png.w, &png.h, &n, 4);
    if (!data) return png;
    png.px.assign(data, data + static_cast<std::size_t>(png.w) * png.h * 4);
    stbi_image_free(data);
    return png;
}

void expect_near(Color got, Color want, int tol, const char* what) {
    EXPECT_NEAR(got.r, want.r, tol) << what;
    EXPECT_NEAR(got.g, want.g, tol) << what;
    EXPECT_NEAR(got.b, want.b, tol) << what;
}

TEST(OffscreenRenderer, ScreenshotShowsTheLastFrameLaidOutAsOnScreen) {
    render_test::RenderFixture fx;
    // A 200 x 120 window around a 40 x 30 port: scaled 4 times, with 20 px
    // letterbox bars left and right.
    Display display;
    display.window_width = 200, display.window_height = 120;
    display.gui_width = 80, display.gui_height = 60;  // 2 output px per GUI px
    Camera camera;
    camera.left = 100, camera.top = 100, camera.width = 40, camera.height = 30;
    camera.port_width = 40, camera.port_height = 30;
    SceneDesc scene;
    scene.clear_color = {10, 20, 30};
    DrawList world, gui;
    // A white sprite tinted green at world (110, 105): output (60, 20)..(76, 36).
    world.sprite(fx.white, 0, 110, 105, 1, 1, 0, {0, 255, 0});
    // Blue added over its right half.
    world.set_blend(Blend::additive);
    world.rect(112, 105, 114, 109, {0, 0, 200});
    gui.rect(0, 0, 10, 10, kRed);                          // output (20, 0)..(40, 20)
    gui.rect(60, 40, 70, 50, kWhite, 0.5);                 // output (140, 80)..(160, 100)

    OffscreenRenderer renderer;
    const std::string shot = fx.folder.file("shot.png");
    EXPECT_FALSE(renderer.screenshot(shot));  // nothing presented yet
    renderer.present({&fx.sprites, &camera, &display, &scene, &world, &gui});
    // The lists are refilled next frame; the screenshot must not care.
    world.clear();
    gui.clear();
    ASSERT_TRUE(renderer.screenshot(shot)) << renderer.atlas_error();
    EXPECT_FALSE(std::filesystem::exists(shot + ".tmp"));

    Png png = read_png(shot);
    ASSERT_EQ(png.w, 200);
    ASSERT_EQ(png.h, 120);
    expect_near(png.at(5, 60), kBlack, 0, "letterbox bar");
    expect_near(png.at(195, 60), kBlack, 0, "letterbox bar");
    expect_near(png.at(100, 110), {10, 20, 30}, 0, "clear colour");
    expect_near(png.at(30, 10), kRed, 0, "GUI rectangle");
    expect_near(png.at(63, 28), {0, 255, 0}, 2, "tinted sprite under the camera");
    expect_near(png.at(73, 28), {0, 255, 200}, 2, "additive over the sprite");
    expect_near(png.at(150, 90), {133, 138, 143}, 2, "half-transparent white over the clear colour");
    expect_near(png.at(58, 28), {10, 20, 30}, 0, "just left of the sprite");
}

TEST(OffscreenRenderer, TilesMeetWithoutGapsAtAnyScale) {
    // Tiles whose edges fall between output pixels: the menu at 1280 x 720
    // draws its backdrops about 3.998 output px per world px. Every column
    // and row the cover spans shows the tile colour; none shows the clear
    // colour through a gap, none the darker double blend of an overlap.
    render_test::RenderFixture fx;
    const Color clear{10, 20, 30};
    struct Case {
        int win_w, win_h;
        double cam_w, scale;
    } cases[] = {{853, 480, 213.333333, 0.5}, {150, 120, 40, 1.1}, {211, 160, 53, 0.7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.win_w << " x " << c.win_h << ", tiles at " << c.scale);
        Display display;
        display.window_width = c.win_w, display.window_height = c.win_h;
        Camera camera;
        camera.width = camera.port_width = c.cam_w;
        camera.height = camera.port_height = c.cam_w * c.win_h / c.win_w;
        SceneDesc scene;
        scene.clear_color = clear;
        DrawList world, gui;
        world.tiled(fx.white, 0, 0.3, 0.7, c.scale, c.scale, kWhite, 0.5, 0, 0, camera.width, camera.height);
        OffscreenRenderer renderer;
        renderer.present({&fx.sprites, &camera, &display, &scene, &world, &gui});
        const std::string shot = fx.folder.file("tiles.png");
        ASSERT_TRUE(renderer.screenshot(shot)) << renderer.atlas_error();
        const Png png = read_png(shot);
        ASSERT_EQ(png.w, c.win_w);
        const Viewport vp = fit_viewport(camera.port_width, camera.port_height, c.win_w, c.win_h);
        const Color half{133, 138, 143};
        int bad = 0;
        for (int y = int(vp.y); y < int(vp.y + vp.h); ++y)
            for (int x = int(vp.x); x < int(vp.x + vp.w); ++x) {
                const Color p = png.at(x, y);
                const bool off = std::abs(p.r - half.r) > 2 || std::abs(p.g - half.g) > 2 || std::abs(p.b - half.b) > 2;
                if (off && bad++ < 3)
                    ADD_FAILURE() << "pixel " << x << ", " << y << " is " << int(p.r) << " " << int(p.g) << " "
                                  << int(p.b);
            }
        EXPECT_EQ(bad, 0);
    }
}

}  // namespace
}  // namespace engine
