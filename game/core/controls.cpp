#include "game/core/controls.hpp"

#include "engine/runtime/world.hpp"
#include "game/core/globals.hpp"
#include "game/core/ini.hpp"

namespace game {

void init_input(ini& root) {
    root.key_left = kKeyLeft;
    root.key_right = kKeyRight;
    root.key_jump = kKeyJump;
    root.key_back = kKeyBack;
    root.key_zoom = kKeyZoom;
    root.key_yes = kKeyYes;
    root.key_no = kKeyNo;
}

int in_left_down(const engine::World& w) { return w.input().key_down(kKeyLeft); }
int in_right_down(const engine::World& w) { return w.input().key_down(kKeyRight); }
int in_left_pressed(const engine::World& w) { return w.input().key_pressed(kKeyLeft); }
int in_right_pressed(const engine::World& w) { return w.input().key_pressed(kKeyRight); }
int in_jump_down(const engine::World& w) { return w.input().key_down(kKeyJump); }
int in_jump_pressed(const engine::World& w) { return w.input().key_pressed(kKeyJump); }
int in_back_pressed(const engine::World& w) { return w.input().key_pressed(kKeyBack); }
int in_zoom_pressed(const engine::World& w) { return w.input().key_pressed(kKeyZoom); }
int in_yes_released(const engine::World& w) { return w.input().key_released(kKeyYes); }
int in_no_released(const engine::World& w) { return w.input().key_released(kKeyNo); }
int in_yes_down(const engine::World& w) { return w.input().key_down(kKeyYes); }
int in_no_down(const engine::World& w) { return w.input().key_down(kKeyNo); }

namespace {

struct Area {
    double left, top, width, height;
};
struct Layout {
    Area left, right, jump;
};

Layout layout_for(int scheme, double w, double h) {
    switch (scheme) {
        case 2:  // one-handed: jump sits above the two arrows and overlaps their top 20 pixels
            return {{10, h - 74, 64, 64}, {84, h - 74, 64, 64}, {10, h - 128, 138, 74}};
        case 3:  // two tall strips on the left, the right half jumps
            return {{10, 0, 64, h}, {84, 0, 64, h}, {w / 2, 0, w / 2, h}};
        case 4:  // screen halves walk; everything above the bottom strip also jumps
            return {{0, 0, w / 2, h}, {w / 2, 0, w / 2, h}, {0, 0, w, h - 64}};
        default:  // two-handed: arrows bottom left, jump bottom right
            return {{10, h - 74, 64, 74}, {84, h - 74, 64, 74}, {w - 100, h - 80, 100, 80}};
    }
}

}  // namespace

void load_controls(engine::World& world, int scheme) {
    Globals& g = globals();
    // The old layout goes first, so only one is ever in force.
    g.key_left.reset();
    g.key_right.reset();
    g.key_jump.reset();
    const Layout l = layout_for(scheme, g.gui_width, g.gui_height);
    engine::Input& in = world.input();
    g.key_left = in.add_virtual_key(l.left.left, l.left.top, l.left.width, l.left.height, kKeyLeft);
    g.key_right = in.add_virtual_key(l.right.left, l.right.top, l.right.width, l.right.height, kKeyRight);
    g.key_jump = in.add_virtual_key(l.jump.left, l.jump.top, l.jump.width, l.jump.height, kKeyJump);
}

}  // namespace game
