// Wildcard file search in one folder ("*.dlv", "*.dat", "*.*lv"), used by
// the developer tools to list level files.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// '*' matches any run of characters (also none), '?' exactly one; every
// other character matches itself, case-sensitively like the file systems
// the game ships on. Runs in time proportional to pattern × name at worst.
bool wildcard_match(std::string_view pattern, std::string_view name);

// Names (relative to `folder`, no folder part) of the regular files in
// `folder` that match `pattern`, sorted by byte value so every platform
// visits them in the same order. An empty folder means the working
// directory; a missing or unreadable folder gives an empty list.
std::vector<std::string> find_files(const std::string& folder, std::string_view pattern);

}  // namespace engine
