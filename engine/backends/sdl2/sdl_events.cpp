/*
 * Translates SDL events into the game's input events, keeping just enough state to pair each press
 * with its release. Keys and gamepads both go through held_, which counts holders per code and
 * reports only the first press and the last release. Gamepad events first update the pad's own
 * record, then update_pad compares it with what was last reported. Fingers keep a pointer number
 * from touch to lift, and focus_lost resets all of this together.
 */
#include "engine/backends/sdl2/sdl_events.hpp"

namespace engine {

namespace {

// The codes a gamepad drives, in the order of Pad::held. Up and down only
// move the highlight in the menus.
constexpr std::array<int, 6> kPadCodes = {key::left, key::right, key::space, key::backspace, key::up, key::down};

}  // namespace

SdlEvents::~SdlEvents() {
    // Each entry in pads_ owns one open controller, and remove_pad erases what it closes, so none
    // is closed twice.
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad.controller);
}

void SdlEvents::handle(const SDL_Event& e, Input& input) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Auto-repeat is not a new press.
            if (e.key.repeat) break;
            // A repeat let through would raise the key's count again, and the single release would
            // then leave the code held. Keys without a mapping give -1, which held_ ignores.
            held_.keyboard(input, map_sdl_key(e.key.keysym.sym), e.type == SDL_KEYDOWN);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: on_mouse_button(e.button, input); break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            // The fields are kind, key code, pointer number, x and y; the mouse is pointer 0.
            input.push({InputEvent::Kind::pointer_move, 0, 0, static_cast<double>(e.motion.x),
                        static_cast<double>(e.motion.y)});
            break;
        case SDL_MOUSEWHEEL: on_wheel(e.wheel, input); break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: on_finger(e.tfinger, input); break;
        case SDL_CONTROLLERDEVICEADDED: add_pad(e.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED: remove_pad(e.cdevice.which, input); break;
        case SDL_CONTROLLERAXISMOTION: {
            auto it = pads_.find(e.caxis.which);
            // Only the left stick's horizontal axis steers. Events from pads that were never
            // opened are dropped, here and for buttons.
            if (it == pads_.end() || e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX) break;
            it->second.stick.update(e.caxis.value);
            // The stick sends many motion events while it moves, but update_pad reports nothing
            // until its direction changes.
            update_pad(it->second, input);
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            auto it = pads_.find(e.cbutton.which);
            if (it == pads_.end()) break;
            Pad& pad = it->second;
            const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
            switch (e.cbutton.button) {
                case SDL_CONTROLLER_BUTTON_DPAD_LEFT: pad.dpad_left = down; break;
                case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: pad.dpad_right = down; break;
                case SDL_CONTROLLER_BUTTON_DPAD_UP: pad.dpad_up = down; break;
                case SDL_CONTROLLER_BUTTON_DPAD_DOWN: pad.dpad_down = down; break;
                case SDL_CONTROLLER_BUTTON_A: pad.south = down; break;
                case SDL_CONTROLLER_BUTTON_B: pad.east = down; break;
                default: break;
            }
            update_pad(pad, input);
            break;
        }
        default: break;
    }
}

void SdlEvents::on_mouse_button(const SDL_MouseButtonEvent& e, Input& input) {
    if (e.which == SDL_TOUCH_MOUSEID) return;
    const bool down = e.type == SDL_MOUSEBUTTONDOWN;
    InputEvent ev;
    ev.x = e.x, ev.y = e.y;
    if (e.button == SDL_BUTTON_LEFT)
        ev.kind = down ? InputEvent::Kind::pointer_down : InputEvent::Kind::pointer_up;
    else if (e.button == SDL_BUTTON_RIGHT)
        ev.kind = down ? InputEvent::Kind::secondary_down : InputEvent::Kind::secondary_up;
    else
        return;
    // Middle and extra buttons have already returned, so only left and right presses get here.
    input.push(ev);
}

void SdlEvents::on_wheel(const SDL_MouseWheelEvent& e, Input& input) {
    if (e.which == SDL_TOUCH_MOUSEID) return;
    // A "natural scrolling" system reports the turn reversed and says so;
    // the game always hears positive as away from the user. Sideways turns
    // (y 0, x only) mean nothing to the game.
    const int steps = e.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.y : e.y;
    if (steps == 0) return;
    InputEvent ev;
    ev.kind = InputEvent::Kind::wheel;
    // A reversed turn of y -3 arrives as 3 steps.
    ev.steps = steps;
    input.push(ev);
}

