#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The persistent data folder: where save files and preferences live.
// Chosen by, in order: SetPersistentDataPath (the --data-dir option), the environment variable
// RESTAURANT_DATA_DIR, $XDG_DATA_HOME/Restaurant, $HOME/.local/share/Restaurant.
// Nothing here creates the folder: DataFolderLock does when the game starts, and
// AtomicFile::Write does when something is first written.
class Storage {
public:
    // An empty path drops the override and goes back to the environment.
    static void SetPersistentDataPath(std::string path);
    // Absolute or as given, never with a trailing slash.
    static std::string PersistentDataPath();
    // PersistentDataPath() + "/" + fileName.
    static std::string PathFor(std::string_view fileName);

    // True for an existing regular file (symlinks followed).
    static bool FileExists(const std::string& path);
    // Names of the regular files directly in the data folder that end in `suffix`, sorted by name.
    // Empty when the folder is missing.
    static std::vector<std::string> ListFiles(std::string_view suffix);
    static std::optional<std::filesystem::file_time_type> LastWriteTime(const std::string& path);
};

} // namespace engine
