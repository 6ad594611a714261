// Input scripts: what parses, and how bad lines are reported.
#include <gtest/gtest.h>

#include "engine/backends/headless/script.hpp"

namespace {

// Commands are sorted by frame, so `20 key_up`, written first, lands at index 10. The two commands
// of frame 19 keep their written order: screenshot at 8, wheel at 9. The comment and the blank
// line add no command.
TEST(Script, ParsesEveryCommandSortedByFrame) {
    std::string error;
    auto s = engine::parse_script(
        "# comment\n\n20 key_up 39\n10 key_down 39\n12 pointer_down 0 100.5 50\n13 raw_pointer_up 1 4 5\n"
        "14 mouse2_down 3 4\n15 answer_file levels/my level.alv\n16 answer_cancel\n17 answer_number -3\n"
        "18 dump out/x.json\n19 screenshot out/x.png\n19 wheel -2\n",
        error);
    ASSERT_TRUE(s) << error;
    ASSERT_EQ(s->commands.size(), 11u);
    EXPECT_EQ(s->commands[0].frame, 10);
    EXPECT_EQ(s->commands[0].code, 39);
    EXPECT_EQ(s->commands[1].kind, engine::ScriptCommand::Kind::pointer_down);
    EXPECT_DOUBLE_EQ(s->commands[1].x, 100.5);
    // The path runs to the end of the line, so its space needs no quoting.
    EXPECT_EQ(s->commands[4].text, "levels/my level.alv");
    EXPECT_DOUBLE_EQ(s->commands[6].number, -3);
    EXPECT_EQ(s->commands.back().frame, 20);
    EXPECT_EQ(s->commands[8].kind, engine::ScriptCommand::Kind::screenshot);
    EXPECT_EQ(s->commands[9].kind, engine::ScriptCommand::Kind::wheel);
    EXPECT_EQ(s->commands[9].code, -2);
}

// The text has to be in frame order already, because parsing sorts it and the output is compared
// as a whole. Numbers must also be written in their short form, such as 10.5 and -2, or the
// strings would differ.
TEST(Script, FormattedCommandsParseBack) {
    const std::string text =
        "3 key_down 39\n4 pointer_move 1 10.5 -2\n5 mouse2_up 7 8\n6 answer_file my level.alv\n7 answer_cancel\n"
        "8 answer_number 0.25\n9 raw_pointer_up 0 1 2\n10 wheel -1\n";
    std::string error;
    const auto s = engine::parse_script(text, error);
    ASSERT_TRUE(s) << error;
    std::string again;
    for (const auto& c : s->commands) again += engine::format_command(c) + "\n";
    EXPECT_EQ(again, text);
}

TEST(Script, BadLinesNameTheLineAndTheProblem) {
    struct Case {
        const char* text;
        const char* expect;
    } cases[] = {
        {"x key_down 3", "line 1: the frame"},
        {"1 jump 3", "unknown command 'jump'"},
        {"\n1 key_down", "line 2: 'key_down' needs 1 numbers"},
        {"1 key_down 300", "key codes are 0 to 255"},
        {"1 pointer_down 0 abc 3", "'abc' is not a number"},
        {"1 key_up 3 4", "unexpected '4'"},
        {"1 dump", "needs a path"},
        {"-1 key_up 3", "the frame"},
        // Out of range for an int: rejected before any conversion.
        {"1e10 key_up 3", "the frame"},
        {"nan key_up 3", "the frame"},
        {"1 key_down 1e10", "key codes are 0 to 255"},
        {"1 key_down nan", "key codes are 0 to 255"},
        {"1 pointer_down 4294967296 1 2", "pointer numbers are 0 to 9"},
        {"1 pointer_move 0 inf 2", "positions are finite numbers"},
        {"1 mouse2_up 1 nan", "positions are finite numbers"},
        {"1 wheel 0.5", "wheel steps are whole numbers"},
        {"1 wheel 101", "wheel steps are whole numbers"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(engine::parse_script(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.expect), std::string::npos) << error;
    }
}

}  // namespace
