// The level editor's controller: one per editor scene. It builds the two
// palette columns, paints blocks with the primary mouse button and erases
// them with the secondary one, and answers the editor keys: S saves (only
// a level with a start, a boundary and a door block), L opens any level
// file, C clears, Tab hides or shows the palette columns, F9 runs the
// screenshot tour over the world-4 level files.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/input/input.hpp"
#include "engine/runtime/instance.hpp"

namespace game {

class controller_editor : public engine::Instance {
public:
    void on_create() override;
    void on_step() override;
    void on_timer(int n) override;
    void on_scene_start() override;
    void on_draw(engine::DrawList& list) override;
    void write_fields(nlohmann::json& out) const override;

    // The block the primary button paints.
    std::string blockplace = "001";
    // The level file the editor's screenshot tour is at ("" once done, or
    // when there is no world-4 file).
    std::string tour_file;

private:
    void save_checked();
    void open_level();
    void toggle_columns();
    // Paints (or erases) every cell on the pointer's way since the last
    // frame, so a quick drag leaves no gaps.
    struct Stroke {
        bool held = false;
        bool on_controls = false;  // begun on a palette row or a button
        double x = 0, y = 0;  // the pointer's world position in the stroke's last frame
    };
    void stroke(const engine::PointerState& button, Stroke& st, void (controller_editor::*act)(double cx, double cy));
    // Whether a press at this raw window position lands on a palette row or a button.
    bool on_controls(double raw_x, double raw_y) const;
    void paint_cell(double cx, double cy);
    void erase_cell(double cx, double cy);
    void start_tour();
    void tour_step();

    Stroke painting_, erasing_;
    double created_gui_width_ = 0;
};

// Whether the editor's save check passes: a start, a boundary and a door block.
bool level_has_necessary_blocks(const engine::World& world);

}  // namespace game
