// A level scene opened on a small text-drawn level with a palette, driven by
// pointer 0 as a player drives it: press on a palette icon or a cell, move,
// release. Cells are named by column and row of the grid.
#pragma once

#include <fstream>
#include <string>
#include <vector>

#include "game/actors/block_controller.hpp"
#include "game/core/globals.hpp"
#include "game/core/type_ids.hpp"
#include "game/scene/control.hpp"
#include "game/scene/ooplaceableblock.hpp"
#include "game/scene/level_fixture.hpp"
#include "support/game_fixture.hpp"

namespace testing_support {

// 30 x 20 cells framed by boundary blocks in the corners: wider and taller
// than the camera, so the camera rests where the start block puts it.
inline std::vector<std::string> wide_level() {
    std::vector<std::string> rows(20, std::string(30, '.'));
    rows[0][0] = rows[0][29] = rows[19][0] = rows[19][29] = 'B';
    rows[10][5] = 'S';
    rows[10][25] = 'D';
    for (int x = 0; x < 30; ++x) rows[11][x] = '#';
    return rows;
}

class PlaceGame : public GameFixture {
public:
    explicit PlaceGame(const std::string& palette = "001003003002", int par = 5,
                       const std::vector<std::string>& rows = wide_level(), GameOptions o = {},
                       const std::string& name = "t01.alv")
        : GameFixture(o) {
        {
            std::ofstream f(data.file(name));
            f << level_text(name, rows, palette, par);
        }
        EXPECT_TRUE(step_until([&] { return world.scene() == game::scene::menu_main; }, 600));
        step_until([&] { return !world.exists(game::type::ootransition); }, 600);
        game::globals().nextlevel = name;
        world.goto_scene(game::scene::gameroom);
        step(4);
        EXPECT_EQ(world.count(game::type::controller_hud), 1);
        // A press on the level clamps the camera into the level's bounds and
        // ends the start block's follow, so the camera rests from here on.
        pointer_down(0, 200, 150);
        step();
        pointer_up(0, 200, 150);
        step();
    }
    ~PlaceGame() { game::reset_globals(); }

    game::control* ctl() { return dynamic_cast<game::control*>(world.first(game::type::control)); }
    game::ooplaceableblock* entry(int slot) {
        return world.find_as<game::ooplaceableblock>(ctl()->placeblocks_array[slot]);
    }
    static double cell(int i) { return i * 16 + 8; }
    // World point -> GUI point under the current camera.
    double gui_x(double wx) const {
        const engine::Camera& c = world.camera();
        return (wx - c.left) * world.display().gui_width / c.width;
    }
    double gui_y(double wy) const {
        const engine::Camera& c = world.camera();
        return (wy - c.top) * world.display().gui_height / c.height;
    }
    game::block_controller* block_at(int i, int j) {
        return dynamic_cast<game::block_controller*>(
            world.instance_position(cell(i), cell(j), game::type::block_controller));
    }
    engine::Instance* ghost() {
        if (auto* g = world.first(game::type::ooplacingblock)) return g;
        return world.first(game::type::oomovingblock);
    }

    void press_slot(int slot) {
        pointer_down(0, 20, 40 * slot + 20);
        step();
    }
    void press_cell(int i, int j) {
        pointer_down(0, gui_x(cell(i)), gui_y(cell(j)));
        step();
    }
    void move_to_world(double wx, double wy) {
        pointer_move(0, gui_x(wx), gui_y(wy));
        step();
    }
    void release_at_world(double wx, double wy) {
        pointer_up(0, gui_x(wx), gui_y(wy));
        step();
    }
    void move_to_cell(int i, int j) { move_to_world(cell(i), cell(j)); }
    void release_at_cell(int i, int j) { release_at_world(cell(i), cell(j)); }
    // A whole drag from palette slot to cell.
    void place(int slot, int i, int j) {
        press_slot(slot);
        move_to_cell(i, j);
        release_at_cell(i, j);
    }
    // Picks the block at a cell up and drops it at world (wx, wy).
    void move_block(int i, int j, double wx, double wy) {
        press_cell(i, j);
        move_to_world(wx, wy);
        release_at_world(wx, wy);
    }
    double drop_edge() const { return world.camera().left + 30; }
};

}  // namespace testing_support
