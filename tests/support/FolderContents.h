#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace engine::test {

// What the storage tests look at on disk.
class FolderContents {
public:
    // The file's bytes as text; empty when it cannot be read.
    static std::string Text(const std::filesystem::path& file);
    // The names of the folder's entries, sorted.
    static std::vector<std::string> Names(const std::filesystem::path& folder);
};

} // namespace engine::test
