/*
 * Checks how a level file becomes a scene and how a scene becomes a file again. A file holds its
 * name, 50 column lines of 50 three-character cells, a line of palette pairs (code, count) and the
 * par. Tests write such files into the fixture's data folder, load them, and read the result from
 * the world's instances, the globals, the controller and the log; a few call the parser and
 * formatter directly. Globals outlive a test, so LevelScene resets them in its destructor and a
 * test without it has to do so itself. Saving asks for a path through a file dialog, whose answer
 * must be queued beforehand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>

#include "engine/storage/file_io.hpp"
#include "engine/storage/text_file.hpp"
#include "game/actors/block_controller.hpp"
#include "game/levels/level_file.hpp"
#include "game/scene/ooplaceableblock.hpp"
#include "level_fixture.hpp"

namespace {

using levels_test::level_file;
using levels_test::LevelScene;
namespace fs = std::filesystem;

// A file that cannot be read gives empty text, so comparing it with a real level fails instead of
// throwing.
std::string read_all(const std::string& path) { return engine::read_file(path).value_or(""); }

TEST(LevelFile, LoadsBlocksPaletteParBoundsAndLogs) {
    LevelScene f;
    // The two blocks of code 021 are the boundary: their centres set the camera bounds checked
    // below. The palette lists 005 before 001 on purpose, to show that the entries get sorted.
    f.write("t01.alv", level_file("t01.alv", {{2, 3, 21}, {10, 20, 21}, {4, 5, 17}, {6, 5, 16}, {5, 6, 1}},
                                  "005003001012", "7"));
    ASSERT_EQ(game::load_level(f.world, "t01.alv"), 1);
    const game::Globals& g = game::globals();
    EXPECT_EQ(f.count(game::type::block_controller), 5);
    engine::Instance* start = f.world.first(game::type::oblock017);
    ASSERT_NE(start, nullptr);
    // Cells are 16 wide and a block's position is its centre, hence the added 8.
    EXPECT_EQ(start->x(), 4 * 16 + 8);
    EXPECT_EQ(start->y(), 5 * 16 + 8);
    // Counts stay three-character text in this map; the total below is their numeric sum, 3 + 12.
    EXPECT_EQ(g.placeblocks, (std::map<std::string, std::string>{{"001", "012"}, {"005", "003"}}));
    EXPECT_EQ(*g.totalblocks, 15);
    EXPECT_EQ(g.par, 7);
    EXPECT_EQ(g.currentlevel, "t01.alv");
    EXPECT_EQ(g.mode, "place");
    for (const char* line : {"Added: BlockID: 005 BlockNO: 003", "Added: BlockID: 001 BlockNO: 012", "PAR = 7",
                             "mapblock = 001 amount = 12", "mapblock = 005 amount = 3", "LOADED"})
        EXPECT_TRUE(f.world.log().contains(line)) << line;
    // Palette entries in slot order follow the code order.
    auto* first = f.world.find_as<game::ooplaceableblock>(f.ctl->placeblocks_array[0]);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->block, "001");
    EXPECT_EQ(first->amount, 12);
    // Two palette codes fill slots 0 and 1; the slots after them hold no instance.
    EXPECT_EQ(f.ctl->placeblocks_array[2], engine::kNoInstance);
    // Bounds from the boundary centres; zoomed bounds 160 wider, clipped to the scene.
    EXPECT_EQ(f.ctl->v_xmin, 40);
    EXPECT_EQ(f.ctl->v_xmax, 168);
    EXPECT_EQ(f.ctl->v_ymin, 56);
    EXPECT_EQ(f.ctl->v_ymax, 328);
    // 40 - 160 falls below the scene's edge and becomes 0, while 168 + 160 = 328 fits as it is.
    // Vertically, 56 - 160 also becomes 0 and 328 + 160 gives 488.
    EXPECT_EQ(f.ctl->v_xminz, 0);
    EXPECT_EQ(f.ctl->v_xmaxz, 328);
    EXPECT_EQ(f.ctl->v_yminz, 0);
    EXPECT_EQ(f.ctl->v_ymaxz, 488);
    // Every block of the file is a level block.
    for (engine::Instance* b : f.world.all(game::type::block_controller))
        EXPECT_EQ(dynamic_cast<game::block_controller*>(b)->locked, 1);

    // Without boundary blocks the bounds keep their starting values, and a
    // load begun in edit mode still ends in place mode.
    game::globals().mode = "edit";
    f.write("t02.alv", level_file("t02.alv", {{4, 5, 17}}, "", "1"));
    ASSERT_EQ(game::load_level(f.world, "t02.alv"), 1);
    EXPECT_EQ(game::globals().mode, "place");
    EXPECT_EQ(*game::globals().totalblocks, 0);
    // The entries of the level loaded before must be gone, not just missing from the totals.
    EXPECT_EQ(f.count(game::type::ooplaceableblock), 0);
    // The minimum starts high and the maximum low, so that the first boundary block found would
    // replace both. The zoomed values are the same numbers moved by 160: 800 - 160 and 0 + 160.
    EXPECT_EQ(f.ctl->v_xmin, 800);
    EXPECT_EQ(f.ctl->v_xmax, 0);
    EXPECT_EQ(f.ctl->v_ymin, 800);
    EXPECT_EQ(f.ctl->v_ymax, 0);
    EXPECT_EQ(f.ctl->v_xminz, 640);
    EXPECT_EQ(f.ctl->v_xmaxz, 160);
}

TEST(LevelFile, MissingFileChangesNothingAndTellsOnlyTheDesktop) {
    for (int platform : {0, 4}) {
        testing_support::GameOptions o;
        o.platform = platform;
        // A new scene for each pass, because the platform is a start-up option.
        LevelScene f(o);
        f.write("t01.alv", level_file("t01.alv", {{1, 1, 1}}, "001002", "3"));
        ASSERT_EQ(game::load_level(f.world, "t01.alv"), 1);
        EXPECT_EQ(game::load_level(f.world, "nothere.alv"), 0);
        // The block and the level name of the earlier load prove that a missing file is noticed
        // before anything is cleared.
        EXPECT_EQ(f.count(game::type::block_controller), 1);
        EXPECT_EQ(game::globals().currentlevel, "t01.alv");
        const auto& ev = f.desktop.events();
        // Looks at the last desktop event, so the message has to come from the failed load.
        const bool told = !ev.empty() && ev.back().text == "level file does not exist";
        EXPECT_EQ(told, platform == 0) << platform;
    }
}

TEST(LevelFile, NoControllerNoOperation) {
    // The plain fixture has no scene controller; loading, clearing and saving must each return 0
    // then.
    testing_support::GameFixture f;
    EXPECT_EQ(game::load_level(f.world, "a01.alv"), 0);
    EXPECT_EQ(game::clear_level(f.world), 0);
    EXPECT_EQ(game::save_level(f.world), 0);
    game::reset_globals();
}

// Malformed content: the reader keeps going, with empty cells, skipped
// codes named in the log, and 0 for what is not a number.
TEST(LevelFile, MalformedContentLoadsWhatItCan) {
    const std::string good = level_file("m.alv", {{0, 0, 1}, {3, 4, 17}}, "001002", "5");
    auto lines = engine::split_lines(good);
    auto join = [](const std::vector<std::string>& ls) {
        std::string s;
        for (auto& l : ls) s += l + "\n";
        return s;
    };
    auto with = [&](int line, const std::string& text) {
        auto ls = lines;
        ls[line] = text;
        return join(ls);
    };
    auto without = [&](int line) {
        auto ls = lines;
        ls.erase(ls.begin() + line);
        return join(ls);
    };
    struct Case {
        const char* name;
        std::string text;
        int blocks;
        std::string palette_count;  // count text of "001", "" for none
        double par;
        const char* log;            // a line that must be logged, or ""
    };
    // A bad code costs just its own cell: 029 lands on an empty cell and both blocks remain, while
    // 9x9 overwrites the block at (0, 0) and leaves one. The short column loses the start block at
    // (3, 4). A count such as "0x2" is kept as text.
    const Case cases[] = {
        {"well formed", good, 2, "002", 5, ""},
        {"palette pair cut short", with(51, "001002005"), 2, "002", 5, ""},
        {"empty palette", with(51, ""), 2, "", 5, ""},
        {"code 029 in a cell", with(4, "029" + lines[4].substr(3)), 2, "002", 5,
         "unknown block code 029 at cell (3, 0) skipped"},
        {"code 9x9 in a cell", with(1, "9x9" + lines[1].substr(3)), 1, "002", 5,
         "unknown block code 9x9 at cell (0, 0) skipped"},
        {"short column line", with(4, "000"), 1, "002", 5, ""},
        {"long column line", with(4, lines[4] + "017017"), 2, "002", 5, ""},
        // Everything moves up a line: the palette is read as the last column.
        {"missing column line", without(2), 4, "", 0, ""},
        {"count not a number", with(51, "0010x2"), 2, "0x2", 5, ""},
        {"unknown palette code", with(51, "099001001002"), 2, "002", 5,
         "unknown block code 099 in the palette skipped"},
        {"par not a number", with(52, "lots"), 2, "002", 0, ""},
        {"no par line", join(std::vector<std::string>(lines.begin(), lines.begin() + 52)), 2, "002", 0, ""},
        {"empty file", "", 0, "", 0, ""},
    };
    // One scene serves all cases, so a load that failed to remove the previous level's blocks
    // would show up as a wrong count.
    LevelScene f;
    for (const Case& c : cases) {
        // Cleared so that a message from an earlier case cannot satisfy the checks of this one.
        f.world.log().clear();
        f.write("m.alv", c.text);
        ASSERT_EQ(game::load_level(f.world, "m.alv"), 1) << c.name;
        EXPECT_EQ(f.count(game::type::block_controller), c.blocks) << c.name;
        const auto& pb = game::globals().placeblocks;
        EXPECT_EQ(pb.count("001") ? pb.at("001") : "", c.palette_count) << c.name;
        EXPECT_EQ(game::globals().par, c.par) << c.name;
        if (*c.log) {
            EXPECT_TRUE(f.world.log().contains(c.log)) << c.name;
        }
        EXPECT_TRUE(f.world.log().contains("LOADED")) << c.name;
    }
}

TEST(LevelFile, PaletteStopsBeforeAStrayLastCharacter) {
    // Name, 50 columns, palette and par. Empty column lines are accepted without a reported
    // problem.
    std::vector<std::string> lines(53);
    // Two full pairs take 12 characters and the carriage return is the thirteenth. It must neither
    // become a code nor be reported.
    lines[51] = "001002005003\r";
    const game::LevelData d = game::parse_level(lines);
    EXPECT_EQ(d.palette, (std::vector<std::pair<std::string, std::string>>{{"001", "002"}, {"005", "003"}}));
    EXPECT_TRUE(d.problems.empty());
}

TEST(LevelFile, PaletteLineEndsSurviveASaveAndALoad) {
    // Whatever a palette line ends in, reading it, writing it and reading
    // it again gives the same palette.
    for (const char* pal : {"00100\r", "001002\r\r", "001002005003\r", "00500\r\r\r"}) {
        // The samples put the carriage return inside a count ("00100\r") or leave one or two
        // characters over after the last full pair.
        std::vector<std::string> lines(53);
        lines[51] = pal;
        const game::LevelData first = game::parse_level(lines);
        // The formatter takes a map, which sorts by code and drops repeats. The samples have
        // ascending, distinct codes, so the lists can still be compared directly.
        std::map<std::string, std::string> palette(first.palette.begin(), first.palette.end());
        const auto written = engine::split_lines(game::format_level("t.alv", first.grid, palette, first.par));
        EXPECT_EQ(game::parse_level(written).palette, first.palette) << pal;
    }
}

TEST(LevelFile, RandomBytesAndHugeFilesNeverBreakTheReader) {
    LevelScene f;
    // A fixed seed gives the same noise on each run, so a failure can be repeated.
    std::mt19937 rng(7);
    std::string noise(20000, '\0');
    for (char& ch : noise) ch = static_cast<char>(rng());
    f.write("noise.alv", noise);
    EXPECT_EQ(game::load_level(f.world, "noise.alv"), 1);
    // Millions of digits on one line: far past any level, refused whole.
    f.write("huge.alv", "huge.alv\n" + std::string(5'000'000, '1'));
    EXPECT_EQ(game::load_level(f.world, "huge.alv"), 0);
    // Nearly all zeros, which are empty cells, yet refused just the same: the size decides, not
    // the content.
    f.write("ones.alv", "ones.alv\n" + std::string(3'000'000, '0') + "1");
    EXPECT_EQ(game::load_level(f.world, "ones.alv"), 0);
}

TEST(LevelFile, AFileOverTheReadLimitIsRefusedWhole) {
    // A good level padded out after its par: at the limit of 1 MiB it loads,
    // one byte more and it is refused like a missing file, leaving the level
    // that was open and saying why in the log.
    constexpr std::size_t kLimit = 1u << 20;
    const std::string good = level_file("big.alv", {{2, 2, 1}, {3, 3, 1}}, "001002", "3");
    // A fresh scene for each size keeps the accepted load from affecting the refused one.
    for (std::size_t size : {kLimit, kLimit + 1}) {
        SCOPED_TRACE(size);
        LevelScene f;
        f.write("t01.alv", level_file("t01.alv", {{1, 1, 1}}, "", "3"));
        ASSERT_EQ(game::load_level(f.world, "t01.alv"), 1);
        f.world.log().clear();
        // Fills the file up to exactly the wanted size. The spaces follow the par on the same
        // line, so the level itself is unchanged.
        f.write("big.alv", good + std::string(size - good.size(), ' '));
        // Remembered so that an event from before this load cannot pass for the refusal message.
        const std::size_t told_before = f.desktop.events().size();
        const bool fits = size <= kLimit;
        EXPECT_EQ(game::load_level(f.world, "big.alv"), fits ? 1 : 0);
        // Two blocks belong to the new level, one to the level that stays open after a refusal.
        EXPECT_EQ(f.count(game::type::block_controller), fits ? 2 : 1);
        EXPECT_EQ(game::globals().currentlevel, fits ? "big.alv" : "t01.alv");
        EXPECT_EQ(f.world.log().contains("LOADED"), fits);
        int reasons = 0;
        // Adds 1 for each log line that gives the reason, so logging it twice fails as well.
        for (const auto& l : f.world.log().lines()) reasons += l.text.find("larger than") != std::string::npos;
        EXPECT_EQ(reasons, fits ? 0 : 1);
        const auto& ev = f.desktop.events();
        EXPECT_EQ(ev.size() > told_before && ev.back().text == "level file does not exist", !fits);
    }
}

TEST(LevelFile, PaletteTotalAddsEveryPairOfARepeatedCode) {
    LevelScene f;
    f.write("t01.alv", level_file("t01.alv", {}, "001002001003", "3"));
    ASSERT_EQ(game::load_level(f.world, "t01.alv"), 1);
    // Code 001 appears twice: the total adds both counts, 2 + 3 = 5, while the map keeps just the
    // last one, "003".
    EXPECT_EQ(*game::globals().totalblocks, 5);
    EXPECT_EQ(game::globals().placeblocks.at("001"), "003");
}

TEST(LevelFile, TutorialOverlayOnlyByExactLevelId) {
    LevelScene f;
    const std::string text = level_file("a01.alv", {{1, 1, 17}}, "", "1");
    f.write("a01.alv", text);
    fs::create_directory(f.data.file("sub"));
    f.write("sub/a01.alv", text);
    // Until the overlay types are registered the attempt shows in the log.
    const std::string attempt = "cannot create an instance of unknown type " + std::to_string(game::type::ootute1);
    // Accepts either the overlay itself or the logged attempt to create it.
    auto overlay = [&] { return f.count(game::type::ootute1) == 1 || f.world.log().contains(attempt); };
    // The copy in the subfolder must be loaded first: the log line left by the exact id would make
    // the check true from then on.
    ASSERT_EQ(game::load_level(f.world, "sub/a01.alv"), 1);
    EXPECT_FALSE(overlay());
    ASSERT_EQ(game::load_level(f.world, "a01.alv"), 1);
    EXPECT_TRUE(overlay());
}

TEST(LevelFile, ClearLevelKeepsPaletteEntriesAndPar) {
    LevelScene f;
    f.write("t.alv", level_file("t.alv", {{1, 1, 1}, {2, 2, 21}}, "001004", "2"));
    ASSERT_EQ(game::load_level(f.world, "t.alv"), 1);
    EXPECT_EQ(game::clear_level(f.world), 1);
    EXPECT_EQ(f.count(game::type::block_controller), 0);
    EXPECT_TRUE(game::globals().placeblocks.empty());
    // Clearing empties the palette map but leaves the palette instance in the scene, so the two
    // disagree until the next load.
    EXPECT_EQ(f.count(game::type::ooplaceableblock), 1);
    EXPECT_EQ(game::globals().par, 2);
}

// Every level the game ships loads with a start block, a door and boundary
// blocks, and saving it unchanged gives the same bytes back.
TEST(LevelFile, ShippedLevelsLoadAndRoundTrip) {
    const std::string dir = std::string(BW_SOURCE_DIR) + "/assets/levels";
    testing_support::GameOptions o;
    o.data_dir = dir;
    LevelScene f(o);
    int files = 0;
    for (char w : {'a', 'b', 'c', 'd'}) {
        for (int n = 1; n <= 15; ++n) {
            char id[16];
            // The world letter appears twice, so world b and level 3 give "b03.blv".
            std::snprintf(id, sizeof id, "%c%02d.%clv", w, n, w);
            ++files;
            ASSERT_EQ(game::load_level(f.world, id), 1) << id;
            EXPECT_EQ(f.count(game::type::oblock017), 1) << id;
            EXPECT_GE(f.count(game::type::oblock016), 1) << id;
            EXPECT_GT(f.count(game::type::oblock021), 4) << id;
            EXPECT_FALSE(game::globals().placeblocks.empty()) << id;
            // Panned as high as the camera goes, the door still shows below
            // the back, clear and play buttons along the top edge.
            const double gui_per_world = game::globals().gui_height / f.world.camera().height;
            double buttons_bottom = 0;
            f.world.for_each(game::type::moobutton,
                             [&](engine::Instance& b) { buttons_bottom = std::max(buttons_bottom, b.bbox().bottom); });
            // Without a button the bottom would stay at 0 and the door check below would prove
            // little.
            ASSERT_GT(buttons_bottom, 0);
            f.world.for_each(game::type::oblock016, [&](engine::Instance& door) {
                // With the camera top at v_ymin, a door's distance below it times the scale is its
                // position on the GUI, in the same units as the button boxes.
                EXPECT_GT((door.bbox().top - f.ctl->v_ymin) * gui_per_world, buttons_bottom) << id;
            });
            // Keeps the level's own file name, because saving writes that name into the first line
            // and the bytes could not match otherwise.
            const std::string out = f.save.file(id);
            // Queued before the save, which takes its path from the file dialog.
            f.desktop.queue_file(out);
            ASSERT_EQ(game::save_level(f.world), 1) << id;
            EXPECT_EQ(read_all(out), read_all(dir + "/" + id)) << id;
            EXPECT_TRUE(f.world.log().contains("SAVED"));
        }
    }
    // Four worlds of 15 levels.
    EXPECT_EQ(files, 60);
}

TEST(LevelFile, SaveWritesPlacedBlocksAndStopsOnCancel) {
    LevelScene f;
    f.write("t.alv", level_file("t.alv", {{1, 1, 21}}, "001002", "1"));
    ASSERT_EQ(game::load_level(f.world, "t.alv"), 1);
    // The position is the centre of cell (3, 7); saving has to turn it back into that cell.
    auto* placed = f.world.create_as<game::block_controller>(game::type::oblock(1), 3 * 16 + 8, 7 * 16 + 8);
    // Marks the block as placed by the player. The saved file must contain it just like a level
    // block.
    placed->locked = 0;
    f.desktop.queue_cancel();
    EXPECT_EQ(game::save_level(f.world), 0);
    // Loading left the mode at "place", and saving switches to "edit" even when the dialog is
    // cancelled.
    EXPECT_EQ(game::globals().mode, "edit");
    const std::string out = f.save.file("deep/../x.alv");
    // The folder has to exist, or the system could not resolve "deep/.." in the path.
    fs::create_directories(f.save.file("deep"));
    f.desktop.queue_file(out);
    ASSERT_EQ(game::save_level(f.world), 1);
    // The first line holds the bare file name "x.alv", without the folders of the chosen path.
    EXPECT_EQ(read_all(out), level_file("x.alv", {{1, 1, 21}, {3, 7, 1}}, "001002", "1"));
}

}  // namespace
