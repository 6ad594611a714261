// The developer tools through the game binary, as a developer starts them:
// --editor, --level-list, and the F11 tour writing real pictures to --shots.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "support/game_binary.hpp"
#include "support/game_fixture.hpp"

namespace {

using testing_support::TempDir;
namespace fs = std::filesystem;

// Runs the binary headless with arguments free of shell metacharacters;
// the exit status, or -1.
int run_headless(const std::string& args) {
    const std::string cmd = std::string(BW_GAME_BINARY) + " --headless " + args + " >/dev/null 2>&1";
    const int st = std::system(cmd.c_str());
    return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

using testing_support::read_json;

struct Picture {
    int w = 0, h = 0;
    std::set<std::uint32_t> colours;
    std::vector<std::uint8_t> px;
};

Picture read_picture(const std::string& path) {
    Picture p;
    int n = 0;
    stbi_uc* data = stbi_load(path.c_str(), &p.w, &p.h, &n, 4);
    if (!data) return p;
    p.px.assign(data, data + static_cast<std::size_t>(p.w) * p.h * 4);
    stbi_image_free(data);
    for (std::size_t i = 0; i + 3 < p.px.size(); i += 4)
        p.colours.insert(p.px[i] << 16 | p.px[i + 1] << 8 | p.px[i + 2]);
    return p;
}

TEST(DevTools, F11TourWritesFiftyNinePicturesOfTheLevelsAndEndsTheRun) {
    TempDir dir;
    const std::string shots = dir.file("shots");
    std::ofstream(dir.file("s.txt")) << "0 answer_file a01.alv\n12 key_down 76\n13 key_up 76\n"
                                        "80 key_down 122\n81 key_up 122\n";
    const std::string dump = dir.file("d.json");
    ASSERT_EQ(run_headless("--script " + dir.file("s.txt") + " --shots " + shots + " --frames 5000 --dump " + dump), 0);
    // The run ended itself, long before the frame limit.
    EXPECT_LT(read_json(dump).value("frame", 5000), 1000);
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(shots)) names.insert(e.path().filename().string());
    std::set<std::string> want;
    for (int w = 1; w <= 4; ++w)
        for (int t = (w == 1 ? 1 : 0); t < 15; ++t) want.insert(std::to_string(w) + "-" + std::to_string(t) + ".png");
    EXPECT_EQ(names, want);
    // Real pictures of different levels: window-sized, far from one flat
    // colour, and not the same picture twice.
    const Picture first = read_picture(shots + "/1-1.png");
    const Picture mid = read_picture(shots + "/2-7.png");
    const Picture last = read_picture(shots + "/4-14.png");
    for (const Picture* p : {&first, &mid, &last}) {
        EXPECT_EQ(p->w, 640);
        EXPECT_EQ(p->h, 480);
        EXPECT_GT(p->colours.size(), 100u);
    }
    EXPECT_NE(first.px, mid.px);
    EXPECT_NE(mid.px, last.px);
}

TEST(DevTools, EditorPaintsCountsAndSavesALevelFile) {
    TempDir dir;
    const std::string data = dir.file("data");
    fs::create_directory(data);
    const std::string saved = data + "/mine.dlv";
    // Rows of the palette columns stand at y = 18 + 18 * code; the pickers
    // at x = 20, the count entries at x = 720. Cell (i, j) is centred at
    // (16 i + 8, 16 j + 8).
    std::ofstream(dir.file("s.txt")) << "0 answer_number 7\n0 answer_file " << saved << "\n0 answer_file " << saved
                                     << "\n"
                                        "120 pointer_down 0 20 324\n121 pointer_up 0 20 324\n"   // pick 017
                                        "123 pointer_down 0 168 168\n124 pointer_up 0 168 168\n"  // start at (10, 10)
                                        "126 pointer_down 0 20 306\n127 pointer_up 0 20 306\n"   // pick 016
                                        "129 pointer_down 0 232 168\n130 pointer_up 0 232 168\n"  // door at (14, 10)
                                        "132 pointer_down 0 20 396\n133 pointer_up 0 20 396\n"   // pick 021
                                        "135 pointer_down 0 136 184\n136 pointer_move 0 200 184\n"
                                        "137 pointer_move 0 264 184\n138 pointer_up 0 264 184\n"  // 021 on (8..16, 11)
                                        "140 mouse2_down 200 184\n141 mouse2_up 200 184\n"        // erase (12, 11)
                                        "143 pointer_down 0 720 36\n144 pointer_up 0 720 36\n"    // 7 of block 001
                                        "150 key_down 83\n151 key_up 83\n"                         // S: two saves
                                        "160 screenshot "
                                     << dir.file("editor.png") << "\n";
    ASSERT_EQ(run_headless("--editor --data " + data + " --script " + dir.file("s.txt") + " --frames 170"), 0);
    std::ifstream in(saved);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    ASSERT_EQ(lines.size(), 53u);
    EXPECT_EQ(lines[0], "mine.dlv");
    // Line 1 + i is column i, three digits per row.
    auto at = [&](int i, int j) { return lines[1 + i].substr(3 * j, 3); };
    EXPECT_EQ(at(10, 10), "017");
    EXPECT_EQ(at(14, 10), "016");
    for (int i = 8; i <= 16; ++i) EXPECT_EQ(at(i, 11), i == 12 ? "000" : "021") << i;
    int filled = 0;
    for (int i = 0; i < 50; ++i) {
        ASSERT_EQ(lines[1 + i].size(), 150u);
        for (int j = 0; j < 50; ++j) filled += at(i, j) != "000";
    }
    EXPECT_EQ(filled, 10);
    EXPECT_EQ(lines[51], "001007");
    // The picture shows the whole 800 x 800 editor.
    const Picture p = read_picture(dir.file("editor.png"));
    EXPECT_EQ(p.w, 800);
    EXPECT_EQ(p.h, 800);
    EXPECT_GT(p.colours.size(), 100u);
}

TEST(DevTools, EditorAndLevelListStarts) {
    TempDir dir;
    std::ofstream(dir.file("one.dat")) << "one.dat\n";
    struct Case {
        std::string args;
        int scene;
        double window_width;
    } cases[] = {
        {"--editor", 4, 800},
        {"--level-list --data " + dir.path, 5, 640},
    };
    for (const Case& c : cases) {
        const std::string dump = dir.file("d.json");
        ASSERT_EQ(run_headless(c.args + " --frames 60 --dump " + dump), 0) << c.args;
        const nlohmann::json d = read_json(dump);
        EXPECT_EQ(d["scene"], c.scene) << c.args;
        EXPECT_EQ(d["window"]["width"], c.window_width) << c.args;
    }
    // A shots folder that is a file is refused at once.
    EXPECT_EQ(run_headless("--frames 1 --shots " + dir.file("one.dat")), 2);
}

}  // namespace
