// The game binary's headless interface, end to end: options, scripts,
// dumps and the messages it gives for bad input.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "support/game_binary.hpp"
#include "support/game_fixture.hpp"

namespace {

using testing_support::TempDir;

using testing_support::read_json;
using testing_support::run_game;

// The temporary stream is destroyed at the end of the statement, which flushes and closes the
// file, so a game started afterwards reads the whole text.
void write_file(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

TEST(HeadlessCli, BadInputNamesTheProblemAndFails) {
    TempDir dir;
    write_file(dir.file("bad.txt"), "10 key_down 39\n11 fly 3\n");
    struct Case {
        std::string args, expect;
    } cases[] = {
        {"--headless --frobnicate", "unknown option '--frobnicate'"},
        {"--headless --frames", "option --frames needs a value"},
        {"--headless --frames ten", "--frames needs a whole number"},
        {"--headless --platform amiga", "--platform is desktop, ios or android"},
        {"--headless --display 640", "--display needs WIDTHxHEIGHT"},
        {"--headless --data " + dir.file("nowhere"), "data folder " + dir.file("nowhere") + " does not exist"},
        {"--headless --save-dir " + dir.file("nowhere"), "save folder"},
        {"--headless --assets " + dir.file("nowhere"), "asset folder"},
        {"--headless --script " + dir.file("missing.txt"), "cannot read script"},
        {"--headless --script " + dir.file("bad.txt"), "script line 2: unknown command 'fly'"},
    };
    // The checks are EXPECTs, so one wrong message does not hide the cases after it. Matching by
    // substring lets the table hold just the telling part of a message.
    for (const auto& c : cases) {
        auto r = run_game(c.args);
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_NE(r.output.find(c.expect), std::string::npos) << c.args << " -> " << r.output;
    }
}

TEST(HeadlessCli, ScriptedRunWritesDumpsAtTheirFrames) {
    TempDir dir;
    write_file(dir.file("script.txt"),
               "# two dumps, a key and a screenshot\n5 key_down 39\n5 dump " + dir.file("at5.json") +
                   "\n9 key_up 39\n12 screenshot " + dir.file("shot.png") + "\n");
    auto r = run_game("--headless --seed 7 --save-dir " + dir.path + " --script " + dir.file("script.txt") +
                        " --frames 20 --dump " + dir.file("end.json") + " --dump-draw");
    ASSERT_EQ(r.status, 0) << r.output;
    auto at5 = read_json(dir.file("at5.json"));
    auto end = read_json(dir.file("end.json"));
    // Indexing a discarded JSON value by key throws, so an unreadable dump has to end the test
    // here.
    ASSERT_FALSE(at5.is_discarded());
    ASSERT_FALSE(end.is_discarded());
    EXPECT_EQ(at5["frame"], 5);
    // Twenty frames are numbered 0 to 19, so the dump at the end of the run carries 19.
    EXPECT_EQ(end["frame"], 19);
    for (const char* key : {"scene", "camera", "gui", "globals", "instances", "log", "sounds", "messages"})
        EXPECT_TRUE(end.contains(key)) << key;
    EXPECT_TRUE(at5.contains("draw"));  // --dump-draw holds for every dump of the run
    EXPECT_TRUE(end.contains("draw"));
    ASSERT_FALSE(end["instances"].empty());
    EXPECT_EQ(end["instances"][0]["type"], "ini");
    EXPECT_TRUE(end["globals"].contains("KIV_ANALYTICS_ENABLED"));
    // A real PNG of the screen at the window's size (640 x 480 here).
    std::ifstream png(dir.file("shot.png"), std::ios::binary);
    // Enough of a PNG to reach its size: 8 signature bytes, the first chunk's 4-byte length and
    // 4-byte type, then width at offset 16 and height at 20.
    std::string head(24, '\0');
    ASSERT_TRUE(png.read(head.data(), 24));
    EXPECT_EQ(head.substr(1, 3), "PNG");
    // Big-endian read. The casts matter where char is signed: 640 is stored as 00 00 02 80, and 80
    // would otherwise widen to a negative number and spoil the OR. Here it gives 2 * 256 + 128.
    auto be32 = [&](int at) {
        return (unsigned char)head[at] << 24 | (unsigned char)head[at + 1] << 16 | (unsigned char)head[at + 2] << 8 |
               (unsigned char)head[at + 3];
    };
    EXPECT_EQ(be32(16), 640);
    EXPECT_EQ(be32(20), 480);
}

TEST(HeadlessCli, SameSeedSameRun) {
    TempDir dir;
    for (const char* name : {"a.json", "b.json"}) {
        // A fresh save folder for each run keeps the second from starting with anything the first
        // one saved; the dumps go to the outer folder, which outlives the loop.
        TempDir save;
        auto r = run_game("--headless --seed 99 --frames 30 --save-dir " + save.path + " --dump " + dir.file(name));
        ASSERT_EQ(r.status, 0) << r.output;
    }
    auto a = read_json(dir.file("a.json")), b = read_json(dir.file("b.json"));
    EXPECT_EQ(a["globals"]["col"], b["globals"]["col"]);
    EXPECT_EQ(a["instances"].size(), b["instances"].size());
}

}  // namespace

TEST(HeadlessCli, TheTemporarySaveFolderGoesUnlessKept) {
    // The temporary folder of each run is made inside this one.
    TempDir tmp;
    // Lists the folder anew at each call. The rfind with position 0 matches the prefix only at the
    // start of a name.
    auto saves = [&] {
        std::vector<std::string> found;
        for (const auto& e : std::filesystem::directory_iterator(tmp.path))
            if (e.path().filename().string().rfind("blockwright-save-", 0) == 0) found.push_back(e.path().string());
        return found;
    };
    // No --save-dir is given in these runs, so the game makes its own save folder, and TMPDIR
    // decides where.
    const std::string env = "TMPDIR=" + tmp.path;
    auto r = run_game("--headless --frames 30", env);
    ASSERT_EQ(r.status, 0) << r.output;
    // This must hold before the second run, or a leftover folder would be counted with the kept
    // one.
    EXPECT_TRUE(saves().empty());
    r = run_game("--headless --frames 30 --keep-save", env);
    ASSERT_EQ(r.status, 0) << r.output;
    const auto kept = saves();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_NE(r.output.find("save folder kept at " + kept[0]), std::string::npos) << r.output;
}
