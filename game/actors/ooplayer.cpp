#include "game/actors/ooplayer.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/audio/audio.hpp"
#include "engine/runtime/world.hpp"
#include "engine/storage/file_io.hpp"
#include "game/actors/ooplayerdead.hpp"
#include "game/actors/passive_blocks.hpp"
#include "game/actors/switch_hooks.hpp"
#include "game/core/globals.hpp"
#include "game/core/controls.hpp"
#include "game/core/sound.hpp"
#include "game/core/transition.hpp"
#include "game/core/type_ids.hpp"
#include "game/game.hpp"
#include "game/levels/level_file.hpp"
#include "game/levels/progress.hpp"
#include "game/scene/control_play.hpp"
#include "game/tools/tool_actions.hpp"

namespace game {

namespace {

// Frames after a jump or a bounce until the rising pose changes.
constexpr int kRiseFrames = 8;
// A vertical speed this close to 0 counts as 0: twenty frames of gravity
// after a bounce add up to almost, but not exactly, nothing.
constexpr double kSpeedTolerance = 0.00001;
// The restart comes this many frames after the last frame on a boundary block.
constexpr int kBoundaryRestartFrames = 30;
constexpr engine::Color kTrailGrey{128, 128, 128};
constexpr engine::Color kJumpTrailBlue{35, 119, 212};

double sign(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

// x is derived from rx by rounding to the nearest whole pixel. A mask at an
// exact half covers the same pixels as at the whole number below it, so the
// collision tests on rx see the body there; rounding that half up can put
// the body half a pixel into a wall on its right, where every jump head-bumps
// and the wall's side counts as ground. So an exact half goes up (101.5
// shows as 102) unless the body would then overlap the solid family, and
// then down, away from the wall; any other fraction goes to the nearest.
double round_half_up(double v) { return std::floor(v + 0.5); }

double derive_x(ooplayer& self, double rx) {
    const double up = round_half_up(rx);
    if (rx - std::floor(rx) != 0.5) return up;
    engine::World& w = self.world();
    if (w.place_meeting(self, up, self.y(), type::block_solid) &&
        !w.place_meeting(self, up - 1, self.y(), type::block_solid))
        return up - 1;
    return up;
}

engine::TypeId type_if_registered(engine::World& w, engine::TypeId t) {
    return w.types().get(t) ? t : engine::kNoType;
}

bool any_footstep_playing(engine::World& w) {
    for (int s = snd::foot_first; s <= snd::foot_last; ++s)
        if (w.audio().is_playing(s)) return true;
    return false;
}

const std::vector<double>& offsets_for(int a_state, int layer) {
    const Globals& g = globals();
    // layer 1 top, 2 middle, 3 bottom
    switch (a_state) {
        case 0: return layer == 1 ? g.a1_walk : layer == 2 ? g.a2_walk : g.a3_walk;
        case 1: return layer == 1 ? g.a1_jump : layer == 2 ? g.a2_jump : g.a3_jump;
        default: return layer == 1 ? g.a1_idley : layer == 2 ? g.a2_idley : g.a3_idley;
    }
}

}  // namespace

void player_fields::write_player_fields(nlohmann::json& out) const {
    out["vspd"] = vspd;
    out["hspd"] = hspd;
    out["spd"] = spd;
    out["tgrav"] = tgrav;
    out["grav"] = grav;
    out["tjump"] = tjump;
    out["tbjump"] = tbjump;
    out["tvelocity"] = tvelocity;
    out["jumppart"] = jumppart;
    out["rx"] = rx;
    out["jumpstate"] = jumpstate;
    out["a_state"] = a_state;
    out["lcomplete"] = lcomplete;
    out["cost_top"] = cost_top;
    out["cost_mid"] = cost_mid;
    out["cost_bot"] = cost_bot;
}

void move_ini(ooplayer& self) {
    static_cast<player_fields&>(self) = player_fields{};
    self.rx = self.x();
}

bool ooplayer::stands(double px, double py) {
    engine::World& w = world();
    if (w.place_meeting(*this, px, py + 1, type::block_solid)) return true;
    const engine::TypeId oneway = type::oblock(3);
    return w.place_meeting(*this, px, py + 1, oneway) && !w.place_meeting(*this, px, py, oneway);
}

void move_step(ooplayer& self) {
    engine::World& w = self.world();
    engine::SpriteCatalogue& sprites = w.sprites();

    // 1. Facing turns only on a press; both in one frame end facing right.
    if (in_left_pressed(w)) self.set_scale(-1, self.image_yscale());
    if (in_right_pressed(w)) self.set_scale(1, self.image_yscale());

    // 2. Footsteps, one at a time.
    if ((in_left_down(w) || in_right_down(w)) && !any_footstep_playing(w))
        play_sound(w, random_sound(w, snd::foot_first, snd::foot_last), 0);

    // 3. Ground, gravity and the jump.
    if (!self.stands(self.x(), self.y())) {
        for (int s = snd::foot_first; s <= snd::foot_last; ++s) w.audio().stop_sound(s);
        self.grav = self.tgrav;
        self.vspd += self.grav;
    } else {
        self.grav = 0;
        self.vspd = 0;
        if (in_jump_pressed(w)) {
            play_sound(w, random_sound(w, snd::jump_first, snd::jump_last), 0);
            self.vspd = self.tjump;
            self.set_timer(0, kRiseFrames);
            self.jumpstate = 1;
        }
    }

    // 4. A bounce pad right below wins over a jump of the same frame.
    if (w.place_meeting(self, self.x(), self.y() + 1, type::oblock(11))) {
        self.vspd = self.tbjump;
        self.set_timer(0, kRiseFrames);
        self.jumpstate = 1;
        self.jumppart = 1;
        play_sound(w, random_sound(w, snd::bounce_first, snd::bounce_last), 0);
        if (auto* pad = dynamic_cast<oblock011*>(w.instance_nearest(self.x(), self.y(), type::oblock(11))))
            pad->bounce = 1;
    }

    // 5. Terminal speed, downwards only.
    if (self.vspd > self.tvelocity) self.vspd = self.tvelocity;

    // 6. Pose and landing.
    const int jump_img = sprites.find("ssplayerjump");
    if (self.vspd > kSpeedTolerance) {
        self.a_state = 1;
        self.set_sprite(jump_img);
        self.image_speed = 0;
        self.image_index = 1;
        self.jumpstate = 1;
    } else if (self.vspd < -kSpeedTolerance) {
        self.a_state = 1;
        self.set_sprite(jump_img);
        self.image_speed = 0;
        self.image_index = self.jumpstate == 1 ? 2 : 3;
    } else {
        if (self.jumpstate != 0) play_sound(w, random_sound(w, snd::land_first, snd::land_last), 0);
        self.jumppart = 0;
        self.jumpstate = 0;
    }

    // 7. Vertical move, one pixel per step. A fractional speed gives the
    // nearest whole number of steps, an exact half rounding up (the game's
    // one rounding rule): a jump at -5 climbs 45 pixels, a bounce at -6 64.
    const int steps = engine::frames_from(std::abs(self.vspd));
    for (int i = 0; i < steps; ++i) {
        if (self.vspd < 0) {
            if (!w.place_meeting(self, self.x(), self.y() - 1, type::block_solid)) {
                self.move_by(0, -1);
            } else {
                self.vspd = 0;  // head bump: the rest of this frame's climb is lost
                break;
            }
        } else if (!self.stands(self.x(), self.y())) {
            self.move_by(0, sign(self.vspd));
        }
    }

    // 8. Horizontal move; both tests use rx, the position with its fraction.
    self.hspd = ((in_right_down(w) ? 1 : 0) - (in_left_down(w) ? 1 : 0)) * self.spd;
    if (!w.place_meeting(self, self.rx + self.hspd, self.y(), type::block_solid)) {
        self.rx += self.hspd;
        double nx = derive_x(self, self.rx);
        // While walking x stays even, so the body steps two pixels at a time.
        if (std::fmod(std::abs(nx), 2.0) == 1) nx -= sign(self.hspd);
        self.set_x(nx);
    } else if (!w.place_meeting(self, self.rx + sign(self.hspd), self.y(), type::block_solid)) {
        self.rx += sign(self.hspd);
        self.set_x(derive_x(self, self.rx));
    }

    // 9. Dust behind the feet and the bounce trail.
    if (globals().enable_particles && self.trail_system) {
        if (self.hspd != 0 && self.jumpstate == 0)
            self.trail_system.create_particles(self.x() - sign(self.hspd) * 5, self.y() + 6, self.part_trail,
                                               static_cast<int>(w.random().integer(0, 1)));
        if (self.jumppart == 1) self.trail_system.create_particles(self.x(), self.y() + 6, self.part_jump_trail, 1);
    }

    // 10. A toggle block closing on the player moves it to a toggle switch.
    player_toggle_rescue(self);
}

void ooplayer::on_create() {
    engine::World& w = world();
    Globals& g = globals();
    move_ini(*this);
    image_speed = 0.06;
    jumpstate = 0;
    lcomplete = 0;
    a_state = 2;
    cost_top = costume_at(g.a_top, g.cc_top);
    cost_mid = costume_at(g.a_mid, g.cc_mid);
    cost_bot = costume_at(g.a_bot, g.cc_bot);
    // A new attempt starts without darts in flight.
    if (w.types().get(type::oodart))
        for (engine::Instance* d : w.all(type::oodart)) w.destroy(d);
    if (g.enable_particles) {
        engine::Particles& p = w.particles();
        trail_system = p.create_system(1);
        part_trail = p.create_type();
        part_trail.set_shape(engine::ParticleShape::square);
        part_trail.set_size(0.02, 0.1, 0.001, 0);
        part_trail.set_scale(1, 1);
        part_trail.set_colour(kTrailGrey);
        part_trail.set_alpha(0.15, 0.05);
        part_trail.set_speed(0.01, 0.3, 0, 0);
        part_trail.set_direction(0, 359, 0, 0);
        part_trail.set_gravity(0.01, 90);
        part_trail.set_orientation(0, 0, 0, 0, true);
        part_trail.set_blend(engine::Blend::normal);
        part_trail.set_life(10, 40);

        part_jump_trail = p.create_type();
        part_jump_trail.set_shape(engine::ParticleShape::line);
        part_jump_trail.set_size(0.02, 0.1, 0.001, 0);
        part_jump_trail.set_scale(1, 1);
        part_jump_trail.set_colour(kJumpTrailBlue);
        part_jump_trail.set_alpha(0.4, 0.1);
        part_jump_trail.set_speed(0, 0, 0, 0);
        part_jump_trail.set_direction(0, 359, 0, 0);
        part_jump_trail.set_orientation(0, 0, 0, 0, true);
        part_jump_trail.set_blend(engine::Blend::normal);
        part_jump_trail.set_life(10, 40);
    }
}

void ooplayer::on_destroy() {
    // The system takes its particles with it; the types go with their handles.
    trail_system.reset();
    part_trail.reset();
    part_jump_trail.reset();
}

void ooplayer::on_step() {
    engine::World& w = world();
    move_step(*this);
    if (!alive()) return;

    if (lcomplete == 0 && w.place_meeting(*this, x(), y(), type::oblock016)) {
        // A test run in the editor is not a level of the game: reaching the
        // door records no medal and keeps the painted level for more editing.
        if (w.scene() == scene::editor) {
            w.log().line("test run reached the door");
            end_editor_test_run(w);
            return;
        }
        completion_sequence();
    }

    if (engine::TypeId blade = type_if_registered(w, type::ooblade);
        blade != engine::kNoType && w.place_meeting(*this, x(), y(), blade)) {
        player_dead(w);
        return;
    }
    // Only a piston in its crushing stroke kills; its resting mask is harmless.
    const int crushing = w.sprites().find("sspistondownmask");
    for (int code : {19, 24}) {
        engine::Instance* piston = w.place_meeting(*this, x(), y(), type::oblock(code));
        if (piston && crushing >= 0 && piston->mask_index() == crushing) {
            player_dead(w);
            return;
        }
    }
    player_switch_touches(*this);
}

void ooplayer::completion_sequence() {
    engine::World& w = world();
    Globals& g = globals();
    level_complete(w, g.currentlevel);
    g.prevlevel = g.currentlevel;
    set_next_level(w);
    lcomplete = 1;
    if (engine::file_exists(level_path(g.nextlevel))) level_unlock(w, g.nextlevel);
    goto_fade(w, scene::transition_room, engine::kWhite);
}

void ooplayer::on_timer(int n) {
    if (n == 0) jumpstate = 2;
}

void ooplayer::on_collision(engine::Instance& other) {
    engine::World& w = world();
    if (other.is_a(type::oblock021)) {
        // Every frame of contact pushes the restart back again.
        w.camera().clear_follow();
        set_restart_timer(w, kBoundaryRestartFrames);
    } else if (other.is_a(type::hazard)) {
        player_dead(w);
    }
}

void ooplayer::on_outside() { player_dead(world()); }

void ooplayer::on_draw(engine::DrawList& list) {
    engine::SpriteCatalogue& sprites = world().sprites();
    if (jumpstate == 0) {
        if (hspd != 0) {
            a_state = 0;
            set_sprite(sprites.find("ssplayerwalking"));
            image_speed = 0.175;
        } else {
            a_state = 2;
            set_sprite(sprites.find("ssplayer"));
            image_speed = 0.1;
        }
    }
    draw_self(list);
    const int frame = static_cast<int>(std::floor(image_index));
    const int images[3] = {cost_bot, cost_mid, cost_top};
    const int layers[3] = {3, 2, 1};
    for (int i = 0; i < 3; ++i) {
        const std::vector<double>& table = offsets_for(a_state, layers[i]);
        // The body's frame can run past a shorter table; such a frame gets no offset.
        const double off = frame >= 0 && frame < static_cast<int>(table.size()) ? table[frame] : 0;
        list.sprite(sprites.find_number(images[i]), 0, x(), y() + off, image_xscale(), image_yscale(), 0,
                    engine::kWhite, 1);
    }
}

void ooplayer::write_fields(nlohmann::json& out) const { write_player_fields(out); }

}  // namespace game
