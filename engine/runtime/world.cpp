#include "engine/runtime/world.hpp"

#include <algorithm>
#include <cmath>

#include "engine/particles/particles.hpp"

namespace engine {

World::World()
    : index_(std::make_unique<CollisionIndex>(sprites_, types_)), particles_(std::make_unique<Particles>()) {
    input_.attach(&display_, &camera_);
}

World::~World() {
    if (on_shutdown_) on_shutdown_();
    // Instances may own emitters, particle systems and virtual keys that
    // point back into the world's services; release them first.
    instances_.clear();
}

void World::add_scene(SceneDesc scene) { scenes_[scene.number] = std::move(scene); }

const SceneDesc& World::scene_desc() const {
    static const SceneDesc none;
    auto it = scenes_.find(scene_);
    return it == scenes_.end() ? none : it->second;
}

SceneDesc& World::scene_desc_mut() { return scenes_[scene_]; }

void World::start() {
    started_ = true;
    if (on_run_start_) on_run_start_(*this);
    int first = scenes_.count(0) ? 0 : (scenes_.empty() ? 0 : std::min_element(scenes_.begin(), scenes_.end(), [](auto& a, auto& b) { return a.first < b.first; })->first);
    open_scene(first);
}

// ---- instances ---------------------------------------------------------------

Instance* World::create(TypeId type, double x, double y) {
    const TypeDesc* desc = types_.get(type);
    if (!desc || !desc->factory) {
        log_.line("cannot create an instance of unknown type " + std::to_string(type));
        return nullptr;
    }
    std::unique_ptr<Instance> owned = desc->factory();
    if (!owned) return nullptr;
    Instance* inst = owned.get();
    inst->world_ = this;
    inst->id_ = next_id_++;
    inst->type_ = type;
    inst->x_ = inst->xstart = inst->xprevious = x;
    inst->y_ = inst->ystart = inst->yprevious = y;
    inst->persistent = desc->persistent;
    inst->born_frame_ = in_frame_ ? frame_ : -1;
    if (!desc->sprite.empty()) {
        inst->sprite_ = sprites_.find(desc->sprite);
        if (const Sprite* s = sprites_.get(inst->sprite_)) inst->image_speed = s->speed;
    }
    instances_.push_back(std::move(owned));
    by_id_[inst->id_] = inst;
    index_->insert(*inst);
    inst->on_create();
    return inst;
}

Instance* World::create(const std::string& type_name, double x, double y) {
    TypeId t = types_.find(type_name);
    if (t == kNoType) {
        log_.line("cannot create an instance of unknown type " + type_name);
        return nullptr;
    }
    return create(t, x, y);
}

void World::end_instance(Instance& inst) {
    inst.alive_ = false;
    by_id_.erase(inst.id_);
    index_->remove(inst);
}

void World::destroy(Instance* inst) {
    if (!inst || !inst->alive_) return;
    end_instance(*inst);
    inst->on_destroy();
}

Instance* World::find(InstanceId id) const {
    auto it = by_id_.find(id);
    return it == by_id_.end() ? nullptr : it->second;
}

std::vector<Instance*> World::all(TypeId target) const {
    std::vector<Instance*> out;
    for (const auto& p : instances_)
        if (p->alive_ && p->active_ && types_.is_a(p->type_, target)) out.push_back(p.get());
    return out;
}

void World::for_each(TypeId target, const std::function<void(Instance&)>& fn) const {
    // A snapshot, so fn may create and destroy instances freely.
    for (Instance* inst : all(target))
        if (inst->alive_ && inst->active_) fn(*inst);
}

Instance* World::first(TypeId target) const {
    for (const auto& p : instances_)
        if (p->alive_ && p->active_ && types_.is_a(p->type_, target)) return p.get();
    return nullptr;
}

int World::count(TypeId target) const {
    int n = 0;
    for (const auto& p : instances_)
        if (p->alive_ && p->active_ && types_.is_a(p->type_, target)) ++n;
    return n;
}

void World::custom_event(Instance& inst, int n) {
    if (inst.alive_ && n >= 0 && n < kCustomEventCount) inst.on_custom(n);
}

// ---- freezing ------------------------------------------------------------------

void World::deactivate_all_except(const Instance* keep) {
    for (auto& p : instances_)
        if (p.get() != keep) p->active_ = false;
}

void World::deactivate(Instance& inst) { inst.active_ = false; }

void World::activate_type(TypeId target) {
    for (auto& p : instances_)
        if (p->alive_ && types_.is_a(p->type_, target)) p->active_ = true;
}

void World::activate_all() {
    for (auto& p : instances_)
        if (p->alive_) p->active_ = true;
}

// ---- scenes --------------------------------------------------------------------

void World::goto_scene(int number) {
    if (!scenes_.count(number)) {
        log_.line("no scene " + std::to_string(number));
        return;
    }
    pending_scene_ = number;
}

void World::restart_run() { restart_requested_ = true; }

void World::open_scene(int number) {
    scene_ = number;
    const SceneDesc& desc = scene_desc();
    index_->reset(desc.width, desc.height);
    for (auto& p : instances_)
        if (p->alive_) index_->insert(*p);
    camera_.left = camera_.top = 0;
    camera_.clear_follow();
    if (desc.create) {
        auto create = desc.create;  // the scene table may change while it runs
        create(*this);
    }
    std::vector<Instance*> snapshot;
    for (auto& p : instances_)
        if (p->alive_ && p->active_) snapshot.push_back(p.get());
    for (Instance* inst : snapshot)
        if (inst->alive_ && inst->active_) inst->on_scene_start();
}

void World::apply_scene_switch() {
    if (end_requested_) {
        ended_ = true;
        return;
    }
    if (!restart_requested_ && pending_scene_ < 0) return;

    std::vector<Instance*> snapshot;
    for (auto& p : instances_)
        if (p->alive_ && p->active_) snapshot.push_back(p.get());
    for (Instance* inst : snapshot)
        if (inst->alive_ && inst->active_) inst->on_scene_end();

    if (restart_requested_) {
        restart_requested_ = false;
        pending_scene_ = -1;
        for (auto& p : instances_)
            if (p->alive_) end_instance(*p);
        reclaim();
        particles_->clear();
        camera_ = Camera{};
        if (on_run_start_) on_run_start_(*this);
        open_scene(scenes_.count(0) ? 0 : scene_);
        return;
    }
    int target = pending_scene_;
    pending_scene_ = -1;
    for (auto& p : instances_)
        if (p->alive_ && !p->persistent) end_instance(*p);
    reclaim();
    open_scene(target);
}

void World::reclaim() {
    flush_index();
    instances_.erase(std::remove_if(instances_.begin(), instances_.end(), [](const auto& p) { return !p->alive_; }),
                     instances_.end());
}

// ---- the frame -------------------------------------------------------------------

template <class Fn>
void World::each_active(Fn&& fn) {
    std::vector<Instance*> snapshot;
    snapshot.reserve(instances_.size());
    for (auto& p : instances_)
        if (p->alive_ && p->active_ && p->born_frame_ != frame_) snapshot.push_back(p.get());
    for (Instance* inst : snapshot)
        if (inst->alive_ && inst->active_) fn(*inst);
}

void World::step() {
    if (!started_) start();
    if (ended_) return;
    in_frame_ = true;
    log_.set_frame(frame_);
    input_.begin_frame();

    each_active([](Instance& i) { i.on_begin_step(); });

    each_active([](Instance& i) {
        // Only timers already counting when the phase reaches the instance
        // count down: one set by an earlier timer's event in this same pass
        // waits for the next frame, as a count of 1 promises.
        std::array<bool, kTimerCount> counting{};
        for (int n = 0; n < kTimerCount; ++n) counting[n] = i.timers_[n] > 0;
        for (int n = 0; n < kTimerCount && i.alive_ && i.active_; ++n) {
            if (counting[n] && i.timers_[n] > 0 && --i.timers_[n] == 0) {
                i.timers_[n] = -1;
                i.on_timer(n);
            }
        }
    });

    std::vector<int> pressed;
    for (int c = 0; c < key::count; ++c)
        if (input_.key_pressed(c)) pressed.push_back(c);
    if (!pressed.empty()) {
        each_active([&](Instance& i) {
            for (int c : pressed)
                if (i.alive_ && i.active_) i.on_key_press(c);
        });
    }

    each_active([](Instance& i) { i.on_step(); });

    // Movement by speed and direction and along paths, then collision events.
    each_active([](Instance& i) {
        i.xprevious = i.x_;
        i.yprevious = i.y_;
        if (i.speed != 0) i.move_by(i.hspeed(), i.vspeed());
        if (i.path.following()) {
            i.path.advance();
            i.set_position(i.path.x(), i.path.y());
        }
    });
    std::vector<Instance*> hits;
    each_active([&](Instance& i) {
        const TypeDesc* d = types_.get(i.type_);
        if (!d || d->collides_with.empty()) return;
        for (TypeId target : d->collides_with) {
            hits.clear();
            place_meeting_all(i, i.x_, i.y_, target, hits);
            for (Instance* other : hits) {
                if (!i.alive_ || !i.active_) return;
                if (other->alive_ && other->active_) i.on_collision(*other);
            }
        }
    });

    // Leaving the scene fires once, when an instance goes from (partly)
    // inside to wholly outside; it fires again only after coming back.
    each_active([&](Instance& i) {
        bool out = outside_scene(i);
        bool fire = out && !i.was_outside_;
        i.was_outside_ = out;
        if (fire) i.on_outside();
    });

    // Animation: frames advance by image_speed; wrapping past either end
    // raises the animation end event.
    each_active([&](Instance& i) {
        const Sprite* s = sprites_.get(i.sprite_);
        if (!s || s->frame_count() == 0 || i.image_speed == 0) return;
        double n = s->frame_count();
        i.image_index += i.image_speed;
        bool wrapped = false;
        if (i.image_index >= n) {
            i.image_index = std::fmod(i.image_index, n);
            wrapped = true;
        } else if (i.image_index < 0) {
            i.image_index = std::fmod(i.image_index, n) + n;
            if (i.image_index >= n) i.image_index = 0;
            wrapped = true;
        }
        if (wrapped) i.on_animation_end();
    });

    update_camera_follow();
    each_active([](Instance& i) { i.on_end_step(); });
    particles_->update();

    draw_layer(false);
    draw_layer(true);

    reclaim();
    in_frame_ = false;
    apply_scene_switch();
    ++frame_;
}

void World::draw_layer(bool gui) {
    DrawList& list = gui ? gui_list_ : world_list_;
    list.clear();
    struct Item {
        double depth;
        std::uint64_t order;
        Instance* inst;
        std::function<void(DrawList&)> draw;
    };
    std::vector<Item> items;
    for (auto& p : instances_) {
        if (!p->alive_ || !p->active_ || !p->visible) continue;
        double d = gui && p->gui_depth ? *p->gui_depth : p->depth;
        items.push_back({d, p->id_, p.get(), {}});
    }
    if (!gui) {
        std::vector<Particles::DrawItem> systems;
        particles_->draw_items(systems);
        // Systems come after instances of the same depth.
        for (auto& s : systems) items.push_back({s.depth, (std::uint64_t{1} << 62) + s.order, nullptr, std::move(s.draw)});
    }
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.depth != b.depth) return a.depth > b.depth;  // deepest first
        return a.order < b.order;
    });
    for (Item& it : items) {
        if (it.inst) {
            if (!it.inst->alive_ || !it.inst->active_) continue;
            list.set_blend(Blend::normal);
            if (gui) it.inst->on_draw_gui(list);
            else it.inst->on_draw(list);
        } else {
            list.set_blend(Blend::normal);
            it.draw(list);
        }
    }
    list.set_blend(Blend::normal);
}

