// A fresh, empty folder per test, removed afterwards.
#pragma once

#include <string>

#include "engine/storage/temporary_folder.hpp"

namespace engine::storage_test {

struct TempFolder : engine::TempFolder {
    TempFolder() : engine::TempFolder("bw-storage-test") {}
    std::string str() const { return path; }
};

}  // namespace engine::storage_test
