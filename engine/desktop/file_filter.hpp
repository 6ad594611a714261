// Dialog file filters as the game writes them, "description|pattern|..."
// ("level file|*.*lv|old level file|*.dat"), split into entries that each
// dialog backend turns into its own syntax.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct FileFilterEntry {
    std::string description;
    std::vector<std::string> patterns;  // "*.png;*.jpg" gives two
};

// Pairs in order. A trailing description without a pattern gets "*"; blank
// globs are dropped and an entry left without any is skipped.
std::vector<FileFilterEntry> parse_file_filter(std::string_view filter);

}  // namespace engine
