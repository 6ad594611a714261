/*
 * Moves each piece down 2 pixels a step until it already overlaps solid ground, so it rests
 * slightly sunk in, while timer 0 separately counts towards its removal.
 */
#include "game/actors/ooplayerdeadparticle.hpp"

#include "engine/runtime/world.hpp"
#include "game/core/type_ids.hpp"

namespace game {

namespace {
constexpr int kDebrisLife = 30;
constexpr double kDebrisFall = 2;
}  // namespace

void ooplayerdeadparticle::on_create() {
    image_speed = 0;
    set_timer(0, kDebrisLife);
}

void ooplayerdeadparticle::on_timer(int n) {
    if (n == 0) world().destroy(this);
}

void ooplayerdeadparticle::on_step() {
    if (!world().place_meeting(*this, x(), y(), type::block_solid)) move_by(0, kDebrisFall);
}

}  // namespace game
