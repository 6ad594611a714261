#include "engine/runtime/world.hpp"

#include <algorithm>
#include <cmath>

#include "engine/particles/particles.hpp"
#include "engine/runtime/bits.hpp"

namespace engine {

World::World()
    : index_(std::make_unique<CollisionIndex>(sprites_, types_)), particles_(std::make_unique<Particles>()) {
    input_.attach(&display_, &camera_);
}

World::~World() {
    finish_run();
    if (on_shutdown_) on_shutdown_();
    // Instances may own emitters, particle systems and virtual keys that
    // point back into the world's services; release them first.
    instances_.clear();
}

void World::finish_run() {
    if (finished_ || !started_) return;
    finished_ = true;
    std::vector<Instance*> snapshot;
    for (auto& p : instances_)
        if (p->alive_) snapshot.push_back(p.get());
    for (Instance* inst : snapshot)
        if (inst->alive_) inst->on_run_end();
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
    inst->x_ = inst->xstart = inst->xprevious.v_ = x;
    inst->y_ = inst->ystart = inst->yprevious.v_ = y;
    inst->persistent = desc->persistent;
    inst->born_frame_ = in_frame_ ? frame_ : -1;
    if (!desc->sprite.empty()) {
        inst->sprite_ = default_sprite(type, desc->sprite);
        if (const Sprite* s = sprites_.get(inst->sprite_)) inst->image_speed.v_ = s->speed;
    }
    instances_.push_back(std::move(owned));
    by_type_.add(inst, type);
    index_->insert(*inst);
    inst->on_create();
    return inst;
}

// ---- phase lists -------------------------------------------------------------

bool World::collides(const Instance& inst) const {
    const TypeDesc* d = types_.get(inst.type_);
    return d && !d->collides_with.empty();
}

void World::join_phase(Instance& inst, int ph) {
    const auto bit = static_cast<std::uint8_t>(1u << ph);
    if ((inst.in_phases_ & bit) || !inst.alive_) return;
    inst.in_phases_ |= bit;
    PhaseList& list = phases_[ph];
    std::vector<Instance*>& items = list.items;
    if (items.empty() || items.back()->id_ < inst.id_) {
        items.push_back(&inst);
        return;
    }
    auto it = std::lower_bound(items.begin(), items.end(), inst.id_,
                               [](const Instance* i, InstanceId v) { return i->id_ < v; });
    const std::size_t at = static_cast<std::size_t>(it - items.begin());
    items.insert(it, &inst);
    // Behind the running pass's place: it stays unvisited, as the walk had
    // passed it already; the pass's own entry moves up by one.
    if (list.cursor != PhaseList::kNotRunning && at <= list.cursor) ++list.cursor;
}

std::size_t World::first_from(InstanceId id) const {
    return static_cast<std::size_t>(
        std::lower_bound(instances_.begin(), instances_.end(), id,
                         [](const std::unique_ptr<Instance>& p, InstanceId v) { return p->id_ < v; }) -
        instances_.begin());
}

// A new instance first runs in the next frame, so it joins the lists when
// that frame begins (a level load creates thousands in a row; a list's
// order is by id whenever they join): the instances from seated_from_ on.
void World::seat_newcomers() {
    for (std::size_t k = first_from(seated_from_); k < instances_.size(); ++k) {
        Instance& i = *instances_[k];
        if (!i.alive_) continue;
        join_phase(i, phase::begin_step);
        join_phase(i, phase::step);
        join_phase(i, phase::end_step);
        join_phase(i, phase::edge);
        if (collision_list_types_ == types_.changes() && collides(i)) join_phase(i, phase::collision);
        if (i.counting_timers_) join_phase(i, phase::timers);
        if (i.speed.v_ != 0 || i.path.following()) join_phase(i, phase::movement);
        if (i.image_speed.v_ != 0) join_phase(i, phase::animation);
    }
    seated_from_ = next_id_;
}

void World::leave_phases(Instance& inst) {
    for (int ph = 0; ph < phase::count; ++ph) {
        if (!(inst.in_phases_ & (1u << ph))) continue;
        std::vector<Instance*>& items = phases_[ph].items;
        auto it = std::lower_bound(items.begin(), items.end(), inst.id_,
                                   [](const Instance* i, InstanceId v) { return i->id_ < v; });
        if (it != items.end() && *it == &inst) items.erase(it);
    }
    inst.in_phases_ = 0;
}

int World::default_sprite(TypeId type, const std::string& name) {
    if (type < 0) return sprites_.find(name);
    if (static_cast<std::size_t>(type) >= type_sprites_.size()) type_sprites_.resize(type + 1);
    TypeSprite& c = type_sprites_[type];
    if (c.serial != sprites_.serial() || c.count != sprites_.count() || c.name != name) {
        c.name = name;
        c.serial = sprites_.serial();
        c.count = sprites_.count();
        c.id = sprites_.find(name);
    }
    return c.id;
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
    if (inst.active_) by_type_.count_change(inst.type_, -1);
    by_type_.died(inst.type_);
    inst.alive_ = false;
    any_ended_ = true;
    ended_since_reclaim_.push_back(&inst);
    index_->remove(inst);
}

void World::destroy(Instance* inst) {
    if (!inst || !inst->alive_) return;
    end_instance(*inst);
    inst->on_destroy();
}

Instance* World::find(InstanceId id) const {
    // Ids are handed out in increasing order and the list keeps creation
    // order, so it is sorted by id.
    auto it = std::lower_bound(instances_.begin(), instances_.end(), id,
                               [](const std::unique_ptr<Instance>& p, InstanceId v) { return p->id_ < v; });
    if (it == instances_.end() || (*it)->id_ != id || !(*it)->alive_) return nullptr;
    return it->get();
}

void World::order_by_id(std::vector<Instance*>& list) const {
    if (list.size() < 2) return;
    auto [lo, hi] = std::minmax_element(list.begin(), list.end(),
                                        [](const Instance* a, const Instance* b) { return a->id_ < b->id_; });
    const InstanceId first = (*lo)->id_, span = (*hi)->id_ - first + 1;
    // Ids are unique: when they are packed closely (a level's blocks are
    // created in a row), each goes straight to its place.
    if (span > 4 * list.size()) {
        std::sort(list.begin(), list.end(), [](const Instance* a, const Instance* b) { return a->id_ < b->id_; });
        return;
    }
    std::vector<Instance*>& slots = order_scratch_;
    slots.assign(span, nullptr);
    for (Instance* i : list) slots[i->id_ - first] = i;
    std::size_t k = 0;
    for (Instance* i : slots)
        if (i) list[k++] = i;
}

std::vector<Instance*> World::all(TypeId target) const {
    std::vector<Instance*> out;
    int sources = 0;
    for (TypeId t : types_.members_of(target)) {
        if (by_type_.active_count(t) == 0) continue;
        ++sources;
        for (Instance* i : by_type_.of(t))
            if (i->alive_ && i->active_) out.push_back(i);
    }
    // Several types' lists are each in creation order; ids give it overall.
    if (sources > 1) order_by_id(out);
    return out;
}

void World::for_each(TypeId target, const std::function<void(Instance&)>& fn) const {
    // A snapshot, so fn may create and destroy instances freely.
    for (Instance* inst : all(target))
        if (inst->alive_ && inst->active_) fn(*inst);
}

Instance* World::first(TypeId target) const {
    Instance* best = nullptr;
    for (TypeId t : types_.members_of(target)) {
        if (by_type_.active_count(t) == 0) continue;
        for (Instance* i : by_type_.of(t)) {
            if (best && i->id_ > best->id_) break;
            if (i->alive_ && i->active_) {
                best = i;
                break;
            }
        }
    }
    return best;
}

int World::count(TypeId target) const {
    int n = 0;
    for (TypeId t : types_.members_of(target)) n += by_type_.active_count(t);
    return n;
}

void World::custom_event(Instance& inst, int n) {
    if (inst.alive_ && n >= 0 && n < kCustomEventCount) inst.on_custom(n);
}

// ---- freezing ------------------------------------------------------------------

void World::set_active(Instance& inst, bool on) {
    if (inst.active_ == on) return;
    // A phase calls only who was active when it began: the first change
    // within a phase keeps what the instance was before it.
    if (inst.toggled_phase_ != phase_serial_) {
        inst.toggled_phase_ = phase_serial_;
        inst.active_at_toggle_ = inst.active_;
    }
    inst.active_ = on;
    if (inst.alive_) by_type_.count_change(inst.type_, on ? 1 : -1);
}

void World::deactivate_all_except(const Instance* keep) {
    for (auto& p : instances_)
        if (p.get() != keep) set_active(*p, false);
}

void World::deactivate(Instance& inst) { set_active(inst, false); }

void World::activate_type(TypeId target) {
    for (TypeId t : types_.members_of(target))
        for (Instance* i : by_type_.of(t))
            if (i->alive_) set_active(*i, true);
}

void World::activate_all() {
    for (auto& p : instances_)
        if (p->alive_) set_active(*p, true);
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
    // The lists only hold the dead after some instance ended.
    if (!any_ended_) return;
    any_ended_ = false;
    by_type_.compact();
    // A few ended (a spark, a dart): each is looked for by address in the
    // lists, and in the instance list by id, instead of looking at every
    // instance. They go in creation order, as the full sweep frees them.
    constexpr std::size_t kFewEnded = 16;
    if (ended_since_reclaim_.size() <= kFewEnded) {
        std::sort(ended_since_reclaim_.begin(), ended_since_reclaim_.end(), [](const Instance* a, const Instance* b) { return a->id_ < b->id_; });
        for (Instance* d : ended_since_reclaim_) {
            leave_phases(*d);
            for (std::vector<Instance*>* list : {&draw_order_[0], &draw_order_[1]})
                if (auto it = std::find(list->begin(), list->end(), d); it != list->end()) list->erase(it);
            auto it = std::lower_bound(instances_.begin(), instances_.end(), d->id_,
                                       [](const std::unique_ptr<Instance>& p, InstanceId v) { return p->id_ < v; });
            if (it != instances_.end() && it->get() == d) instances_.erase(it);
        }
        ended_since_reclaim_.clear();
        return;
    }
    ended_since_reclaim_.clear();
    auto dead = [](const Instance* i) { return !i->alive_; };
    std::erase_if(draw_order_[0], dead);
    std::erase_if(draw_order_[1], dead);
    // The phase lists are cleared of the dead while those still exist: the
    // test reads each entry. After a scene change few are left, and the
    // lists are made again from them (each knows its lists, and they come
    // in id order) instead of looking at every entry that ended.
    std::size_t listed = 0, living = 0;
    for (const PhaseList& list : phases_) listed += list.items.size();
    for (const auto& p : instances_) living += p->alive_;
    if (living * 2 < listed) {
        for (PhaseList& list : phases_) list.items.clear();
        for (auto& p : instances_)
            if (p->alive_)
                for (int ph = 0; ph < phase::count; ++ph)
                    if (p->in_phases_ >> ph & 1) phases_[ph].items.push_back(p.get());
    } else {
        for (PhaseList& list : phases_) std::erase_if(list.items, dead);
    }
    instances_.erase(std::remove_if(instances_.begin(), instances_.end(), [](const auto& p) { return !p->alive_; }),
                     instances_.end());
}

// ---- the frame -------------------------------------------------------------------

template <class Fn>
void World::each_active(Fn&& fn) {
    // The instances the phase began with, without copying them: only
    // creations append to the list during a frame (and they wait for the
    // next frame), death is for good, and set_active remembers who was
    // active when the phase began.
    ++phase_serial_;
    const std::size_t count = instances_.size();
    for (std::size_t k = 0; k < count; ++k) {
        Instance* inst = instances_[k].get();
        if (!inst->alive_ || !inst->active_ || inst->born_frame_ == frame_) continue;
        if (inst->toggled_phase_ == phase_serial_ && !inst->active_at_toggle_) continue;
        fn(*inst);
    }
}

template <class Fn, class Needed>
void World::run_phase(int ph, Fn&& fn, Needed&& needed) {
    // The same rules as each_active, over the list: it is in creation
    // order, entries joining during the pass go where the walk would meet
    // them, and those created this frame wait.
    ++phase_serial_;
    PhaseList& list = phases_[ph];
    bool idle_seen = false;
    for (list.cursor = 0; list.cursor < list.items.size(); ++list.cursor) {
        Instance* inst = list.items[list.cursor];
        if (inst->alive_ && inst->active_ && inst->born_frame_ != frame_ &&
            !(inst->toggled_phase_ == phase_serial_ && !inst->active_at_toggle_))
            fn(*inst);
        if (!inst->alive_ || !needed(*inst)) idle_seen = true;
    }
    list.cursor = PhaseList::kNotRunning;
    if (!idle_seen) return;
    const auto bit = static_cast<std::uint8_t>(1u << ph);
    std::erase_if(list.items, [&](Instance* i) {
        if (i->alive_ && needed(*i)) return false;
        i->in_phases_ &= static_cast<std::uint8_t>(~bit);
        return true;
    });
}

void World::step() {
    if (!started_) start();
    if (ended_) return;
    in_frame_ = true;
    log_.set_frame(frame_);
    input_.begin_frame();
    seat_newcomers();

    // Most instances have no begin-update, step or end-update of their own:
    // after the empty default has run once they leave those lists for good.
    auto has_event = [](std::uint8_t empty_bit, int ph) {
        return [empty_bit, ph](const Instance& i) { return !(i.empty_events_ & empty_bit) && !(i.resting_ >> ph & 1); };
    };
    run_phase(phase::begin_step, [](Instance& i) {
        if (!(i.resting_ & (1u << phase::begin_step))) i.on_begin_step();
    }, has_event(Instance::kEmptyBeginStep, phase::begin_step));

    run_phase(phase::timers, [](Instance& i) {
        // Only timers already counting when the phase reaches the instance
        // count down: one set by an earlier timer's event in this same pass
        // waits for the next frame, as a count of 1 promises.
        // Most instances have no timer running.
        const std::uint16_t counting = i.counting_timers_;
        if (!counting) return;
        for (int n = 0; n < kTimerCount && i.alive_ && i.active_; ++n) {
            if ((counting >> n & 1) && i.timers_[n] > 0 && --i.timers_[n] == 0) {
                i.timers_[n] = -1;
                i.counting_timers_ &= static_cast<std::uint16_t>(~(1u << n));
                i.on_timer(n);
            }
        }
    }, [](const Instance& i) { return i.counting_timers_ != 0; });

    std::vector<int> pressed;
    if (input_.any_key_pressed())
        for (int c = 0; c < key::count; ++c)
            if (input_.key_pressed(c)) pressed.push_back(c);
    if (!pressed.empty()) {
        each_active([&](Instance& i) {
            for (int c : pressed)
                if (i.alive_ && i.active_) i.on_key_press(c);
        });
    }

    run_phase(phase::step, [](Instance& i) {
        if (!(i.resting_ & (1u << phase::step))) i.on_step();
    }, has_event(Instance::kEmptyStep, phase::step));

    // Movement by speed and direction and along paths, then collision events.
    // An instance that stands still with its previous place equal to its
    // place has nothing to do here: the list holds the others (a move, a
    // speed, a path or a previous place set puts an instance back on it).
    run_phase(phase::movement, [](Instance& i) {
        i.xprevious.v_ = i.x_;
        i.yprevious.v_ = i.y_;
        if (i.speed != 0) i.move_by(i.hspeed(), i.vspeed());
        if (i.path.following()) {
            i.path.advance();
            i.set_position(i.path.x(), i.path.y());
        }
    }, [](const Instance& i) {
        return i.speed.v_ != 0 || i.path.following() || bits_of(i.xprevious.v_) != bits_of(i.x_) ||
               bits_of(i.yprevious.v_) != bits_of(i.y_);
    });
    // Only types with collision events are on this list; it is made again
    // from every instance when a type is added or replaced.
    if (collision_list_types_ != types_.changes()) {
        collision_list_types_ = types_.changes();
        PhaseList& list = phases_[phase::collision];
        for (Instance* i : list.items) i->in_phases_ &= static_cast<std::uint8_t>(~(1u << phase::collision));
        list.items.clear();
        for (auto& p : instances_)
            if (collides(*p)) join_phase(*p, phase::collision);
    }
    std::vector<Instance*> hits;
    run_phase(phase::collision, [&](Instance& i) {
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
    }, [](const Instance&) { return true; });

    // Leaving the scene fires once, when an instance goes from (partly)
    // inside to wholly outside; it fires again only after coming back. Only
    // an instance whose box changed (or every one, when the scene's size
    // did) can have crossed the edge, so only those are tested.
    const bool resized = scene_desc().width != edge_width_ || scene_desc().height != edge_height_;
    edge_width_ = scene_desc().width;
    edge_height_ = scene_desc().height;
    auto edge_test = [&](Instance& i) {
        if (!i.edge_dirty_ && !resized) return;
        i.edge_dirty_ = false;
        bool out = outside_scene(i);
        bool fire = out && !i.was_outside_;
        i.was_outside_ = out;
        if (fire) i.on_outside();
    };
    if (resized) each_active(edge_test);
    else run_phase(phase::edge, edge_test, [](const Instance& i) { return i.edge_dirty_; });

    // Animation: frames advance by image_speed; wrapping past either end
    // raises the animation end event.
    run_phase(phase::animation, [&](Instance& i) {
        if (i.image_speed == 0) return;
        const Sprite* s = sprites_.get(i.sprite_);
        if (!s || s->frame_count() == 0) return;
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
    }, [](const Instance& i) { return i.image_speed.v_ != 0; });

    update_camera_follow();
    run_phase(phase::end_step, [](Instance& i) {
        if (!(i.resting_ & (1u << phase::end_step))) i.on_end_step();
    }, has_event(Instance::kEmptyEndStep, phase::end_step));
    particles_->update();

    draw_layer(false);
    draw_layer(true);

    reclaim();
    in_frame_ = false;
    apply_scene_switch();
    ++frame_;
}

void World::update_draw_order(bool gui) {
    std::vector<Instance*>& order = draw_order_[gui ? 1 : 0];
    // Instances created since the last draw join at the end: the instance
    // list holds them in creation order from drawn_from_ on.
    const std::size_t joiners = first_from(drawn_from_[gui ? 1 : 0]);
    drawn_from_[gui ? 1 : 0] = next_id_;
    // Removals keep the order; only newcomers and depth changes upset it.
    std::uint64_t& checked = order_checked_at_[gui ? 1 : 0];
    const std::uint64_t changes = depth_changes.load(std::memory_order_relaxed);
    if (joiners == instances_.size() && checked == changes) return;
    checked = changes;
    for (std::size_t k = joiners; k < instances_.size(); ++k) order.push_back(instances_[k].get());
    auto key = [gui](const Instance* i) { return gui && i->gui_depth ? *i->gui_depth : i->depth.v_; };
    // Deepest first, then creation order: a total order, so any sort gives
    // the one result a stable sort by depth would.
    auto before = [&key](const Instance* a, const Instance* b) {
        const double da = key(a), db = key(b);
        if (da != db) return da > db;
        return a->id_ < b->id_;
    };
    // Insertion sort while the order is nearly right (new instances at the
    // end, a few depth changes); a full sort once too much has moved.
    constexpr std::size_t kMaxShifts = 4096;
    std::size_t shifts = 0;
    if (order.empty()) return;
    // The previous entry's key rides along, so an entry already in place
    // (nearly all of them) costs one look at itself.
    double prev_key = key(order[0]);
    InstanceId prev_id = order[0]->id_;
    for (std::size_t k = 1; k < order.size(); ++k) {
        Instance* cur = order[k];
        const double cur_key = key(cur);
        const bool in_place = cur_key != prev_key ? cur_key < prev_key : cur->id_ > prev_id;
        if (in_place) {
            prev_key = cur_key, prev_id = cur->id_;
            continue;
        }
        std::size_t j = k;
        while (j > 0 && before(cur, order[j - 1])) {
            order[j] = order[j - 1];
            --j;
            if (++shifts > kMaxShifts) break;
        }
        order[j] = cur;
        if (shifts > kMaxShifts) {
            std::sort(order.begin(), order.end(), before);
            break;
        }
        prev_key = key(order[k]), prev_id = order[k]->id_;
    }
}

void World::draw_layer(bool gui) {
    DrawList& list = gui ? gui_list_ : world_list_;
    list.clear();
    update_draw_order(gui);
    // Who is drawn is decided before anyone draws, as if every instance
    // were listed first: a draw that hides or shows another instance takes
    // effect next frame.
    std::vector<Shown>& shown = draw_snapshot_;
    shown.clear();
    std::vector<Instance*>& order = draw_order_[gui ? 1 : 0];
    std::size_t kept = 0;
    for (Instance* p : order) {
        // One whose GUI draw is the empty default leaves the GUI order for
        // good: it would never draw anything there.
        if (gui && (p->empty_events_ & Instance::kEmptyDrawGui)) continue;
        order[kept++] = p;
        if (p->alive_ && p->active_ && p->visible) shown.push_back({p, p->depth});
    }
    order.resize(kept);

    std::vector<Particles::DrawItem> systems;
    if (!gui) {
        particles_->draw_items(systems);
        std::stable_sort(systems.begin(), systems.end(), [](const Particles::DrawItem& a, const Particles::DrawItem& b) {
            if (a.depth != b.depth) return a.depth > b.depth;
            return a.order < b.order;
        });
    }
    // Systems come after instances of the same depth.
    std::size_t next_system = 0;
    auto draw_systems_deeper_than = [&](double depth, bool all) {
        while (next_system < systems.size() && (all || systems[next_system].depth > depth)) {
            list.set_blend(Blend::normal);
            systems[next_system++].draw(list);
        }
    };
    for (const Shown& s : shown) {
        Instance* inst = s.inst;
        if (!systems.empty()) draw_systems_deeper_than(s.depth, false);
        if (!inst->alive_ || !inst->active_) continue;
        list.set_blend(Blend::normal);
        if (gui) inst->on_draw_gui(list);
        else inst->on_draw(list);
    }
    draw_systems_deeper_than(0, true);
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

CollisionIndex::LineProbe World::line_probe(double x1, double y1, double x2, double y2, TypeId target,
                                            const Instance* exclude) {
    return collision().line_probe(x1, y1, x2, y2, target, exclude);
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