void SdlEvents::focus_lost(Input& input) {
    // The counts in held_ and each pad's held array must be cleared together: a pad still marked
    // as holding a code would later send a release that no longer has a matching press.
    held_.clear();
    for (auto& [id, pad] : pads_) {
        pad.held = {};
        pad.stick = StickAxis{};
        pad.dpad_left = pad.dpad_right = pad.dpad_up = pad.dpad_down = pad.south = pad.east = false;
    }
    // A finger still down loses its pointer number, so its later moves and lift are ignored until
    // it touches again.
    finger_used_ = {};
    input.clear();
}

void SdlEvents::on_finger(const SDL_TouchFingerEvent& e, Input& input) {
    if (e.touchId == SDL_MOUSE_TOUCHID) return;
    // SDL gives finger positions as fractions of the window, so x 0.25 in a window 800 wide
    // becomes 200.
    const double x = e.x * (display_ ? display_->window_width : 0);
    const double y = e.y * (display_ ? display_->window_height : 0);
    int slot = -1;
    for (int i = 0; i < Input::kMaxPointers; ++i)
        if (finger_used_[i] && fingers_[i] == e.fingerId) slot = i;
    if (e.type == SDL_FINGERDOWN) {
        // A new finger takes the lowest pointer number no finger is using.
        if (slot < 0) {
            // With fingers on 0 and 1, lifting the first frees 0; the next finger takes 0 while
            // the other stays on 1.
            for (int i = 0; i < Input::kMaxPointers && slot < 0; ++i)
                if (!finger_used_[i]) slot = i;
            if (slot < 0) return;  // more fingers than pointers: ignored
            finger_used_[slot] = true;
            fingers_[slot] = e.fingerId;
        }
        // Moves and lifts of a finger without a pointer number fall through below, so the game
        // never gets a release without its press.
        input.push({InputEvent::Kind::pointer_down, 0, slot, x, y});
    } else if (slot >= 0) {
        const bool up = e.type == SDL_FINGERUP;
        input.push({up ? InputEvent::Kind::pointer_up : InputEvent::Kind::pointer_move, 0, slot, x, y});
        if (up) finger_used_[slot] = false;
    }
}

// SDL's added event carries a device index, while all later events carry an instance id; pads_ is
// keyed by the id, which therefore has to be looked up after opening.
void SdlEvents::add_pad(int device_index) {
    SDL_GameController* c = SDL_GameControllerOpen(device_index);
    if (!c) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
    if (pads_.count(id)) {  // already open (reported twice at start-up)
        // SDL counts opens of the same device, so this drops only the extra one and the stored
        // controller stays usable.
        SDL_GameControllerClose(c);
        return;
    }
    pads_[id].controller = c;
}

void SdlEvents::remove_pad(SDL_JoystickID id, Input& input) {
    auto it = pads_.find(id);
    if (it == pads_.end()) return;
    // Whatever the unplugged pad held is let go.
    for (std::size_t i = 0; i < kPadCodes.size(); ++i)
        if (it->second.held[i]) held_.gamepad(input, kPadCodes[i], false);
    SDL_GameControllerClose(it->second.controller);
    pads_.erase(it);
}

// Merges d-pad and stick into one state per code and reports only the differences. With both
// pushed left, letting go of the d-pad changes nothing, because the stick still holds left; the
// release is sent once the stick centres too.
void SdlEvents::update_pad(Pad& pad, Input& input) {
    const int dir = pad.stick.direction();
    // The order must match kPadCodes, as the loop pairs the two by index.
    const std::array<bool, 6> now = {pad.dpad_left || dir < 0, pad.dpad_right || dir > 0, pad.south, pad.east,
                                     pad.dpad_up, pad.dpad_down};
    for (std::size_t i = 0; i < kPadCodes.size(); ++i) {
        if (now[i] != pad.held[i]) held_.gamepad(input, kPadCodes[i], now[i]);
    }
    // Stored last, because the loop needs the previous state to find what changed.
    pad.held = now;
}

}  // namespace engine
