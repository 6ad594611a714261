// Lava oblock008 and acid oblock009: pools that kill on contact (hazard
// family), hum while play runs and now and then show a bubble rising in the
// cell above. The two differ only in their hum and their bubble.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/audio/emitter.hpp"
#include "engine/graphics/sprites.hpp"
#include "game/actors/block_controller.hpp"

namespace game {

class pool_block : public block_controller {
public:
    pool_block(int loop_sound, const char* bubble_image) : loop_sound_(loop_sound), bubble_image_(bubble_image) {}
    void on_create() override;
    void on_step() override;
    void on_timer(int n) override;
    void on_draw(engine::DrawList& list) override;
    void write_fields(nlohmann::json& out) const override;

    // 0 no bubble, 1 one is due, 2 one is rising.
    int bubble_enable = 0;
    int bubble_index = 0;
    // Frames per bubble frame.
    int bubble_speed = 10;
    engine::Emitter emit;

private:
    int loop_sound_;
    engine::SpriteName bubble_image_;
};

class oblock008 : public pool_block {
public:
    oblock008();
};

class oblock009 : public pool_block {
public:
    oblock009();
};

}  // namespace game
