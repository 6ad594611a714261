// A whole game opened in the editor scene, in the editor's 800 x 800 layout
// where GUI and world coordinates are the same pixels. Tests paint, erase
// and press keys as a developer does with the mouse and keyboard.
#pragma once

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "game/core/globals.hpp"
#include "game/core/type_ids.hpp"
#include "game/tools/controller_editor.hpp"
#include "game/tools/editor_palette.hpp"
#include "support/game_fixture.hpp"

namespace testing_support {

class EditorGame : public GameFixture {
public:
    explicit EditorGame(GameOptions o = {}) : GameFixture(o) {
        EXPECT_TRUE(step_until([&] { return world.scene() == game::scene::menu_main; }, 600));
        world.goto_scene(game::scene::editor);
        // The switch happens at the end of a frame and the window takes the
        // editor's size at the start of the next: pointers are placed
        // through the new window from then on.
        step(2);
    }
    ~EditorGame() { game::reset_globals(); }

    game::controller_editor* editor() {
        return dynamic_cast<game::controller_editor*>(world.first(game::type::controller_editor));
    }
    // The palette row of a code: its picker (left) or its count entry (right).
    template <class T>
    T* row(engine::TypeId type, int code) {
        for (auto* i : world.all(type))
            if (auto* r = dynamic_cast<T*>(i); r && r->block == game::three_digit(code)) return r;
        return nullptr;
    }
    game::ooeditorblocks* picker(int code) { return row<game::ooeditorblocks>(game::type::ooeditorblocks, code); }
    game::ooeditoravail* entry(int code) { return row<game::ooeditoravail>(game::type::ooeditoravail, code); }

    // A press of the primary button, held for one frame, and its release.
    void click(double x, double y) {
        pointer_down(0, x, y);
        step();
        pointer_up(0, x, y);
        step();
    }
    void pick(int code) { click(picker(code)->x(), picker(code)->y()); }
    // The primary button held along the points, one point a frame.
    void drag(const std::vector<std::pair<double, double>>& points) {
        pointer_down(0, points.front().first, points.front().second);
        step();
        for (std::size_t i = 1; i < points.size(); ++i) {
            pointer_move(0, points[i].first, points[i].second);
            step();
        }
        pointer_up(0, points.back().first, points.back().second);
        step();
    }
    void secondary(engine::InputEvent::Kind kind, double x, double y) {
        double rx, ry;
        world.input().gui_to_raw(x, y, rx, ry);
        world.input().push({kind, 0, 0, rx, ry});
    }
    // The secondary button held along the points, one point a frame.
    void erase_drag(const std::vector<std::pair<double, double>>& points) {
        secondary(engine::InputEvent::Kind::secondary_down, points.front().first, points.front().second);
        step();
        for (std::size_t i = 1; i < points.size(); ++i) {
            pointer_move(0, points[i].first, points[i].second);
            step();
        }
        secondary(engine::InputEvent::Kind::secondary_up, points.back().first, points.back().second);
        step();
    }

    // The block at the centre of cell (i, j), or null.
    engine::Instance* block_at(int i, int j) {
        return world.instance_position(i * 16 + 8, j * 16 + 8, game::type::block_controller);
    }
    // Paints one block of `code` at cell (i, j).
    void paint(int code, int i, int j) {
        pick(code);
        click(i * 16 + 8, j * 16 + 8);
    }
};

}  // namespace testing_support
