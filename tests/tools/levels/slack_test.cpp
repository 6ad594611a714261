// The timing room of a solution: which lines of a timeline move together as
// one key change, how far they may move, and, in a small room with a spiked
// pit, that the window measured on forks of the game is the one full
// replays give; deaths are counted as the game counts them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/game_fixture.hpp"
#include "tools/levels/level_source.hpp"
#include "tools/levels/slack.hpp"
#include "tools/levels/solution.hpp"

namespace fs = std::filesystem;
using namespace levelsim;

namespace {

Solution timeline(const std::string& keys) {
    std::string error;
    auto s = parse_solution("level t.alv\nkeys\n" + keys, error);
    EXPECT_TRUE(s) << error;
    return s.value_or(Solution{});
}

// A corridor with a spiked pit two wide between the start and the door,
// under a ceiling high enough that a jump stays clear of the boundary.
constexpr const char* kPitRoom =
    "name t01.alv\n"
    "at 0 0\n"
    "BBBBBBBBBBBB\n"
    "B..........B\n"
    "B..........B\n"
    "B..........B\n"
    "B..........B\n"
    "B.S......D.B\n"
    "B####..####B\n"
    "B####WW####B\n"
    "BBBBBBBBBBBB\n"
    "palette 001:001\n"
    "par 1\n";

// A flat corridor, the start one cell from the boundary on its left.
constexpr const char* kFlatRoom =
    "name t01.alv\n"
    "at 0 0\n"
    "BBBBBBBBBB\n"
    "B........B\n"
    "B........B\n"
    "B........B\n"
    "B.S....D.B\n"
    "B########B\n"
    "BBBBBBBBBB\n"
    "palette 001:001\n"
    "par 1\n";

struct Room {
    explicit Room(const char* source = kPitRoom) {
        fs::create_directories(dir() / "data");
        fs::create_directories(dir() / "save");
        std::string error;
        auto level = levelsrc::from_source(source, error);
        EXPECT_TRUE(level) << error;
        std::ofstream(dir() / "data" / "t01.alv") << levelsrc::to_level_file(*level);
    }
    fs::path dir() const { return tmp.path; }
    std::unique_ptr<Sim> open() const {
        auto sim = std::make_unique<Sim>(BW_ASSET_DIR, (dir() / "data").string(), (dir() / "save").string(), "t01.alv");
        EXPECT_TRUE(sim->ok()) << sim->error();
        EXPECT_TRUE(sim->press_play());
        return sim;
    }
    testing_support::TempDir tmp;
};

// A whole replay on a fresh game, with no fork.
bool wins(const Room& room, const Solution& s) {
    auto sim = room.open();
    for (int f = 0; f < s.last_frame() + 600; ++f) {
        const Outcome o = sim->step(s.keys_at(f));
        if (o.won) return true;
        if (o.dead) return false;
    }
    return false;
}

}  // namespace

TEST(Slack, KeyChangesAreTurnsAndJumpPressesAndAReleaseMovesWithItsPress) {
    const Solution s = timeline(
        "0 -\n"     // nothing held: not a change
        "5 R\n"     // 1: walk
        "10 RJ\n"   // 2: jump, released at 12
        "12 R\n"
        "30 LJ\n"   // 3: a turn with a jump
        "32 L\n"
        "40 -\n"    // 4: stop
        "50 RJ\n"   // 5: a jump held through the turn at 60
        "60 LJ\n"   // 6: the turn alone (the jump stays held)
        "61 L\n");
    const std::vector<std::pair<int, int>> expected = {{1, 2}, {2, 4}, {4, 6}, {6, 7}, {7, 8}, {8, 10}};
    const auto events = key_events(s);
    ASSERT_EQ(events.size(), expected.size());
    for (std::size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].first, expected[i].first) << i;
        EXPECT_EQ(events[i].end, expected[i].second) << i;
    }

    // The jump at 10 (released at 12) may start from frame 6 to 17: after
    // the walk's line, its release before the turn at 30.
    int earliest = 0, latest = 0;
    shift_bounds(s, events[1], earliest, latest);
    EXPECT_EQ(earliest, -4);
    EXPECT_EQ(latest, 17);
    // Moved three frames later, the press and its release both move.
    EXPECT_EQ(shifted_keys_at(s, events[1], 3, 12), kRight);
    EXPECT_EQ(shifted_keys_at(s, events[1], 3, 13), kRight | kJump);
    EXPECT_EQ(shifted_keys_at(s, events[1], 3, 15), kRight);
    EXPECT_EQ(shifted_keys_at(s, events[1], 3, 30), kLeft | kJump);
    // The last change has no line after it to meet.
    shift_bounds(s, events.back(), earliest, latest);
    EXPECT_EQ(earliest, -9);
    EXPECT_GT(latest, 1000);
}

TEST(Slack, TheWindowOverAPitIsWhereFullReplaysStillWin) {
    Room room;
    const Solution s = timeline("0 R\n22 RJ\n23 R\n");
    auto sim = room.open();
    const SlackReport r = measure_slack(*sim, s, 60);
    ASSERT_GE(r.door_frame, 0);
    ASSERT_EQ(r.events.size(), 2u);
    const EventSlack& jump = r.events[1];
    EXPECT_EQ(r.tightest(), 1);
    // The pit bounds the jump both ways: too soon lands in it, too late
    // walks into it.
    EXPECT_FALSE(jump.earlier_open);
    EXPECT_FALSE(jump.later_open);
    EXPECT_GT(jump.window(), 3);

    auto moved = [&](int shift) {
        Solution m = s;
        m.keys[1].first += shift;
        m.keys[2].first += shift;
        return m;
    };
    EXPECT_TRUE(wins(room, moved(-jump.earlier)));
    EXPECT_TRUE(wins(room, moved(jump.later)));
    EXPECT_FALSE(wins(room, moved(-jump.earlier - 1)));
    EXPECT_FALSE(wins(room, moved(jump.later + 1)));
}

TEST(Slack, ARestartFromTheBoundaryIsNoDeath) {
    // Walking left into the boundary restarts the attempt, which the game
    // does not count as a death; holding right afterwards reaches the door.
    Room room(kFlatRoom);
    const Solution s = timeline("0 L\n20 -\n90 R\n");
    auto played = room.open();
    const Replay replayed = replay(*played, s);
    ASSERT_GE(replayed.door_frame, 0);
    EXPECT_EQ(replayed.deaths, 0);

    auto sim = room.open();
    const SlackReport r = measure_slack(*sim, s, 60);
    EXPECT_EQ(r.door_frame, replayed.door_frame);
    ASSERT_EQ(r.events.size(), 3u);
    // The walk to the door starts after the new attempt has begun, and from
    // then on nothing times it.
    EXPECT_TRUE(r.events[2].later_open);
    EXPECT_GT(r.events[2].window(), 10);
}
