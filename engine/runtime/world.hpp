// The world: instances, scenes and the frame loop.
//
// One frame runs, in this order:
//   input sampled -> begin-update -> frame timers 0..11 -> key presses ->
//   per-frame update -> movement by speed and collision events -> leaving
//   the scene -> animation advance and animation end -> camera follow ->
//   end-update (settles what must match the camera about to be drawn) ->
//   particles -> world draw (by depth, deepest first, then creation order) ->
//   GUI draw (same order, by gui_depth where an instance sets one) -> a
//   pending scene switch or restart takes effect.
// Each phase visits a snapshot of the instances in creation order, skipping
// frozen and destroyed ones; an instance created during a phase runs its
// creation at once and joins the next phase that starts after it. Destroyed
// instances run their destruction event at once but their memory is kept
// until the end of the frame, so code still running on their behalf never
// touches freed memory.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/collision/collision_index.hpp"
#include "engine/graphics/camera.hpp"
#include "engine/graphics/draw_list.hpp"
#include "engine/graphics/sprites.hpp"
#include "engine/input/input.hpp"
#include "engine/runtime/instance.hpp"
#include "engine/runtime/log.hpp"
#include "engine/runtime/random.hpp"
#include "engine/runtime/scene.hpp"
#include "engine/runtime/type_index.hpp"
#include "engine/runtime/type_registry.hpp"

namespace engine {

class Audio;
class Particles;
class DesktopServices;

// What the world asks of the window it is shown in; the headless backend
// just records the requests.
class WindowControl {
public:
    virtual ~WindowControl() = default;
    virtual void set_window_size(int width, int height) = 0;
    virtual void set_fullscreen(bool on) = 0;
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // ---- set-up ---------------------------------------------------------
    TypeRegistry& types() { return types_; }
    const TypeRegistry& types() const { return types_; }
    SpriteCatalogue& sprites() { return sprites_; }
    const SpriteCatalogue& sprites() const { return sprites_; }
    void add_scene(SceneDesc scene);
    // Starts the run in scene 0 (or the lowest numbered scene).
    void start();

    void set_audio(Audio* audio) { audio_ = audio; }
    void set_desktop(DesktopServices* desktop) { desktop_ = desktop; }
    void set_window(WindowControl* window) { window_ = window; }
    Audio& audio() { return *audio_; }
    bool has_audio() const { return audio_ != nullptr; }
    DesktopServices& desktop() { return *desktop_; }
    bool has_desktop() const { return desktop_ != nullptr; }
    Particles& particles() { return *particles_; }

    // ---- the frame ----------------------------------------------------------
    void step();
    int frame() const { return frame_; }

    // ---- instances -------------------------------------------------------
    // Creates an instance and runs its creation event before returning.
    // Returns null when the type is unknown or has no factory.
    Instance* create(TypeId type, double x, double y);
    Instance* create(const std::string& type_name, double x, double y);
    template <class T>
    T* create_as(TypeId type, double x, double y) {
        return dynamic_cast<T*>(create(type, x, y));
    }
    // Marks the instance destroyed and runs its destruction event once.
    void destroy(Instance* inst);
    void destroy(InstanceId id) { destroy(find(id)); }
    // Live instance by id (frozen ones too), or null.
    Instance* find(InstanceId id) const;
    template <class T>
    T* find_as(InstanceId id) const {
        return dynamic_cast<T*>(find(id));
    }
    // Active, live instances of `target` in creation order. These queries
    // visit only the types that count as `target` (see type_index.hpp).
    std::vector<Instance*> all(TypeId target) const;
    void for_each(TypeId target, const std::function<void(Instance&)>& fn) const;
    Instance* first(TypeId target) const;
    int count(TypeId target) const;
    bool exists(TypeId target) const { return first(target) != nullptr; }
    // Every live instance (active or not) in creation order.
    const std::vector<std::unique_ptr<Instance>>& instances() const { return instances_; }
    // Runs custom event n of the instance.
    void custom_event(Instance& inst, int n);

    // ---- freezing -----------------------------------------------------------
    // Freezes every instance except `keep` (null for none); frozen instances
    // get no events, are not drawn and are absent to every query.
    void deactivate_all_except(const Instance* keep);
    void deactivate(Instance& inst);
    void activate_type(TypeId target);
    void activate_all();

