// A whole game opened on a small level drawn as text, for the hazard and
// switch tests. Each character is a cell, the first row at the top:
//   '#' plain block   'S' start     'D' door          'B' boundary
//   '>' 'u' '<' 'v'   dart shooters firing right, up, left, down
//   'L' lava          'A' acid      'W' saw arm       'Z' laser turret
//   'P' piston 019    'Q' piston 024
//   'V' vanishing wall  'p' pressure switch  'T' toggle switch
//   'o' toggle block 026 (open)  'c' toggle block 027 (closed)
//   '^' spikes        '.' empty
// The fixture writes the level into the data folder, lets the start-up
// reach the menus and opens the level scene on it, in place mode.
#pragma once

#include <cmath>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio.hpp"
#include "game/actors/ooplayer.hpp"
#include "game/core/globals.hpp"
#include "game/core/sound.hpp"
#include "game/core/type_ids.hpp"
#include "game/scene/control.hpp"
#include "game/scene/control_play.hpp"
#include "support/game_fixture.hpp"

namespace hazard_tests {

inline double cell(int i) { return i * 16 + 8; }

inline std::string hazard_level_text(const std::vector<std::string>& rows) {
    static const std::map<char, const char*> codes = {
        {'#', "001"}, {'S', "017"}, {'D', "016"}, {'B', "021"}, {'>', "004"}, {'u', "005"}, {'<', "006"},
        {'v', "007"}, {'L', "008"}, {'A', "009"}, {'W', "010"}, {'Z', "018"}, {'P', "019"}, {'Q', "024"},
        {'V', "022"}, {'p', "023"}, {'T', "025"}, {'o', "026"}, {'c', "027"}, {'^', "012"}};
    std::string out = "h01.alv\n";
    // The level file lists the grid column by column.
    for (int x = 0; x < 50; ++x) {
        for (int y = 0; y < 50; ++y) {
            const char c = y < static_cast<int>(rows.size()) && x < static_cast<int>(rows[y].size()) ? rows[y][x] : '.';
            auto it = codes.find(c);
            out += it == codes.end() ? "000" : it->second;
        }
        out += "\n";
    }
    return out + "\n1";
}

class HazardGame : public testing_support::GameFixture {
public:
    explicit HazardGame(const std::vector<std::string>& rows) {
        {
            std::ofstream f(data.file("h01.alv"));
            f << hazard_level_text(rows);
        }
        EXPECT_TRUE(step_until([&] { return world.scene() == game::scene::menu_main; }, 600));
        step_until([&] { return !world.exists(game::type::ootransition); }, 600);
        game::globals().nextlevel = "h01.alv";
        world.goto_scene(game::scene::gameroom);
        step();
    }
    ~HazardGame() { game::reset_globals(); }

    game::ooplayer* player() { return dynamic_cast<game::ooplayer*>(world.first(game::type::ooplayer)); }

    // Enters play mode; the frame after it the blocks have started.
    void play() {
        game::set_gamemode(world, 1);
        step();
    }
    void place() { game::set_gamemode(world, 0); }

    // The block at cell (i, j) of the given type.
    template <class T>
    T* at(engine::TypeId type, int i, int j) {
        for (engine::Instance* inst : world.all(type))
            if (inst->x() == cell(i) && inst->y() == cell(j)) return dynamic_cast<T*>(inst);
        return nullptr;
    }

    void put_player(double x, double y) {
        player()->set_position(x, y);
        player()->rx = x;
    }

    int sprite(const char* name) { return world.sprites().find(name); }
    int starts(int sound) const { return sound_starts(game::sound_name(sound)); }
    bool playing(int sound) const { return audio.is_playing(sound); }

    // World-layer draw commands of one image in the last frame.
    std::vector<engine::DrawCmd> drawn(const char* image) {
        std::vector<engine::DrawCmd> out;
        const int id = sprite(image);
        for (const engine::DrawCmd& c : world.world_draw().commands())
            if (c.kind == engine::DrawCmd::Kind::sprite && c.sprite == id) out.push_back(c);
        return out;
    }
    int log_count(const std::string& text) const {
        int n = 0;
        for (const auto& l : world.log().lines())
            if (l.text == text) ++n;
        return n;
    }
};

}  // namespace hazard_tests
