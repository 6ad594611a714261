// A whole game opened on a small level drawn as text: each character is a
// cell ('#' plain block, 'S' start, 'D' door, 'B' boundary, '^' spikes,
// 'L' lava, 'A' acid, 'P' piston, '-' one-way platform, 'o' bounce pad,
// '=' crumbling floor, 'M' place-mode marker, 'T' tutorial target marker, '.' empty), the first
// row at the top of the grid.
// The fixture writes the level file into the data folder, lets the start-up
// reach the menus and then opens the level scene on it.
#pragma once

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/input/input.hpp"
#include "game/actors/ooplayer.hpp"
#include "game/core/controls.hpp"
#include "game/core/globals.hpp"
#include "game/core/type_ids.hpp"
#include "game/scene/control.hpp"
#include "game/scene/control_play.hpp"
#include "game/ui/moobutton.hpp"
#include "support/game_fixture.hpp"

namespace testing_support {

inline std::string level_text(const std::string& name, const std::vector<std::string>& rows,
                              const std::string& palette = "", int par = 1) {
    static const std::map<char, const char*> codes = {
        {'#', "001"}, {'S', "017"}, {'D', "016"}, {'B', "021"}, {'^', "012"}, {'L', "008"}, {'A', "009"},
        {'P', "019"}, {'-', "003"}, {'o', "011"}, {'=', "002"}, {'M', "020"}, {'T', "028"}};
    std::string out = name + "\n";
    for (int x = 0; x < 50; ++x) {
        for (int y = 0; y < 50; ++y) {
            char c = y < static_cast<int>(rows.size()) && x < static_cast<int>(rows[y].size()) ? rows[y][x] : '.';
            auto it = codes.find(c);
            out += it == codes.end() ? "000" : it->second;
        }
        out += "\n";
    }
    out += palette + "\n" + std::to_string(par);
    return out;
}

class LevelGame : public GameFixture {
public:
    explicit LevelGame(const std::vector<std::string>& rows, GameOptions o = {}) : GameFixture(o) {
        {
            std::ofstream f(data.file("t01.alv"));
            f << level_text("t01.alv", rows);
        }
        EXPECT_TRUE(step_until([&] { return world.scene() == game::scene::menu_main; }, 600));
        step_until([&] { return !world.exists(game::type::ootransition); }, 600);
        game::globals().nextlevel = "t01.alv";
        world.goto_scene(game::scene::gameroom);
        step();
    }

    // The virtual keys in the globals point into this world's input; they
    // must go with it, not when the next test resets the globals.
    ~LevelGame() { game::reset_globals(); }

    game::control* ctl() { return dynamic_cast<game::control*>(world.first(game::type::control)); }
    game::ooplayer* player() { return dynamic_cast<game::ooplayer*>(world.first(game::type::ooplayer)); }
    engine::Instance* dead() { return world.first(game::type::ooplayerdead); }

    // Enters play mode and lets the start block spawn the player.
    void play() {
        game::set_gamemode(world, 1);
        step();
    }
    // Moves the player to (x, y) with its fractional x in step.
    void put_player(double x, double y) {
        player()->set_position(x, y);
        player()->rx = x;
    }
    void hold(int key) { key_down(key); }
    void release(int key) { key_up(key); }

    game::moobutton* button(const std::string& action) {
        for (auto* b : world.all(game::type::moobutton))
            if (auto* m = dynamic_cast<game::moobutton*>(b); m && m->action == action) return m;
        return nullptr;
    }
    // A click (press and release in one frame) in the middle of a button.
    void click(const std::string& action) {
        const engine::Rect r = button(action)->bbox();
        const double cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
        pointer_down(0, cx, cy);
        pointer_up(0, cx, cy);
        step();
    }
    // Pointer events in raw window pixels, as a finger reports them.
    void raw(engine::InputEvent::Kind kind, int n, double rx, double ry) { world.input().push({kind, 0, n, rx, ry}); }
};

}  // namespace testing_support
