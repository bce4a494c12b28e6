#pragma once
#include <string>

namespace engine {

// Whole-number settings by key, kept in "preferences.json" in the persistent data folder.
// The file is read on first use (and again whenever the data folder changes) and rewritten
// atomically on every SetInt. A damaged file logs one warning, reads as empty and is kept aside
// under the next free "preferences.json.bad" name. A file that cannot be read at all also reads
// as empty with one warning, and is never written over in this run: changes stay in memory.
class Preferences {
public:
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static bool HasKey(const std::string& key);

    // Forgets what was read, so the next call reads the file again.
    static void Reload();

    static constexpr const char* kFileName = "preferences.json";
};

} // namespace engine
