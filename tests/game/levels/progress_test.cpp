/*
 * Checks how level progress is earned, kept and recovered. Progress is a map from level id to a
 * state, where 2 is open and 3, 4 and 5 are completed with gold, silver and bronze. Completing or
 * unlocking a level changes the map in the globals and saves it to a sealed store; a later save
 * leaves the previous file as a ".bak" copy. Most cases change the map or the file, then drop the
 * map and load again to see what survived. The settings are shared by the whole program, so a test
 * that changes the store key clears it again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/storage/file_io.hpp"
#include "engine/storage/protected_store.hpp"
#include "game/core/notice.hpp"
#include "game/costumes/costumes.hpp"
#include "game/levels/level_set.hpp"
#include "game/levels/progress.hpp"
#include "level_fixture.hpp"

namespace {

using levels_test::LevelScene;
namespace fs = std::filesystem;

// Starting the fixture is itself a first start: loading finds no store and writes one. Tests
// therefore begin with one save done and no backup.
struct Progress : LevelScene {
    Progress() {
        game::init_costumes(world);
        game::load_world_level_set(world);
    }
    std::string store() const { return save.file("productionsave.kiv"); }
    // Returns a copy, so looking up a missing id with [] gives 0 without adding an entry to the
    // real progress.
    std::map<std::string, double> map() const { return *game::globals().save_map; }
    // The map as a fresh start-up reads it from disk.
    std::map<std::string, double> reloaded() {
        // Drops the map in memory, so that what comes back was read from the store. The globals
        // hold the loaded map afterwards.
        game::globals().save_map.reset();
        game::load_world_level_set(world);
        return map();
    }
    // The medal is worked out from the two globals, so they must be set before level_complete
    // runs.
    void complete(const std::string& id, double used, double par) {
        game::globals().blocks_used = used;
        game::globals().par = par;
        game::level_complete(world, id);
    }
};

const std::map<std::string, double> kFirstStart = {{"a01.alv", 2}, {"b01.blv", 2}, {"c01.clv", 2}, {"d01.dlv", 2}};

TEST(Progress, FirstStartOpensTheFirstLevelOfEveryWorld) {
    Progress f;
    // Checked once in memory and once from disk, so a start that forgot to save would fail.
    EXPECT_EQ(f.map(), kFirstStart);
    EXPECT_EQ(f.reloaded(), kFirstStart);
    const game::Globals& g = game::globals();
    EXPECT_EQ(g.worldAlist.front(), "a01.alv");
    EXPECT_EQ(g.worldBlist[9], "b10.blv");
    EXPECT_EQ(g.worldDlist.back(), "d15.dlv");
    EXPECT_EQ(g.worldClist.size(), 15u);
}

TEST(Progress, FirstStartIsWrittenInOneSave) {
    // Saving level by level would leave a sealed file with only some worlds
    // open if the run died in between; one save also leaves no backup.
    Progress f;
    // A backup appears when a save replaces an existing file, so its absence shows that there was
    // just one save.
    EXPECT_FALSE(engine::file_exists(f.store() + ".bak"));
    EXPECT_EQ(f.reloaded(), kFirstStart);
}

TEST(Progress, EveryLoadOpensTheFirstLevelOfEveryWorld) {
    // The first three maps lack one or more worlds. The last has c01 at 0, which must become 2,
    // and completed levels that must keep their states.
    const std::map<std::string, double> stored[] = {
        {{"a01.alv", 2}},
        {{"a01.alv", 2}, {"b01.blv", 2}},
        {{"a01.alv", 2}, {"b01.blv", 2}, {"c01.clv", 2}},
        {{"a01.alv", 3}, {"a02.alv", 5}, {"c01.clv", 0}, {"d01.dlv", 4}},
    };
    for (const auto& m : stored) {
        Progress f;
        ASSERT_TRUE(engine::ProtectedStore(f.store()).save(m));
        auto expected = kFirstStart;
        // States above 2 are completed levels and win over the default; a stored 0 or 2 ends up as
        // 2 in a first level.
        for (const auto& [id, state] : m)
            if (state > 2) expected[id] = state;
        EXPECT_EQ(f.reloaded(), expected) << m.size() << " stored entries";
        // The repair is saved, so the file itself holds it now.
        auto on_disk = engine::ProtectedStore(f.store()).load();
        EXPECT_EQ(on_disk.values, expected);
    }
}

TEST(Progress, MedalRule) {
    struct Case {
        double par, used;
        int medal;
    };
    // With par 5 silver reaches up to 7 blocks, with par 4 only up to 5. One block over par is
    // still silver at par 0, and using fewer blocks than par is gold.
    const Case cases[] = {{0, 0, 0}, {0, 1, 1}, {0, 2, 2}, {4, 4, 0}, {4, 5, 1}, {4, 6, 2},
                          {5, 5, 0}, {5, 6, 1}, {5, 7, 1}, {5, 8, 2}, {5, 0, 0}};
    for (const Case& c : cases) {
        game::globals().par = c.par;
        game::globals().blocks_used = c.used;
        EXPECT_EQ(game::get_par_level(), c.medal) << "par " << c.par << " used " << c.used;
        // The stored state is the medal moved up by 3, so gold 0 becomes 3 and bronze 2 becomes 5.
        EXPECT_EQ(game::medal_state(c.used, c.par), 3 + c.medal);
    }
    // No fixture is used here, so the globals are reset by hand.
    game::reset_globals();
}

TEST(Progress, CompletionNeverWorsensAMedalAndIsSaved) {
    Progress f;
    f.complete("a01.alv", 9, 5);  // bronze
    EXPECT_EQ(f.map()["a01.alv"], 5);
    // A lower number is the better medal, so an improvement goes from 5 down to 4 and a worse
    // result must not raise it.
    f.complete("a01.alv", 6, 5);  // silver improves
    EXPECT_EQ(f.map()["a01.alv"], 4);
    f.complete("a01.alv", 9, 5);  // bronze again keeps silver
    EXPECT_EQ(f.map()["a01.alv"], 4);
    f.complete("a01.alv", 5, 5);  // gold
    f.complete("a01.alv", 9, 5);
    EXPECT_EQ(f.map()["a01.alv"], 3);
    f.complete("x01.dat", 9, 5);  // never unlocked: stored as earned
    EXPECT_EQ(f.reloaded()["a01.alv"], 3);
    // The reload just before has replaced the map, so this value comes from disk too.
    EXPECT_EQ(f.map()["x01.dat"], 5);
    EXPECT_TRUE(f.world.log().contains("a01.alv complete"));
    // Unlocking a completed level changes nothing and says so.
    game::level_unlock(f.world, "a01.alv");
    EXPECT_EQ(f.map()["a01.alv"], 3);
    EXPECT_TRUE(f.world.log().contains("trying to unlock a completed level (a01.alv)"));
}

TEST(Progress, LevelQueries) {
    Progress f;
    f.complete("a01.alv", 1, 1);
    f.complete("a02.alv", 3, 1);
    f.complete("a03.alv", 9, 1);
    EXPECT_EQ(game::count_gold(game::globals().worldAlist), 1);
    EXPECT_TRUE(game::check_level_gold("a01.alv"));
    EXPECT_FALSE(game::check_level_gold("a02.alv"));
    EXPECT_TRUE(game::check_level_complete("a03.alv"));
    // An open level is not a completed one: b01 is at 2, and a09 has no entry at all.
    EXPECT_FALSE(game::check_level_complete("b01.blv"));
    EXPECT_FALSE(game::check_level_complete("a09.alv"));
    EXPECT_EQ(game::level_is_unlocked("b01.blv"), 1);
    EXPECT_EQ(game::level_is_unlocked("b02.blv"), 0);
    // Indexes start at 0, and -1 means the id is not in the list.
    EXPECT_EQ(game::find_index_in_list(game::globals().worldBlist, "b03.blv"), 2);
    EXPECT_EQ(game::find_index_in_list(game::globals().worldBlist, "a03.alv"), -1);
}

TEST(Progress, NextLevel) {
    Progress f;
    const struct {
        const char* current;
        const char* next;
    } cases[] = {{"a01.alv", "a02.alv"}, {"b14.blv", "b15.blv"}, {"a15.alv", "nolevel"},
                 {"d15.dlv", "nolevel"}, {"c07.clv", "c08.clv"}, {"mine.dat", "nolevel"}};
    // The last level of a world does not lead into the next world, and an id outside the lists has
    // no successor either.
    for (const auto& c : cases) {
        game::globals().currentlevel = c.current;
        game::set_next_level(f.world);
        EXPECT_EQ(game::globals().nextlevel, c.next) << c.current;
    }
}

TEST(Progress, ResetLeavesExactlyTheFirstLevelsOpen) {
    Progress f;
    f.complete("a01.alv", 0, 3);
    game::level_unlock(f.world, "a02.alv");
    // Each save moves the previous file into the backup, so the second unlock is what puts a01's
    // gold and the open a02 there.
    game::level_unlock(f.world, "a02.alv");  // the backup now holds progress too
    game::globals().cc_top = 2;
    game::reset_progress(f.world);
    EXPECT_EQ(game::globals().cc_top, 0);
    EXPECT_TRUE(engine::file_exists(f.save.file("ctm.ini")));
    // The restart takes effect in this step, so it comes before the reload.
    f.step();  // the run restarts
    EXPECT_EQ(f.reloaded(), kFirstStart);
}

TEST(Progress, DamagedStoreFallsBackToTheLastGoodCopy) {
    Progress f;
    f.complete("a01.alv", 0, 3);
    // This second save turns the file with a01's gold into the backup; a02 itself is just in the
    // newer file.
    game::level_unlock(f.world, "a02.alv");  // the backup holds a01 gold
    {
        // The inner block closes the stream, so the text is on disk before the reload reads it.
        std::ofstream o(f.store(), std::ios::trunc);
        o << "blockwright-store 1\na01.alv=3\na02.alv=2\nb05.blv=3\nmac=00\n";  // edited by hand
    }
    const auto m = f.reloaded();
    EXPECT_EQ(m.at("a01.alv"), 3);
    // The hand-written file claims b05, so its absence proves that nothing was taken from that
    // file.
    EXPECT_EQ(m.count("b05.blv"), 0u);
    EXPECT_TRUE(engine::file_exists(f.store() + ".damaged-1"));
    bool said = false;
    for (const auto& l : f.world.log().lines()) said |= l.text.find("previous good copy") != std::string::npos;
    EXPECT_TRUE(said);
}

TEST(Progress, DamagedStoreWithoutBackupStartsAfreshButKeepsTheFile) {
    Progress f;
    // Ensures there is no copy to fall back on; removing a file that does not exist is no error.
    fs::remove(f.store() + ".bak");
    {
        std::ofstream o(f.store(), std::ios::trunc | std::ios::binary);
        o << "\x01\x02garbage";
    }
    EXPECT_EQ(f.reloaded(), kFirstStart);
    EXPECT_TRUE(engine::file_exists(f.store() + ".damaged-1"));
    EXPECT_NE(game::notice_text().value_or("").find(f.store() + ".damaged-1"), std::string::npos);
}

TEST(Progress, UnreadableProgressIsKeptAndThePlayerToldWhere) {
    Progress f;  // a first start: one save, no backup
    // The store was sealed with the default key, so it cannot be read with this one, and there is
    // no backup to use instead.
    game::config().store_key = "the key of another build";
    f.reloaded();
    game::config().store_key.clear();
    const std::string kept = f.store() + ".damaged-1";
    EXPECT_TRUE(engine::file_exists(kept));
    EXPECT_EQ(game::notice_text(), "Saved progress could not be read\nA copy was kept in:\n" + kept);
    EXPECT_TRUE(f.world.log().contains("progress could not be read; started afresh; the unreadable copy is " + kept));
    // The root draws it over the scene, and it goes away after a while.
    f.step();
    bool drawn = false;
    for (const auto& c : f.world.gui_draw().commands())
        drawn |= c.kind == engine::DrawCmd::Kind::text && c.text().find("could not be read") != std::string::npos;
    EXPECT_TRUE(drawn);
    // Waits for the notice to expire by itself, with a limit so that one that stays fails the
    // test.
    EXPECT_TRUE(f.step_until([] { return !game::notice_text(); }, 600));
}

TEST(Progress, AFailedSaveKeepsTheProgressTellsThePlayerOnceAndTriesAgain) {
    Progress f;
    // Puts an ordinary file where the save folder was, so creating a file below that path fails
    // with "Not a directory".
    fs::remove_all(f.save.path);
    std::ofstream(f.save.path) << "the save folder is a file now";
    f.complete("a01.alv", 0, 3);
    // The medal stays in memory although it could not be written.
    EXPECT_EQ(f.map()["a01.alv"], 3);
    EXPECT_TRUE(f.world.log().contains("progress could not be saved: " + f.store() +
                                       ": cannot create a temporary file: Not a directory"));
    EXPECT_EQ(game::notice_text(), "Progress could not be saved");
    // The first notice must be gone, or a second one could not be told from it.
    ASSERT_TRUE(f.step_until([] { return !game::notice_text(); }, 600));
    // Once per run: the next failure is logged but not shown again.
    game::level_unlock(f.world, "a02.alv");
    EXPECT_FALSE(game::notice_text());
    // With the folder gone altogether the next save makes it again and
    // writes everything the failed saves missed.
    fs::remove(f.save.path);
    game::level_unlock(f.world, "a03.alv");
    // A save writes the whole map, so this one also brings a01's gold and the unlocked a02 to
    // disk.
    auto expected = kFirstStart;
    expected["a01.alv"] = 3;
    expected["a02.alv"] = expected["a03.alv"] = 2;
    EXPECT_EQ(f.reloaded(), expected);
}

TEST(Progress, StoreKeyComesFromTheSettings) {
    Progress f;
    game::config().store_key = "another key";
    // This save replaces the first-start file, which becomes the backup and is still sealed with
    // the default key.
    game::save_game(f.world);
    game::config().store_key.clear();
    // Sealed with another key: the default key sees a damaged file and goes
    // back to the copy it sealed itself.
    EXPECT_EQ(f.reloaded().count("a01.alv"), 1u);
    EXPECT_TRUE(engine::file_exists(f.store() + ".damaged-1"));
}

}  // namespace
