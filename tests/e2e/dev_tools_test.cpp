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

nlohmann::json read_json(const std::string& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in, nullptr, false);
}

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
