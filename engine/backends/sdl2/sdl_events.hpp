// SDL input events -> the game's input events: keyboard by key code (key
// repeats ignored), the mouse as pointer 0 with the right button as the
// secondary press and its wheel as wheel steps, touch fingers as pointers
// 0, 1, ... (the lowest number free), gamepads as left, right, jump and back
// (the d-pad's up and down as the arrow keys, for the menus). SDL's
// imitations of a mouse by touch and of touch by a mouse are dropped: each
// arrives once, for real.
#pragma once

#include <SDL.h>

#include <array>
#include <unordered_map>

#include "engine/backends/sdl2/sdl_input.hpp"

namespace engine {

class SdlEvents {
public:
    // Finger positions are scaled to the display's window size.
    explicit SdlEvents(const Display& display) : display_(&display) {}
    ~SdlEvents();  // closes the open gamepads
    SdlEvents(const SdlEvents&) = delete;
    SdlEvents& operator=(const SdlEvents&) = delete;

    // Handles an input event; other events are left alone.
    void handle(const SDL_Event& e, Input& input);
    // Keys let go while another window had the focus never report their
    // release, so focus loss lets go of everything.
    void focus_lost(Input& input);

private:
    struct Pad {
        SDL_GameController* controller = nullptr;
        StickAxis stick;
        bool dpad_left = false, dpad_right = false, dpad_up = false, dpad_down = false, south = false, east = false;
        // What this pad currently holds, per reported code (left, right,
        // jump, back, up, down).
        std::array<bool, 6> held{};
    };
    void on_mouse_button(const SDL_MouseButtonEvent& e, Input& input);
    void on_wheel(const SDL_MouseWheelEvent& e, Input& input);
    void on_finger(const SDL_TouchFingerEvent& e, Input& input);
    void add_pad(int device_index);
    void remove_pad(SDL_JoystickID id, Input& input);
    void update_pad(Pad& pad, Input& input);

    const Display* display_;
    HeldKeys held_;
    std::unordered_map<SDL_JoystickID, Pad> pads_;
    // The finger holding each pointer number, where finger_used_ says so.
    std::array<SDL_FingerID, Input::kMaxPointers> fingers_{};
    std::array<bool, Input::kMaxPointers> finger_used_{};
};

}  // namespace engine
