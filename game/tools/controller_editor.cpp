#include "game/tools/controller_editor.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/desktop/desktop_services.hpp"
#include "engine/graphics/draw_list.hpp"
#include "engine/runtime/world.hpp"
#include "engine/storage/file_search.hpp"
#include "game/core/globals.hpp"
#include "game/core/type_ids.hpp"
#include "game/game.hpp"
#include "game/levels/level_file.hpp"
#include "game/scene/control_play.hpp"
#include "game/tools/editor_palette.hpp"
#include "game/tools/screenshot_tour.hpp"
#include "game/tools/tool_actions.hpp"
#include "game/ui/moobutton.hpp"

namespace game {

namespace {

constexpr int kKeySave = 'S';
constexpr int kKeyOpen = 'L';
constexpr int kKeyClear = 'C';
constexpr int kKeyColumns = engine::key::tab;
constexpr int kKeyTour = engine::key::f9;
constexpr int kTourTimer = 4;
constexpr int kTourFrames = 10;  // frames between two files of the tour
constexpr const char* kOpenFilter = "level file|*.*";
constexpr const char* kMissingBlockMessage = "MISSING NECESSARY BLOCK";
// The pointer's block and the mode text draw over the level and the columns.
constexpr double kEditorDepth = -1000;
constexpr double kColumnDepth = -100;
constexpr double kModeTextX = 100, kModeTextY = 10;
// Dark text reads on the editor's light backdrop.
const engine::Color kModeTextColor{40, 40, 40};

}  // namespace

bool level_has_necessary_blocks(const engine::World& world) {
    return world.exists(type::oblock017) && world.exists(type::oblock021) && world.exists(type::oblock016);
}

void controller_editor::on_create() {
    engine::World& w = world();
    depth = kEditorDepth;
    created_gui_width_ = globals().gui_width;
    tour_file = first_tour_file();
    blockplace = "001";
    w.for_each(type::ooeditorblocks, [&](engine::Instance& i) { w.destroy(&i); });
    // The scene controller's back and clear buttons do nothing in the editor
    // and would cover the first count entry: they stay, unseen and disabled;
    // only the play button shows.
    w.for_each(type::moobutton, [&](engine::Instance& i) {
        auto* b = dynamic_cast<moobutton*>(&i);
        if (!b || (b->action != "back" && b->action != "clear")) return;
        b->visible = false;
        b->enabled = 0;
    });
    const double entry_x = w.scene_desc().width - kCountEntryMargin;
    for (int i = 0; i < kEditorRows; ++i) {
        const double y = kFirstRowY + kRowStep * i;
        const std::string code = three_digit(i);
        if (auto* picker = w.create_as<ooeditorblocks>(type::ooeditorblocks, kPickerX, y)) {
            picker->depth = kColumnDepth;
            picker->set_block(code);
        }
        if (auto* entry = w.create_as<ooeditoravail>(type::ooeditoravail, entry_x, y)) {
            entry->depth = kColumnDepth;
            entry->set_block(code);
        }
    }
}

void controller_editor::on_step() {
    const engine::Input& in = world().input();
    if (in.key_pressed(kKeySave) && globals().mode == "edit") save_checked();
    if (in.key_pressed(kKeyOpen)) open_level();
    if (in.key_pressed(kKeyClear)) clear_level(world());
    if (in.key_pressed(kKeyColumns)) toggle_columns();
    if (in.key_pressed(kKeyTour)) start_tour();
    stroke(in.pointer(0), painting_, &controller_editor::paint_cell);
    stroke(in.secondary(), erasing_, &controller_editor::erase_cell);
}

void controller_editor::save_checked() {
    engine::World& w = world();
    if (level_has_necessary_blocks(w)) {
        save_level(w);
    } else if (w.has_desktop()) {
        w.desktop().message(kMissingBlockMessage);
    }
}

void controller_editor::open_level() {
    engine::World& w = world();
    std::optional<std::string> path;
    if (w.has_desktop()) path = w.desktop().open_file(kOpenFilter, "");
    // A cancelled dialog reads as a missing file; the editor stays in edit
    // mode either way.
    load_level(w, path.value_or(""));
    end_editor_test_run(w);
}

void controller_editor::toggle_columns() {
    engine::World& w = world();
    const double entry_x = w.scene_desc().width - kCountEntryMargin;
    w.for_each(type::ooeditorblocks,
               [](engine::Instance& i) { i.set_x(i.x() < 0 ? kPickerX : kHiddenColumnX); });
    w.for_each(type::ooeditoravail,
               [&](engine::Instance& i) { i.set_x(i.x() < 0 ? entry_x : kHiddenColumnX); });
}

void controller_editor::stroke(const engine::PointerState& button, Stroke& st,
                               void (controller_editor::*act)(double cx, double cy)) {
    const engine::Input& in = world().input();
    const double mx = in.pointer_world_x(0), my = in.pointer_world_y(0);
    // A click shorter than a frame (down and up between two frames) still
    // paints or erases its cell once.
    if (!button.held && !button.pressed) {
        st.held = false;
        st.on_controls = false;
        return;
    }
    // A stroke starts where the button went down, even when the pointer has
    // moved on within the same frame.
    double fx = st.x, fy = st.y;
    if (!st.held || button.pressed) {
        in.raw_to_world(button.press_raw_x, button.press_raw_y, fx, fy);
        // A press on a palette row or a button picks, counts or clicks; the
        // stroke it begins paints nothing (nor erases) until it is let go.
        st.on_controls = on_controls(button.press_raw_x, button.press_raw_y);
    }
    st.held = button.held;
    st.x = mx, st.y = my;
    if (st.on_controls) return;
    // The way from the last frame's position, a pixel at a time, each cell once.
    const int steps = static_cast<int>(std::ceil(std::max(std::fabs(mx - fx), std::fabs(my - fy))));
    int last_i = -1, last_j = -1;
    for (int s = 0; s <= steps; ++s) {
        const double t = steps == 0 ? 1 : static_cast<double>(s) / steps;
        const int i = static_cast<int>(std::floor((fx + (mx - fx) * t) / kCellSize));
        const int j = static_cast<int>(std::floor((fy + (my - fy) * t) / kCellSize));
        if ((i == last_i && j == last_j) || i < 0 || j < 0 || i >= kGridSize || j >= kGridSize) continue;
        last_i = i, last_j = j;
        (this->*act)(i * kCellSize + kCellSize / 2.0, j * kCellSize + kCellSize / 2.0);
    }
}

bool controller_editor::on_controls(double raw_x, double raw_y) const {
    const engine::World& w = world();
    double wx, wy, gx, gy;
    w.input().raw_to_world(raw_x, raw_y, wx, wy);
    w.input().raw_to_gui(raw_x, raw_y, gx, gy);
    for (engine::TypeId t : {type::ooeditorblocks, type::ooeditoravail})
        for (const engine::Instance* i : w.all(t))
            if (i->bbox().contains(wx, wy)) return true;
    // Buttons live on the GUI layer.
    for (const engine::Instance* b : w.all(type::moobutton))
        if (b->bbox().contains(gx, gy)) return true;
    return false;
}

void controller_editor::paint_cell(double cx, double cy) {
    engine::World& w = world();
    // Only empty cells take paint: anything at the cell's centre (a block, a
    // palette row, a button) keeps it.
    if (!w.instance_position(cx, cy, engine::kAnyType)) w.create("oblock" + blockplace, cx, cy);
}

void controller_editor::erase_cell(double cx, double cy) {
    engine::World& w = world();
    // Only blocks are erased: the palette columns, the scene's buttons and
    // its controllers stand on the same layer and must survive a drag.
    if (engine::Instance* hit = w.instance_position(cx, cy, type::block_controller)) w.destroy(hit);
}

void controller_editor::start_tour() {
    // Without a world-4 file there is nothing to visit.
    if (tour_file.empty()) return;
    load_level(world(), tour_file);
    set_timer(kTourTimer, kTourFrames);
}

void controller_editor::tour_step() {
    engine::World& w = world();
    // The level was loaded ten frames ago, so the last drawn frame shows it.
    take_screenshot(w, tour_file + ".png");
    tour_file = next_tour_file(tour_file);
    if (tour_file.empty()) {
        // Back to editing once every file has had its picture.
        set_gamemode(w, 2);
        return;
    }
    load_level(w, tour_file);
    set_timer(kTourTimer, kTourFrames);
}

void controller_editor::on_scene_start() {
    // The scene controller placed its buttons against the right edge of the
    // GUI layer before the scene's display fitting (reached from the menus,
    // that was the menu's layer); they keep to the right edge of the new one.
    const double dx = globals().gui_width - created_gui_width_;
    if (dx == 0) return;
    world().for_each(type::moobutton, [&](engine::Instance& i) {
        auto* b = dynamic_cast<moobutton*>(&i);
        if (!b) return;
        b->move_by(dx, 0);
        b->xtext += dx;
    });
}

void controller_editor::on_timer(int n) {
    if (n == kTourTimer) tour_step();
}

void controller_editor::on_draw(engine::DrawList& list) {
    engine::World& w = world();
    const int sprite = w.sprites().find("ssblock" + blockplace);
    if (sprite >= 0)
        list.sprite(sprite, 0, w.input().pointer_world_x(0), w.input().pointer_world_y(0), 1, 1, 0, engine::kWhite, 1);
    list.text(w.font(), kModeTextX, kModeTextY, globals().mode, kModeTextColor);
}

void controller_editor::write_fields(nlohmann::json& out) const {
    out["blockplace"] = blockplace;
    out["tour_file"] = tour_file;
}

}  // namespace game
