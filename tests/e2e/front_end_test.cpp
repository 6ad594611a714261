// From a fresh save to a level through the game binary, as a player does it:
// the title screen with its music, the world select, world 1's level
// select, and level 1 opening in place mode. Every press goes where the
// button is drawn, read from the previous run's dump.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/wait.h>

#include "support/game_fixture.hpp"

namespace {

using testing_support::TempDir;

class Player {
public:
    Player() {
        args_ = "--headless --seed 7 --data " + std::string(BW_SOURCE_DIR) + "/assets/levels --save-dir " + save_.path +
                " --script " + dir_.file("script.txt");
    }
    // Runs the script so far up to `frame` and returns the dump of that frame.
    nlohmann::json look(int frame) {
        {
            std::ofstream(dir_.file("script.txt")) << script_ << frame << " dump " << dir_.file("d.json") << "\n";
        }
        const std::string cmd = std::string(BW_GAME_BINARY) + " " + args_ + " --frames " + std::to_string(frame + 1) +
                                " 2>&1";
        FILE* p = popen(cmd.c_str(), "r");
        std::array<char, 4096> buf{};
        while (p && fread(buf.data(), 1, buf.size(), p) > 0) {
        }
        EXPECT_TRUE(p && WIFEXITED(pclose(p)));
        std::ifstream in(dir_.file("d.json"));
        return nlohmann::json::parse(in, nullptr, false);
    }
    // Clicks, after `frame`, the centre of the first instance of `type`
    // whose field matches; false when there is none.
    bool click(const nlohmann::json& dump, int frame, const std::string& type, const std::string& field,
               const std::string& value) {
        for (const auto& i : dump["instances"]) {
            if (i["type"] != type || !i["bbox"].is_array()) continue;
            const auto& f = i["fields"][field];
            if ((f.is_string() ? f.get<std::string>() : f.dump()) != value) continue;
            const double x = (i["bbox"][0].get<double>() + i["bbox"][2].get<double>()) / 2;
            const double y = (i["bbox"][1].get<double>() + i["bbox"][3].get<double>()) / 2;
            script_ += std::to_string(frame + 1) + " pointer_down 0 " + std::to_string(x) + " " + std::to_string(y) +
                       "\n" + std::to_string(frame + 2) + " pointer_up 0 " + std::to_string(x) + " " +
                       std::to_string(y) + "\n";
            return true;
        }
        return false;
    }

private:
    TempDir dir_, save_;
    std::string args_, script_;
};

bool has(const nlohmann::json& dump, const std::string& type) {
    for (const auto& i : dump["instances"])
        if (i["type"] == type) return true;
    return false;
}

TEST(FrontEndE2e, FreshSaveTitleScreenToWorldOneLevelOne) {
    Player p;
    const nlohmann::json title = p.look(100);
    ASSERT_FALSE(title.is_discarded());
    EXPECT_EQ(title["scene"], 1);
    EXPECT_EQ(title["globals"]["curr_menu"], "main");
    EXPECT_TRUE(has(title, "controller_menu"));
    bool music = false;
    for (const auto& s : title["sounds"]) music = music || (s["event"] == "start" && s["sound"] == "snd_music_main");
    EXPECT_TRUE(music);

    ASSERT_TRUE(p.click(title, 100, "moobutton", "action", "play"));
    const nlohmann::json worlds = p.look(110);
    EXPECT_EQ(worlds["globals"]["curr_menu"], "play");
    ASSERT_TRUE(p.click(worlds, 110, "moobutton", "action", "world1"));
    const nlohmann::json levels = p.look(120);
    EXPECT_EQ(levels["globals"]["curr_menu"], "world1");
    ASSERT_TRUE(p.click(levels, 120, "moolvlbutton", "name", "1"));
    const nlohmann::json level = p.look(300);
    EXPECT_EQ(level["scene"], 2);
    EXPECT_EQ(level["globals"]["currentlevel"], "a01.alv");
    EXPECT_EQ(level["globals"]["mode"], "place");
    EXPECT_TRUE(has(level, "control"));
    EXPECT_TRUE(has(level, "oblock017"));
}

}  // namespace
