// The wardrobe: the character's idle body drawn four times its size with
// the three chosen costume layers over it, and beside it one row of arrows
// per layer (top, middle, bottom) that steps that layer's choice back or
// forward over its unlocked costumes. It sits centred under the title of the
// "store" menu and writes the choice to the costume file when it closes.
#pragma once

#include <array>
#include <nlohmann/json_fwd.hpp>

#include "engine/runtime/instance.hpp"
#include "engine/runtime/types.hpp"

namespace engine {
class World;
}

namespace game {

class oocostumepreview : public engine::Instance {
public:
    void on_create() override;
    void on_destroy() override;
    void on_scene_end() override;
    void on_run_end() override;
    void on_draw(engine::DrawList&) override {}
    void on_draw_gui(engine::DrawList& list) override;
    void write_fields(nlohmann::json& out) const override;

    // The six arrow buttons, row by row, left arrow first.
    std::array<engine::InstanceId, 6> arrows{};
};

// Where the arrows stand around the wardrobe's centre (cx, cy), in GUI
// pixels, in the order of `arrows`: clear of the enlarged preview on either
// side, one arrow height and a gap apart from row to row.
struct WardrobeArrow {
    const char* action;
    const char* image;
    double x, y;
};
std::array<WardrobeArrow, 6> wardrobe_arrows(const engine::World& world, double cx, double cy);
// Half the side of the square the enlarged preview covers.
double wardrobe_preview_half_size(const engine::World& world);

// What the "store" menu builds: the wardrobe centred under the title image.
oocostumepreview* open_wardrobe(engine::World& world);

// Registers the wardrobe's type.
void register_costume_types(engine::World& world);

}  // namespace game
