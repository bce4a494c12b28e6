/*
 * Ties a scratch directory on disk to an object's lifetime.
 */
#include "bench/TempFolder.h"

#include <filesystem>
#include <unistd.h>

TempFolder::TempFolder(const std::string& tag)
    : path_((std::filesystem::temp_directory_path() / ("restaurant-" + tag + "-" + std::to_string(getpid()))).string()) {
    std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}
