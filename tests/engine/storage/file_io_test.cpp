#include "engine/storage/file_io.hpp"

#include "engine/storage/locations.hpp"
#include "tests/engine/storage/temp_folder.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace engine {
namespace {

TEST(FileIo, AtomicWriteReplacesWholeFiles) {
    storage_test::TempFolder folder;
    const std::string path = folder.file("shot.png");
    ASSERT_TRUE(write_file_atomic(path, std::string("first\0bytes", 11)));
    EXPECT_EQ(*read_file(path), std::string("first\0bytes", 11));

    // A temp file left by a crash is in nobody's way, and the old file was
    // intact; a finished write leaves no temp file of its own.
    ASSERT_TRUE(write_file_atomic(path + ".x", "half-writ"));
    ASSERT_TRUE(rename_file(path + ".x", path + ".tmp-a1b2c3"));
    EXPECT_EQ(read_file(path)->size(), 11u);
    ASSERT_TRUE(write_file_atomic(path, "second"));
    EXPECT_EQ(*read_file(path), "second");
    EXPECT_EQ(temp_files_for(path), std::vector<std::string>{path + ".tmp-a1b2c3"});
    EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
              std::filesystem::perms(0644));

    ASSERT_TRUE(write_file_atomic(path, ""));
    EXPECT_EQ(*read_file(path), "");
}

TEST(FileIo, FailedWritesSayWhyAndLeaveNothingBehind) {
    storage_test::TempFolder folder;
    std::string why;
    EXPECT_FALSE(write_file_atomic(folder.file("missing/x.ini"), "x", &why));
    EXPECT_NE(why.find("No such file or directory"), std::string::npos) << why;
    EXPECT_FALSE(write_file_atomic("", "x"));
    // A folder in the way cannot be replaced; its temp file is cleaned up.
    std::filesystem::create_directory(folder.file("busy"));
    EXPECT_FALSE(write_file_atomic(folder.file("busy"), "x", &why));
    EXPECT_NE(why.find("rename"), std::string::npos) << why;
    EXPECT_TRUE(temp_files_for(folder.file("busy")).empty());
}

TEST(FileIo, WritesNeverFollowALinkPlantedAtTheTempName) {
    // Whoever can plant a link beside the save file must not get the next
    // save written into the link's target.
    storage_test::TempFolder folder;
    const std::string path = folder.file("productionsave.kiv");
    const std::string victim = folder.file("victim");
    ASSERT_TRUE(write_file_atomic(victim, "precious"));
    std::filesystem::create_symlink(victim, path + ".tmp");
    ASSERT_TRUE(write_file_atomic(path, "progress"));
    EXPECT_EQ(*read_file(victim), "precious");
    EXPECT_EQ(*read_file(path), "progress");
    EXPECT_TRUE(std::filesystem::is_symlink(path + ".tmp"));
}

TEST(FileIo, ExistsAndDelete) {
    storage_test::TempFolder folder;
    const std::string path = folder.file("productionsave.kiv");
    EXPECT_FALSE(file_exists(path));
    EXPECT_TRUE(delete_file(path));  // nothing there is fine
    ASSERT_TRUE(write_file_atomic(path, "x"));
    EXPECT_TRUE(file_exists(path));
    EXPECT_FALSE(file_exists(folder.str()));
    EXPECT_TRUE(delete_file(path));
    EXPECT_FALSE(file_exists(path));
    EXPECT_FALSE(delete_file(folder.str()));  // folders are left alone
    EXPECT_TRUE(std::filesystem::is_directory(folder.str()));
}

TEST(FileIo, JoinsLocations) {
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"", "a01.alv", "a01.alv"},          {"levels", "a01.alv", "levels/a01.alv"},
        {"levels/", "a01.alv", "levels/a01.alv"}, {"save", "/abs/x.ini", "/abs/x.ini"},
        {"save", "", "save"},
    };
    for (const auto& [folder, name, joined] : cases) EXPECT_EQ(join_path(folder, name), joined);

    const StorageLocations places{"data", "/home/p/.local/share/blockwright/"};
    EXPECT_EQ(places.in_working_dir("a01.alv"), "data/a01.alv");
    EXPECT_EQ(places.in_save_area("options.ini"), "/home/p/.local/share/blockwright/options.ini");
    const StorageLocations no_save_area{"data", ""};
    EXPECT_EQ(no_save_area.in_save_area("ctm.ini"), "data/ctm.ini");
}

}  // namespace
}  // namespace engine
