// Every world level played through the game binary from its solution, as a
// player would: open it with the L key's file dialog, look at the screen
// (a dump) to find where things are, pan the camera to each cell of the
// solution and drag the block there from its palette icon, press the play
// button where it is drawn, play the keys, and find the level-complete
// screen, gold at par in the progress file and no death the solution does
// not own up to.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "e2e/player_view.hpp"
#include "support/game_binary.hpp"
#include "support/game_fixture.hpp"
#include "tools/levels/solution.hpp"

namespace {

using nlohmann::json;
using player_view::Point;
using testing_support::TempDir;

constexpr int kOpenFrame = 120;     // the L key, once the start-up has reached the menus
constexpr int kFirstLook = 240;     // the level is open and its fade is over
constexpr int kActionGap = 8;       // frames between one press and the next
constexpr int kFadeFrames = 240;    // the fade to the level-complete screen
constexpr int kMaxPanStrokes = 12;
// Where a cell is comfortably pressed: right of the palette strip, below
// the buttons, clear of the screen's edges (GUI pixels).
constexpr double kSafeLeft = 80, kSafeTop = 56, kSafeMargin = 16;
constexpr int kKeyCodes[3][2] = {{static_cast<int>(levelsim::kLeft), 37},
                                 {static_cast<int>(levelsim::kRight), 39},
                                 {static_cast<int>(levelsim::kJump), 32}};

std::string read_file(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// One player session: the script grows action by action and the binary is
// run again from the start (a fixed seed makes every run the same) to look
// at the screen after the latest action.
class Session {
public:
    explicit Session(const std::string& level) {
        script_ = "0 answer_file " + level + "\n" + std::to_string(kOpenFrame) + " key_down 76\n" +
                  std::to_string(kOpenFrame + 1) + " key_up 76\n";
        frame_ = kFirstLook;
    }
    void add(int frame, const std::string& command) { script_ += std::to_string(frame) + " " + command + "\n"; }
    void pointer(int frame, const char* what, Point p) {
        char buf[96];
        std::snprintf(buf, sizeof buf, "pointer_%s 0 %.1f %.1f", what, p.x, p.y);
        add(frame, buf);
    }
    // A press at a, moved to b, released there.
    void stroke(Point a, Point b) {
        pointer(frame_, "down", a);
        pointer(frame_ + 2, "move", b);
        pointer(frame_ + 4, "up", b);
        frame_ += 4 + kActionGap;
    }
    // Runs up to the current frame and gives what the screen shows.
    json look(const std::string& save_dir) {
        std::ofstream(work_.file("script.txt")) << script_;
        const std::string out = run("--headless --seed 7 --save-dir " + save_dir + " --script " +
                                    work_.file("script.txt") + " --frames " + std::to_string(frame_ + 1) +
                                    " --dump " + work_.file("dump.json"));
        json d = json::parse(read_file(work_.file("dump.json")), nullptr, false);
        if (d.is_discarded()) ADD_FAILURE() << "no dump: " << out;
        return d;
    }
    int frame_;

    static std::string run(const std::string& args) { return testing_support::run_game(args).output; }

private:
    std::string script_;
    TempDir work_;
};

bool comfortable(const json& d, Point p) {
    const double w = d["gui"]["width"], h = d["gui"]["height"];
    return p.x >= kSafeLeft && p.x <= w - kSafeMargin && p.y >= kSafeTop && p.y <= h - kSafeMargin;
}

// Pans with strokes over the level until the cell shows where it can be
// pressed; false when the camera cannot get it there.
bool bring_into_view(Session& s, const std::string& save, json& d, double cx, double cy) {
    for (int n = 0; n < kMaxPanStrokes; ++n) {
        const Point p = player_view::world_to_gui(d, cx, cy);
        if (comfortable(d, p)) return true;
        const double w = d["gui"]["width"], h = d["gui"]["height"];
        const double mid_x = (kSafeLeft + w - kSafeMargin) / 2, mid_y = (kSafeTop + h - kSafeMargin) / 2;
        // The level slides with the pointer: drag the cell's way towards
        // the middle, as far as one stroke on the screen allows.
        const double reach_x = (w - kSafeMargin - kSafeLeft) / 2, reach_y = (h - kSafeMargin - kSafeTop) / 2;
        const double dx = std::clamp(p.x - mid_x, -reach_x, reach_x), dy = std::clamp(p.y - mid_y, -reach_y, reach_y);
        // Start on the side the pointer moves away from.
        s.stroke({mid_x + dx / 2, mid_y + dy / 2}, {mid_x - dx / 2, mid_y - dy / 2});
        d = s.look(save);
    }
    return comfortable(d, player_view::world_to_gui(d, cx, cy));
}

std::vector<std::string> level_names() {
    std::vector<std::string> out;
    for (char w : {'a', 'b', 'c', 'd'})
        for (int i = 1; i <= 15; ++i) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "%c%02d", w, i);
            out.push_back(buf);
        }
    return out;
}

