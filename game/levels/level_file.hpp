// Level files: 53 text lines holding the file's own name, the 50 columns of
// the 50 x 50 grid (three-digit block codes, top row first), the palette
// (code + three-digit count pairs) and the par. The operations run as the
// scene's controller and do nothing (result 0) when there is none.
#pragma once

#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class World;
}

namespace game {

inline constexpr int kGridSize = 50;
inline constexpr int kCellSize = 16;
// Text of the developer message when a level file is missing.
inline constexpr const char* kMissingLevelMessage = "level file does not exist";

// Block codes by column and row; 0 is an empty cell.
using LevelGrid = std::array<std::array<int, kGridSize>, kGridSize>;

// A level file's content as read. Reading never fails: whatever cannot be
// read is an empty cell, a skipped palette pair or a par of 0, and each
// skipped code is named in `problems` (one debug line each).
struct LevelData {
    LevelGrid grid{};                                          // grid[x][y]
    std::vector<std::pair<std::string, std::string>> palette;  // code, count text, in file order
    double par = 0;
    std::vector<std::string> problems;
};

LevelData parse_level(const std::vector<std::string>& lines);
// The numeric value of a three-digit count; 0 for anything else.
double count_value(const std::string& count);
// The file text for a grid, palette and par (no line break after the par).
std::string format_level(const std::string& file_name, const LevelGrid& grid,
                         const std::map<std::string, std::string>& palette, double par);

// Path of a level id: relative ids are looked up in the level data folder,
// absolute paths (a file dialog's answer) are used as they are.
std::string level_path(const std::string& id);

// 1 when the level was loaded, 0 when the file does not exist.
int load_level(engine::World& world, const std::string& path);
int clear_level(engine::World& world);
void load_available_blocks(engine::World& world);
// 1 when written; 0 when the save dialog gave no name or writing failed.
int save_level(engine::World& world);

}  // namespace game