    // ---- scenes ---------------------------------------------------------
    int scene() const { return scene_; }
    const SceneDesc& scene_desc() const;
    SceneDesc& scene_desc_mut();
    bool scene_exists(int number) const { return scenes_.count(number) != 0; }
    // A registered scene, to adjust its set-up; null when absent.
    SceneDesc* scene_by_number(int number) {
        auto it = scenes_.find(number);
        return it == scenes_.end() ? nullptr : &it->second;
    }
    // Takes effect at the end of the frame: scene end for everyone, then every
    // non-persistent instance ends (without its destruction event), then the
    // new scene's instances are created, then scene start for everyone.
    void goto_scene(int number);
    // Restarts the whole run from scene 0 at the end of the frame: every
    // instance ends and the first scene is created anew.
    void restart_run();
    // Ends the run at the end of the frame.
    void end_run() { end_requested_ = true; }
    bool ended() const { return ended_; }
    // Tells every live instance, once, that the program is ending; the
    // world's destruction does it if nobody did before.
    void finish_run();

    // ---- collision -------------------------------------------------------
    Instance* place_meeting(const Instance& self, double x, double y, TypeId target);
    void place_meeting_all(const Instance& self, double x, double y, TypeId target, std::vector<Instance*>& out);
    Instance* instance_position(double x, double y, TypeId target);
    // What Instance::bbox_at answers (kept by the collision index).
    Rect bbox_of(const Instance& inst, double x, double y) const { return index_->bbox_at(inst, x, y); }
    Instance* collision_line(double x1, double y1, double x2, double y2, TypeId target, bool precise,
                             const Instance* exclude);
    // Bounding-box line tests from (x1, y1) along one segment, many at a
    // time (see CollisionIndex::line_probe); valid while nothing moves.
    CollisionIndex::LineProbe line_probe(double x1, double y1, double x2, double y2, TypeId target,
                                         const Instance* exclude);
    Instance* instance_nearest(double x, double y, TypeId target, const Instance* exclude = nullptr);
    void instances_in_rect(const Rect& r, TypeId target, std::vector<Instance*>& out);
    double bbox_gap(const Instance& a, const Instance& b) const { return CollisionIndex::bbox_gap(a, b); }
    // The instance's bounding box lies wholly outside the scene.
    bool outside_scene(const Instance& inst) const;
    CollisionIndex& collision();

    // ---- camera, GUI, display --------------------------------------------
    Camera& camera() { return camera_; }
    const Camera& camera() const { return camera_; }
    Display& display() { return display_; }
    const Display& display() const { return display_; }
    void set_gui_size(double w, double h);
    void set_window_size(int w, int h);
    void set_fullscreen(bool on);
    // Saves what the screen shows now as a PNG file; 1 on success.
    bool screenshot(const std::string& png_path) { return screenshotter_ ? screenshotter_(png_path) : false; }
    void set_screenshotter(std::function<bool(const std::string&)> fn) { screenshotter_ = std::move(fn); }

    // ---- drawing -------------------------------------------------------------
    DrawList& world_draw() { return world_list_; }
    DrawList& gui_draw() { return gui_list_; }
    const DrawList& world_draw() const { return world_list_; }
    const DrawList& gui_draw() const { return gui_list_; }
    // The drawing font used when a caller names none.
    void set_font(int font) { font_ = font; }
    int font() const { return font_; }

    // ---- services ------------------------------------------------------------
    Input& input() { return input_; }
    const Input& input() const { return input_; }
    Random& random() { return random_; }
    Log& log() { return log_; }
    const Log& log() const { return log_; }
    // Local clock; tests and the headless runner may replace it.
    LocalTime local_time() const { return clock_(); }
    void set_clock(std::function<LocalTime()> clock) { clock_ = std::move(clock); }

    // ---- hooks for the game ----------------------------------------------------
    // Runs at the very start of a run and of every restart, before scene 0
    // opens (the game resets its global state here).
    void set_on_run_start(std::function<void(World&)> fn) { on_run_start_ = std::move(fn); }
    // Runs when the world goes away, before its instances are released (the
    // game drops handles into the world's services that it keeps globally).
    void set_on_shutdown(std::function<void()> fn) { on_shutdown_ = std::move(fn); }
    // Writes the game's globals into the dump.
    void set_globals_writer(std::function<void(nlohmann::json&)> fn) { globals_writer_ = std::move(fn); }
    void write_globals(nlohmann::json& out) const {
        if (globals_writer_) globals_writer_(out);
    }

private:
    friend class Instance;
    void mark_moved(Instance& inst);
    void flush_index();
    void apply_scene_switch();
    void open_scene(int number);
    void reclaim();
    void update_camera_follow();
    void draw_layer(bool gui);
    // Brings a layer's draw order up to date: new instances join, then the
    // order is repaired where depths changed since the last frame.
    void update_draw_order(bool gui);
    // Calls fn on the active instances that were alive when the
    // phase began and are still alive and active when their turn comes;
    // instances created during this frame wait for the next one.
    template <class Fn>
    void each_active(Fn&& fn);
    // The same over the instances on phase ph's list only. `needed` tells
    // whether an instance may still have work in the phase; one that has
    // none leaves the list at the end of the pass, and whatever gives it
    // work again puts it back (Instance::wake), so the list always holds
    // every instance the full walk would find work for.
    template <class Fn, class Needed>
    void run_phase(int ph, Fn&& fn, Needed&& needed);
    // Puts an instance on a phase's list, in creation order; one joining
    // ahead of the pass that is running is visited by it, as the full walk
    // would have reached it.
    void join_phase(Instance& inst, int ph);
    // Puts the instances created since the last frame began on their lists.
    void seat_newcomers();
    void leave_phases(Instance& inst);
    bool collides(const Instance& inst) const;
    void end_instance(Instance& inst);
    // Freezes or wakes an instance, keeping the type index's counts.
    void set_active(Instance& inst, bool on);

