#pragma once
#include <string>

// A folder of the benchmark's own under the system's temporary folder, made at once and removed
// with everything in it when this goes: restaurant-<tag>-<process id>.
class TempFolder {
public:
    explicit TempFolder(const std::string& tag);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return path_; }

private:
    std::string path_;
};
