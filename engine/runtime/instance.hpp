// Instances: the objects of the running game.
//
// Every game object type derives from Instance and overrides the events it
// answers. The world calls the events in the frame order (see world.hpp);
// instances never call each other's events directly except through the
// world's helpers (custom events, destroy).
//
// Position, image, mask, scale and angle sit behind setters because the
// collision grid must hear of every change; the rest of the built-in state is
// plain data.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/graphics/color.hpp"
#include "engine/runtime/frames.hpp"
#include "engine/runtime/path.hpp"
#include "engine/runtime/types.hpp"

namespace engine {

class World;
class DrawList;

inline constexpr int kTimerCount = 12;
inline constexpr int kCustomEventCount = 16;

// The per-frame phases that keep a list of the instances with work in them
// (see World::run_phase); the rest of a level, idle blocks above all, is
// never looked at there.
namespace phase {
enum : int { begin_step, timers, step, movement, collision, edge, animation, end_step, count };
}

class Instance;

// A number of an instance that a phase acts on when it is set (speed,
// image_speed, xprevious, yprevious): setting it tells the world, so the
// phase's list is never short of an instance it has work for. Reads and
// arithmetic work as on a double.
template <int Phase, bool OnlyNonZero>
class PhaseField {
public:
    PhaseField(Instance* owner, double v) : v_(v), owner_(owner) {}
    PhaseField(const PhaseField&) = delete;
    PhaseField& operator=(const PhaseField& o) { return *this = o.v_; }
    operator double() const { return v_; }
    double value() const { return v_; }
    PhaseField& operator=(double v);
    PhaseField& operator+=(double d) { return *this = v_ + d; }
    PhaseField& operator-=(double d) { return *this = v_ - d; }
    PhaseField& operator*=(double d) { return *this = v_ * d; }
    PhaseField& operator/=(double d) { return *this = v_ / d; }

private:
    friend class World;
    double v_;
    Instance* owner_;
};

// Counts the changes of the fields the draw orders are sorted by (depth,
// gui_depth) in every instance: a world checks its draw orders only when
// the count moved since its last check.
inline std::atomic<std::uint64_t> depth_changes{0};

class DepthField {
public:
    explicit DepthField(double v) : v_(v) {}
    DepthField(const DepthField&) = delete;
    DepthField& operator=(const DepthField& o) { return *this = o.v_; }
    DepthField& operator=(double v);
    DepthField& operator+=(double d) { return *this = v_ + d; }
    DepthField& operator-=(double d) { return *this = v_ - d; }
    operator double() const { return v_; }
    double value() const { return v_; }

private:
    friend class World;
    double v_;
};

class GuiDepthField {
public:
    GuiDepthField() = default;
    GuiDepthField(const GuiDepthField&) = delete;
    GuiDepthField& operator=(const GuiDepthField& o) { return *this = o.v_; }
    GuiDepthField& operator=(std::optional<double> v);
    GuiDepthField& operator=(double v) { return *this = std::optional<double>(v); }
    void reset() { *this = std::nullopt; }
    bool has_value() const { return v_.has_value(); }
    explicit operator bool() const { return v_.has_value(); }
    double operator*() const { return *v_; }
    double value() const { return v_.value(); }
    double value_or(double d) const { return v_.value_or(d); }
    const std::optional<double>& get() const { return v_; }

private:
    std::optional<double> v_;
};

class Instance {
    // What the phases and the draw look at in every instance comes first,
    // the image fields right after it: an idle instance costs the world a
    // few cache lines a frame.
    friend class World;
    friend class CollisionIndex;
    World* world_ = nullptr;
    InstanceId id_ = kNoInstance;
    TypeId type_ = kNoType;
    bool alive_ = true;
    bool active_ = true;
    // What active_ was when the phase toggled_phase_ began, if it changed
    // during that phase.
    bool active_at_toggle_ = true;
    bool was_outside_ = false;
    // The box changed since the last leaving-the-scene test.
    bool edge_dirty_ = true;
    bool index_dirty_ = false;
    // Events seen to run the empty default (kEmpty* bits).
    enum : std::uint8_t { kEmptyBeginStep = 1, kEmptyStep = 2, kEmptyEndStep = 4, kEmptyDrawGui = 8 };
    std::uint8_t empty_events_ = 0;
    // Bit p set while the instance is on phase p's list, and while it rests
    // from phase p.
    std::uint8_t in_phases_ = 0;
    std::uint8_t resting_ = 0;
    static_assert(phase::count <= 8);

public:
    bool visible = true;  // told with the image fields below

private:
    int born_frame_ = -1;  // frame of creation while a frame runs, else -1
    // Where the collision index keeps the instance: its slot + 1, 0 when
    // not in it (a map from instance to slot cost a node per creation).
    std::uint32_t index_slot_ = 0;
    std::uint64_t toggled_phase_ = 0;
    double x_ = 0;

public:
    // The image fields every draw reads, placed beside the position (their
    // meaning is told with the other image fields below).
    double image_index = 0;

private:
    double y_ = 0;
    int sprite_ = -1, mask_ = -1;
    double xscale_ = 1, yscale_ = 1, angle_ = 0;

public:
    double image_alpha = 1;
    DepthField depth{0};

