/*
 * Covers line splitting on strings in memory, then reading and writing whole files, and last a
 * size limit that can cut a line short.
 */
#include "engine/storage/text_file.hpp"

#include "tests/engine/storage/temp_folder.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

using Lines = std::vector<std::string>;

TEST(TextFile, SplitsLinesFromEveryPlatform) {
    // A newline ends a line and does not start another, so "one\n" is one line and "\n\n" is two
    // empty ones. Zero bytes and invalid UTF-8 pass through unchanged.
    const std::pair<std::string, Lines> cases[] = {
        {"", {}},
        {"one", {"one"}},
        {"one\n", {"one"}},
        {"one\ntwo", {"one", "two"}},
        {"one\r\ntwo\r\n", {"one", "two"}},
        {"\n\n", {"", ""}},
        {"a\rb\n", {"a\rb"}},  // a lone carriage return is content
        {"x\r", {"x\r"}},      // ... also at the very end
        {std::string("n\0ul\n\xff\xfe", 7), {std::string("n\0ul", 4), "\xff\xfe"}},
    };
    for (const auto& [text, lines] : cases) EXPECT_EQ(split_lines(text), lines) << text;
}

TEST(TextFile, ReadsAndWritesFiles) {
    storage_test::TempFolder folder;
    const std::string path = folder.file("a01.alv");
    EXPECT_FALSE(read_lines(path).has_value());
    EXPECT_FALSE(read_lines(folder.str()).has_value());  // a folder is no text file

    // Passing false leaves off the final newline; the later call without that argument writes one.
    ASSERT_TRUE(write_lines(path, {"a01.alv", "001002", "5"}, false));
    EXPECT_EQ(*read_file(path), "a01.alv\n001002\n5");
    EXPECT_EQ(*read_lines(path), (Lines{"a01.alv", "001002", "5"}));
    ASSERT_TRUE(write_lines(path, {"x"}));
    EXPECT_EQ(*read_file(path), "x\n");
    EXPECT_TRUE(temp_files_for(path).empty());
}

TEST(TextFile, LongFilesAreReadUpToTheLimit) {
    storage_test::TempFolder folder;
    const std::string path = folder.file("long.dat");
    std::string text;
    for (int i = 0; i < 200000; ++i) text += "0123456789\r\n";
    ASSERT_TRUE(write_file_atomic(path, text));
    EXPECT_EQ(read_lines(path)->size(), 200000u);
    // The limit counts bytes, not lines: each line takes 12 with its CRLF, so 25 bytes hold two
    // lines and the first digit of the third.
    const Lines head = *read_lines(path, 25);  // two whole lines and a part
    EXPECT_EQ(head, (Lines{"0123456789", "0123456789", "0"}));
}

}  // namespace
}  // namespace engine
