// Key states and virtual keys: held, pressed and released per frame.
#include <gtest/gtest.h>

#include "engine/input/input.hpp"

namespace {

using engine::InputEvent;

// Gives each test a fresh Input on a 640 x 480 window with a 320 x 240 GUI layer, so one GUI unit
// spans two window pixels.
struct InputTest : ::testing::Test {
    void SetUp() override {
        display.window_width = display.viewport.w = 640;
        display.window_height = display.viewport.h = 480;
        display.gui_width = 320;  // GUI layer at half the window's pixels
        display.gui_height = 240;
        input.attach(&display, &camera);
    }
    // Virtual keys are placed in GUI units while events carry raw window positions, so the point
    // is converted first: GUI (20, 140) is pushed as (40, 280).
    void touch(InputEvent::Kind k, int n, double gx, double gy) {
        double rx, ry;
        input.gui_to_raw(gx, gy, rx, ry);
        input.push({k, 0, n, rx, ry});
    }
    // The input is given the addresses of these two, so they are declared before it and destroyed
    // after it.
    engine::Display display;
    engine::Camera camera;
    engine::Input input;
};

// A pushed event takes effect at the next begin_frame. Pressed and released last for that one
// frame, while down holds until the key goes up.
TEST_F(InputTest, KeyboardPressHoldRelease) {
    input.push({InputEvent::Kind::key_down, 37, 0, 0, 0});
    input.begin_frame();
    EXPECT_TRUE(input.key_pressed(37));
    EXPECT_TRUE(input.key_down(37));
    input.begin_frame();
    EXPECT_FALSE(input.key_pressed(37));
    EXPECT_TRUE(input.key_down(37));
    input.push({InputEvent::Kind::key_up, 37, 0, 0, 0});
    input.begin_frame();
    EXPECT_TRUE(input.key_released(37));
    EXPECT_FALSE(input.key_down(37));
    // A tap inside one frame still presses and releases once.
    input.push({InputEvent::Kind::key_down, 32, 0, 0, 0});
    input.push({InputEvent::Kind::key_up, 32, 0, 0, 0});
    input.begin_frame();
    EXPECT_TRUE(input.key_pressed(32));
    EXPECT_TRUE(input.key_released(32));
    EXPECT_FALSE(input.key_down(32));
}

TEST_F(InputTest, OverlappingVirtualKeysAllPressedByOneTouch) {
    // This key spans x 10 to 74 and y 100 to 164, the jump key x 10 to 148 and y 80 to 154. The
    // point (20, 140) is in both, (100, 90) only in jump.
    auto left = input.add_virtual_key(10, 100, 64, 64, 37);
    auto jump = input.add_virtual_key(10, 80, 138, 74, 32);
    touch(InputEvent::Kind::pointer_down, 0, 20, 140);  // inside both
    input.begin_frame();
    EXPECT_TRUE(input.key_pressed(37));
    EXPECT_TRUE(input.key_pressed(32));
    // Sliding out of the left key releases it; jump stays held.
    touch(InputEvent::Kind::pointer_move, 0, 100, 90);
    input.begin_frame();
    EXPECT_TRUE(input.key_released(37));
    EXPECT_TRUE(input.key_down(32));
    EXPECT_FALSE(input.key_pressed(32));
    touch(InputEvent::Kind::pointer_up, 0, 100, 90);
    input.begin_frame();
    EXPECT_TRUE(input.key_released(32));
}

TEST_F(InputTest, VirtualKeyAndKeyboardShareStatesAndKeysGoWithTheirHandle) {
    {
        // The handle owns the key: leaving this block destroys the handle and takes the key off
        // the list, which the last check relies on.
        auto right = input.add_virtual_key(0, 0, 50, 50, 39);
        EXPECT_EQ(input.virtual_key_count(), 1);
        input.push({InputEvent::Kind::key_down, 39, 0, 0, 0});
        input.begin_frame();
        touch(InputEvent::Kind::pointer_down, 1, 10, 10);  // second finger
        input.begin_frame();
        EXPECT_FALSE(input.key_pressed(39));  // already held by the keyboard
        EXPECT_TRUE(input.key_down(39));
    }
    EXPECT_EQ(input.virtual_key_count(), 0);
}

TEST_F(InputTest, DoubleTapReportedAsSecondaryOnlyWhenAsked) {
    for (bool on : {true, false}) {
        // A new Input for each pass, so taps from the first pass cannot count in the second.
        engine::Input in;
        in.attach(&display, &camera);
        in.set_double_tap_secondary(on);
        // Two complete taps, each press and release in a frame of its own; the check comes on the
        // press that follows them.
        for (int i = 0; i < 2; ++i) {
            in.push({InputEvent::Kind::pointer_down, 0, 0, 5, 5});
            in.begin_frame();
            in.push({InputEvent::Kind::pointer_up, 0, 0, 5, 5});
            in.begin_frame();
        }
        in.push({InputEvent::Kind::pointer_down, 0, 0, 5, 5});
        in.begin_frame();
        EXPECT_EQ(in.secondary().pressed, on);
    }
}

TEST_F(InputTest, PointerPositionsInEverySpace) {
    // The window's centre is also the middle of the camera's view: 100 + 160 / 2 = 180 and 50 +
    // 120 / 2 = 110. Moving the left edge to 0 gives 80 without another begin_frame.
    camera.left = 100, camera.top = 50, camera.width = 160, camera.height = 120;
    input.push({InputEvent::Kind::pointer_down, 0, 0, 320, 240});  // centre of the window
    input.begin_frame();
    EXPECT_DOUBLE_EQ(input.pointer_gui_x(0), 160);
    EXPECT_DOUBLE_EQ(input.pointer_gui_y(0), 120);
    EXPECT_DOUBLE_EQ(input.pointer_world_x(0), 180);
    EXPECT_DOUBLE_EQ(input.pointer_world_y(0), 110);
    camera.left = 0;  // the world position follows the camera live
    EXPECT_DOUBLE_EQ(input.pointer_world_x(0), 80);
}

}  // namespace
