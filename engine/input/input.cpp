/*
 * Turns input events into per-frame state for keys, pointers, a secondary button and the wheel. At
 * the start of a frame the old press and release marks are wiped, queued events are applied in
 * order, and pointers are tested against the on-screen virtual keys. Physical and virtual keys are
 * then merged into one set of held, pressed and released flags. Pointer positions are stored raw
 * and converted to GUI or world coordinates on request, using the display and camera. Virtual keys
 * are owned through movable handles that remove their key when reset.
 */
#include "engine/input/input.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace engine {

// Two presses of pointer 0 this close together count as a double tap.
static constexpr int kDoubleTapFrames = 15;

// The key this handle already owns is removed first, then the other handle is emptied, so that a
// single handle is left responsible for the key. Self-assignment must be skipped, or reset() would
// remove the key being kept.
VirtualKey& VirtualKey::operator=(VirtualKey&& o) noexcept {
    if (this != &o) {
        reset();
        input_ = o.input_;
        id_ = o.id_;
        o.input_ = nullptr;
    }
    return *this;
}

void VirtualKey::reset() {
    if (input_) input_->remove_virtual_key(id_);
    // Forgetting the input makes a second reset() do nothing.
    input_ = nullptr;
}

const PointerState& Input::pointer(int n) const {
    // An out-of-range index gets this shared idle state, so the returned reference is valid for
    // any n.
    static const PointerState none;
    if (n < 0 || n >= kMaxPointers) return none;
    return pointers_[n];
}

void Input::apply(const InputEvent& e) {
    switch (e.kind) {
        case InputEvent::Kind::key_down:
            if (valid(e.code)) {
                // A repeated key_down while the key is held adds no new press. A press and release
                // within one frame leave both marks set even though the key ends up not held.
                if (!phys_held_[e.code]) phys_down_[e.code] = true;
                phys_held_[e.code] = true;
            }
            break;
        case InputEvent::Kind::key_up:
            if (valid(e.code)) {
                if (phys_held_[e.code]) phys_up_[e.code] = true;
                phys_held_[e.code] = false;
            }
            break;
        case InputEvent::Kind::pointer_down:
        case InputEvent::Kind::pointer_move:
        case InputEvent::Kind::pointer_up: {
            if (e.pointer < 0 || e.pointer >= kMaxPointers) break;
            PointerState& p = pointers_[e.pointer];
            // The position follows every pointer event, including moves with nothing held, while
            // the press position is set only when a new press begins.
            p.raw_x = e.x, p.raw_y = e.y;
            if (e.kind == InputEvent::Kind::pointer_down && !p.held) {
                p.held = p.pressed = true;
                p.press_raw_x = e.x, p.press_raw_y = e.y;
                if (e.pointer == 0) {
                    // The gap is measured before this press is recorded. Since each press becomes
                    // the new reference, presses at frames 100, 110 and 120 make the second and
                    // the third both count as double taps.
                    if (double_tap_secondary_ && frame_ - last_tap_frame_ <= kDoubleTapFrames) {
                        secondary_.pressed = secondary_.held = true;
                        secondary_.raw_x = e.x, secondary_.raw_y = e.y;
                    }
                    last_tap_frame_ = frame_;
                }
            } else if (e.kind == InputEvent::Kind::pointer_up && p.held) {
                p.held = false;
                p.released = true;
                // A secondary press started by a double tap has no up event of its own, so lifting
                // pointer 0 ends it.
                if (e.pointer == 0 && secondary_.held && double_tap_secondary_) {
                    secondary_.held = false;
                    secondary_.released = true;
                }
            }
            break;
        }
        case InputEvent::Kind::secondary_down:
            secondary_.raw_x = e.x, secondary_.raw_y = e.y;
            if (!secondary_.held) {
                secondary_.pressed = true;
                secondary_.press_raw_x = e.x, secondary_.press_raw_y = e.y;
            }
            secondary_.held = true;
            // Pointer 0 takes over the position too, without being pressed, so code reading the
            // main pointer sees where the secondary press happened.
            pointers_[0].raw_x = e.x, pointers_[0].raw_y = e.y;
            break;
        case InputEvent::Kind::secondary_up:
            secondary_.raw_x = e.x, secondary_.raw_y = e.y;
            if (secondary_.held) secondary_.released = true;
            secondary_.held = false;
            break;
        case InputEvent::Kind::wheel: wheel_steps_ += e.steps; break;
    }
}

