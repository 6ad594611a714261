#include "game/actors/hazards/laser_turret.hpp"

#include <cmath>
#include <numbers>
#include <optional>
#include <nlohmann/json.hpp>

#include "engine/audio/audio.hpp"
#include "engine/graphics/draw_list.hpp"
#include "engine/runtime/world.hpp"
#include "game/actors/hazards/hazard_util.hpp"
#include "game/actors/ooplayerdead.hpp"
#include "game/core/globals.hpp"
#include "game/core/sound.hpp"
#include "game/core/type_ids.hpp"
#include "game/scene/control.hpp"

namespace game {

namespace {

constexpr double kBeamRange = 800;
// The beam image is this long at scale 1.
constexpr double kBeamImageLength = 16;
constexpr engine::Color kBeamRed{255, 0, 0};
constexpr int kSparksPerDraw = 10;
constexpr double kSparkGravity = 0.1;
// The head is a lighter, shifted shade of the block's own tint.
constexpr double kHeadHueShift = 40, kHeadSaturation = 150, kHeadValue = 255;

double rad(double degrees) { return degrees * std::numbers::pi / 180; }

}  // namespace

void oblock018::on_create() {
    col_offset = 110;
    reset_block();
    image_speed = 0.1;
    emit = world().audio().create_emitter(x(), y());
    emit.set_falloff(16, 128, 1.2);
    dir = 0;
    dx = 0;
    dy = 0;
}

void oblock018::on_step() {
    engine::World& w = world();
    if (enabled == 0) {
        dir = 0;
        if (w.has_audio()) w.audio().stop_sound(snd::laser);
    }
    if (enabled == 1) {
        play_sound_on(w, emit, snd::laser, 1, kPriorityHazardLoop);
        dir = 0;
        enabled = 2;
    } else if (enabled == 2) {
        dir = std::fmod(dir + 1, 360);
    }
    if (enabled != 2) return;
    engine::Instance* p = w.first(type::ooplayer);
    if (!p) return;
    // The kill test has no range: it reaches as far as the player is.
    const double d = std::hypot(p->x() - x(), p->y() - y());
    const double ex = x() + d * std::cos(rad(dir)), ey = y() - d * std::sin(rad(dir));
    if (w.collision_line(x(), y(), ex, ey, type::ooplayer, true, this) &&
        !w.collision_line(x(), y(), ex, ey, type::block_solid, true, this)) {
        play_sound(w, snd::death_laser, 0);
        player_dead(w);
    }
}

double draw_lazor2(oblock018& self, engine::DrawList& list, double ox, double oy, double dir, double range,
                   engine::TypeId object, int prec, int notme) {
    engine::World& w = self.world();
    const engine::Instance* exclude = notme == 1 ? &self : nullptr;
    double sx = range * std::cos(rad(dir)), sy = -range * std::sin(rad(dir));
    self.dx = ox + sx;
    self.dy = oy + sy;
    // Every test below runs from the turret along the full beam, and
    // nothing moves meanwhile: what the beam may meet is gathered once.
    std::optional<engine::CollisionIndex::LineProbe> probe;
    if (prec != 1) probe = w.line_probe(ox, oy, self.dx, self.dy, object, exclude);
    auto blocked = [&] {
        if (probe) return probe->meets(self.dx, self.dy);
        return w.collision_line(ox, oy, self.dx, self.dy, object, true, exclude) != nullptr;
    };
    double length = range;
    if (blocked()) {
        // Home in on the first obstacle: each step halves, going on while
        // the way is clear and back when it is not. The last step is not
        // tested again, so the end lies within about a pixel of the edge.
        while (std::abs(sx) >= 1 || std::abs(sy) >= 1) {
            sx /= 2;
            sy /= 2;
            if (!blocked()) {
                self.dx += sx;
                self.dy += sy;
            } else {
                self.dx -= sx;
                self.dy -= sy;
            }
        }
        length = std::hypot(self.dx - ox, self.dy - oy);
    }

    static const engine::SpriteName kBeam{"ssbeam"};
    list.sprite(kBeam.id(w.sprites()), static_cast<int>(std::floor(self.image_index)), self.x(), self.y(),
                length / kBeamImageLength, 1, dir, kBeamRed, 1);

    control* c = dynamic_cast<control*>(w.first(type::control));
    if (globals().enable_particles && c && c->Sname) {
        // The spark type is shared: the last turret drawn aims every spark
        // alive back along its own beam.
        c->particle1.set_gravity(kSparkGravity, std::fmod(dir + 180, 360));
        c->emitter1.set_region_point(self.dx, self.dy);
        c->emitter1.burst(c->particle1, kSparksPerDraw);
    }
    // The hum comes from where the beam ends.
    self.emit.set_position(self.dx, self.dy);
    return length;
}

void oblock018::on_draw(engine::DrawList& list) {
    draw_base(list);
    if (enabled != 0) draw_lazor2(*this, list, x(), y(), dir, kBeamRange, type::block_solid, 0, 1);
    // The shifted hue can pass 255 for tints near the top of the wheel; the
    // colour routine wraps it round (modulo 256), so such a head comes out
    // near red again rather than clamped to one colour.
    const engine::Color head =
        engine::make_color_hsv(engine::color_hue(colour) + kHeadHueShift, kHeadSaturation, kHeadValue);
    static const engine::SpriteName kTurret{"sslaserturret"};
    list.sprite(kTurret.id(world().sprites()), 0, x(), y(), 1, 1, dir, head, 1);
}

void oblock018::write_fields(nlohmann::json& out) const {
    write_block_fields(out);
    out["dir"] = dir;
    out["dx"] = dx;
    out["dy"] = dy;
}

}  // namespace game
