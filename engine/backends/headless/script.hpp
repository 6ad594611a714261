// Input scripts for headless runs: one command a line, "FRAME COMMAND ARGS".
//
//   120 key_down 39          key codes are the game's own
//   130 key_up 39
//   200 pointer_down 0 100 50    pointer 0 at GUI (100, 50)
//   201 pointer_move 0 110 50
//   202 pointer_up 0 110 50
//   210 raw_pointer_down 1 400 300   raw window pixels
//   220 mouse2_down 100 50 / mouse2_up 100 50   secondary button, GUI
//   225 wheel -1             wheel notches, positive away from the user
//   230 answer_file levels/a01.alv | answer_cancel | answer_number 3
//   240 dump out/frame240.json
//   240 screenshot out/frame240.png   what the screen shows after frame 240
//
// Blank lines and lines starting with # are ignored. An event at frame F is
// seen by the game during frame F; a dump at F is written after F ran.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

struct ScriptCommand {
    enum class Kind {
        key_down, key_up,
        pointer_down, pointer_move, pointer_up,
        raw_pointer_down, raw_pointer_move, raw_pointer_up,
        mouse2_down, mouse2_up,
        wheel,
        answer_file, answer_cancel, answer_number,
        dump,
        screenshot,
    };
    int frame = 0;
    Kind kind = Kind::key_down;
    int code = 0;      // key code, pointer number or wheel steps
    double x = 0, y = 0;
    double number = 0;
    std::string text;  // path for answer_file, dump and screenshot
    int line = 0;      // source line, for messages
};

struct Script {
    std::vector<ScriptCommand> commands;  // sorted by frame, file order kept within a frame
};

// Parses a script; on the first bad line returns nothing and sets `error`
// to a message naming the line and the problem.
std::optional<Script> parse_script(const std::string& text, std::string& error);
std::optional<Script> load_script(const std::string& path, std::string& error);

// The command as a script line ("12 pointer_down 0 100 50"), which parses
// back to the same command (generated input is written out for replay).
std::string format_command(const ScriptCommand& c);

}  // namespace engine
