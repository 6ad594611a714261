/*
 * Tests the matcher on bare strings first, then the folder listing that applies the same kind of
 * patterns to real files in a temporary folder.
 */
#include "engine/storage/file_search.hpp"

#include "engine/storage/file_io.hpp"
#include "tests/engine/storage/temp_folder.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace engine {
namespace {

TEST(FileSearch, WildcardMatching) {
    struct Case {
        std::string pattern, name;
        bool match;
    };
    // In "*.*lv" the dot is literal and a star may take nothing, so "a01.lv" matches and "a01lv"
    // does not. The last row also guards running time: plain backtracking could try over five
    // million placements of the five a's among sixty before giving up.
    const Case cases[] = {
        {"*.dlv", "d01.dlv", true},   {"*.dlv", "d01.dlv.png", false}, {"*.dlv", ".dlv", true},
        {"*.*lv", "a01.alv", true},   {"*.*lv", "a01.lv", true},       {"*.*lv", "a01lv", false},
        {"*.dat", "level3.dat", true}, {"*.dat", "level3.DAT", false}, {"*", "", true},
        {"?01.?lv", "c01.clv", true}, {"?01.?lv", "c1.clv", false},    {"a*b*c", "aXbYbZc", true},
        {"a*b*c", "aXbYbZ", false},   {"", "", true},                  {"", "x", false},
        {"***x", "aaax", true},       {"*a*a*a*a*a*b", std::string(60, 'a'), false},
    };
    for (const Case& c : cases) EXPECT_EQ(wildcard_match(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

TEST(FileSearch, ListsMatchingFilesSorted) {
    storage_test::TempFolder folder;
    for (const char* name : {"d10.dlv", "d02.dlv", "D03.dlv", "d01.dlv", "a01.alv", "d01.dlv.png", "old.dat"}) {
        ASSERT_TRUE(write_file_atomic(folder.file(name), "x"));
    }
    std::filesystem::create_directory(folder.file("folder.dlv"));  // folders are not listed

    // Order is by byte value, so upper-case "D03.dlv" comes before "d01.dlv", whatever order the
    // files were created in.
    EXPECT_EQ(find_files(folder.str(), "*.dlv"), (std::vector<std::string>{"D03.dlv", "d01.dlv", "d02.dlv", "d10.dlv"}));
    EXPECT_EQ(find_files(folder.str() + "/", "*.*lv"),
              (std::vector<std::string>{"D03.dlv", "a01.alv", "d01.dlv", "d02.dlv", "d10.dlv"}));
    EXPECT_EQ(find_files(folder.str(), "*.dat"), std::vector<std::string>{"old.dat"});
    // A folder that does not exist gives an empty list, not an exception.
    EXPECT_TRUE(find_files(folder.file("missing"), "*").empty());
}

}  // namespace
}  // namespace engine
