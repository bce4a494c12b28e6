/*
 * Reads a file's raw bytes and lists a folder's entry names, so tests can compare both directly.
 */
#include "tests/support/FolderContents.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace engine::test {

std::string FolderContents::Text(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A stream that failed to open yields no characters, which gives the empty string.
    return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<std::string> FolderContents::Names(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    // The directory iterator promises no order, so sorting is what lets a test compare against a
    // fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace engine::test
