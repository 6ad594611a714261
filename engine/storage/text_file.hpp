// Line-oriented text files (level files and other plain data). Reading is
// forgiving, since level files come from editors on every platform;
// writing goes through write_file_atomic.
#pragma once

#include "engine/storage/file_io.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Splits text into lines: "\n" and "\r\n" both end a line, a last line
// without a line break still counts, and a line break at the very end adds
// no empty line. Other bytes (NUL, lone "\r", invalid UTF-8) are kept as
// they are, so a reader that works by character position sees the file's
// own characters.
std::vector<std::string> split_lines(std::string_view text);

// All lines of a file (at most the first `max_bytes` of it); nothing when the
// file is missing or unreadable.
std::optional<std::vector<std::string>> read_lines(const std::string& path,
                                                   std::size_t max_bytes = default_read_limit);

// Writes the lines joined by "\n", atomically. Level files end without a
// line break after their last line, hence the switch.
bool write_lines(const std::string& path, const std::vector<std::string>& lines,
                 bool final_line_break = true);

}  // namespace engine