    Instance() = default;
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;
    virtual ~Instance() = default;

    // ---- events -------------------------------------------------------------
    virtual void on_create() {}
    virtual void on_destroy() {}
    // The four events below do nothing unless a type overrides them; the
    // first call of the empty default tells the world so, and it calls them
    // no more (most instances, plain blocks above all, have none of them).
    virtual void on_begin_step() { empty_events_ |= kEmptyBeginStep; }
    virtual void on_timer(int /*n*/) {}
    virtual void on_key_press(int /*code*/) {}
    virtual void on_step() { empty_events_ |= kEmptyStep; }
    virtual void on_collision(Instance& /*other*/) {}
    virtual void on_outside() {}
    virtual void on_animation_end() {}
    // After the camera has followed its target, just before the frame is
    // drawn: what must sit where the drawn camera puts it (a thing held
    // under the pointer, a camera limit that the follow must not undo)
    // settles here.
    virtual void on_end_step() { empty_events_ |= kEmptyEndStep; }
    virtual void on_draw(DrawList& list);  // default: draw_self
    virtual void on_draw_gui(DrawList& /*list*/) { empty_events_ |= kEmptyDrawGui; }
    virtual void on_scene_start() {}
    virtual void on_scene_end() {}
    // The program is ending (the player quit or closed the window): the last
    // chance to keep what would otherwise be kept only at a scene change.
    virtual void on_run_end() {}
    virtual void on_custom(int /*n*/) {}

    // The type's own fields by name, for the headless dump.
    virtual void write_fields(nlohmann::json& /*out*/) const {}

    // ---- identity -----------------------------------------------------------
    InstanceId id() const { return id_; }
    TypeId type() const { return type_; }
    const std::string& type_name() const;
    World& world() const { return *world_; }
    bool alive() const { return alive_; }
    bool active() const { return active_; }
    // Instance of `target`: the type itself, a descendant or a family member.
    bool is_a(TypeId target) const;

    // ---- image ---------------------------------------------------------------
    int sprite_index() const { return sprite_; }
    void set_sprite(int sprite);
    // Explicit collision mask; -1 means "collide with the image".
    int mask_index() const { return mask_; }
    void set_mask(int mask);
    int collision_sprite() const { return mask_ >= 0 ? mask_ : sprite_; }
    double image_xscale() const { return xscale_; }
    double image_yscale() const { return yscale_; }
    double image_angle() const { return angle_; }
    void set_scale(double xs, double ys);
    void set_angle(double degrees);
    // image_index (the animation position), image_alpha, depth and visible
    // (drawn at all) sit with the position at the top.
    PhaseField<phase::animation, true> image_speed{this, 1};
    Color image_blend = kWhite;
    // Order in the GUI layer when it should differ from the world layer's
    // (an overlay whose world drawings go over the level but whose GUI
    // drawings stay under the buttons); unset means `depth`.
    GuiDepthField gui_depth;
    bool persistent = false;

