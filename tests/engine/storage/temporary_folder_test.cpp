/*
 * Follows two folders through one scope to show that destruction deletes a folder and its contents
 * unless keep is set.
 */
#include "engine/storage/temporary_folder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace engine {
namespace {

namespace fs = std::filesystem;

TEST(TemporaryFolder, FreshAndEmptyThenGoneWithItsContentsUnlessKept) {
    std::string gone, kept;
    {
        // The same prefix twice must still give two different paths.
        TempFolder a("bw-tmp-test"), b("bw-tmp-test");
        ASSERT_FALSE(a.path.empty());
        EXPECT_NE(a.path, b.path);
        EXPECT_TRUE(fs::is_directory(a.path));
        EXPECT_TRUE(fs::is_empty(a.path));
        EXPECT_EQ(fs::path(a.path).filename().string().rfind("bw-tmp-test-", 0), 0u);
        fs::create_directory(a.file("inner"));
        std::ofstream(a.file("inner/x.txt")) << "x";
        gone = a.path;
        b.keep = true;
        kept = b.path;
    }
    EXPECT_FALSE(fs::exists(gone));
    EXPECT_TRUE(fs::is_directory(kept));
    // A kept folder is no longer cleaned up by its object, so the test removes it.
    fs::remove_all(kept);
}

}  // namespace
}  // namespace engine
