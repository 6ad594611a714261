/*
 * Keeps particle systems, types and emitters in reusable slots of one shared store, ages and moves
 * the particles once per frame, and hands out draw items for them. Callers hold handles made of a
 * weak store reference, a slot index and a generation, and each use of a handle checks all three
 * first. Particles name their type by index only, and emitters their system, so releasing a type
 * or a system also removes what points at it. An update works out the gravity of the types before
 * it steps particles. Drawing happens later, when the queued callbacks run.
 */
#include "engine/particles/particles.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include "engine/graphics/draw_list.hpp"

namespace engine {

namespace detail {

// Slots are reused after release; the generation tells a handle whether the
// slot still holds what it was made for.
struct SystemSlot {
    std::uint32_t generation = 0;
    bool live = false;
    double depth = 0;
    // Taken from next_order at creation, so a system in a reused slot still counts as newer than
    // the ones made before it.
    std::uint64_t order = 0;
    std::vector<Particle> particles;  // kept across reuse so its capacity is too
};

struct TypeSlot {
    std::uint32_t generation = 0;
    bool live = false;
    ParticleTypeDesc desc;
    // This frame's pull as a vector (worked out once per type and frame).
    double gx = 0, gy = 0;
};

constexpr double kRad = std::numbers::pi / 180;

// Speed and direction again from the motion vector, as gravity leaves them.
void refresh_polar(Particle& p) {
    // Gravity in the vector path of step() changes only vx and vy. Whoever needs speed or
    // direction calls this first; with nothing stale it costs one test.
    if (!p.polar_stale) return;
    p.speed = std::hypot(p.vx, p.vy);
    // The minus undoes the downward y axis: vx 0, vy -2 gives 90 degrees, up. At zero speed there
    // is no direction to compute, so the last one stays.
    if (p.speed > 0) p.direction = std::atan2(-p.vy, p.vx) / kRad;
    p.polar_stale = false;
}

// The system is stored without its generation. That is enough because release_system() retires its
// emitters along with it, so a live emitter always names a live system.
struct EmitterSlot {
    std::uint32_t generation = 0;
    bool live = false;
    std::uint32_t system = 0;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // x1 <= x2, y1 <= y2; a point has both equal
};

// The state behind the manager and its handles. Slots are never erased from the vectors, only
// marked free, so an index stays in range for as long as the store exists.
struct ParticleStore {
    std::vector<SystemSlot> systems;
    std::vector<TypeSlot> types;
    std::vector<EmitterSlot> emitters;
    std::uint64_t next_order = 0;
    // Remembered apart from the generator so that clear() can start the same random sequence
    // again.
    std::uint32_t seed = Particles::kDefaultSeed;
    std::mt19937 rng{Particles::kDefaultSeed};

    template <class Slot>
    static Slot* find(std::vector<Slot>& slots, std::uint32_t index, std::uint32_t generation) {
        // A null result means the index is out of range, the slot is free, or it has been reused
        // since. The pointer goes into the vector, so it must not be kept across an acquire() on
        // the same vector.
        if (index >= slots.size()) return nullptr;
        Slot& s = slots[index];
        return s.live && s.generation == generation ? &s : nullptr;
    }

    // A free slot (reused or new), marked live.
    template <class Slot>
    static std::uint32_t acquire(std::vector<Slot>& slots) {
        // The first free slot wins and keeps its old contents, so the create functions must set
        // the fields they rely on. Growing the vector moves the slots and invalidates references
        // to them.
        auto it = std::find_if(slots.begin(), slots.end(), [](const Slot& s) { return !s.live; });
        if (it == slots.end()) it = slots.insert(slots.end(), Slot{});
        it->live = true;
        return static_cast<std::uint32_t>(it - slots.begin());
    }

    // Raising the generation is what cuts off old handles: one made at generation 0 no longer
    // matches once the slot is at 1, even when the slot is live again.
    template <class Slot>
    static void retire(Slot& s) {
        s.live = false;
        ++s.generation;
    }

    // Uniform in [low, high); equal ends draw nothing from the generator.
    double real(double low, double high) {
        if (low == high) return low;
        // The generator yields 32-bit values, so dividing by 2^32 gives a fraction from 0 up to
        // but not including 1.
        return low + (high - low) * (rng() / 4294967296.0);
    }
    // Both ends can come up: 10 and 12 give 10 + rng() % 3, so 10, 11 or 12. An empty or reversed
    // range returns low and leaves the generator untouched.
    int integer(int low, int high) {
        if (low >= high) return low;
        return low + static_cast<int>(rng() % static_cast<std::uint32_t>(high - low + 1));
    }
    double nudge(double wiggle) { return wiggle == 0 ? 0 : real(-wiggle, wiggle); }

