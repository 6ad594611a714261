// The level scene end to end through the game binary: a shipped level opened
// with the L key's file dialog comes up in place mode, and clicking the enter
// button starts play with a player on the grid.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "support/game_binary.hpp"
#include "support/game_fixture.hpp"
#include "tools/levels/level_source.hpp"

namespace {

using testing_support::TempDir;

using testing_support::read_json;

// Runs the game, adding what it printed to `output`; the exit status.
int run_game(const std::string& args, std::string& output) {
    const testing_support::GameRun r = testing_support::run_game(args);
    output += r.output;
    return r.status;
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

// Pointer 0's world position in the camera that a dump says was drawn.
struct WorldPoint {
    double x, y;
};
WorldPoint pointer_in_drawn_camera(const nlohmann::json& dump, double gx, double gy) {
    const auto& cam = dump["camera"];
    const auto& gui = dump["gui"];
    return {cam["left"].get<double>() + gx * cam["width"].get<double>() / gui["width"].get<double>(),
            cam["top"].get<double>() + gy * cam["height"].get<double>() / gui["height"].get<double>()};
}

const nlohmann::json* drag_ghost(const nlohmann::json& dump) {
    if (const auto* g = find_instance(dump, "ooplacingblock")) return g;
    return find_instance(dump, "oomovingblock");
}

// The camera lies within the level's camera bounds.
void expect_camera_in_bounds(const nlohmann::json& dump, const std::string& what) {
    const auto& c = *find_instance(dump, "control");
    const auto& f = c["fields"];
    const auto& cam = dump["camera"];
    const double left = cam["left"], top = cam["top"], w = cam["width"], h = cam["height"];
    EXPECT_GE(left, f["v_xmin"].get<double>()) << what;
    EXPECT_LE(left, f["v_xmax"].get<double>() - w) << what;
    EXPECT_GE(top, f["v_ymin"].get<double>()) << what;
    EXPECT_LE(top, f["v_ymax"].get<double>() - h) << what;
}

// A held ghost sits under the pointer in the drawn camera, and its marker is
// drawn on the cell under the pointer.
void expect_ghost_under_pointer(const nlohmann::json& dump, double gx, double gy, const std::string& what) {
    const nlohmann::json* g = drag_ghost(dump);
    ASSERT_NE(g, nullptr) << what;
    const WorldPoint p = pointer_in_drawn_camera(dump, gx, gy);
    EXPECT_DOUBLE_EQ((*g)["x"].get<double>(), p.x) << what;
    EXPECT_DOUBLE_EQ((*g)["y"].get<double>(), p.y) << what;
    const double cell_x = std::floor(p.x / 16) * 16, cell_y = std::floor(p.y / 16) * 16;
    bool marker = false;
    for (const auto& d : dump["draw"]["world"])
        if (d.value("sprite", "") == "ssguiplaceable" && d["x"] == cell_x && d["y"] == cell_y) marker = true;
    EXPECT_TRUE(marker) << what << ": no marker on the cell at " << cell_x << ", " << cell_y;
}

// A player-placed block stands on the cell under the pointer.
bool placed_block_at(const nlohmann::json& dump, const WorldPoint& p) {
    const double cx = std::floor(p.x / 16) * 16 + 8, cy = std::floor(p.y / 16) * 16 + 8;
    for (const auto& i : dump["instances"])
        if (i["type"].get<std::string>().rfind("oblock", 0) == 0 && i["fields"].value("locked", 1) == 0 &&
            i["x"] == cx && i["y"] == cy)
            return true;
    return false;
}

// Sprite commands of a dumped draw list that show the named image.
std::vector<nlohmann::json> dumped_sprites(const nlohmann::json& dump, const char* layer, const std::string& name) {
    std::vector<nlohmann::json> out;
    for (const auto& c : dump["draw"][layer])
        if (c.value("kind", "") == "sprite" && c.value("sprite", "") == name) out.push_back(c);
    return out;
}

}  // namespace

// A room taller than the camera with three plain blocks in the first palette
// entry, written under the first tutorial level's name (so its overlay is
// there as in the game), whatever the shipped a01 holds.
static std::string write_three_block_room(const TempDir& dir) {
    std::string source = "name a01.alv\nat 2 3\nBBBBBBBBBBBBB\n";
    for (int i = 0; i < 11; ++i) source += "B...........B\n";
    source += "B...*.......B\nB.S.......D.B\nB###.....###B\nBBBBBBBBBBBBB\npalette 001:003\npar 3\n";
    std::string error;
    const auto level = levelsrc::from_source(source, error);
    EXPECT_TRUE(level) << error;
    if (level) std::ofstream(dir.file("a01.alv"), std::ios::binary) << levelsrc::to_level_file(*level);
    return dir.path;
}

TEST(LevelSceneE2e, DraggedBlockStaysUnderThePointerAfterPlayZoomAndScroll) {
    // A three-block room on a 640 x 480 window: one block placed and play entered and
    // left, so the camera follows the start block again; then a drag from
    // the palette without panning, the same after a zoom out and back in,
    // and last a placed block carried to the view's right edge and held
    // until the camera has scrolled against its bound.
    TempDir dir, save;
    const std::string f = dir.file("");
    std::ofstream(dir.file("script.txt")) << "0 answer_file a01.alv\n60 key_down 76\n61 key_up 76\n"
                                             // the first block, then play and back
                                             "210 pointer_down 0 20 20\n212 pointer_move 0 100 100\n"
                                             "214 pointer_move 0 160 120\n220 pointer_up 0 160 120\n"
                                             "230 pointer_down 0 164 4\n231 pointer_up 0 164 4\n"
                                             "300 pointer_down 0 164 4\n301 pointer_up 0 164 4\n"
                                             // after play
                                             "330 pointer_down 0 20 20\n332 pointer_move 0 100 100\n"
                                             "334 pointer_move 0 200 120\n340 dump " + f + "a1.json\n"
                                             "341 pointer_up 0 200 120\n342 dump " + f + "a2.json\n"
                                             // after a zoom out and in
                                             "350 key_down 35\n351 key_up 35\n360 key_down 35\n361 key_up 35\n"
                                             "380 pointer_down 0 20 20\n382 pointer_move 0 100 100\n"
                                             "384 pointer_move 0 240 160\n390 dump " + f + "b1.json\n"
                                             "391 pointer_up 0 240 160\n392 dump " + f + "b2.json\n"
                                             // the block just placed, held at the right edge
                                             "400 pointer_down 0 240 160\n402 pointer_move 0 300 160\n"
                                             "440 dump " + f + "c1.json\n460 dump " + f + "c2.json\n"
                                             "500 dump " + f + "c3.json\n"
                                             "501 pointer_up 0 300 160\n502 dump " + f + "c4.json\n"
                                             "520 dump " + f + "c5.json\n";
    std::string out;
    TempDir data;
    ASSERT_EQ(run_game("--headless --seed 5 --dump-draw --data " + write_three_block_room(data) + " --save-dir " +
                           save.path + " --script " + dir.file("script.txt") + " --frames 521",
                       out),
              0)
        << out;
    struct Held {
        const char* dump;
        double gx, gy;
        const char* released;
    };
    for (const Held& h : {Held{"a1", 200, 120, "a2"}, Held{"b1", 240, 160, "b2"}, Held{"c3", 300, 160, "c4"}}) {
        const nlohmann::json held = read_json(f + h.dump + ".json"), after = read_json(f + h.released + ".json");
        ASSERT_FALSE(held.is_discarded() || after.is_discarded()) << h.dump;
        expect_ghost_under_pointer(held, h.gx, h.gy, h.dump);
        expect_camera_in_bounds(held, h.dump);
        // The release puts the block where the marker showed it.
        EXPECT_EQ(drag_ghost(after), nullptr) << h.released;
        EXPECT_TRUE(placed_block_at(after, pointer_in_drawn_camera(held, h.gx, h.gy))) << h.released;
    }
    // While the camera scrolls after the held block the ghost keeps up with
    // the pointer; at the bound it stops exactly there and stays after the
    // release.
    const nlohmann::json c1 = read_json(f + "c1.json"), c3 = read_json(f + "c3.json"),
                         c5 = read_json(f + "c5.json");
    expect_ghost_under_pointer(c1, 300, 160, "c1");
    expect_camera_in_bounds(c1, "c1");
    const auto& ctl = (*find_instance(c3, "control"))["fields"];
    EXPECT_EQ(c3["camera"]["left"].get<double>(), ctl["v_xmax"].get<double>() - c3["camera"]["width"].get<double>());
    EXPECT_EQ(c5["camera"], c3["camera"]);
    expect_camera_in_bounds(c5, "c5");
}

// The wheel zooms the shipped fourth level as a desktop player meets it:
// towards the user out (its "zoom out" hint then goes), away from the user
// back in, once per frame however far it turns; never while a block is
// dragged from the palette, nor in play.
TEST(LevelSceneE2e, WheelZoomsOutAndInOnlyInPlaceModeWithNoBlockHeld) {
    TempDir dir, save;
    const std::string f = dir.file("");
    std::ofstream(dir.file("script.txt")) << "0 answer_file a04.alv\n60 key_down 76\n61 key_up 76\n"
                                             "200 wheel -1\n200 dump " + f + "out.json\n"
                                             "210 wheel -3\n210 dump " + f + "still_out.json\n"
                                             "220 wheel 2\n220 dump " + f + "in.json\n"
                                             "230 wheel 1\n230 dump " + f + "still_in.json\n"
                                             "240 pointer_down 0 20 20\n242 pointer_move 0 100 100\n"
                                             "244 wheel -1\n244 dump " + f + "dragging.json\n"
                                             "250 pointer_up 0 100 100\n"
                                             "260 pointer_down 0 164 4\n261 pointer_up 0 164 4\n"
                                             "280 wheel -1\n280 dump " + f + "play.json\n";
    std::string out;
    ASSERT_EQ(run_game("--headless --seed 5 --data " + std::string(BW_SOURCE_DIR) + "/assets/levels --save-dir " +
                           save.path + " --script " + dir.file("script.txt") + " --frames 281",
                       out),
              0)
        << out;
    const struct {
        const char* dump;
        int zoom;
        const char* mode;
    } cases[] = {
        {"out", 1, "place"},      {"still_out", 1, "place"}, {"in", 0, "place"},
        {"still_in", 0, "place"}, {"dragging", 0, "place"},  {"play", 0, "play"},
    };
    for (const auto& c : cases) {
        const nlohmann::json d = read_json(f + c.dump + ".json");
        ASSERT_FALSE(d.is_discarded()) << c.dump;
        EXPECT_EQ(d["globals"]["mode"], c.mode) << c.dump;
        EXPECT_EQ(d["globals"]["zoom"], c.zoom) << c.dump;
    }
    EXPECT_NE(drag_ghost(read_json(f + "dragging.json")), nullptr);
    const nlohmann::json zoomed_out = read_json(f + "out.json");
    const nlohmann::json* hint = find_instance(zoomed_out, "ootute4");
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ((*hint)["fields"]["triggered"], 1);
}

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
