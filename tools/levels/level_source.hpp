// The readable form of a level file, for designing and reviewing levels as
// text: the grid row by row, one character per block code, cropped to the
// part of the grid that holds blocks, then the palette and the par. It
// converts to and from the game's own level files without loss.
//
//   name a01.alv
//   at 2 3                  (grid column and row of the first character)
//   BBBBBBBB
//   B......B
//   B.S..D.B
//   B######B
//   BBBBBBBB
//   palette 001:003 011:001
//   par 3
//
// Lines starting with ';' are comments and may stand anywhere.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/levels/level_file.hpp"

namespace levelsrc {

// One character per block code 0..28.
char code_char(int code);
// The block code of a grid character, or -1 when it names none.
int char_code(char c);

struct Level {
    std::string name;                                          // line 1 of the file
    game::LevelGrid grid{};                                    // grid[x][y]
    std::vector<std::pair<std::string, std::string>> palette;  // code, count text, in file order
    std::string par = "0";                                     // the par line as written
};

// A level file's text (53 lines) as a Level; nullopt with a reason when it
// is not a well-formed level file (every line present, every code known).
std::optional<Level> from_level_file(const std::string& text, std::string& error);
// The game's file text, byte for byte as the game writes it.
std::string to_level_file(const Level& level);

std::string to_source(const Level& level);
std::optional<Level> from_source(const std::string& text, std::string& error);

// Total of the palette counts.
int palette_total(const Level& level);

}  // namespace levelsrc