class LevelSolution : public testing::TestWithParam<std::string> {};

}  // namespace

TEST_P(LevelSolution, PlayedAsAPlayerWouldItEndsInGoldAtPar) {
    const std::string path = std::string(BW_SOURCE_DIR) + "/assets/levels/solutions/" + GetParam() + ".txt";
    std::string error;
    const auto sol = levelsim::parse_solution(read_file(path), error);
    ASSERT_TRUE(sol) << path << ": " << error;

    TempDir save;
    Session s(sol->level);
    json d = s.look(save.path);
    ASSERT_EQ(d["scene"], 2) << "the level did not open";
    // The camera settles into the level's bounds at the first touch; a
    // tap on the level (no block placed yet) shows where it rests.
    const Point middle{(kSafeLeft + d["gui"]["width"].get<double>()) / 2, (kSafeTop + d["gui"]["height"].get<double>()) / 2};
    s.stroke(middle, middle);
    d = s.look(save.path);

    for (const levelsim::Placement& p : sol->placements) {
        const double cx = p.x * 16 + 8, cy = p.y * 16 + 8;
        ASSERT_TRUE(bring_into_view(s, save.path, d, cx, cy)) << "cell " << p.x << "," << p.y << " out of reach";
        char code[8];
        std::snprintf(code, sizeof code, "%03d", p.code);
        const json* icon = player_view::find_instance(d, "ooplaceableblock", "block", code);
        ASSERT_TRUE(icon) << "no palette icon for " << code;
        s.stroke(player_view::press_point(d, *icon), player_view::world_to_gui(d, cx, cy));
        d = s.look(save.path);
        bool placed = false;
        for (const auto& i : d["instances"])
            placed |= i["type"] == std::string("oblock") + code && i["x"] == cx && i["y"] == cy &&
                      i["fields"]["locked"] == 0;
        ASSERT_TRUE(placed) << code << " not placed on " << p.x << "," << p.y;
    }
    ASSERT_EQ(d["globals"]["blocks_used"], sol->placements.size());
    // Panning for a later cell must not have moved an earlier block.
    for (const levelsim::Placement& p : sol->placements) {
        char type[16];
        std::snprintf(type, sizeof type, "oblock%03d", p.code);
        bool there = false;
        for (const auto& i : d["instances"])
            there |= i["type"] == type && i["x"] == p.x * 16 + 8 && i["y"] == p.y * 16 + 8;
        EXPECT_TRUE(there) << type << " no longer on " << p.x << "," << p.y;
    }

    const json* play = player_view::find_instance(d, "moobutton", "action", "enter");
    ASSERT_TRUE(play);
    const Point at = player_view::press_point(d, *play);
    s.pointer(s.frame_, "down", at);
    s.pointer(s.frame_ + 1, "up", at);
    // Frame 0 of the solution is the frame that sees the release.
    const int zero = s.frame_ + 1;
    unsigned held = 0;
    for (const auto& [f, keys] : sol->keys) {
        for (const auto& [bit, code] : kKeyCodes)
            if ((keys & bit) != (held & bit))
                s.add(zero + f, std::string(keys & bit ? "key_down " : "key_up ") + std::to_string(code));
        held = keys;
    }
    // BW_LEVEL_SHOTS=DIR keeps a screenshot every second and a half of play,
    // to look at a solution being played.
    if (const char* shots = std::getenv("BW_LEVEL_SHOTS"))
        for (int f = 0; f <= sol->last_frame(); f += 90)
            s.add(zero + f, "screenshot " + std::string(shots) + "/" + GetParam() + "-" + std::to_string(f) + ".png");
    s.frame_ = zero + sol->last_frame() + kFadeFrames;
    d = s.look(save.path);
    EXPECT_EQ(d["scene"], 3) << "no level-complete screen";
    EXPECT_EQ(d["globals"]["blocks_used"], d["globals"]["par"]);
    EXPECT_EQ(d["globals"]["deathcount"], sol->deaths);

    // The medal is in the progress file: a new start reads it back.
    const std::string out = Session::run("--headless --save-dir " + save.path + " --frames 30 --dump " + save.file("again.json"));
    const json again = json::parse(read_file(save.file("again.json")), nullptr, false);
    ASSERT_FALSE(again.is_discarded()) << out;
    EXPECT_EQ(again["globals"]["save_map"][sol->level], 3);
}

INSTANTIATE_TEST_SUITE_P(WorldLevels, LevelSolution, testing::ValuesIn(level_names()),
                         [](const testing::TestParamInfo<std::string>& i) { return i.param; });
