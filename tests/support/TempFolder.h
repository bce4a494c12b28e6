#pragma once
#include <filesystem>
#include <string>

namespace engine::test {

// A new folder of the test's own under the system's temporary folder (`prefix`, a dash and six
// random characters), removed with everything in it when this goes. When it cannot be made the
// test fails and Path() is empty.
class TempFolder {
public:
    explicit TempFolder(const std::string& prefix);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace engine::test
