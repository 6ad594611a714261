/*
 * Checks the desktop dialogs without opening one. A filter string is split into descriptions and
 * patterns, a tool choice and a dialog kind turn it into an argument list for zenity or kdialog,
 * and the text such a tool prints is read back as a path or a number. The tests compare returned
 * values; only the last one touches the file system, and it changes the working directory of the
 * whole process while it runs.
 */
#include "engine/desktop/dialog_commands.hpp"
#include "engine/desktop/file_filter.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/game_fixture.hpp"

namespace engine {
namespace {

using Args = std::vector<std::string>;

TEST(FileFilter, SplitsDescriptionPatternPairs) {
    const auto entries = parse_file_filter("level file|*.*lv|old level file|*.dat");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].description, "level file");
    EXPECT_EQ(entries[0].patterns, Args{"*.*lv"});
    EXPECT_EQ(entries[1].description, "old level file");
    EXPECT_EQ(entries[1].patterns, Args{"*.dat"});

    // Patterns within a pair split at semicolons and lose the space around them, and a last
    // description with no pattern after it matches everything.
    const auto mixed = parse_file_filter("images|*.png; *.jpg||*.txt|no pattern");
    ASSERT_EQ(mixed.size(), 3u);
    // The outer parentheses keep the preprocessor from splitting the braced list at its comma into
    // two macro arguments.
    EXPECT_EQ(mixed[0].patterns, (Args{"*.png", "*.jpg"}));
    EXPECT_EQ(mixed[1].description, "*.txt");  // a nameless entry is named by its pattern
    EXPECT_EQ(mixed[2].patterns, Args{"*"});
    EXPECT_TRUE(parse_file_filter("").empty());
}

TEST(DialogCommands, ZenityFileDialogs) {
    EXPECT_EQ(file_dialog_command(DialogTool::zenity, FileDialogKind::open, "level file|*.*lv|old level file|*.dat", ""),
              (Args{"zenity", "--file-selection", "--title=Blockwright", "--file-filter=level file | *.*lv",
                    "--file-filter=old level file | *.dat"}));
    // The name travels as one argument, so its spaces and semicolon stay part of the file name as
    // long as no shell parses the list again.
    EXPECT_EQ(file_dialog_command(DialogTool::zenity, FileDialogKind::save, "World 1|*.alv|Pictures|*.png;*.jpg",
                                  "my level; rm -rf ~.alv"),
              (Args{"zenity", "--file-selection", "--title=Blockwright", "--save", "--confirm-overwrite",
                    "--filename=my level; rm -rf ~.alv", "--file-filter=World 1 | *.alv",
                    "--file-filter=Pictures | *.png *.jpg"}));
}

TEST(DialogCommands, KdialogFileDialogs) {
    // All filters share one argument here, joined by a newline, with the pattern before the
    // description. An empty name becomes `.`, because the filter has to come after a path.
    EXPECT_EQ(file_dialog_command(DialogTool::kdialog, FileDialogKind::open, "level file|*.*lv|old level file|*.dat", ""),
              (Args{"kdialog", "--title", "Blockwright", "--getopenfilename", ".",
                    "*.*lv|level file\n*.dat|old level file"}));
    // A name that begins with a dash would read as an option, hence the `./` in front. An empty
    // filter adds no argument at all.
    EXPECT_EQ(file_dialog_command(DialogTool::kdialog, FileDialogKind::save, "", "-x.alv"),
              (Args{"kdialog", "--title", "Blockwright", "--getsavefilename", "./-x.alv"}));
}

TEST(DialogCommands, NumberPrompts) {
    EXPECT_EQ(number_prompt_command(DialogTool::zenity, "how many?", 0),
              (Args{"zenity", "--entry", "--title=Blockwright", "--text=how many?", "--entry-text=0"}));
    // The leading space keeps -2.5 from being taken for an option. The answer may come back with
    // it, so parse_number_answer has to skip leading space.
    EXPECT_EQ(number_prompt_command(DialogTool::kdialog, "how many?", -2.5),
              (Args{"kdialog", "--title", "Blockwright", "--inputbox", "how many?", " -2.5"}));
}

TEST(DialogCommands, ReadsAnswers) {
    EXPECT_EQ(path_from_dialog_output("/home/p/my levels/a01.alv\n"), "/home/p/my levels/a01.alv");
    // Only the line end is dropped, since spaces can belong to a file name.
    EXPECT_EQ(path_from_dialog_output(" spaced \n"), " spaced ");
    EXPECT_EQ(path_from_dialog_output("\n"), std::nullopt);
    EXPECT_EQ(parse_number_answer(" 42\n"), 42);
    EXPECT_EQ(parse_number_answer("-3.5"), -3.5);
    for (const char* bad : {"", "abc", "4 2", "inf", "nan", "12abc"}) EXPECT_EQ(parse_number_answer(bad), std::nullopt) << bad;
}

TEST(DialogCommands, TypedPathsTryTheCurrentFolderFirst) {
    // The game started in `here`, which holds mine.alv and sub/deep.alv.
    testing_support::TempDir here;
    std::filesystem::create_directory(here.file("sub"));
    std::ofstream(here.file("mine.alv")) << "x";
    std::ofstream(here.file("sub/deep.alv")) << "x";
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(here.path);
    // Read back after the change, because the system may report the folder with symbolic links
    // resolved.
    const std::string base = std::filesystem::current_path().string();
    struct Case {
        std::string typed;
        FileDialogKind kind;
        std::string expect;
    };
    const Case cases[] = {
        {"mine.alv", FileDialogKind::open, base + "/mine.alv"},
        {"./sub/../sub/deep.alv", FileDialogKind::open, base + "/sub/deep.alv"},
        // Not here: left for the game's data folder.
        {"a01.alv", FileDialogKind::open, "a01.alv"},
        {"sub", FileDialogKind::open, "sub"},  // a folder is no file
        {"/nowhere/x.alv", FileDialogKind::open, "/nowhere/x.alv"},
        // Saving names a file that need not exist yet: as typed.
        {"mine.alv", FileDialogKind::save, "mine.alv"},
    };
    for (const Case& c : cases) EXPECT_EQ(path_from_typed_answer(c.typed, c.kind), c.expect) << c.typed;
    // Tests that run later in this process would otherwise start in the temporary folder. A failed
    // EXPECT above does not return, so this line is still reached.
    std::filesystem::current_path(before);
}

}  // namespace
}  // namespace engine
