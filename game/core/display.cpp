#include "game/core/display.hpp"

#include <cmath>

#include "engine/runtime/world.hpp"
#include "engine/storage/number_text.hpp"
#include "game/core/controls.hpp"
#include "game/core/globals.hpp"
#include "game/core/type_ids.hpp"
#include "game/game.hpp"
#include "game/scene/controller_transitionscreen.hpp"
#include "game/ui/controller_menu.hpp"
#include "game/ui/menu_load.hpp"
#include "game/ui/moobutton.hpp"
#include "game/ui/mooquestion.hpp"

namespace game {

namespace {

// The camera's long side on a portrait display and its short side on a
// landscape one, at scale 1.
constexpr double kPortraitLong = 320;
constexpr double kLandscapeShort = 240;
constexpr double kEditorSize = 800;
constexpr int kWindowFactor = 4;

// Sets camera, port and GUI size for a display of w x h at `scale`; logs
// the branch and the camera size. Returns the camera size through cw, ch.
void fit_camera(engine::World& world, double w, double h, double scale, bool log_ratio, double& cw,
                double& ch) {
    const double r = h > 0 ? w / h : 1;
    const bool portrait = r < 1;
    if (portrait) {
        cw = kPortraitLong * scale;
        ch = kPortraitLong * scale * r;
    } else {
        cw = kLandscapeShort * scale * r;
        ch = kLandscapeShort * scale;
    }
    engine::Camera& cam = world.camera();
    cam.enabled = true;  // the editor layout switches it off; every other layout draws through it
    cam.width = cam.port_width = cw;
    cam.height = cam.port_height = ch;

    Globals& g = globals();
    // Zoomed out in a level the camera is already twice as large, so the GUI
    // layer takes its size and stays as big as in the normal view.
    const bool zoomed_level = g.zoom == 1 && world.scene() == scene::gameroom;
    g.gui_width = zoomed_level ? cw : 2 * cw;
    g.gui_height = zoomed_level ? ch : 2 * ch;
    world.set_gui_size(g.gui_width, g.gui_height);

    if (log_ratio) world.log().line("ASPECT RATIO: " + engine::format_number(r));
    world.log().line(portrait ? "PORTRAIT" : "LANDSCAPE");
    world.log().line("View adjusted -- H: " + engine::format_number(ch) + " W: " + engine::format_number(cw));
}

}  // namespace

void aspect_view(engine::World& world, double scale) {
    if (!is_device()) return;
    const engine::Display& d = world.display();
    double cw = 0, ch = 0;
    fit_camera(world, d.display_width, d.display_height, scale, true, cw, ch);
}

void windows_play(engine::World& world, double scale) {
    if (is_device()) return;
    const engine::Display& d = world.display();
    double cw = 0, ch = 0;
    fit_camera(world, d.display_width, d.display_height, scale, false, cw, ch);
    // Zooming out must not resize the window, and a fullscreen window keeps
    // the screen; the size comes back with the next fitting at normal zoom.
    if (!d.fullscreen && globals().zoom == 0)
        world.set_window_size(static_cast<int>(std::lround(kWindowFactor * cw)),
                              static_cast<int>(std::lround(kWindowFactor * ch)));
}

void windows_edit(engine::World& world) {
    Globals& g = globals();
    g.gui_width = g.gui_height = kEditorSize;
    world.set_gui_size(kEditorSize, kEditorSize);
    engine::Camera& cam = world.camera();
    cam.width = cam.height = cam.port_width = cam.port_height = kEditorSize;
    cam.enabled = false;  // the whole 800 x 800 grid is drawn as it is
    world.set_window_size(static_cast<int>(kEditorSize), static_cast<int>(kEditorSize));
}

void fit_display(engine::World& world, double scale) {
    aspect_view(world, scale);
    windows_play(world, scale);
}

namespace {

// The first live instance of class T, frozen or not: under an overlay the
// scene is frozen, and frozen instances are hidden from the world's queries.
template <class T>
T* first_even_frozen(const engine::World& world) {
    for (const auto& p : world.instances())
        if (auto* t = dynamic_cast<T*>(p.get()); t && t->alive()) return t;
    return nullptr;
}

// The buttons a screen laid out for the GUI layer it opened on, placed
// again on the new one. An open dialog moves to the new centre with its
// touch areas. A menu is built anew (the wardrobe too: its choice lives in
// the globals and is saved as it goes); under a dialog, which a rebuild
// would take away, the menu is built anew once the dialog has closed. The
// level-complete screen places its row again; in a level the top bar keeps
// to the right edge and a pause menu's buttons to the centre.
void relayout_buttons(engine::World& world, int sc, double old_w, double old_h) {
    const Globals& g = globals();
    const double dw = g.gui_width - old_w, dh = g.gui_height - old_h;
    if (dw == 0 && dh == 0) return;
    // A dialog under the pause menu is frozen too, and still waits for its answer.
    auto* dialog = first_even_frozen<mooquestion>(world);
    if (dialog) dialog->lay_out();
    if (sc == scene::menu_main) {
        controller_menu* menu = first_even_frozen<controller_menu>(world);
        if (menu && dialog) menu->rebuild_when_free = 1;
        else if (menu) menu_load(world, g.curr_menu);
    } else if (sc == scene::transition_room) {
        if (auto* screen = dynamic_cast<controller_transitionscreen*>(world.first(type::controller_transitionscreen)))
            screen->lay_out_buttons();
    } else if (sc == scene::gameroom) {
        world.for_each(type::moobutton, [&](engine::Instance& i) {
            auto& b = static_cast<moobutton&>(i);
            const bool top_bar = b.action == "back" || b.action == "clear" || b.action == "enter";
            b.set_position(b.x() + (top_bar ? dw : dw / 2), b.y() + (top_bar ? 0 : dh / 2));
        });
    }
}

}  // namespace

void refit_display(engine::World& world) {
    const int sc = world.scene();
    if (sc == scene::ini_room || sc == scene::editor) return;
    const Globals& g = globals();
    const double old_w = g.gui_width, old_h = g.gui_height;
    const bool zoomed = g.zoom == 1 && sc == scene::gameroom;
    fit_display(world, zoomed ? kZoomedViewScale : kNormalViewScale);
    if (sc == scene::gameroom) load_controls(world, g.controls);
    relayout_buttons(world, sc, old_w, old_h);
}

}  // namespace game
