// The level search on two small rooms: a wall two high is jumped and the
// door found (and the keys win again when replayed in a new game), a wall
// three high is not, and then every state is tried: the same states however
// the search hands deep nodes to fresh processes or shares them among jobs,
// and with a horizon too.
// A replay plays on through the fade after the door, as the game does.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/game_fixture.hpp"
#include "tools/levels/level_source.hpp"
#include "tools/levels/search.hpp"
#include "tools/levels/sim.hpp"
#include "tools/levels/solution.hpp"

namespace {

using testing_support::TempDir;

// A room with a wall of `height` cells between the start and the door.
std::string room(int height, const char* floor_row = "B.S...DB") {
    std::string rows[] = {"BBBBBBBB", "B######B", "B......B", "B......B",
                          "B......B", floor_row, "B######B", "BBBBBBBB"};
    for (int i = 0; i < height; ++i) rows[5 - i][4] = '#';
    std::string text = "name a01.alv\nat 0 0\n";
    for (const std::string& r : rows) text += r + "\n";
    return text + "palette 001:001\npar 1\n";
}

struct Room {
    explicit Room(const std::string& source) {
        std::string error;
        auto level = levelsrc::from_source(source, error);
        EXPECT_TRUE(level) << error;
        if (level) std::ofstream(data.file("a01.alv"), std::ios::binary) << levelsrc::to_level_file(*level);
    }
    // A new game on the room with the play button pressed.
    std::unique_ptr<levelsim::Sim> open() {
        auto sim = std::make_unique<levelsim::Sim>(BW_ASSET_DIR, data.path, save.path, "a01.alv");
        EXPECT_TRUE(sim->ok()) << sim->error();
        EXPECT_TRUE(sim->press_play());
        return sim;
    }
    levelsim::SearchResult search(int seconds, int window, int jobs = 1) {
        levelsim::SearchOptions o;
        o.max_frames = seconds * 60;
        o.window = window;
        o.jobs = jobs;
        o.budget = 100000;
        return levelsim::search(*open(), o);
    }
    TempDir data, save;
};

TEST(LevelSearch, JumpsALowWallToTheDoorAndItsKeysWinWhenReplayed) {
    Room r(room(2));
    for (int jobs : {1, 4}) {
        const levelsim::SearchResult found = r.search(0, 3, jobs);
        ASSERT_TRUE(found.won) << jobs << " jobs";
        EXPECT_FALSE(found.exhausted);
        auto sim = r.open();
        bool won = false;
        for (unsigned keys : found.keys) won = sim->step(keys).won;
        EXPECT_TRUE(won) << jobs << " jobs";
    }
}

TEST(LevelSearch, TriesEveryStateOnceBehindAWallTooHighWhateverTheWindow) {
    Room r(room(3));
    const levelsim::SearchResult shallow = r.search(0, 2), deep = r.search(0, 12);
    EXPECT_FALSE(shallow.won);
    EXPECT_TRUE(shallow.exhausted);
    EXPECT_TRUE(deep.exhausted);
    EXPECT_GT(shallow.states, 50);
    EXPECT_EQ(shallow.states, deep.states);
    // Jobs side by side share out the same states, each tried once.
    const levelsim::SearchResult shared = r.search(0, 2, 6);
    EXPECT_TRUE(shared.exhausted);
    EXPECT_EQ(shared.states, shallow.states);
    // Each state is played once with each of the six moves.
    EXPECT_LE(shallow.nodes, shallow.states * 6);
    // With a horizon the same room is also tried to the end.
    const levelsim::SearchResult horizon = r.search(4, 8);
    EXPECT_FALSE(horizon.won);
    EXPECT_TRUE(horizon.exhausted);
}

// a05's start: the first press of left comes before the body exists, so the
// body walks left still facing right until left goes down again, and the
// state has to say so, or which of the two is met first (the order of the
// search) changes what is found from there.
TEST(LevelSearch, TriesTheSameStatesInAnyOrderOnAShippedLevel) {
    TempDir save;
    auto run = [&](int window, int jobs) {
        levelsim::Sim sim(BW_ASSET_DIR, std::string(BW_SOURCE_DIR) + "/assets/levels", save.path, "a05.alv");
        EXPECT_TRUE(sim.ok()) << sim.error();
        EXPECT_TRUE(sim.press_play());
        levelsim::SearchOptions o;
        o.max_frames = 0;
        o.window = window;
        o.jobs = jobs;
        o.budget = 100000;
        return levelsim::search(sim, o);
    };
    const levelsim::SearchResult shallow = run(2, 1), deep = run(12, 1), shared = run(8, 4);
    EXPECT_TRUE(shallow.exhausted && deep.exhausted && shared.exhausted);
    EXPECT_EQ(shallow.states, deep.states);
    EXPECT_EQ(shallow.states, shared.states);
}

TEST(LevelSolutionReplay, CountsADeathInTheFadeAfterTheDoorAsTheGameDoes) {
    // Right held walks through the door, which completes the level, and on
    // into the spikes behind it while the fade runs.
    Room spikes(room(0, "B.S..DWB")), plain(room(0));
    levelsim::Solution s;
    s.keys = {{0, levelsim::kRight}};
    const levelsim::Replay died = levelsim::replay(*spikes.open(), s), clean = levelsim::replay(*plain.open(), s);
    EXPECT_GT(died.door_frame, 0);
    EXPECT_EQ(died.deaths, 1);
    EXPECT_GT(clean.door_frame, died.door_frame);
    EXPECT_EQ(clean.deaths, 0);
}

}  // namespace
