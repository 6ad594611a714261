// Game input: the seven key codes, the twelve queries every other part of
// the game reads keys through, and the touch layouts that turn screen areas
// into the movement keys in the level scene. Virtual keys feed the same key
// states as the keyboard, so one set of queries serves every platform.
#pragma once

#include "engine/input/input.hpp"

namespace engine {
class World;
}

namespace game {

class ini;

// The key codes; constant for the whole run. The no key is U, not N.
inline constexpr int kKeyLeft = engine::key::left;    // 37
inline constexpr int kKeyRight = engine::key::right;  // 39
inline constexpr int kKeyJump = engine::key::space;   // 32
inline constexpr int kKeyBack = engine::key::backspace;  // 8; a phone's back button arrives as this key
inline constexpr int kKeyZoom = engine::key::end;     // 35
inline constexpr int kKeyYes = 'Y';                   // 89
inline constexpr int kKeyNo = 'U';                    // 85

// Sets the seven key-code fields of the root.
void init_input(ini& root);

int in_left_down(const engine::World& world);
int in_right_down(const engine::World& world);
int in_left_pressed(const engine::World& world);
int in_right_pressed(const engine::World& world);
int in_jump_down(const engine::World& world);
int in_jump_pressed(const engine::World& world);
int in_back_pressed(const engine::World& world);
int in_zoom_pressed(const engine::World& world);
int in_yes_released(const engine::World& world);
int in_no_released(const engine::World& world);
int in_yes_down(const engine::World& world);
int in_no_down(const engine::World& world);

// Installs the three virtual keys of touch layout `scheme` (1 two-handed,
// 2 one-handed, 3 tall strips, 4 screen halves; any other number gives 1)
// for the current GUI size, replacing the layout installed before.
void load_controls(engine::World& world, int scheme);

}  // namespace game
