// A scratch folder: fresh and empty under the system's temporary directory,
// gone with everything in it when the object goes. Tests, benchmarks, fuzz
// targets, the level tools and headless runs without a save folder use it.
#pragma once

#include <string>

namespace engine {

struct TempFolder {
    // Made as "<prefix>-XXXXXX" with a unique ending; `path` stays "" when
    // no folder could be made.
    explicit TempFolder(const std::string& prefix = "blockwright");
    // Removes the folder and its contents, unless `keep` was set.
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The full path of `name` inside the folder.
    std::string file(const std::string& name) const;

    std::string path;
    bool keep = false;
};

}  // namespace engine
