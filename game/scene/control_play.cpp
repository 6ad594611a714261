#include "game/scene/control_play.hpp"

#include <cmath>

#include "engine/audio/audio.hpp"
#include "engine/runtime/world.hpp"
#include "game/actors/block_controller.hpp"
#include "game/core/controls.hpp"
#include "game/core/display.hpp"
#include "game/core/globals.hpp"
#include "game/core/sound.hpp"
#include "game/core/type_ids.hpp"
#include "game/scene/control.hpp"
#include "game/ui/moobutton.hpp"

namespace game {

namespace {

// Fingers must move this many raw pixels apart or together to zoom.
constexpr double kPinchDistance = 150;
// Presses at or left of this GUI x belong to the palette strip, not a pan.
constexpr double kPaletteStripWidth = 64;
constexpr double kPlayMusicGain = 0.9;
constexpr double kMusicFadeMs = 500;

control* the_control(const engine::World& w) { return dynamic_cast<control*>(w.first(type::control)); }

// Types of later features may not be registered yet; they then have no
// instances.
bool exists_type(const engine::World& w, engine::TypeId t) { return w.types().get(t) && w.exists(t); }

void destroy_all(engine::World& w, engine::TypeId t) {
    if (!w.types().get(t)) return;
    for (engine::Instance* i : w.all(t)) w.destroy(i);
}

void set_blocks_enabled(engine::World& w, int value) {
    for (engine::Instance* i : w.all(type::block_controller))
        if (auto* b = dynamic_cast<block_controller*>(i)) b->enabled = value;
}

template <class Fn>
void each_button(engine::World& w, const char* action, Fn&& fn) {
    for (engine::Instance* i : w.all(type::moobutton))
        if (auto* b = dynamic_cast<moobutton*>(i); b && b->action == action) fn(*b);
}

}  // namespace

void set_restart_timer(engine::World& world, int frames) {
    if (control* c = the_control(world)) c->set_timer(0, frames);
}

bool restart_pending(const engine::World& world) {
    const control* c = the_control(world);
    // The second step counts too: refusing only while timer 0 runs would let
    // a click in the one frame between the steps return to place mode, and
    // the sequence would then start play regardless.
    return c && (c->timer(0) > 0 || c->timer(1) > 0);
}

void camera_clamp(engine::World& world, double xmin, double ymin, double xmax, double ymax) {
    engine::Camera& cam = world.camera();
    if (cam.left < xmin) cam.left = xmin;
    if (cam.left > xmax - cam.width) cam.left = xmax - cam.width;
    if (cam.top < ymin) cam.top = ymin;
    if (cam.top > ymax - cam.height) cam.top = ymax - cam.height;
}

void play_level(engine::World& world) {
    // One player at a time: an attempt started while another's player still
    // stands replaces it rather than adding a second one.
    destroy_all(world, type::ooplayer);
    // Every block is reset before any starts.
    set_blocks_enabled(world, 0);
    set_blocks_enabled(world, 1);
    destroy_all(world, type::oodart);
    world.camera().clear_follow();
    world.camera().follow_type = type::ooplayer;
    globals().mode = "play";
}

void set_gamemode(engine::World& world, int m) {
    if (!the_control(world)) return;
    Globals& g = globals();
    engine::SpriteCatalogue& s = world.sprites();
    g.showgui = 1;
    if (m == 0) {
        stop_all_sfx(world);
        set_blocks_enabled(world, 0);
        // A dead player is left to the restart sequence.
        destroy_all(world, type::ooplayer);
        g.mode = "place";
        world.camera().clear_follow();
        world.camera().follow_type = type::oblock017;
        set_music_gain(world, kPlaceMusicGain, kMusicFadeMs);
        each_button(world, "clear", [&](moobutton& b) {
            b.enabled = 1;
            b.image_alpha = 1;
            b.set_sprite(s.find("ssrespawn"));
        });
    } else if (m == 1) {
        g.zoom = 0;
        set_music_gain(world, kPlayMusicGain, kMusicFadeMs);
        each_button(world, "clear", [&](moobutton& b) {
            b.enabled = 1;
            b.image_alpha = 1;
            b.set_sprite(s.find("ssclear"));
        });
        play_level(world);
    } else if (m == 2) {
        g.mode = "edit";
        set_blocks_enabled(world, 0);
        destroy_all(world, type::ooplayer);
        world.camera().clear_follow();
        world.camera().follow_type = type::oblock017;
        world.camera().left = 0;
        world.camera().top = 0;
    }
}

void zoom_toggle(engine::World& world) {
    Globals& g = globals();
    control* c = the_control(world);
    if (g.mode != "place" || !c) return;
    engine::SpriteCatalogue& s = world.sprites();
    g.zoom = 1 - g.zoom;
    if (g.zoom == 0) {
        g.showgui = 1;
        fit_display(world, kNormalViewScale);
        if (world.exists(type::oblock017)) {
            world.camera().clear_follow();
            world.camera().follow_type = type::oblock017;
        }
        for (const char* a : {"enter", "clear"})
            each_button(world, a, [](moobutton& b) {
                b.enabled = 1;
                b.image_alpha = 1;
            });
        each_button(world, "back", [&](moobutton& b) { b.set_sprite(s.find("ssback")); });
    } else {
        g.showgui = 0;
        fit_display(world, kZoomedViewScale);
        engine::Camera& cam = world.camera();
        // Centred on the bounds and deliberately not clamped. The follow
        // target goes: left on the start block it would pull the camera off
        // the centre at once; zooming back in follows the start block again.
        cam.clear_follow();
        cam.left = (c->v_xmax + c->v_xmin) / 2 - cam.width / 2;
        cam.top = (c->v_ymax + c->v_ymin) / 2 - cam.height / 2;
        for (const char* a : {"enter", "clear"})
            each_button(world, a, [](moobutton& b) {
                b.enabled = 0;
                b.image_alpha = 0;
            });
        each_button(world, "back", [&](moobutton& b) { b.set_sprite(s.find("ssbackleft")); });
    }
}

void control_create(control& self) {
    engine::World& w = self.world();
    Globals& g = globals();
    // A scene has one controller and every operation acts on the first one,
    // so a controller created later (a set-up of its own) takes over from
    // any older one rather than standing beside it unheard.
    for (engine::Instance* other : w.all(type::control))
        if (other != &self) w.destroy(other);
    g.leveltime = 0;
    self.set_timer(2, w.scene_desc().speed);
    g.deathcount = g.editcount = g.restartcount = 0;
    g.mode = "place";
    g.zoom = 0;
    self.placeblocks_array.fill(engine::kNoInstance);

    struct ButtonSpec {
        const char* action;
        const char* image;
        double from_right;
    };
    // The enter button leaves one button's width free beside the clear button.
    for (const ButtonSpec& b : {ButtonSpec{"back", "ssback", 40}, ButtonSpec{"clear", "ssclear", 80},
                                ButtonSpec{"enter", "ssplay", 160}}) {
        auto* btn = w.create_as<moobutton>(type::moobutton, g.gui_width - b.from_right, 0);
        if (!btn) continue;
        btn->action = b.action;
        btn->set_sprite(w.sprites().find(b.image));
        btn->colourise = 0;
    }

    self.mxpos0 = self.mypos0 = self.mxpos1 = self.mypos1 = 0;
    self.pinch = self.dragging = 0;
    self.px = self.py = self.npx = self.npy = 0;
    const engine::SceneDesc& sc = w.scene_desc();
    self.v_xmin = self.v_xminz = sc.width;
    self.v_ymin = self.v_yminz = sc.height;
    self.v_xmax = self.v_ymax = self.v_xmaxz = self.v_ymaxz = 0;

    w.audio().set_listener_orientation(0, 0, -1000, 0, 1, 0);

    if (g.enable_particles) {
        self.Sname = w.particles().create_system();
        engine::ParticleType& p = self.particle1;
        p = w.particles().create_type();
        p.set_shape(engine::ParticleShape::square);
        p.set_size(0.1, 0.2, 0, 0);
        p.set_scale(0.15, 0.15);
        p.set_colour(engine::Color{255, 0, 0}, engine::Color{255, 0, 0}, engine::Color{255, 128, 128});
        p.set_alpha(1, 0.5, 0.25);
        p.set_speed(0.5, 0.8, 0, 0);
        p.set_direction(0, 180, 0, 0);
        p.set_gravity(0.1, 90);
        p.set_orientation(0, 180, 0, 0, true);
        p.set_blend(engine::Blend::additive);
        p.set_life(5, 10);
        self.emitter1 = self.Sname.create_emitter();
    }
}

void control_destroy(control& self) {
    // Emitters first, then the system.
    self.emitter1.reset();
    self.Sname.reset();
    self.particle1.reset();
}

void control_timer(control& self, int n) {
    engine::World& w = self.world();
    if (n == 2) {
        self.set_timer(2, w.scene_desc().speed);
        globals().leveltime += 1;
    } else if (n == 0) {
        destroy_all(w, type::oodart);
        set_blocks_enabled(w, 0);
        destroy_all(w, type::ooplayer);
        destroy_all(w, type::ooplayerdead);
        self.set_timer(1, 1);
    } else if (n == 1) {
        play_level(w);
    }
}

void control_step(control& self) {
    engine::World& w = self.world();
    const engine::Input& in = w.input();
    Globals& g = globals();

    if (in.pointer_pressed(0)) {
        self.mxpos0 = in.pointer_raw_x(0);
        self.mypos0 = in.pointer_raw_y(0);
    }
    // While a block is dragged neither a second finger nor the wheel zooms.
    const bool dragging_block = exists_type(w, type::ooplacingblock) || exists_type(w, type::oomovingblock);
    if (in.pointer_pressed(1) && !dragging_block) {
        self.mxpos1 = in.pointer_raw_x(1);
        self.mypos1 = in.pointer_raw_y(1);
        self.pinch = 1;
    }
    if (in.pointer_released(1)) self.pinch = 0;
    if (in_zoom_pressed(w)) {
        zoom_toggle(w);
    } else if (g.mode == "place" && !dragging_block) {
        // The desktop's pinch: the wheel turned towards the user zooms out,
        // away from the user zooms back in; however far it turns, one frame
        // changes the zoom once.
        const int steps = in.wheel_steps();
        if ((steps < 0 && g.zoom == 0) || (steps > 0 && g.zoom == 1)) zoom_toggle(w);
    }

    if (in.pointer_down(1) && self.pinch == 1) {
        const double d0 = std::hypot(self.mxpos1 - self.mxpos0, self.mypos1 - self.mypos0);
        const double d1 = std::hypot(in.pointer_raw_x(1) - in.pointer_raw_x(0), in.pointer_raw_y(1) - in.pointer_raw_y(0));
        // One pinch changes the zoom at most once.
        if (g.zoom == 1 && d1 - d0 > kPinchDistance) {
            zoom_toggle(w);
            self.pinch = 0;
        } else if (g.zoom == 0 && d0 - d1 > kPinchDistance) {
            zoom_toggle(w);
            self.pinch = 0;
        }
    }

    if (g.mode == "place") {
        if (in.pointer_pressed(0)) {
            // A press that just picked up a block (its moving ghost is already
            // under the pointer) must not pan; the point itself decides.
            const bool on_ghost =
                w.types().get(type::oomovingblock) &&
                w.instance_position(in.pointer_world_x(0), in.pointer_world_y(0), type::oomovingblock);
            if (in.pointer_gui_x(0) > kPaletteStripWidth && !on_ghost) {
                w.camera().clear_follow();
                self.dragging = 1;
                self.px = in.pointer_gui_x(0);
                self.py = in.pointer_gui_y(0);
            }
        }
        if (in.pointer_down(0) && self.dragging == 1) {
            self.npx = in.pointer_gui_x(0);
            self.npy = in.pointer_gui_y(0);
            w.camera().left += self.px - self.npx;
            w.camera().top += self.py - self.npy;
            if (g.zoom == 0)
                camera_clamp(w, self.v_xmin, self.v_ymin, self.v_xmax, self.v_ymax);
            else
                camera_clamp(w, self.v_xminz, self.v_yminz, self.v_xmaxz, self.v_ymaxz);
            self.px = self.npx;
            self.py = self.npy;
        }
        if (in.pointer_down(0) && g.zoom == 0) camera_clamp(w, self.v_xmin, self.v_ymin, self.v_xmax, self.v_ymax);
        if (in.pointer_released(0)) {
            self.dragging = 0;
            self.px = self.py = 0;
        }
    }

    if (engine::Instance* p = w.first(type::ooplayer)) {
        w.audio().set_listener_position(p->x(), p->y(), 0);
    } else {
        const engine::Camera& cam = w.camera();
        w.audio().set_listener_position(cam.left + cam.width / 2, cam.top + cam.height / 2, 0);
    }
}

void control_end_step(control& self) {
    // The camera follow runs after the per-frame update: in place mode it
    // may pull the camera back towards the start block, or scroll it after a
    // held block, past the bounds that the update has just clamped it to.
    // Clamping again here makes the camera that is drawn the camera that the
    // next frame reads the pointer through. It holds at rest too: a start
    // block near the boundary would otherwise leave the resting view outside
    // the bounds, and the first touch would jump it back in, moving the cell
    // the player was aiming a block at.
    engine::World& w = self.world();
    if (globals().mode == "place" && globals().zoom == 0)
        camera_clamp(w, self.v_xmin, self.v_ymin, self.v_xmax, self.v_ymax);
}

}  // namespace game
