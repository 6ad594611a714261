/*
 * Matches file names against a pattern with a two-index scan, then passes one folder's entries
 * through that matcher. Folder errors travel in error codes, so a failed step ends the walk with
 * the names gathered so far.
 */
#include "engine/storage/file_search.hpp"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

bool wildcard_match(std::string_view pattern, std::string_view name) {
    // Greedy scan that remembers the last '*' and retries from there: no
    // recursion, so a pattern full of stars cannot blow up.
    std::size_t p = 0, n = 0;
    std::size_t star = std::string_view::npos, star_n = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            // The star first stands for an empty run; each later mismatch returns p to just past
            // it and lets it cover one more character. For "*.dlv" and "a.b.dlv" it grows until it
            // covers "a.b".
            star = p++;
            star_n = n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++star_n;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

std::vector<std::string> find_files(const std::string& folder, std::string_view pattern) {
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(folder.empty() ? fs::path(".") : fs::path(folder), ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::error_code type_ec;
        // A failed type query skips this entry alone; the walk itself depends on ec.
        if (!it->is_regular_file(type_ec)) continue;
        std::string name = it->path().filename().string();
        if (wildcard_match(pattern, name)) names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace engine
