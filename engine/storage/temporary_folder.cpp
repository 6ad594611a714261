/*
 * Ties a directory's lifetime to an object, with an empty `path` carrying a failed creation from
 * constructor to destructor.
 */
#include "engine/storage/temporary_folder.hpp"

#include <stdlib.h>

#include <filesystem>

namespace engine {

namespace fs = std::filesystem;

TempFolder::TempFolder(const std::string& prefix) {
    std::error_code ec;
    const fs::path base = fs::temp_directory_path(ec);
    if (ec) return;
    std::string name = (base / (prefix + "-XXXXXX")).string();
    // mkdtemp writes the unique ending into `name` itself, so `path` takes the finished name only
    // on success.
    if (mkdtemp(name.data())) path = name;
}

TempFolder::~TempFolder() {
    if (path.empty() || keep) return;
    std::error_code ec;
    fs::remove_all(path, ec);
}

std::string TempFolder::file(const std::string& name) const { return (fs::path(path) / name).string(); }

}  // namespace engine
