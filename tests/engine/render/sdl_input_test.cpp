// The keyboard table, the gamepad stick's dead zone, and several sources
// holding one key code.
#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "engine/backends/sdl2/sdl_events.hpp"
#include "engine/backends/sdl2/sdl_input.hpp"

namespace engine {
namespace {

// Letters are looked up by SDL's lowercase keycode but map to the uppercase character, so SDLK_u
// gives 85, which is 'U'. Several keys may share a code: Escape and Backspace both give 8, and the
// left and right Shift both give 16. The function keys run on from F1 at 112, so F9 is 112 + 8 =
// 120, but F13 is already outside the table and gives -1.
TEST(SdlInput, KeyTable) {
    struct Case {
        SDL_Keycode sdl;
        int code;
    } cases[] = {
        {SDLK_a, 'A'},  {SDLK_u, 85},  {SDLK_z, 'Z'},        {SDLK_0, '0'},       {SDLK_9, '9'},
        {SDLK_LEFT, 37}, {SDLK_UP, 38}, {SDLK_RIGHT, 39},    {SDLK_DOWN, 40},     {SDLK_SPACE, 32},
        {SDLK_END, 35}, {SDLK_HOME, 36}, {SDLK_TAB, 9},      {SDLK_RETURN, 13},   {SDLK_BACKSPACE, 8},
        {SDLK_ESCAPE, 8}, {SDLK_DELETE, 46}, {SDLK_F1, 112}, {SDLK_F9, 120},      {SDLK_F11, 122},
        {SDLK_F12, 123}, {SDLK_LSHIFT, 16}, {SDLK_RSHIFT, 16}, {SDLK_LCTRL, 17},  {SDLK_RCTRL, 17},
        {SDLK_CAPSLOCK, -1}, {SDLK_F13, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(map_sdl_key(c.sdl), c.code) << SDL_GetKeyName(c.sdl);
}

// One StickAxis goes through all the steps, so their order matters: 12000 gives 1 only because
// 17000 came before it, while 15000 from rest still gives 0. The steps place the press threshold
// between 15000 and 17000 and the release threshold between 9000 and 12000. The value -32768 is
// the lowest a 16-bit axis can report and has no positive counterpart in 16 bits.
TEST(SdlInput, StickHasDeadZoneAndHysteresis) {
    StickAxis stick;
    struct Step {
        int value, dir;
    } steps[] = {
        {5000, 0},    {15000, 0},   // inside the press threshold
        {17000, 1},   {12000, 1},   // pushed, and kept between the thresholds
        {9000, 0},                  // back inside the release threshold
        {-17000, -1}, {-12000, -1}, {-32768, -1},
        {20000, 1},                 // straight across
        {0, 0},
    };
    for (const Step& s : steps) EXPECT_EQ(stick.update(s.value), s.dir) << s.value;
}

// Three holds are placed on one code, two from the keyboard and one from the gamepad. Letting go
// of one of each leaves a single keyboard hold, so the key must stay down until that one ends too.
TEST(SdlInput, KeyStaysHeldWhileAnySourceHoldsIt) {
    Input in;
    HeldKeys held;
    held.keyboard(in, key::backspace, true);  // Backspace
    held.keyboard(in, key::backspace, true);  // and Escape, both the back key
    held.gamepad(in, key::backspace, true);   // and the pad's east button
    in.begin_frame();
    EXPECT_TRUE(in.key_pressed(key::backspace));
    held.keyboard(in, key::backspace, false);
    held.gamepad(in, key::backspace, false);
    in.begin_frame();
    EXPECT_TRUE(in.key_down(key::backspace));
    // The key was already down in the frame before, so a partial release must not look like a new
    // press.
    EXPECT_FALSE(in.key_pressed(key::backspace));
    held.keyboard(in, key::backspace, false);
    held.keyboard(in, key::backspace, false);  // a stray release changes nothing
    in.begin_frame();
    EXPECT_TRUE(in.key_released(key::backspace));
    EXPECT_FALSE(in.key_down(key::backspace));
    // map_sdl_key gives -1 for keys outside its table, so that code can arrive here. No
    // expectation follows; the call only has to return.
    held.keyboard(in, -1, true);  // unmapped keys are ignored
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// SDL_Event is a union whose members all begin with the type, so setting e.type also sets the type
// seen through e.key.
SDL_Event key_event(Uint32 type, SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// SDL marks mouse events it makes up from touches with SDL_TOUCH_MOUSEID in the which field; the
// default 0 stands for an ordinary mouse.
SDL_Event mouse_button(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.type = type;
    e.button.button = button;
    e.button.x = x, e.button.y = y;
    e.button.which = which;
    return e;
}

// SDL gives finger positions as fractions of the window, from 0 to 1, unlike the pixel positions
// of mouse events.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = id;
    e.tfinger.x = x, e.tfinger.y = y;
    return e;
}

TEST(SdlEvents, KeysRepeatsAndFocusLoss) {
    Display display;
    SdlEvents events(display);
    Input in;
    events.handle(key_event(SDL_KEYDOWN, SDLK_ESCAPE), in);
    in.begin_frame();
    EXPECT_TRUE(in.key_pressed(key::backspace));  // Escape is the back key
    events.handle(key_event(SDL_KEYDOWN, SDLK_ESCAPE, true), in);
    in.begin_frame();
    EXPECT_FALSE(in.key_pressed(key::backspace));  // a repeat is no new press
    EXPECT_TRUE(in.key_down(key::backspace));
    // The key is let go here without any SDL_KEYUP, as the release may go to another window and
    // the key would otherwise stay held.
    events.focus_lost(in);
    in.begin_frame();
    EXPECT_FALSE(in.key_down(key::backspace));
    // The release arrives after focus came back: nothing to let go.
    events.handle(key_event(SDL_KEYUP, SDLK_ESCAPE), in);
    events.handle(key_event(SDL_KEYDOWN, SDLK_LEFT), in);
    in.begin_frame();
    EXPECT_TRUE(in.key_pressed(key::left));
}

TEST(SdlEvents, MouseIsPointerZeroAndTouchImitationsAreDropped) {
    Display display;
    SdlEvents events(display);
    Input in;
    events.handle(mouse_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20, SDL_TOUCH_MOUSEID), in);
    in.begin_frame();
    EXPECT_FALSE(in.pointer_down(0));
    events.handle(mouse_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20), in);
    // Left and right go down in the same frame and must not disturb each other: left drives
    // pointer 0, right the secondary button.
    events.handle(mouse_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 20), in);
    in.begin_frame();
    EXPECT_TRUE(in.pointer_pressed(0));
    EXPECT_DOUBLE_EQ(in.pointer_raw_x(0), 10);
    EXPECT_DOUBLE_EQ(in.pointer_raw_y(0), 20);
    EXPECT_TRUE(in.secondary().pressed);
    // A finger imitated from the mouse is not a second pointer.
    events.handle(finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f, SDL_MOUSE_TOUCHID), in);
    in.begin_frame();
    EXPECT_FALSE(in.pointer_down(1));
}

// With SDL_MOUSEWHEEL_FLIPPED the x and y values come with the opposite sign, so a reader has to
// negate them: a flipped -2 and a plain 1 add up to 2 + 1 = 3.
SDL_Event wheel(int x, int y, bool flipped = false, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.type = SDL_MOUSEWHEEL;
    e.wheel.which = which;
    e.wheel.x = x, e.wheel.y = y;
    e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
    return e;
}

TEST(SdlEvents, WheelStepsAreSummedPerFrameAwayFromTheUserPositive) {
    Display display;
    SdlEvents events(display);
    Input in;
    const struct {
        std::vector<SDL_Event> turns;
        int steps;
    } cases[] = {
        {{wheel(0, 1)}, 1},
        {{wheel(0, -1), wheel(0, -2)}, -3},
        // Natural scrolling reports the same turn reversed.
        {{wheel(0, 1, true)}, -1},
        {{wheel(0, -2, true), wheel(0, 1)}, 3},
        // Sideways turns and a wheel imitated from touch count nothing.
        {{wheel(3, 0), wheel(0, 2, false, SDL_TOUCH_MOUSEID)}, 0},
        {{}, 0},  // last frame's turn is gone
    };
    // The same Input serves all the cases, so steps left over from one would show up in the next;
    // the empty last case relies on this.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        for (const SDL_Event& e : cases[i].turns) events.handle(e, in);
        in.begin_frame();
        EXPECT_EQ(in.wheel_steps(), cases[i].steps) << "case " << i;
    }
    // No begin_frame comes between the turn and the focus loss, so this checks that steps still
    // waiting are dropped.
    events.handle(wheel(0, 1), in);
    events.focus_lost(in);
    in.begin_frame();
    EXPECT_EQ(in.wheel_steps(), 0);
}

