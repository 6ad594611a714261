// A level solved by input alone through the game binary: open it with the
// L key's file dialog, drag the missing floor blocks from the palette into
// the gap, press the play button, walk to the door, and find the
// level-complete screen and a gold medal in the progress.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "game/scene/level_fixture.hpp"
#include "support/game_binary.hpp"
#include "support/game_fixture.hpp"

namespace {

using testing_support::TempDir;

std::string run(const std::string& args) { return testing_support::run_game(args).output; }

}  // namespace

TEST(SolveByInput, PlaceTheBridgeWalkToTheDoorAndEarnGold) {
    TempDir data, save, work;
    // Boundary blocks at the corners, wider and taller than the camera, so
    // the first press clamps the camera to (8, 8), where it then rests. The
    // floor has a three-cell gap that the palette's three blocks fill.
    std::vector<std::string> rows(12, std::string(16, '.'));
    rows[0][0] = rows[0][15] = rows[11][0] = rows[11][15] = 'B';
    rows[5][2] = 'S';
    rows[5][10] = 'D';
    for (int x = 0; x < 16; ++x)
        if (x < 5 || x > 7) rows[6][x] = '#';
    std::ofstream(data.file("a01.alv")) << testing_support::level_text("a01.alv", rows, "001003", 3);

    // GUI point of cell (i, j) under the resting camera: the GUI layer is
    // twice the 160 x 120 camera.
    auto cell = [](int i, int j) {
        return std::to_string((16 * i + 8 - 8) * 2) + " " + std::to_string((16 * j + 8 - 8) * 2);
    };
    std::string script =
        "0 answer_file a01.alv\n"
        "120 key_down 76\n"
        "121 key_up 76\n";
    int f = 300;
    for (int i : {5, 6, 7}) {
        script += std::to_string(f) + " pointer_down 0 20 20\n";
        script += std::to_string(f + 2) + " pointer_move 0 " + cell(i, 6) + "\n";
        script += std::to_string(f + 4) + " pointer_up 0 " + cell(i, 6) + "\n";
        f += 10;
    }
    script += std::to_string(f) + " dump " + work.file("placed.json") + "\n";
    // The play button, then walk right to the door.
    script += std::to_string(f + 10) + " pointer_down 0 180 20\n";
    script += std::to_string(f + 11) + " pointer_up 0 180 20\n";
    script += std::to_string(f + 20) + " key_down 39\n";
    script += std::to_string(f + 300) + " key_up 39\n";
    std::ofstream(work.file("script.txt")) << script;

    const std::string out = run("--headless --seed 7 --data " + data.path + " --save-dir " + save.path +
                                " --script " + work.file("script.txt") + " --frames 900 --dump " +
                                work.file("end.json"));
    std::ifstream placed_in(work.file("placed.json"));
    const nlohmann::json placed = nlohmann::json::parse(placed_in, nullptr, false);
    ASSERT_FALSE(placed.is_discarded()) << out;
    EXPECT_EQ(placed["scene"], 2);
    EXPECT_EQ(placed["globals"]["blocks_used"], 3);
    int bridge = 0;
    for (const auto& i : placed["instances"])
        if (i["type"] == "oblock001" && i["fields"]["locked"] == 0 && i["y"] == 16 * 6 + 8) ++bridge;
    EXPECT_EQ(bridge, 3);

    std::ifstream end_in(work.file("end.json"));
    const nlohmann::json end = nlohmann::json::parse(end_in, nullptr, false);
    ASSERT_FALSE(end.is_discarded()) << out;
    EXPECT_EQ(end["scene"], 3);
    EXPECT_EQ(end["globals"]["save_map"]["a01.alv"], 3);  // gold: 3 blocks, par 3
}