void World::update_camera_follow() {
    Camera& c = camera_;
    Instance* target = nullptr;
    if (c.follow_instance != kNoInstance) {
        target = find(c.follow_instance);
        if (target && !target->active_) target = nullptr;
    } else if (c.follow_type != kNoType) {
        target = first(c.follow_type);
    }
    if (!target || !c.enabled) return;
    // Borders wider than half the camera keep the target centred.
    double hb = std::min(c.hborder, c.width / 2), vb = std::min(c.vborder, c.height / 2);
    double want_left = c.left, want_top = c.top;
    if (target->x_ - hb < want_left) want_left = target->x_ - hb;
    if (target->x_ + hb > want_left + c.width) want_left = target->x_ + hb - c.width;
    if (target->y_ - vb < want_top) want_top = target->y_ - vb;
    if (target->y_ + vb > want_top + c.height) want_top = target->y_ + vb - c.height;
    auto approach = [](double from, double to, double speed) {
        if (speed < 0) return to;
        if (to > from) return std::min(to, from + speed);
        return std::max(to, from - speed);
    };
    c.left = approach(c.left, want_left, c.hspeed);
    c.top = approach(c.top, want_top, c.vspeed);
    // A following camera stays inside the scene.
    const SceneDesc& s = scene_desc();
    c.left = std::clamp(c.left, 0.0, std::max(0.0, s.width - c.width));
    c.top = std::clamp(c.top, 0.0, std::max(0.0, s.height - c.height));
}

