/*
 * Exercises the ini store in both directions: values written in memory, saved and loaded again,
 * and text parsed directly from strings. Lookups take a default, which comes back when the section
 * or key is absent or a number cannot be read, so the tests pick defaults that tell a fallback
 * from a stored value. Parsing has no failure result; damaged lines merely contribute nothing,
 * while saving reports failure through its return value.
 */
#include "engine/storage/ini_file.hpp"

#include "engine/storage/file_io.hpp"
#include "tests/engine/storage/temp_folder.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(IniFile, SavedValuesReadBack) {
    storage_test::TempFolder folder;
    const std::string path = folder.file("options.ini");

    IniFile ini;
    ini.write_real("Options", "sound", 1);
    ini.write_real("Options", "music", 0);
    ini.write_real("Options", "volume", 0.25);
    ini.write_real("c", "t", 3);
    ini.write_string("Text", "plain", "hello world");
    ini.write_string("Text", "awkward", "  \"quoted\" \\ back\nslash\t\x01 ");
    ini.write_real("Options", "sound", 0);  // overwrite keeps one entry
    ASSERT_TRUE(ini.save(path));
    EXPECT_FALSE(file_exists(path + ".tmp"));

    // Sections and keys come out in the order they were first written, so rewriting sound changes
    // its value but not its place. Inner spaces need no quotes, as in "hello world"; the awkward
    // text is quoted to keep its outer spaces, with the control byte written as \x01.
    EXPECT_EQ(*read_file(path),
              "[Options]\nsound=0\nmusic=0\nvolume=0.25\n\n[c]\nt=3\n\n[Text]\nplain=hello world\n"
              "awkward=\"  \\\"quoted\\\" \\\\ back\\nslash\\t\\x01 \"\n");

    // Every default here differs from the saved value, so a lookup that missed its key would fail
    // the test.
    const IniFile back = IniFile::load(path);
    EXPECT_EQ(back.read_real("Options", "sound", 1), 0);
    EXPECT_EQ(back.read_real("Options", "volume", 1), 0.25);
    EXPECT_EQ(back.read_real("c", "t", 0), 3);
    EXPECT_EQ(back.read_string("Text", "plain", ""), "hello world");
    EXPECT_EQ(back.read_string("Text", "awkward", ""), "  \"quoted\" \\ back\nslash\t\x01 ");
}

TEST(IniFile, MissingThingsGiveDefaults) {
    storage_test::TempFolder folder;
    const IniFile none = IniFile::load(folder.file("absent.ini"));
    EXPECT_EQ(none.read_real("Options", "sound", 1), 1);
    EXPECT_EQ(none.read_string("Options", "sound", "x"), "x");

    // An empty value counts as no number, so read_real falls back to 7, yet read_string finds the
    // key and returns the empty text.
    const IniFile ini = IniFile::parse("[Options]\nsound=0\nmusic=loud\nempty=\n");
    EXPECT_EQ(ini.read_real("Options", "music", 1), 1);  // not a number
    EXPECT_EQ(ini.read_real("Options", "empty", 7), 7);
    EXPECT_EQ(ini.read_real("Options", "controls", 1), 1);
    EXPECT_EQ(ini.read_real("Other", "sound", 5), 5);
    EXPECT_EQ(ini.read_string("Options", "empty", "d"), "");  // present but empty text
}

TEST(IniFile, ReadsHandWrittenFiles) {
    // The input opens with a UTF-8 byte order mark and mixes CRLF with LF line ends; neither may
    // end up in a name or value.
    const IniFile ini = IniFile::parse(
        "\xEF\xBB\xBF; settings\r\n"
        "  [ options ]  \r\n"
        "SOUND = 0 \r\n"
        "# comment\n"
        "music=\"1\"\n"
        "music=0\n"           // the first of a repeated key wins
        "[c]\nt=2\n"
        "[Options]\nparticles=0");  // repeated section merges, no final newline
    EXPECT_EQ(ini.read_real("Options", "sound", 1), 0);
    EXPECT_EQ(ini.read_real("Options", "music", 0), 1);
    EXPECT_EQ(ini.read_real("Options", "particles", 1), 0);
    EXPECT_EQ(ini.read_real("C", "T", 0), 2);
    // Lookups ignore case, but the spelling seen first is written back: "[options]" and "SOUND".
    // Comments and unneeded quotes are dropped, and particles joins the first section although it
    // was read after [c].
    EXPECT_EQ(ini.to_text(), "[options]\nSOUND=0\nmusic=1\nparticles=0\n\n[c]\nt=2\n");
}

TEST(IniFile, DamagedContentNeverBreaksReading) {
    const std::string huge_line(200000, 'x');
    const char raw[] = "\0\xff\xfe[Options\x00]\nsound=0\n\x01\x02=\x03";
    // The explicit length keeps the embedded zero bytes; built from the pointer alone, the string
    // would end at its first byte. Subtracting 1 drops only the literal's own terminator.
    const std::string binary(raw, sizeof raw - 1);
    const std::pair<const char*, std::string> cases[] = {
        {"binary before a broken header", binary},
        {"key before any header", "sound=0\n[Options]\n"},
        {"broken header hides keys", "[Options]\nmusic=0\n[Options\nsound=0\n"},
        {"huge line", "[Options]\n" + huge_line + "\nmusic=0\nsound=" + huge_line + "\n"},
        {"garbage lines", "[Options]\n=0\n]]]\n[]\nmusic=0\n\n\n"},
        {"only garbage", std::string(4096, '\x9c')},
    };
    for (const auto& [what, text] : cases) {
        const IniFile ini = IniFile::parse(text);
        // Where a text holds sound=0, a result of 1 shows that the line was not credited to
        // Options. The unclosed "[Options" header ends the section before it, so the key below it
        // belongs nowhere.
        EXPECT_EQ(ini.read_real("Options", "sound", 1), 1) << what;
    }
    // Good lines around the damage still count.
    EXPECT_EQ(IniFile::parse(cases[2].second).read_real("Options", "music", 1), 0);
    EXPECT_EQ(IniFile::parse(cases[3].second).read_real("Options", "music", 1), 0);
}

TEST(IniFile, IgnoresNamesThatCouldNotBeReadBack) {
    IniFile ini;
    // Each name would read back as something else: "a=b" would split at the sign, " padded" would
    // lose its space, "[x" looks like a header and ";x" like a comment. Such writes are dropped
    // silently and leave no empty section behind.
    for (const char* bad : {"", "a=b", " padded", "line\nbreak", "[x", ";x"}) ini.write_real("Options", bad, 1);
    ini.write_real("bad]section", "key", 1);
    EXPECT_EQ(ini.to_text(), "");
}

TEST(IniFile, SaveIntoMissingFolderFails) {
    storage_test::TempFolder folder;
    IniFile ini;
    ini.write_real("c", "t", 1);
    // Saving does not create missing parent folders.
    EXPECT_FALSE(ini.save(folder.file("no/such/folder/ctm.ini")));
}

}  // namespace
}  // namespace engine
