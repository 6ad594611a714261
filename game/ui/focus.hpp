// Keyboard and gamepad reach for on-screen controls: the arrow keys (or the
// d-pad) move a highlight between the controls on screen, Enter (or the
// south button) presses the highlighted one exactly as a click would. The
// pointer is left alone: nothing is highlighted until a key asks for it,
// and no key counts while a fade covers the screen.
#pragma once

#include "engine/runtime/types.hpp"

namespace engine {
class World;
class DrawList;
}  // namespace engine

namespace game {

// A control the focus ring can highlight and press.
class Focusable {
public:
    virtual ~Focusable() = default;
    // The area the highlight goes round, in GUI pixels; empty when the
    // control cannot be reached now (disabled or hidden).
    virtual engine::Rect focus_box() const = 0;
    // What a completed click does.
    virtual void focus_activate() = 0;
    int focused = 0;  // 1 while the highlight is on this control
};

// The keys the ring answers. Escape and the east button already arrive as
// the back key, which each screen handles on its own.
inline constexpr int kFocusUp = 38, kFocusDown = 40, kFocusLeft = 37, kFocusRight = 39;
inline constexpr int kFocusPressEnter = 13, kFocusPressSouth = 32;

// One ring per screen owner (the menu controller, the pause menu, the
// level-complete screen). It works over every active button and level
// button, so a ring under a modal overlay, being frozen, never runs.
class ButtonFocus {
public:
    // Reads this frame's keys: moves the highlight or presses the control.
    void step(engine::World& world);
    engine::InstanceId current() const { return current_; }

private:
    engine::InstanceId current_ = engine::kNoInstance;
};

// The highlight round a focused control's box, drawn by the control itself
// over its image.
void draw_focus_box(engine::DrawList& list, const engine::Rect& box);

}  // namespace game