    TypeRegistry types_;
    SpriteCatalogue sprites_;
    // Each type's default image as last looked up, with the name and the
    // catalogue state it was looked up in (names are only ever added, so
    // the same name in the same catalogue with as many sprites gives the
    // same id): a level load creates thousands of blocks of a few types.
    struct TypeSprite {
        std::string name;
        std::uint64_t serial = 0;
        int count = -1;
        int id = -1;
    };
    std::vector<TypeSprite> type_sprites_;
    int default_sprite(TypeId type, const std::string& name);
    std::unique_ptr<CollisionIndex> index_;
    std::unique_ptr<Particles> particles_;
    std::unordered_map<int, SceneDesc> scenes_;
    std::vector<std::unique_ptr<Instance>> instances_;
    struct PhaseList {
        std::vector<Instance*> items;  // by id
        std::size_t cursor = kNotRunning;  // the entry being visited in a pass
        static constexpr std::size_t kNotRunning = static_cast<std::size_t>(-1);
    };
    PhaseList phases_[phase::count];
    // Instances from this id on are not on the phase lists yet, or not in
    // a layer's draw order yet (see first_from).
    InstanceId seated_from_ = 1;
    InstanceId drawn_from_[2] = {1, 1};
    // Index of the first instance whose id is at least `id`.
    std::size_t first_from(InstanceId id) const;
    // The type registry's change count the collision list was made for.
    std::uint64_t collision_list_types_ = 0;
    TypeIndex by_type_;
    // Instances by drawing order (deepest first, then creation order) for
    // the world and GUI layers, kept from frame to frame: depths rarely
    // change, so repairing the order costs a pass, not a sort. Created
    // instances wait for the next draw (drawn_from_).
    std::vector<Instance*> draw_order_[2];
    // The depth change count (depth_changes) when the layer's order was
    // last repaired.
    std::uint64_t order_checked_at_[2] = {~std::uint64_t{0}, ~std::uint64_t{0}};
    std::uint64_t phase_serial_ = 0;  // counts the phases run
    bool any_ended_ = false;  // since the last reclaim
    std::vector<Instance*> ended_since_reclaim_;
    struct Shown {
        Instance* inst;
        double depth;
    };
    std::vector<Shown> draw_snapshot_;
    // Scene size the last leaving-the-scene test used; a change tests all.
    double edge_width_ = -1, edge_height_ = -1;
    // Sorts instances by id (see all()); the scratch keeps its room.
    void order_by_id(std::vector<Instance*>& list) const;
    mutable std::vector<Instance*> order_scratch_;
    std::vector<Instance*> dirty_;
    InstanceId next_id_ = 1;
    int scene_ = -1;
    int pending_scene_ = -1;
    bool restart_requested_ = false;
    bool end_requested_ = false;
    bool ended_ = false;
    bool finished_ = false;
    bool started_ = false;
    bool in_frame_ = false;
    int frame_ = 0;
    Camera camera_;
    Display display_;
    DrawList world_list_, gui_list_;
    int font_ = -1;
    Input input_;
    Random random_;
    Log log_;
    std::function<LocalTime()> clock_ = local_time_now;
    std::function<void(World&)> on_run_start_;
    std::function<void()> on_shutdown_;
    std::function<void(nlohmann::json&)> globals_writer_;
    std::function<bool(const std::string&)> screenshotter_;
    Audio* audio_ = nullptr;
    DesktopServices* desktop_ = nullptr;
    WindowControl* window_ = nullptr;
};

}  // namespace engine
