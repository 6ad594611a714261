// Input: key states by the game's own key codes, several pointers, the
// mouse wheel and virtual keys.
//
// Backends (SDL2 events, the headless script) push raw events; once per
// frame, before the first event of the frame, begin_frame() folds them into
// held / pressed-this-frame / released-this-frame states. Virtual keys make a
// GUI rectangle act as a key code while a pointer presses inside it; they
// feed the same key states as the keyboard, so game code cannot tell them
// apart.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "engine/graphics/camera.hpp"

namespace engine {

// Key codes the game uses (its own numbering, close to the classic virtual
// key codes): letters are their upper-case ASCII codes, digits their ASCII
// codes, F1..F12 are 112..123.
namespace key {
inline constexpr int backspace = 8, tab = 9, enter = 13, shift = 16, control = 17, escape = 27, space = 32;
inline constexpr int end = 35, home = 36, left = 37, up = 38, right = 39, down = 40, del = 46;
inline constexpr int f1 = 112, f9 = 120, f11 = 122, f12 = 123;
inline constexpr int count = 256;
}  // namespace key

struct InputEvent {
    enum class Kind { key_down, key_up, pointer_down, pointer_move, pointer_up, secondary_down, secondary_up, wheel };
    Kind kind = Kind::key_down;
    int code = 0;     // key code
    int pointer = 0;  // pointer number (mouse = 0, touch fingers 0, 1, ...)
    double x = 0, y = 0;  // raw window pixels
    int steps = 0;    // wheel: notches turned, positive away from the user
};

struct PointerState {
    bool held = false, pressed = false, released = false;
    double raw_x = 0, raw_y = 0;
    // Where the last press went down: a press and a quick move in the same
    // frame leave raw_x, raw_y already past it.
    double press_raw_x = 0, press_raw_y = 0;
};

class Input;

// A virtual key owned by whoever installed it; removed when this handle goes.
class VirtualKey {
public:
    VirtualKey() = default;
    VirtualKey(Input* input, int id) : input_(input), id_(id) {}
    VirtualKey(VirtualKey&& o) noexcept : input_(o.input_), id_(o.id_) { o.input_ = nullptr; }
    VirtualKey& operator=(VirtualKey&& o) noexcept;
    VirtualKey(const VirtualKey&) = delete;
    VirtualKey& operator=(const VirtualKey&) = delete;
    ~VirtualKey() { reset(); }
    void reset();
    bool valid() const { return input_ != nullptr; }
    int id() const { return id_; }

private:
    Input* input_ = nullptr;
    int id_ = -1;
};

class Input {
public:
    static constexpr int kMaxPointers = 10;

    // Events arrive from the backend at any time; they are applied at the
    // next begin_frame().
    void push(const InputEvent& e) { queued_.push_back(e); }
    // The display and camera whose transforms pointer positions go through;
    // they belong to the world and are read live, so a camera moved during
    // the frame moves the world position of a resting pointer with it.
    void attach(const Display* display, const Camera* camera) {
        display_ = display;
        camera_ = camera;
    }
    void begin_frame();

    bool key_down(int code) const { return valid(code) && held_[code]; }
    bool key_pressed(int code) const { return valid(code) && pressed_[code]; }
    bool key_released(int code) const { return valid(code) && released_[code]; }
    // Any key pressed this frame (for "press any key" style waits).
    bool any_key_pressed() const;

    const PointerState& pointer(int n) const;
    bool pointer_down(int n) const { return pointer(n).held; }
    bool pointer_pressed(int n) const { return pointer(n).pressed; }
    bool pointer_released(int n) const { return pointer(n).released; }
    const PointerState& secondary() const { return secondary_; }
    // Mouse-wheel notches turned this frame, summed: positive away from the
    // user (up), negative towards the user (down).
    int wheel_steps() const { return wheel_steps_; }

    double pointer_gui_x(int n) const;
    double pointer_gui_y(int n) const;
    double pointer_world_x(int n) const;
    double pointer_world_y(int n) const;
    double pointer_raw_x(int n) const { return pointer(n).raw_x; }
    double pointer_raw_y(int n) const { return pointer(n).raw_y; }

    // Conversions with this frame's transforms.
    void gui_to_raw(double gx, double gy, double& rx, double& ry) const;
    void raw_to_gui(double rx, double ry, double& gx, double& gy) const;
    void raw_to_world(double rx, double ry, double& wx, double& wy) const;

    // Virtual keys: a GUI rectangle (left, top, width, height) acting as `code`.
    VirtualKey add_virtual_key(double left, double top, double width, double height, int code);
    void remove_virtual_key(int id);
    int virtual_key_count() const { return static_cast<int>(vkeys_.size()); }
    struct VirtualKeyInfo {
        int id;
        double left, top, width, height;
        int code;
    };
    const std::vector<VirtualKeyInfo>& virtual_keys() const { return vkeys_; }

    // When on (the default on most platforms) a quick second tap of pointer 0
    // is also reported as a secondary press; the game switches this off.
    void set_double_tap_secondary(bool on) { double_tap_secondary_ = on; }
    bool double_tap_secondary() const { return double_tap_secondary_; }

    // Forget every held key and pointer (e.g. when the window loses focus).
    void clear();

private:
    static bool valid(int code) { return code >= 0 && code < key::count; }
    void apply(const InputEvent& e);

    std::vector<InputEvent> queued_;
    std::array<bool, key::count> phys_held_{}, phys_down_{}, phys_up_{};
    std::array<bool, key::count> held_{}, pressed_{}, released_{};
    std::array<PointerState, kMaxPointers> pointers_{};
    PointerState secondary_;
    int wheel_steps_ = 0;
    std::vector<VirtualKeyInfo> vkeys_;
    int next_vkey_id_ = 1;
    bool double_tap_secondary_ = true;
    int frame_ = 0;
    int last_tap_frame_ = -1000;
    std::array<bool, key::count> prev_combined_{};
    const Display* display_ = nullptr;
    const Camera* camera_ = nullptr;
};

}  // namespace engine
