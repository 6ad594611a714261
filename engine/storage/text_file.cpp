/*
 * Turns text into lines and back: read_lines passes a file's bytes to split_lines, and write_lines
 * joins everything in memory for one atomic write.
 */
#include "engine/storage/text_file.hpp"

namespace engine {

std::vector<std::string> split_lines(std::string_view text) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // Only a '\r' directly before a found '\n' goes: "a\r\nb\r" gives "a" and "b\r".
        if (end != std::string_view::npos && !line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.emplace_back(line);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return lines;
}

std::optional<std::vector<std::string>> read_lines(const std::string& path, std::size_t max_bytes) {
    const auto bytes = read_file(path, max_bytes);
    if (!bytes) return std::nullopt;
    return split_lines(*bytes);
}

bool write_lines(const std::string& path, const std::vector<std::string>& lines, bool final_line_break) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        text += lines[i];
        // With the switch off, a list holding one empty line writes no bytes, which reads back as
        // no lines.
        if (i + 1 < lines.size() || final_line_break) text += '\n';
    }
    return write_file_atomic(path, text);
}

}  // namespace engine
