// A game opened straight into the level scene with a bare scene controller,
// for the level file and progress operations.
#pragma once

#include <fstream>
#include <string>

#include "game/core/globals.hpp"
#include "game/core/type_ids.hpp"
#include "game/game.hpp"
#include "game/scene/control.hpp"
#include "support/game_fixture.hpp"

namespace levels_test {

struct LevelScene : testing_support::GameFixture {
    explicit LevelScene(testing_support::GameOptions o = {}) : GameFixture(o) {
        world.goto_scene(game::scene::gameroom);
        step();
        ctl = world.create_as<game::control>(game::type::control, 0, 0);
    }
    ~LevelScene() { game::reset_globals(); }

    void write(const std::string& name, const std::string& bytes) {
        std::ofstream f(data.file(name), std::ios::binary);
        f << bytes;
    }
    int count(engine::TypeId t) const { return world.count(t); }

    game::control* ctl = nullptr;
};

// A level file with the given cells set (x, y, code), palette and par.
inline std::string level_file(const std::string& name, std::initializer_list<std::tuple<int, int, int>> cells,
                              const std::string& palette, const std::string& par) {
    std::string cols[50];
    for (auto& c : cols) c = std::string(150, '0');
    for (auto [x, y, code] : cells) {
        char buf[4];
        std::snprintf(buf, sizeof buf, "%03d", code);
        cols[x].replace(3 * y, 3, buf);
    }
    std::string out = name + "\n";
    for (auto& c : cols) out += c + "\n";
    return out + palette + "\n" + par;
}

}  // namespace levels_test
