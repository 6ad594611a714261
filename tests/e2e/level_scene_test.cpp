// The level scene end to end through the game binary: a shipped level opened
// with the L key's file dialog comes up in place mode, and clicking the enter
// button starts play with a player on the grid.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "support/game_fixture.hpp"

namespace {

using testing_support::TempDir;

int run_game(const std::string& args, std::string& output) {
    const std::string cmd = std::string(BW_GAME_BINARY) + " " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return -1;
    std::array<char, 4096> buf{};
    std::size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) output.append(buf.data(), n);
    const int st = pclose(p);
    return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

nlohmann::json read_json(const std::string& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in, nullptr, false);
}

const nlohmann::json* find_instance(const nlohmann::json& dump, const std::string& type,
                                    const std::string& action = "") {
    for (const auto& i : dump["instances"])
        if (i["type"] == type && (action.empty() || i["fields"].value("action", "") == action)) return &i;
    return nullptr;
}

// The script that opens a05.alv through the file dialog at frame 60.
std::string open_script(const TempDir& dir) {
    return "0 answer_file a05.alv\n60 key_down 76\n61 key_up 76\n200 dump " + dir.file("place.json") + "\n";
}

}  // namespace

TEST(LevelSceneE2e, OpenedLevelStartsInPlaceModeAndEnterStartsPlay) {
    TempDir dir, save;
    const std::string common = "--headless --seed 5 --data " + std::string(BW_SOURCE_DIR) + "/assets/levels" +
                               " --save-dir " + save.path + " --script " + dir.file("script.txt");
    {
        std::ofstream(dir.file("script.txt")) << open_script(dir);
    }
    std::string out;
    ASSERT_EQ(run_game(common + " --frames 201", out), 0) << out;
    const nlohmann::json place = read_json(dir.file("place.json"));
    ASSERT_FALSE(place.is_discarded());
    EXPECT_EQ(place["scene"], 2);
    EXPECT_EQ(place["globals"]["mode"], "place");
    EXPECT_EQ(place["globals"]["currentlevel"], "a05.alv");
    EXPECT_NE(find_instance(place, "control"), nullptr);
    EXPECT_NE(find_instance(place, "oblock017"), nullptr);
    EXPECT_EQ(find_instance(place, "ooplayer"), nullptr);
    const nlohmann::json* enter = find_instance(place, "moobutton", "enter");
    ASSERT_NE(enter, nullptr);

    // The same run again, now clicking just inside the enter button's corner.
    const double x = (*enter)["x"].get<double>() + 4, y = (*enter)["y"].get<double>() + 4;
    {
        std::ofstream(dir.file("script.txt"))
            << open_script(dir) << "210 pointer_down 0 " << x << " " << y << "\n211 pointer_up 0 " << x << " " << y
            << "\n";
    }
    out.clear();
    ASSERT_EQ(run_game(common + " --frames 220 --dump " + dir.file("play.json"), out), 0) << out;
    const nlohmann::json play = read_json(dir.file("play.json"));
    ASSERT_FALSE(play.is_discarded());
    EXPECT_EQ(play["scene"], 2);
    EXPECT_EQ(play["globals"]["mode"], "play");
    EXPECT_NE(find_instance(play, "ooplayer"), nullptr);
    bool click = false;
    for (const auto& s : play["sounds"]) click = click || (s["event"] == "start" && s["sound"] == "snd_click");
    EXPECT_TRUE(click);
}

namespace {

// Sprite commands of a dumped draw list that show the named image.
std::vector<nlohmann::json> dumped_sprites(const nlohmann::json& dump, const char* layer, const std::string& name) {
    std::vector<nlohmann::json> out;
    for (const auto& c : dump["draw"][layer])
        if (c.value("kind", "") == "sprite" && c.value("sprite", "") == name) out.push_back(c);
    return out;
}

}  // namespace

// The first two levels' hints as a player meets them: a01 drags a ghost block
// to its target marker; in a02, four seconds after the drawn play button is
// clicked, a finger taps on the restart button.
TEST(LevelSceneE2e, TheFirstLevelsTeachPlacingAndRestarting) {
    TempDir dir, save;
    const std::string common = "--headless --seed 5 --dump-draw --data " + std::string(BW_SOURCE_DIR) +
                               "/assets/levels --save-dir " + save.path + " --script " + dir.file("script.txt");
    auto open = [&](const char* level) {
        return std::string("0 answer_file ") + level + "\n60 key_down 76\n61 key_up 76\n";
    };
    {
        std::ofstream(dir.file("script.txt")) << open("a01.alv");
    }
    std::string out;
    ASSERT_EQ(run_game(common + " --frames 400 --dump " + dir.file("a01.json"), out), 0) << out;
    const nlohmann::json a01 = read_json(dir.file("a01.json"));
    ASSERT_FALSE(a01.is_discarded());
    const nlohmann::json* hint = find_instance(a01, "ootute1");
    const nlohmann::json* marker = find_instance(a01, "oblock028");
    ASSERT_TRUE(hint && marker);
    EXPECT_EQ((*hint)["fields"]["show"], 1);
    EXPECT_EQ((*hint)["x"], (*marker)["x"]);
    EXPECT_EQ((*hint)["y"], (*marker)["y"]);
    const auto finger = dumped_sprites(a01, "world", "sstutfinger");
    ASSERT_EQ(finger.size(), 1u);
    EXPECT_EQ(finger[0]["x"], (*marker)["x"]);

    {
        std::ofstream(dir.file("script.txt")) << open("a02.alv") << "200 dump " << dir.file("place.json") << "\n";
    }
    out.clear();
    ASSERT_EQ(run_game(common + " --frames 201", out), 0) << out;
    const nlohmann::json place = read_json(dir.file("place.json"));
    const nlohmann::json* enter = find_instance(place, "moobutton", "enter");
    const nlohmann::json* clear = find_instance(place, "moobutton", "clear");
    ASSERT_TRUE(enter && clear);
    const double x = (*enter)["x"].get<double>() + 20, y = (*enter)["y"].get<double>() + 20;
    {
        std::ofstream(dir.file("script.txt")) << open("a02.alv") << "210 pointer_down 0 " << x << " " << y
                                              << "\n210 pointer_up 0 " << x << " " << y << "\n";
    }
    for (int frames : {450, 451}) {  // frames 0..449 and 0..450: four seconds of play end in frame 450
        out.clear();
        ASSERT_EQ(run_game(common + " --frames " + std::to_string(frames) + " --dump " + dir.file("a02.json"), out), 0)
            << out;
        const nlohmann::json a02 = read_json(dir.file("a02.json"));
        EXPECT_EQ(a02["globals"]["mode"], "play");
        const auto tap = dumped_sprites(a02, "gui", "sstutfingerplay");
        if (frames == 450) {
            EXPECT_TRUE(tap.empty());
            continue;
        }
        ASSERT_EQ(tap.size(), 1u);
        // Over the restart button's 40-pixel square.
        const double cx = (*clear)["x"].get<double>();
        EXPECT_GT(tap[0]["x"].get<double>(), cx);
        EXPECT_LT(tap[0]["x"].get<double>(), cx + 40);
    }
}
