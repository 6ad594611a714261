/*
 * Setters for placement and image state skip equal values, then store the new one and go through
 * touch(), which queues the edge test and reports the move to the world. Paths and timers likewise
 * wake the phase that will process them, so idle instances stay off the phase lists.
 */
#include "engine/runtime/instance.hpp"

#include <cmath>
#include <numbers>
#include <utility>

#include "engine/graphics/draw_list.hpp"
#include "engine/runtime/world.hpp"

namespace engine {

const std::string& Instance::type_name() const { return world_->types().name_of(type_); }

bool Instance::is_a(TypeId target) const { return world_->types().is_a(type_, target); }

void Instance::join_phase(int ph) { world_->join_phase(*this, ph); }

bool Instance::FollowedPath::start(Path p, double speed, PathEnd end, bool absolute, double x, double y) {
    const bool started = PathFollow::start(std::move(p), speed, end, absolute, x, y);
    if (following()) owner_->wake(phase::movement);
    return started;
}

// While index_dirty_ is set the world is not told again, so several changes in a row cost one
// mark_moved().
void Instance::touch() {
    edge_dirty_ = true;
    wake(phase::edge);
    if (world_ && !index_dirty_) world_->mark_moved(*this);
}

void Instance::set_position(double x, double y) {
    if (x == x_ && y == y_) return;
    x_ = x;
    y_ = y;
    wake(phase::movement);
    touch();
}

void Instance::path_start(Path p, double path_speed, PathEnd end, bool absolute) {
    // A relative path is offset to begin at the current position: from (50, 20) with a first point
    // of (10, 10) the offset is (40, 10), so nothing moves here.
    if (path.start(std::move(p), path_speed, end, absolute, x_, y_)) set_position(path.x(), path.y());
}

void Instance::set_sprite(int sprite) {
    if (sprite == sprite_) return;
    sprite_ = sprite;
    touch();
}

void Instance::set_mask(int mask) {
    if (mask == mask_) return;
    mask_ = mask;
    touch();
}

void Instance::set_scale(double xs, double ys) {
    if (xs == xscale_ && ys == yscale_) return;
    xscale_ = xs;
    yscale_ = ys;
    touch();
}

void Instance::set_angle(double degrees) {
    if (degrees == angle_) return;
    angle_ = degrees;
    touch();
}

double Instance::hspeed() const { return speed * std::cos(direction * std::numbers::pi / 180.0); }
// Negated because y grows downwards: speed 4 at 90 degrees gives -4, upwards.
double Instance::vspeed() const { return -speed * std::sin(direction * std::numbers::pi / 180.0); }

void Instance::set_timer(int n, double frames) {
    if (n < 0 || n >= kTimerCount) return;
    int f = frames_from(frames);
    // 0.5 rounds to 1 and counts; 0.4 rounds to 0, storing -1 and clearing the bit.
    timers_[n] = f >= 1 ? f : -1;
    if (f >= 1) {
        counting_timers_ |= static_cast<std::uint16_t>(1u << n);
        wake(phase::timers);
    } else counting_timers_ &= static_cast<std::uint16_t>(~(1u << n));
}

void Instance::on_draw(DrawList& list) { draw_self(list); }

void Instance::draw_self(DrawList& list) const {
    if (sprite_ < 0) return;
    list.sprite(sprite_, image_frame(image_index), x_, y_, xscale_, yscale_, angle_, image_blend,
                image_alpha);
}

}  // namespace engine
