// Where the game's files live: level data relative to the working directory
// the game runs in, settings and progress in the per-user save area. The
// save area itself is handed in by the application (the desktop backend's
// preference path, or the headless runner's --save-dir).
#pragma once

#include <string>
#include <string_view>

namespace engine {

// `folder` + "/" + `name`, without doubling a separator. An empty folder
// gives `name` alone; an absolute `name` is returned as it is.
std::string join_path(std::string_view folder, std::string_view name);

// Creates a folder and its parents; true when it exists afterwards.
bool ensure_folder(const std::string& folder);

struct StorageLocations {
    std::string working_dir;  // "" = the process's current directory
    std::string save_dir;     // "" = the working directory

    std::string in_working_dir(std::string_view name) const { return join_path(working_dir, name); }
    std::string in_save_area(std::string_view name) const {
        return join_path(save_dir.empty() ? working_dir : save_dir, name);
    }
};

}  // namespace engine