    // ---- position and motion ----------------------------------------------
    double x() const { return x_; }
    double y() const { return y_; }
    void set_position(double x, double y);
    void set_x(double x) { set_position(x, y_); }
    void set_y(double y) { set_position(x_, y); }
    void move_by(double dx, double dy) { set_position(x_ + dx, y_ + dy); }
    PhaseField<phase::movement, false> xprevious{this, 0}, yprevious{this, 0};
    double xstart = 0, ystart = 0;
    // Movement by speed and direction (degrees, counter-clockwise from the
    // right, y downwards on screen) is applied by the world every frame.
    PhaseField<phase::movement, true> speed{this, 0};
    double direction = 0;
    double hspeed() const;
    double vspeed() const;
    // Following a path: the world moves the instance along it in the same
    // phase. Starting an absolute path puts the instance on its start at once.
    // A started path tells the world, as the fields above do.
    class FollowedPath : public PathFollow {
    public:
        explicit FollowedPath(Instance* owner) : owner_(owner) {}
        FollowedPath(const FollowedPath&) = delete;
        FollowedPath& operator=(const FollowedPath&) = delete;
        bool start(Path path, double speed, PathEnd end, bool absolute, double x, double y);

    private:
        Instance* owner_;
    };
    FollowedPath path{this};
    void path_start(Path p, double path_speed, PathEnd end, bool absolute);

    // Bounding box in world pixels of the collision mask at the current
    // position, or at (px, py). Empty when the instance has no mask.
    Rect bbox() const { return bbox_at(x_, y_); }
    Rect bbox_at(double px, double py) const;

    // ---- frame timers -------------------------------------------------------
    // A timer counts down once per frame and fires when it reaches 0; a
    // count is turned into whole frames by frames_from(), and a count that
    // rounds below 1 switches the timer off.
    void set_timer(int n, double frames);
    int timer(int n) const { return (n >= 0 && n < kTimerCount) ? timers_[n] : -1; }

    // Draws the instance's image with its own state (what the default world
    // draw does).
    void draw_self(DrawList& list) const;

    // Puts the instance on the list of the phase (a no-op when it is on it
    // or not in a world yet), ending a rest there.
    void wake(int ph) {
        resting_ &= static_cast<std::uint8_t>(~(1u << ph));
        if (!(in_phases_ & (1u << ph)) && world_) join_phase(ph);
    }
    // Takes the instance off the begin-update, update or end-update list
    // until wake(ph): for an event that has nothing to do until something
    // its type watches changes (and wakes it).
    void rest(int ph) { resting_ |= static_cast<std::uint8_t>(1u << ph); }

private:
    friend class World;
    friend class CollisionIndex;
    void touch();  // tells the collision grid the shape or place changed
    void join_phase(int ph);

    std::array<int, kTimerCount> timers_{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    // Bit n set while timer n counts (timers_[n] > 0): most instances have
    // none, and the timer phase looks at this alone.
    std::uint16_t counting_timers_ = 0;
    static_assert(kTimerCount <= 16);
};

inline DepthField& DepthField::operator=(double v) {
    if (v != v_) depth_changes.fetch_add(1, std::memory_order_relaxed);
    v_ = v;
    return *this;
}

inline GuiDepthField& GuiDepthField::operator=(std::optional<double> v) {
    if (v != v_) depth_changes.fetch_add(1, std::memory_order_relaxed);
    v_ = v;
    return *this;
}

template <int Phase, bool OnlyNonZero>
inline PhaseField<Phase, OnlyNonZero>& PhaseField<Phase, OnlyNonZero>::operator=(double v) {
    v_ = v;
    if (!OnlyNonZero || v != 0) owner_->wake(Phase);
    return *this;
}

}  // namespace engine
