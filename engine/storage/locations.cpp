/*
 * Joins paths as text, taking both slash kinds as separators, and creates folders, with failure
 * shown by the return value alone.
 */
#include "engine/storage/locations.hpp"

#include <filesystem>
#include <system_error>

namespace engine {

namespace {
bool is_separator(char c) { return c == '/' || c == '\\'; }
}  // namespace

std::string join_path(std::string_view folder, std::string_view name) {
    if (folder.empty() || name.empty()) return std::string(folder.empty() ? name : folder);
    if (std::filesystem::path(name).is_absolute() || is_separator(name.front())) return std::string(name);
    std::string out(folder);
    if (!is_separator(out.back())) out += '/';
    out += name;
    return out;
}

bool ensure_folder(const std::string& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // The final state decides, because create_directories also returns false for a folder that
    // already exists.
    return std::filesystem::is_directory(folder, ec);
}

}  // namespace engine
