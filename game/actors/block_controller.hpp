// The block base: what every block on the grid shares. Its tint follows the
// colour theme (theme hue plus the type's hue offset), `enabled` is the
// activity state the scene controller drives (0 idle, 1 just switched on,
// 2 running), `locked` tells level blocks from blocks the player placed, and
// its begin-update lets the player pick a placed block up again.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/graphics/color.hpp"
#include "engine/runtime/instance.hpp"
#include "game/core/theme.hpp"

namespace game {

// The fields the pick-up hands to the moving drag ghost: the block's code and
// the cell it came from. The ghost type (block placement) carries them.
struct moving_ghost_fields {
    virtual ~moving_ghost_fields() = default;
    std::string block;
    double px = 0, py = 0;
};

class block_controller : public engine::Instance, public Tintable {
public:
    // Types without a creation of their own: theme colour, offset 0, reset.
    void on_create() override;
    // Custom event 0 is the block reset.
    void on_custom(int n) override;
    // The pick-up of a block the player placed (place mode, pointer 0 press).
    void on_begin_step() override;
    void on_draw(engine::DrawList& list) override;
    void write_fields(nlohmann::json& out) const override;

    // Runs custom event 0 (locked, idle, tint from the theme with this
    // block's col_offset). Types with a creation of their own set col_offset
    // first and then call this.
    void reset_block();
    // The base world-layer draw and the base fields of the dump, for types
    // that add drawings or fields of their own.
    void draw_base(engine::DrawList& list) const;
    void write_block_fields(nlohmann::json& out) const;

    double tint_offset() const override { return col_offset; }
    void set_tint(engine::Color c) override { colour = c; }

    engine::Color colour = engine::kWhite;
    double col_offset = 0;
    // 1 for a level block, 0 for one the player placed. Only a placed block
    // has a pick-up to watch for; a level block's begin-update rests, and
    // setting 0 wakes it.
    class Lock {
    public:
        explicit Lock(engine::Instance* owner) : owner_(owner) {}
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;
        Lock& operator=(int v) {
            v_ = v;
            if (v == 0) owner_->wake(engine::phase::begin_step);
            return *this;
        }
        operator int() const { return v_; }

    private:
        int v_ = 0;
        engine::Instance* owner_;
    };
    Lock locked{this};
    int enabled = 0;
};

// The block an instance is, or null: the same answer as a dynamic_cast, kept
// per concrete class (where the block part sits inside an object depends on
// its class alone), so a pass over every block of a level does not walk the
// class tree for each one.
block_controller* as_block(engine::Instance& inst);

// The three-digit code of a block type's name ("oblock007" -> "007").
std::string block_code_of(const std::string& type_name);

}  // namespace game