    void release_system(std::uint32_t index) {
        SystemSlot& s = systems[index];
        s.particles.clear();
        retire(s);
        // Emitters must go now: once the slot is reused, their bare index would make them burst
        // into a stranger's system.
        for (EmitterSlot& e : emitters)
            if (e.live && e.system == index) retire(e);
    }

    // Living particles of the type are dropped from every system, since a later type in the same
    // slot would otherwise take over their look and motion.
    void release_type(std::uint32_t index) {
        retire(types[index]);
        for (SystemSlot& s : systems)
            std::erase_if(s.particles, [index](const Particle& p) { return p.type == index; });
    }

    void spawn(SystemSlot& sys, std::uint32_t type, int n, double x1, double y1, double x2, double y2) {
        // The inner minimum keeps this unsigned subtraction from wrapping below zero. Bursts
        // beyond the room left are cut short, and a negative n counts as 0.
        const std::size_t room = Particles::kMaxParticlesPerSystem - std::min(sys.particles.size(),
                                                                             Particles::kMaxParticlesPerSystem);
        const std::size_t count = std::min(room, static_cast<std::size_t>(std::max(n, 0)));
        const ParticleTypeDesc& d = types[type].desc;
        for (std::size_t i = 0; i < count; ++i) {
            // The order of the draws below is part of the result: for a given seed, swapping two
            // of them or adding one changes the particles that follow.
            Particle& p = sys.particles.emplace_back();
            p.x = real(x1, x2);
            p.y = real(y1, y2);
            p.speed = real(d.speed.min, d.speed.max);
            p.direction = real(d.direction.min, d.direction.max);
            p.size = real(d.size.min, d.size.max);
            p.orientation = real(d.orientation.min, d.orientation.max);
            p.life = integer(d.life_min, d.life_max);
            p.type = type;
        }
    }

    // One frame of one particle; false when it has reached the end of its life.
    bool step(Particle& p) {
        // Age rises before the test, so a particle starting at age 0 with life 3 survives two
        // steps and goes on the third. Survivors have age below life, which keeps age / life under
        // 1 when drawing.
        if (++p.age >= p.life) return false;
        const TypeSlot& slot = types[p.type];
        const ParticleTypeDesc& d = slot.desc;
        // Decided anew each frame, because the type can be edited while its particles fly. The two
        // paths hand over through has_vector and polar_stale, so a particle can change path in
        // mid-flight without a jump.
        const bool by_vector = d.speed.incr == 0 && d.speed.wiggle == 0 && d.direction.incr == 0 &&
                               d.direction.wiggle == 0;
        if (by_vector) {
            // Speed and direction stand still but for gravity: the vector
            // carries the motion, worked out on the first frame only.
            if (!p.has_vector) {
                p.vx = p.speed * std::cos(p.direction * kRad);
                // Negated because y grows downwards: speed 2 at 90 degrees gives vy -2, which
                // moves up.
                p.vy = -p.speed * std::sin(p.direction * kRad);
                p.has_vector = true;
            }
            p.orientation += d.orientation.incr + nudge(d.orientation.wiggle);
            // Stopping at zero keeps a shrinking particle from growing again with a negative size;
            // at zero it is not drawn but still ages.
            p.size = std::max(0.0, p.size + d.size.incr + nudge(d.size.wiggle));
            if (d.gravity != 0) {
                p.vx += slot.gx;
                p.vy += slot.gy;
                // Speed and direction now lag behind the vector. They are brought up to date only
                // when read, which saves a square root and an arctangent per particle and frame.
                p.polar_stale = true;
            }
            p.x += p.vx;
            p.y += p.vy;
            return true;
        }
        // Gravity may have bent the vector on earlier frames, so speed and direction must be
        // caught up before they are changed. Dropping has_vector makes the vector path rebuild vx
        // and vy if the particle returns to it.
        refresh_polar(p);
        p.has_vector = false;
        p.speed += d.speed.incr + nudge(d.speed.wiggle);
        p.direction += d.direction.incr + nudge(d.direction.wiggle);
        p.orientation += d.orientation.incr + nudge(d.orientation.wiggle);
        p.size = std::max(0.0, p.size + d.size.incr + nudge(d.size.wiggle));

        double vx = p.speed * std::cos(p.direction * kRad);
        double vy = -p.speed * std::sin(p.direction * kRad);
        if (d.gravity != 0) {
            // Gravity bends the motion itself, so speed and direction follow
            // the new velocity (a relative orientation turns with it).
            vx += slot.gx;
            vy += slot.gy;
            p.speed = std::hypot(vx, vy);
            if (p.speed > 0) p.direction = std::atan2(-vy, vx) / kRad;
        }
        p.x += vx;
        p.y += vy;
        return true;
    }