// ---- collision -----------------------------------------------------------------

void World::mark_moved(Instance& inst) {
    inst.index_dirty_ = true;
    dirty_.push_back(&inst);
}

void World::flush_index() {
    for (Instance* inst : dirty_) {
        inst->index_dirty_ = false;
        if (inst->alive_) index_->update(*inst);
    }
    dirty_.clear();
}

CollisionIndex& World::collision() {
    flush_index();
    return *index_;
}

Instance* World::place_meeting(const Instance& self, double x, double y, TypeId target) {
    return collision().overlap(self, x, y, target);
}

void World::place_meeting_all(const Instance& self, double x, double y, TypeId target, std::vector<Instance*>& out) {
    collision().overlaps(self, x, y, target, out);
}

Instance* World::instance_position(double x, double y, TypeId target) { return collision().at_point(x, y, target); }

Instance* World::collision_line(double x1, double y1, double x2, double y2, TypeId target, bool precise,
                                const Instance* exclude) {
    return collision().on_line(x1, y1, x2, y2, target, precise, exclude);
}

Instance* World::instance_nearest(double x, double y, TypeId target, const Instance* exclude) {
    return collision().nearest(x, y, target, exclude);
}

void World::instances_in_rect(const Rect& r, TypeId target, std::vector<Instance*>& out) {
    collision().in_rect(r, target, out);
}

bool World::outside_scene(const Instance& inst) const {
    const SceneDesc& s = scene_desc();
    Rect b = inst.bbox();
    if (b.empty()) b = {inst.x_, inst.y_, inst.x_, inst.y_};
    return b.right < 0 || b.bottom < 0 || b.left >= s.width || b.top >= s.height;
}

// ---- display -------------------------------------------------------------------

void World::set_gui_size(double w, double h) {
    display_.gui_width = w;
    display_.gui_height = h;
}

// With a window attached, the window reports its new size and fullscreen
// state back into the display (a fullscreen window keeps the screen's size).
void World::set_window_size(int w, int h) {
    if (window_) return window_->set_window_size(w, h);
    display_.window_width = w;
    display_.window_height = h;
}

void World::set_fullscreen(bool on) {
    if (window_) return window_->set_fullscreen(on);
    display_.fullscreen = on;
}

}  // namespace engine
