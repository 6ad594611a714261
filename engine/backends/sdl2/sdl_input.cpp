#include "engine/backends/sdl2/sdl_input.hpp"

namespace engine {

int map_sdl_key(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return 'A' + static_cast<int>(k - SDLK_a);
    if (k >= SDLK_0 && k <= SDLK_9) return '0' + static_cast<int>(k - SDLK_0);
    if (k >= SDLK_F1 && k <= SDLK_F12) return key::f1 + static_cast<int>(k - SDLK_F1);
    switch (k) {
        case SDLK_LEFT: return key::left;
        case SDLK_UP: return key::up;
        case SDLK_RIGHT: return key::right;
        case SDLK_DOWN: return key::down;
        case SDLK_SPACE: return key::space;
        case SDLK_END: return key::end;
        case SDLK_HOME: return key::home;
        case SDLK_TAB: return key::tab;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return key::enter;
        case SDLK_BACKSPACE:
        case SDLK_ESCAPE: return key::backspace;
        case SDLK_DELETE: return key::del;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT: return key::shift;
        case SDLK_LCTRL:
        case SDLK_RCTRL: return key::control;
        default: return -1;
    }
}

int StickAxis::update(int value) {
    if (value <= -kPress) dir_ = -1;
    else if (value >= kPress) dir_ = 1;
    else if (value > -kRelease && value < kRelease) dir_ = 0;
    // In between the thresholds the stick keeps its direction; a jump from
    // far left to the right band flips it through the cases above.
    return dir_;
}

void HeldKeys::keyboard(Input& in, int code, bool down) { change(in, code, keyboard_, down); }
void HeldKeys::gamepad(Input& in, int code, bool down) { change(in, code, pads_, down); }

void HeldKeys::change(Input& in, int code, std::array<int, key::count>& counts, bool down) {
    if (code < 0 || code >= key::count) return;
    const bool was = keyboard_[code] + pads_[code] > 0;
    if (down) ++counts[code];
    else if (counts[code] > 0) --counts[code];
    else return;  // a release whose press we never saw (held before focus came back)
    const bool now = keyboard_[code] + pads_[code] > 0;
    if (was != now) in.push({now ? InputEvent::Kind::key_down : InputEvent::Kind::key_up, code, 0, 0, 0});
}

}  // namespace engine
