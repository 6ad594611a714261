// From a fresh save to a level through the game binary, as a player does it:
// the title screen with its music, the world select, world 1's level
// select, and level 1 opening in place mode. Every press goes where the
// button is drawn, read from the previous run's dump.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/wait.h>

#include "support/game_binary.hpp"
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
        EXPECT_NE(testing_support::run_game(args_ + " --frames " + std::to_string(frame + 1)).status, -1);
        return testing_support::read_json(dir_.file("d.json"));
    }
    // Clicks, after `frame`, the centre of the first instance of `type`
    // whose field matches; false when there is none.
    bool click(const nlohmann::json& dump, int frame, const std::string& type, const std::string& field,
               const std::string& value) {
        for (const auto& i : dump["instances"]) {
            if (i["type"] != type || !i["bbox"].is_array()) continue;
            const auto& f = i["fields"][field];
            if ((f.is_string() ? f.get<std::string>() : f.dump()) != value) continue;
            press_centre(i["bbox"], frame);
            return true;
        }
        return false;
    }
    // Taps, after `frame`, the touch area that stands for key `code` (a
    // dialog's answer); false when there is none.
    bool tap_key_area(const nlohmann::json& dump, int frame, int code) {
        for (const auto& k : dump["virtual_keys"]) {
            if (k["code"] != code) continue;
            press_centre(k["bbox"], frame);
            return true;
        }
        return false;
    }

private:
    void press_centre(const nlohmann::json& box, int frame) {
        const double x = (box[0].get<double>() + box[2].get<double>()) / 2;
        const double y = (box[1].get<double>() + box[3].get<double>()) / 2;
        script_ += std::to_string(frame + 1) + " pointer_down 0 " + std::to_string(x) + " " + std::to_string(y) +
                   "\n" + std::to_string(frame + 2) + " pointer_up 0 " + std::to_string(x) + " " + std::to_string(y) +
                   "\n";
    }
    TempDir dir_, save_;
    std::string args_, script_;

public:
    std::string save_file(const std::string& name) const { return save_.file(name); }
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

    // The level's back button pauses; the pause menu's own back button
    // (where the level's stands) goes on with the level.
    ASSERT_TRUE(p.click(level, 300, "moobutton", "action", "back"));
    const nlohmann::json paused = p.look(310);
    EXPECT_TRUE(has(paused, "moopausemenu"));
    ASSERT_TRUE(p.click(paused, 310, "moobutton", "action", "exitpausemenu"));
    const nlohmann::json going_on = p.look(320);
    EXPECT_FALSE(has(going_on, "moopausemenu"));
    // The clear button asks first; "No", tapped where it is, keeps the level.
    ASSERT_TRUE(p.click(going_on, 320, "moobutton", "action", "clear"));
    const nlohmann::json asked = p.look(330);
    ASSERT_TRUE(has(asked, "mooquestion"));
    ASSERT_TRUE(p.tap_key_area(asked, 330, 85));
    const nlohmann::json kept = p.look(340);
    EXPECT_FALSE(has(kept, "mooquestion"));
    EXPECT_EQ(kept["scene"], 2);
    EXPECT_EQ(kept["globals"]["mode"], "place");
    EXPECT_EQ(kept["virtual_keys"].size(), level["virtual_keys"].size());
}

// The program ending with the wardrobe open (here the run's last frame, as
// closing the window would) still writes the costume file.
TEST(FrontEndE2e, EndingTheGameInTheWardrobeWritesTheCostumeFile) {
    Player p;
    const nlohmann::json title = p.look(100);
    ASSERT_TRUE(p.click(title, 100, "moobutton", "action", "store_open"));
    const nlohmann::json store = p.look(110);
    ASSERT_TRUE(has(store, "oocostumepreview"));
    std::ifstream ctm(p.save_file("ctm.ini"));
    const std::string text((std::istreambuf_iterator<char>(ctm)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("t=0"), std::string::npos) << text;
}

}  // namespace
