// Particle effects: systems, particle types, emitters and bursts.
//
// The world owns one `Particles`, advances it once per frame (update) and
// draws each live system among the instances by its depth (draw_items).
// Game code makes systems and types through it and emitters through a
// system; each comes back as a move-only handle that releases what it names
// when it goes, so the instance holding the handles cleans up by simply being
// destroyed. A handle whose target is gone (its system was destroyed, or the
// run was cleared) is stale: every call on it does nothing.
//
// Particle types are shared: a particle reads its type's properties every
// frame, so changing a type (gravity, say) changes every live particle of it.
// Destroying a type removes its live particles; destroying a system removes
// its particles and its emitters.
//
// Particles draw from their own random generator, never from the game's, so
// turning effects on or off, or how many sparks fly, never changes the
// game's random sequence. Its seed is fixed unless set_seed() changes it, and
// clear() starts it again from that seed, so a restarted run replays the same
// effects.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <span>
#include <vector>

#include "engine/particles/particle_type.hpp"

namespace engine {

namespace detail {
struct ParticleStore;
}

// One live particle, as the system holds it.
struct Particle {
    double x = 0, y = 0;
    double speed = 0, direction = 0;  // pixels per frame, degrees
    double size = 0;
    double orientation = 0;  // own angle, before the motion is added for relative types
    int age = 0, life = 1;   // frames; the particle goes when age reaches life
    std::uint32_t type = 0;  // slot of its type inside the store
    // The motion as a vector, for types whose speed and direction change
    // only by gravity: it is then worked out once and afterwards only bent
    // by the pull, with no trigonometry per frame. While `polar_stale` is
    // set, speed and direction are brought up to date from it when read.
    double vx = 0, vy = 0;
    bool has_vector = false, polar_stale = false;
    // The cosine and sine of `trig_of` degrees, kept for the draw: most
    // particles keep their angle (or their own orientation) from frame to
    // frame, and the same angle gives the same values.
    double trig_of = std::numeric_limits<double>::quiet_NaN();
    double cos_of = 1, sin_of = 0;
};

// Shared core of the three handle kinds: move-only, releases on destruction.
class ParticleHandle {
public:
    ParticleHandle() = default;
    ParticleHandle(ParticleHandle&& other) noexcept;
    ParticleHandle& operator=(ParticleHandle&& other) noexcept;
    ParticleHandle(const ParticleHandle&) = delete;
    ParticleHandle& operator=(const ParticleHandle&) = delete;
    ~ParticleHandle() { reset(); }

    // The target still exists.
    bool valid() const;
    explicit operator bool() const { return valid(); }
    // Releases the target now (destroys the system, type or emitter).
    void reset();

protected:
    enum class Kind : std::uint8_t { system, type, emitter };
    ParticleHandle(Kind kind, const std::shared_ptr<detail::ParticleStore>& store, std::uint32_t index,
                   std::uint32_t generation)
        : store_(store), index_(index), generation_(generation), kind_(kind) {}
    // The store when the target is still live, else null.
    std::shared_ptr<detail::ParticleStore> live_store() const;

    std::weak_ptr<detail::ParticleStore> store_;
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
    Kind kind_ = Kind::system;

    friend class Particles;
    friend class ParticleSystem;
    friend class ParticleEmitter;
};

// A kind of particle. Setters may be called at any time; they take effect on
// the live particles of the type from the next frame (birth ranges apply to
// particles born afterwards).
class ParticleType : public ParticleHandle {
public:
    ParticleType() = default;

    void set_shape(ParticleShape shape);
    void set_size(double min, double max, double incr = 0, double wiggle = 0);
    void set_scale(double xscale, double yscale);
    void set_colour(Color c);
    void set_colour(Color birth, Color death);
    void set_colour(Color birth, Color middle, Color death);
    void set_alpha(double a);
    void set_alpha(double birth, double death);
    void set_alpha(double birth, double middle, double death);
    void set_speed(double min, double max, double incr = 0, double wiggle = 0);
    void set_direction(double min, double max, double incr = 0, double wiggle = 0);
    void set_orientation(double min, double max, double incr = 0, double wiggle = 0, bool relative = false);
    void set_gravity(double amount, double direction);
    void set_blend(Blend blend);
    // Life in whole frames, picked uniformly in [min, max]; below 1 counts as 1.
    void set_life(int min, int max);

    // The current properties, or null when the type is gone.
    const ParticleTypeDesc* desc() const;

private:
    friend class Particles;
    using ParticleHandle::ParticleHandle;
    ParticleTypeDesc* edit();
};

class ParticleEmitter;

// A group of particles drawn together at one depth.
class ParticleSystem : public ParticleHandle {
public:
    ParticleSystem() = default;

    void set_depth(double depth);
    double depth() const;
    // A new emitter of this system (stale when the system is gone).
    ParticleEmitter create_emitter();
    // Creates n particles of `type` at (x, y).
    void create_particles(double x, double y, const ParticleType& type, int n);
    // Live particles in drawing order; valid until the next update or spawn.
    std::span<const Particle> particles() const;
    std::size_t count() const { return particles().size(); }

private:
    friend class Particles;
    using ParticleHandle::ParticleHandle;
};

// A spawning region of one system: a point or a rectangle, spawn points
// uniformly distributed over it.
class ParticleEmitter : public ParticleHandle {
public:
    ParticleEmitter() = default;

    void set_region_point(double x, double y);
    // Corners in any order.
    void set_region_rect(double x1, double y1, double x2, double y2);
    // Creates n particles of `type` in the region, in the emitter's system.
    void burst(const ParticleType& type, int n);

private:
    friend class ParticleSystem;
    using ParticleHandle::ParticleHandle;
};

class Particles {
public:
    // Live particles a system holds at most; a spawn beyond it creates only
    // what still fits, so a runaway effect cannot make frames unbounded.
    static constexpr std::size_t kMaxParticlesPerSystem = 4000;
    static constexpr std::uint32_t kDefaultSeed = 5489;

    struct DrawItem {
        double depth;
        std::uint64_t order;  // creation order of the system
        // Valid during the frame it was reported in.
        std::function<void(DrawList&)> draw;
    };

    Particles();
    ~Particles();
    Particles(const Particles&) = delete;
    Particles& operator=(const Particles&) = delete;

    ParticleSystem create_system(double depth = 0);
    ParticleType create_type();

    // Seeds the particles' own generator (the game's generator is untouched).
    void set_seed(std::uint32_t seed);
    std::uint32_t seed() const;

    // Advances every live particle by one frame.
    void update();
    // One entry per live system, so the world can draw systems among the
    // instances by depth.
    void draw_items(std::vector<DrawItem>& out);
    // Every system, type and emitter goes (restart of the run); handles to
    // them turn stale.
    void clear();

    std::size_t system_count() const;

private:
    std::shared_ptr<detail::ParticleStore> store_;
};

}  // namespace engine
