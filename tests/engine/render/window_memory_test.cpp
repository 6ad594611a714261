// The desktop window keeps the player's size and fullscreen choice: in the
// window itself (the game's display fitting no longer resizes a window the
// player sized) and across runs (window.ini in the save area).
#include <gtest/gtest.h>

#include <SDL.h>

#include <fstream>

#include "engine/backends/sdl2/sdl_window.hpp"
#include "engine/backends/sdl2/window_memory.hpp"
#include "support/game_fixture.hpp"

namespace {

using testing_support::TempDir;

TEST(WindowMemory, RoundTripsAndDistrustsDamagedValues) {
    TempDir dir;
    const std::string path = dir.file("window.ini");
    EXPECT_FALSE(engine::load_window_memory(path).has_size()) << "no file: nothing remembered";

    ASSERT_TRUE(engine::save_window_memory(path, {1024, 700, true}));
    engine::WindowMemory m = engine::load_window_memory(path);
    EXPECT_EQ(m.width, 1024);
    EXPECT_EQ(m.height, 700);
    EXPECT_TRUE(m.fullscreen);

    // The two flags are expected separately: a bad or missing size must not cost the fullscreen
    // choice, so width=800 without a height still gives fullscreen true.
    struct Case {
        const char* text;
        bool has_size, fullscreen;
    } cases[] = {
        {"[Window]\nwidth=800\nheight=600\nfullscreen=0\n", true, false},
        {"[Window]\nfullscreen=1\n", false, true},             // fullscreen, never resized
        {"[Window]\nwidth=800\nfullscreen=1\n", false, true},  // half a size is none
        {"[Window]\nwidth=-5\nheight=600\n", false, false},
        {"[Window]\nwidth=800.5\nheight=600\n", false, false},
        {"[Window]\nwidth=99999999\nheight=600\n", false, false},
        {"[Window]\nwidth=big\nheight=600\nfullscreen=yes\n", false, false},
        {"\x01\x02garbage", false, false},
    };
    for (const auto& c : cases) {
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before it is loaded below.
        std::ofstream(path, std::ios::trunc) << c.text;
        m = engine::load_window_memory(path);
        EXPECT_EQ(m.has_size(), c.has_size) << c.text;
        EXPECT_EQ(m.fullscreen, c.fullscreen) << c.text;
        // A rejected size must leave nothing behind: with width=800 and no height, the 800 has to
        // come back as 0 too.
        if (!m.has_size()) {
            EXPECT_EQ(m.width + m.height, 0) << c.text;
        }
    }
}

// Opens a real SdlWindow on SDL's dummy video driver, so the tests need no screen. The window
// stays tied to the display given to open(), which is where the tests read the resulting size.
class SdlWindowSize : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL picks its video driver during initialisation, so the hint has to come first.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        std::string error;
        ASSERT_TRUE(window.open(display, false, error)) << error;
    }
    void TearDown() override {
        // The window has to go while the video subsystem is still up.
        window.close();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // Declared before the window so that it is destroyed after it.
    engine::Display display;
    engine::SdlWindow window;
};

TEST_F(SdlWindowSize, ThePlayersSizeWinsOverTheGamesFitting) {
    window.set_window_size(800, 600);
    EXPECT_EQ(display.window_width, 800);
    // The window system answering our own request is not the player.
    window.on_resized(800, 600);
    EXPECT_FALSE(window.memory().has_size());

    window.on_resized(1000, 700);  // dragged by the player
    // The fitting's request is ignored now: the display stays at 1000 by 700, not 640 by 480.
    window.set_window_size(640, 480);
    EXPECT_EQ(display.window_width, 1000);
    EXPECT_EQ(display.window_height, 700);
    const engine::WindowMemory m = window.memory();
    EXPECT_EQ(m.width, 1000);
    EXPECT_EQ(m.height, 700);
    EXPECT_FALSE(m.fullscreen);
}

TEST_F(SdlWindowSize, ARememberedSizeIsKeptFromTheStart) {
    // No resize event is needed here; this call alone makes 900 by 500 count as the player's size.
    window.keep_player_size(900, 500);
    window.set_window_size(640, 480);
    EXPECT_EQ(display.window_width, 900);
    EXPECT_EQ(display.window_height, 500);
    EXPECT_EQ(window.memory().width, 900);
}

}  // namespace