// Marks must be cleared before the queue is applied, since applying events is what sets them. The
// frame number goes up first so that taps in the queue are stamped with the new frame.
void Input::begin_frame() {
    ++frame_;
    phys_down_.fill(false);
    phys_up_.fill(false);
    for (auto& p : pointers_) p.pressed = p.released = false;
    secondary_.pressed = secondary_.released = false;
    wheel_steps_ = 0;

    for (const InputEvent& e : queued_) apply(e);
    queued_.clear();

    // Virtual keys: a key is touched while any pointer is down inside its
    // rectangle, or when a pointer went down and up inside it within this
    // very frame (a tap shorter than a frame still presses the key once).
    std::array<bool, key::count> v_held{}, v_tapped{};
    for (const auto& vk : vkeys_) {
        for (int n = 0; n < kMaxPointers; ++n) {
            const PointerState& p = pointers_[n];
            if (!p.held && !p.pressed) continue;
            double gx, gy;
            raw_to_gui(p.raw_x, p.raw_y, gx, gy);
            // The test uses the pointer's latest position, so a finger sliding onto a key starts
            // holding it. Right and bottom edges are excluded, so a point on the border between
            // two adjacent keys touches just one.
            if (gx >= vk.left && gx < vk.left + vk.width && gy >= vk.top && gy < vk.top + vk.height) {
                if (p.held) v_held[vk.code] = true;
                else v_tapped[vk.code] = true;
            }
        }
    }
    // Eight keys at a time: a bool is one byte holding 0 or 1, so the bytes
    // of eight of them combine as one word (negation flips the low bits).
    // This runs over every key every frame.
    static_assert(sizeof(bool) == 1 && key::count % 8 == 0);
    constexpr std::uint64_t kOnes = 0x0101010101010101ull;
    for (int c = 0; c < key::count; c += 8) {
        // Copying through memcpy reads the eight flags as one word without breaking alignment or
        // aliasing rules.
        auto load = [c](const std::array<bool, key::count>& keys) {
            std::uint64_t w;
            std::memcpy(&w, &keys[c], 8);
            return w;
        };
        auto store = [c](std::array<bool, key::count>& keys, std::uint64_t w) { std::memcpy(&keys[c], &w, 8); };
        const std::uint64_t combined = load(phys_held_) | load(v_held);
        const std::uint64_t touched = combined | load(v_tapped);
        const std::uint64_t before = load(prev_combined_);
        store(held_, combined);
        // A key is pressed when touched now but not held before. For a tap shorter than a frame,
        // before and combined are 0 and tapped is 1, so pressed and released are both 1 while held
        // stays 0. The physical marks are added in because a quick key stroke leaves no trace in
        // the held flags.
        store(pressed_, load(phys_down_) | (touched & (before ^ kOnes)));
        store(released_, load(phys_up_) | ((combined ^ kOnes) & (before | load(v_tapped))));
        // Taps are left out of what is remembered; otherwise the next frame would report a second
        // release.
        store(prev_combined_, combined);
    }
}

bool Input::any_key_pressed() const {
    return std::any_of(pressed_.begin(), pressed_.end(), [](bool b) { return b; });
}

// The raw position is scaled by the viewport to a fraction and then by the GUI size. Without a
// display it passes through unchanged.
void Input::raw_to_gui(double rx, double ry, double& gx, double& gy) const {
    if (!display_) {
        gx = rx, gy = ry;
        return;
    }
    double ux, uy;
    raw_to_unit(display_->viewport, rx, ry, ux, uy);
    gx = ux * display_->gui_width;
    gy = uy * display_->gui_height;
}

// Reverses raw_to_gui(), and the size checks prevent a division by zero. With a GUI width of 320
// and a viewport 640 wide starting at 100, GUI x 160 becomes 100 + 0.5 * 640 = 420.
void Input::gui_to_raw(double gx, double gy, double& rx, double& ry) const {
    if (!display_ || display_->gui_width <= 0 || display_->gui_height <= 0) {
        rx = gx, ry = gy;
        return;
    }
    const Viewport& vp = display_->viewport;
    rx = vp.x + gx / display_->gui_width * vp.w;
    ry = vp.y + gy / display_->gui_height * vp.h;
}

void Input::raw_to_world(double rx, double ry, double& wx, double& wy) const {
    if (!display_ || !camera_) {
        wx = rx, wy = ry;
        return;
    }
    double ux, uy;
    raw_to_unit(display_->viewport, rx, ry, ux, uy);
    // An enabled camera maps the fraction onto its view: 0.5 with left 200 and width 320 gives
    // 360. A disabled one maps it onto the port size, starting at 0.
    if (camera_->enabled) {
        wx = camera_->left + ux * camera_->width;
        wy = camera_->top + uy * camera_->height;
    } else {
        wx = ux * camera_->port_width;
        wy = uy * camera_->port_height;
    }
}

double Input::pointer_gui_x(int n) const {
    double gx, gy;
    raw_to_gui(pointer(n).raw_x, pointer(n).raw_y, gx, gy);
    return gx;
}
double Input::pointer_gui_y(int n) const {
    double gx, gy;
    raw_to_gui(pointer(n).raw_x, pointer(n).raw_y, gx, gy);
    return gy;
}
double Input::pointer_world_x(int n) const {
    double wx, wy;
    raw_to_world(pointer(n).raw_x, pointer(n).raw_y, wx, wy);
    return wx;
}
double Input::pointer_world_y(int n) const {
    double wx, wy;
    raw_to_world(pointer(n).raw_x, pointer(n).raw_y, wx, wy);
    return wy;
}

// The code must lie within the key range, because begin_frame() uses it as an array index
// unchecked. Ids come from a rising counter and not from positions in vkeys_, so removing one key
// does not disturb other handles. The handle keeps this object's address.
VirtualKey Input::add_virtual_key(double left, double top, double width, double height, int code) {
    int id = next_vkey_id_++;
    vkeys_.push_back({id, left, top, width, height, code});
    return VirtualKey(this, id);
}

void Input::remove_virtual_key(int id) {
    vkeys_.erase(std::remove_if(vkeys_.begin(), vkeys_.end(), [&](const VirtualKeyInfo& v) { return v.id == id; }),
                 vkeys_.end());
}

// Drops whatever is held without reporting releases. The remembered flags are wiped along with the
// held ones, or the next begin_frame() would see those keys as just let go. Virtual keys stay
// registered, and pointer positions are kept.
void Input::clear() {
    phys_held_.fill(false);
    held_.fill(false);
    prev_combined_.fill(false);
    for (auto& p : pointers_) p.held = false;
    secondary_.held = false;
    wheel_steps_ = 0;
    queued_.clear();
}

}  // namespace engine