    // This frame's pull of every type, once per type instead of per particle.
    void prepare_types() {
        for (TypeSlot& t : types) {
            // A type without gravity may keep an old pull here; step() tests gravity before it
            // adds gx and gy, so the leftover is not used.
            if (!t.live || t.desc.gravity == 0) continue;
            t.gx = t.desc.gravity * std::cos(t.desc.gravity_direction * kRad);
            // Gravity 0.5 at 270 degrees gives gy = 0.5, a pull down the screen.
            t.gy = -t.desc.gravity * std::sin(t.desc.gravity_direction * kRad);
        }
    }

    // cos and sin of `degrees`, from the particle's own store when it holds them.
    static void trig(Particle& p, double degrees, double& c, double& s) {
        // Compared exactly, so a particle whose angle does not change reuses its values frame
        // after frame, while the smallest turn recomputes them.
        if (p.trig_of != degrees) {
            p.trig_of = degrees;
            p.cos_of = std::cos(degrees * kRad);
            p.sin_of = std::sin(degrees * kRad);
        }
        c = p.cos_of;
        s = p.sin_of;
    }

    // Although const, this writes to the particles through sys: trig() stores each one's last
    // cosine and sine there.
    void draw_system(SystemSlot& sys, DrawList& out) const {
        const Blend before = out.blend();
        for (Particle& p : sys.particles) {
            const ParticleTypeDesc& d = types[p.type].desc;
            const double t = static_cast<double>(p.age) / p.life;
            const double alpha = particle_alpha_at(d, t);
            const double w = kParticleShapePixels * p.size * std::abs(d.xscale);
            if (alpha <= 0 || w <= 0) continue;
            const Color colour = particle_colour_at(d, t);
            // The blend mode changes only where neighbouring particles differ, and the mode found
            // on entry is put back at the end for whatever is drawn next.
            if (out.blend() != d.blend) out.set_blend(d.blend);
            const bool square = d.shape != ParticleShape::line;
            const double h = kParticleShapePixels * p.size * std::abs(d.yscale);

            // The angle's cosine and sine. A particle turned with a motion
            // that gravity bends gets them by turning its own orientation by
            // the motion vector, without an arctangent and a sine a frame;
            // only near a quarter turn, where a square becomes a rectangle,
            // is the angle itself worked out, so the choice stays exact.
            double c = 1, s = 0;
            bool exact = true;
            // Only a stale direction needs the vector; otherwise p.direction is current. A zero
            // vector is left out because its length divides below.
            if (d.orientation_relative && p.polar_stale && (p.vx != 0 || p.vy != 0)) {
                const double len = std::sqrt(p.vx * p.vx + p.vy * p.vy);
                const double mc = p.vx / len, ms = -p.vy / len;
                double oc = 1, os = 0;
                trig(p, p.orientation, oc, os);
                // The angle-sum formulas for orientation plus motion: with orientation 0, oc is 1
                // and os is 0, so c and s are simply those of the motion.
                c = oc * mc - os * ms;
                s = os * mc + oc * ms;
                // The margin is far wider than the 1e-9 quarter turns tested below, about 1.6e-9
                // radians, so no square that belongs in the rectangle branch slips past. Lines
                // have no such branch and skip the exact angle.
                exact = square && std::min(std::abs(c), std::abs(s)) < 1e-6;
            }
            if (exact) {
                double direction = p.direction;
                // Without a usable vector the stored direction stands, as in refresh_polar(),
                // which also keeps it at zero speed.
                if (d.orientation_relative && p.polar_stale && (p.vx != 0 || p.vy != 0))
                    direction = std::atan2(-p.vy, p.vx) / kRad;
                const double angle = p.orientation + (d.orientation_relative ? direction : 0);
                const double quarters = angle / 90;
                // Beyond 2^52 every double is whole already (and NaN stays NaN).
                const double nearest =
                    std::abs(quarters) < 0x1p52 ? static_cast<double>(round_half_away(quarters)) : quarters;
                if (square && std::abs(quarters - nearest) < 1e-9) {
                    // Square to the axes: a plain rectangle, sides swapped on odd quarter turns.
                    const bool swap = static_cast<long long>(nearest) % 2 != 0;
                    const double hw = (swap ? h : w) / 2, hh = (swap ? w : h) / 2;
                    out.rect(p.x - hw, p.y - hh, p.x + hw, p.y + hh, colour, alpha);
                    continue;
                }
                trig(p, angle, c, s);
            }
            // A line of length w centred on the particle, along its angle: a
            // streak one pixel thick at yscale 1, or for a turned square a
            // line as long as the square is wide and as thick as it is high,
            // which covers exactly the rotated square.
            const double hx = c * w / 2, hy = -s * w / 2;
            out.line(p.x - hx, p.y - hy, p.x + hx, p.y + hy, colour, alpha, square ? h : std::abs(d.yscale));
        }
        if (out.blend() != before) out.set_blend(before);
    }
};

}  // namespace detail

using detail::ParticleStore;

// ---- handles ------------------------------------------------------------------

ParticleHandle::ParticleHandle(ParticleHandle&& other) noexcept
    : store_(std::move(other.store_)), index_(other.index_), generation_(other.generation_), kind_(other.kind_) {
    other.store_.reset();
}

ParticleHandle& ParticleHandle::operator=(ParticleHandle&& other) noexcept {
    // Without this test, assigning a handle to itself would release its own slot.
    if (this != &other) {
        // What this handle owned is released before it takes over the other's slot.
        reset();
        store_ = std::move(other.store_);
        other.store_.reset();
        index_ = other.index_, generation_ = other.generation_, kind_ = other.kind_;
    }
    return *this;
}

std::shared_ptr<ParticleStore> ParticleHandle::live_store() const {
    // The returned pointer keeps the store alive while the caller works with it. Null covers both
    // a destroyed manager and a slot that was released, so callers need only one test.
    std::shared_ptr<ParticleStore> s = store_.lock();
    if (!s) return nullptr;
    bool live = false;
    switch (kind_) {
        case Kind::system: live = ParticleStore::find(s->systems, index_, generation_) != nullptr; break;
        case Kind::type: live = ParticleStore::find(s->types, index_, generation_) != nullptr; break;
        case Kind::emitter: live = ParticleStore::find(s->emitters, index_, generation_) != nullptr; break;
    }
    return live ? s : nullptr;
}

bool ParticleHandle::valid() const { return live_store() != nullptr; }

void ParticleHandle::reset() {
    // Only a handle that still matches its slot releases anything, so calling this twice, or after
    // the manager's clear(), does no harm to a newer owner of the slot.
    if (std::shared_ptr<ParticleStore> s = live_store()) {
        switch (kind_) {
            case Kind::system: s->release_system(index_); break;
            case Kind::type: s->release_type(index_); break;
            // Particles already emitted belong to the system and live on without their emitter.
            case Kind::emitter: ParticleStore::retire(s->emitters[index_]); break;
        }
    }
    store_.reset();
}

// ---- particle types ---------------------------------------------------------

ParticleTypeDesc* ParticleType::edit() {
    // The pointer leads into the store's type vector, which may move when a type is created, so
    // the setters use it at once and do not keep it.
    std::shared_ptr<ParticleStore> s = live_store();
    return s ? &s->types[index_].desc : nullptr;
}

const ParticleTypeDesc* ParticleType::desc() const {
    std::shared_ptr<ParticleStore> s = live_store();
    return s ? &s->types[index_].desc : nullptr;
}

// This and the other setters do nothing on a dead handle. step() and draw_system() read the record
// live, so shape, scale, colour, gravity and increments also affect particles in flight, while the
// min and max values count only at birth.
void ParticleType::set_shape(ParticleShape shape) {
    if (ParticleTypeDesc* d = edit()) d->shape = shape;
}
void ParticleType::set_size(double min, double max, double incr, double wiggle) {
    if (ParticleTypeDesc* d = edit()) d->size = {min, max, incr, wiggle};
}
void ParticleType::set_scale(double xscale, double yscale) {
    if (ParticleTypeDesc* d = edit()) d->xscale = xscale, d->yscale = yscale;
}
void ParticleType::set_colour(Color c) {
    if (ParticleTypeDesc* d = edit()) d->colours = {c, c, c}, d->colour_stops = 1;
}
void ParticleType::set_colour(Color birth, Color death) {
    // The third entry only fills the array; with two stops the lookup does not reach it.
    if (ParticleTypeDesc* d = edit()) d->colours = {birth, death, death}, d->colour_stops = 2;
}
void ParticleType::set_colour(Color birth, Color middle, Color death) {
    if (ParticleTypeDesc* d = edit()) d->colours = {birth, middle, death}, d->colour_stops = 3;
}
void ParticleType::set_alpha(double a) {
    if (ParticleTypeDesc* d = edit()) d->alphas = {a, a, a}, d->alpha_stops = 1;
}
void ParticleType::set_alpha(double birth, double death) {
    if (ParticleTypeDesc* d = edit()) d->alphas = {birth, death, death}, d->alpha_stops = 2;
}
void ParticleType::set_alpha(double birth, double middle, double death) {
    if (ParticleTypeDesc* d = edit()) d->alphas = {birth, middle, death}, d->alpha_stops = 3;
}
void ParticleType::set_speed(double min, double max, double incr, double wiggle) {
    if (ParticleTypeDesc* d = edit()) d->speed = {min, max, incr, wiggle};
}
void ParticleType::set_direction(double min, double max, double incr, double wiggle) {
    if (ParticleTypeDesc* d = edit()) d->direction = {min, max, incr, wiggle};
}
void ParticleType::set_orientation(double min, double max, double incr, double wiggle, bool relative) {
    if (ParticleTypeDesc* d = edit()) d->orientation = {min, max, incr, wiggle}, d->orientation_relative = relative;
}
void ParticleType::set_gravity(double amount, double direction) {
    if (ParticleTypeDesc* d = edit()) d->gravity = amount, d->gravity_direction = direction;
}
void ParticleType::set_blend(Blend blend) {
    if (ParticleTypeDesc* d = edit()) d->blend = blend;
}
void ParticleType::set_life(int min, int max) {
    if (ParticleTypeDesc* d = edit()) {
        // Swapped first, then raised to 1: (5, -2) becomes -2 to 5 and then 1 to 5. A life of at
        // least 1 also keeps age / life from dividing by zero.
        if (min > max) std::swap(min, max);
        d->life_min = std::max(min, 1);
        d->life_max = std::max(max, 1);
    }
}

// ---- systems and emitters -----------------------------------------------------

void ParticleSystem::set_depth(double depth) {
    if (std::shared_ptr<ParticleStore> s = live_store()) s->systems[index_].depth = depth;
}

double ParticleSystem::depth() const {
    std::shared_ptr<ParticleStore> s = live_store();
    return s ? s->systems[index_].depth : 0;
}

ParticleEmitter ParticleSystem::create_emitter() {
    std::shared_ptr<ParticleStore> s = live_store();
    if (!s) return {};
    const std::uint32_t e = ParticleStore::acquire(s->emitters);
    detail::EmitterSlot& slot = s->emitters[e];
    slot.system = index_;
    // A reused slot still holds the last owner's region. Until one is set, bursts appear at the
    // point (0, 0).
    slot.x1 = slot.y1 = slot.x2 = slot.y2 = 0;
    return ParticleEmitter(Kind::emitter, s, e, slot.generation);
}

void ParticleSystem::create_particles(double x, double y, const ParticleType& type, int n) {
    std::shared_ptr<ParticleStore> s = live_store();
    if (!s || !type.live_store()) return;
    // A region of one point has equal ends, so no random numbers are spent on the position.
    s->spawn(s->systems[index_], type.index_, n, x, y, x, y);
}

std::span<const Particle> ParticleSystem::particles() const {
    std::shared_ptr<ParticleStore> s = live_store();
    if (!s) return {};
    // Readers see the public speed and direction, so stale ones are worked out first. The span
    // views the system's own vector and is valid only until particles are added or removed.
    for (Particle& p : s->systems[index_].particles) detail::refresh_polar(p);
    return s->systems[index_].particles;
}

void ParticleEmitter::set_region_point(double x, double y) { set_region_rect(x, y, x, y); }

void ParticleEmitter::set_region_rect(double x1, double y1, double x2, double y2) {
    if (std::shared_ptr<ParticleStore> s = live_store()) {
        detail::EmitterSlot& e = s->emitters[index_];
        // Corners may come in any order: x 10 and 2 are stored as 2 and 10, the order EmitterSlot
        // promises.
        e.x1 = std::min(x1, x2), e.x2 = std::max(x1, x2);
        e.y1 = std::min(y1, y2), e.y2 = std::max(y1, y2);
    }
}

void ParticleEmitter::burst(const ParticleType& type, int n) {
    std::shared_ptr<ParticleStore> s = live_store();
    if (!s || !type.live_store()) return;
    // The reference holds through the call, since spawn() adds to a system's particles and leaves
    // the emitter vector alone.
    const detail::EmitterSlot& e = s->emitters[index_];
    s->spawn(s->systems[e.system], type.index_, n, e.x1, e.y1, e.x2, e.y2);
}

// ---- the manager ------------------------------------------------------------------

Particles::Particles() : store_(std::make_shared<ParticleStore>()) {}
// Handles refer to the store weakly, so those that outlive the manager turn invalid instead of
// keeping it alive.
Particles::~Particles() = default;

ParticleSystem Particles::create_system(double depth) {
    const std::uint32_t i = ParticleStore::acquire(store_->systems);
    detail::SystemSlot& slot = store_->systems[i];
    slot.depth = depth;
    slot.order = store_->next_order++;
    return ParticleSystem(ParticleHandle::Kind::system, store_, i, slot.generation);
}

ParticleType Particles::create_type() {
    const std::uint32_t i = ParticleStore::acquire(store_->types);
    detail::TypeSlot& slot = store_->types[i];
    // Clears the settings a previous type left in a reused slot.
    slot.desc = ParticleTypeDesc{};
    return ParticleType(ParticleHandle::Kind::type, store_, i, slot.generation);
}

void Particles::set_seed(std::uint32_t seed) {
    store_->seed = seed;
    store_->rng.seed(seed);
}

std::uint32_t Particles::seed() const { return store_->seed; }

void Particles::update() {
    ParticleStore& s = *store_;
    // Must come before the steps, which read gx and gy; gravity edited since the last frame takes
    // effect here.
    s.prepare_types();
    for (detail::SystemSlot& sys : s.systems) {
        if (!sys.live) continue;
        // Compact in place: survivors keep their order, nothing is allocated.
        std::size_t kept = 0;
        // Writing while reading is sound because kept never passes the particle being read. With
        // A, B, C and B dying, C moves to index 1 and the size becomes 2.
        for (Particle& p : sys.particles)
            if (s.step(p)) sys.particles[kept++] = p;
        sys.particles.resize(kept);
    }
}

void Particles::draw_items(std::vector<DrawItem>& out) {
    ParticleStore* s = store_.get();
    for (std::uint32_t i = 0; i < s->systems.size(); ++i) {
        const detail::SystemSlot& sys = s->systems[i];
        if (!sys.live) continue;
        const std::uint32_t generation = sys.generation;
        // The callback looks the system up again when it runs, so one released in the meantime
        // draws nothing, even if its slot has a new owner. It captures the store by plain pointer,
        // so the items must be used before the manager goes.
        out.push_back({sys.depth, sys.order, [s, i, generation](DrawList& list) {
                           if (detail::SystemSlot* live = ParticleStore::find(s->systems, i, generation))
                               s->draw_system(*live, list);
                       }});
    }
}

void Particles::clear() {
    ParticleStore& s = *store_;
    // Releasing the systems empties their particles and retires their emitters, so the types below
    // can be retired without searching for particles that use them. Slots and generations stay,
    // which keeps handles from before the clear invalid.
    for (detail::SystemSlot& sys : s.systems)
        if (sys.live) s.release_system(static_cast<std::uint32_t>(&sys - s.systems.data()));
    for (detail::TypeSlot& t : s.types)
        if (t.live) ParticleStore::retire(t);
    // The next run draws the same random numbers as the first one after set_seed().
    s.rng.seed(s.seed);
}

std::size_t Particles::system_count() const {
    return static_cast<std::size_t>(
        std::count_if(store_->systems.begin(), store_->systems.end(), [](const auto& sys) { return sys.live; }));
}

}  // namespace engine
