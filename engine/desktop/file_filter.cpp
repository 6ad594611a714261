/*
 * Splits a filter on '|' into description and pattern pairs, splits each pattern on ';', and
 * copies the trimmed pieces into entries that no longer depend on the input text.
 */
#include "engine/desktop/file_filter.hpp"

namespace engine {

namespace {

std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    while (true) {
        const std::size_t at = text.find(separator);
        // When no separator is left, at is npos and substr takes the whole rest. "a||b" gives
        // three parts with an empty middle, which keeps the pairs in step.
        parts.push_back(text.substr(0, at));
        if (at == std::string_view::npos) return parts;
        text.remove_prefix(at + 1);
    }
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

}  // namespace

std::vector<FileFilterEntry> parse_file_filter(std::string_view filter) {
    std::vector<FileFilterEntry> entries;
    // Without this, a blank filter would split into one blank part and come out as a "*" entry.
    if (trim(filter).empty()) return entries;
    const auto parts = split(filter, '|');
    for (std::size_t i = 0; i < parts.size(); i += 2) {
        FileFilterEntry entry;
        entry.description = std::string(trim(parts[i]));
        const std::string_view globs = i + 1 < parts.size() ? parts[i + 1] : std::string_view("*");
        for (std::string_view glob : split(globs, ';')) {
            glob = trim(glob);
            if (!glob.empty()) entry.patterns.emplace_back(glob);
        }
        if (entry.patterns.empty()) continue;
        // "|*.png;*.jpg" is therefore shown as "*.png".
        if (entry.description.empty()) entry.description = entry.patterns.front();
        entries.push_back(std::move(entry));
    }
    return entries;
}

}  // namespace engine