TEST(SdlEvents, FingersTakeTheLowestFreePointer) {
    Display display;
    display.window_width = 200, display.window_height = 100;
    SdlEvents events(display);
    Input in;
    events.handle(finger(SDL_FINGERDOWN, 501, 0.5f, 0.25f), in);
    events.handle(finger(SDL_FINGERDOWN, 502, 0.1f, 0.1f), in);
    in.begin_frame();
    EXPECT_TRUE(in.pointer_down(0));
    EXPECT_TRUE(in.pointer_down(1));
    EXPECT_DOUBLE_EQ(in.pointer_raw_x(0), 100);  // window coordinates
    EXPECT_DOUBLE_EQ(in.pointer_raw_y(0), 25);
    events.handle(finger(SDL_FINGERUP, 501, 0.5f, 0.25f), in);
    in.begin_frame();
    EXPECT_FALSE(in.pointer_down(0));
    // SDL's finger ids are not pointer numbers: 501 took pointer 0 and 502 took 1, so once 501
    // lifts, 503 gets 0 while 502 keeps 1.
    events.handle(finger(SDL_FINGERDOWN, 503, 0.9f, 0.9f), in);  // reuses pointer 0
    events.handle(finger(SDL_FINGERMOTION, 502, 0.2f, 0.2f), in);
    in.begin_frame();
    EXPECT_TRUE(in.pointer_down(0));
    // 0.9f has no exact binary value, so 0.9 of the 200 px width needs a tolerance; 0.5f and 0.25f
    // above are exact.
    EXPECT_NEAR(in.pointer_raw_x(0), 180, 1e-3);
    EXPECT_NEAR(in.pointer_raw_x(1), 40, 1e-3);
    EXPECT_FALSE(in.pointer_down(2));
}

}  // namespace
}  // namespace engine
