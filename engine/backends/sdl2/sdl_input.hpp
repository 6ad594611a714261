// Turning SDL's keyboard and gamepad input into the game's key codes: the
// key table, the stick's dead zone, and the bookkeeping that lets several
// physical sources (two keyboard keys, a gamepad) hold one key code.
#pragma once

#include <SDL.h>

#include <array>

#include "engine/input/input.hpp"

namespace engine {

// The game's key code for an SDL key, or -1 when the game has no use for it.
// Escape reports as the back key (8), as a phone's back button does.
int map_sdl_key(SDL_Keycode key);

// One stick axis read as left / centre / right. Beyond `press` the stick
// counts as pushed; it is let go only once back inside `release`, so a
// stick resting near the threshold does not chatter.
class StickAxis {
public:
    static constexpr int kPress = 16000, kRelease = 10000;
    // Takes an SDL axis value (-32768..32767); returns -1, 0 or 1.
    int update(int value);
    int direction() const { return dir_; }

private:
    int dir_ = 0;
};

// Counts who holds each key code and reports a code down when its first
// holder presses and up when its last holder lets go. Without this, letting
// go of Escape while Backspace is still held (both are 8), or a gamepad
// releasing "left" while the arrow key is down, would release the key.
class HeldKeys {
public:
    // Sources: the keyboard counts keys, each gamepad is one holder per code.
    void keyboard(Input& in, int code, bool down);
    void gamepad(Input& in, int code, bool down);
    // Forgets every holder without reporting releases (Input::clear() does
    // the game's side when focus is lost).
    void clear() {
        keyboard_.fill(0);
        pads_.fill(0);
    }

private:
    void change(Input& in, int code, std::array<int, key::count>& counts, bool down);
    std::array<int, key::count> keyboard_{}, pads_{};
};

}  // namespace engine
