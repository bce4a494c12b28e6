/*
 * Serves whole-number settings from an in-memory map that is filled from a JSON file on first use.
 * GetInt, HasKey and SetInt go through Values(), which reads again once the data folder differs
 * from the cached one. ReadFile tells missing, unreadable, damaged and good files apart and notes
 * in g_held the paths that must not be overwritten. SetInt changes the map first and then writes
 * the whole map out, unless the path is held.
 */
#include "engine/storage/Preferences.h"

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Storage.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <system_error>

namespace engine {

namespace {

constexpr std::size_t kMaxFileBytes = 1 << 20;

// An unset `folder` means nothing has been read yet; it compares unequal to every real path, so
// the first call reads the file.
struct Cache {
    std::optional<std::string> folder; // the folder `values` was read from
    std::map<std::string, int> values;
};

Cache g_cache;
// Files this run could not read or keep aside: they may hold the player's settings, so they are
// never written over, whatever the later reads say.
std::set<std::string> g_held;

constexpr const char* kNotSaved = "; using defaults, and changes are not saved in this run";

// Accepts only JSON integers that fit an int: 3000000000 and 1.5 both give nullopt. Unsigned is
// tested first because is_number_integer() is true for unsigned values as well.
std::optional<int> AsInt(const nlohmann::json& value) {
    if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
        return static_cast<int>(u);
    }
    if (value.is_number_integer()) {
        const auto i = value.get<std::int64_t>();
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return std::nullopt;
        return static_cast<int>(i);
    }
    return std::nullopt;
}

std::map<std::string, int> ReadFile(const std::string& path) {
    std::error_code ec;
    const auto type = std::filesystem::status(path, ec).type();
    // Tested before ec, since status() may set ec for a missing file too, and a missing file is a
    // normal first run.
    if (type == std::filesystem::file_type::not_found) return {};
    if (ec) {
        g_held.insert(path);
        Log::Warning("Preferences file '" + path + "' cannot be inspected (" + ec.message() + ")" + kNotSaved);
        return {};
    }
    std::string error;
    bool tooLarge = false;
    auto bytes = AtomicFile::Read(path, kMaxFileBytes, &error, &tooLarge);
    // A file over the size limit is not held here; it goes on as damaged and is kept aside.
    if (!bytes && !tooLarge) {
        g_held.insert(path);
        Log::Warning("Preferences file '" + path + "' cannot be read (" + error + ")" + kNotSaved);
        return {};
    }
    std::map<std::string, int> values;
    bool damaged = !bytes;
    if (bytes) {
        // With exceptions off, a syntax error gives a discarded value, which is no object and so
        // counts as damaged.
        const auto json = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
        damaged = !json.is_object();
        for (auto it = json.begin(); !damaged && it != json.end(); ++it) {
            const auto value = AsInt(it.value());
            if (value) values[it.key()] = *value;
            else damaged = true;
        }
    }
    if (!damaged) return values;
    // Kept for the player to look at; the next change writes a new file in its place.
    if (auto aside = AtomicFile::KeepAside(path, &error)) {
        Log::Warning("Preferences file '" + path + "' is damaged; kept it as '" + *aside + "' and using defaults" +
                     (error.empty() ? "" : " (" + error + ")"));
    } else {
        g_held.insert(path);
        Log::Warning("Preferences file '" + path + "' is damaged and could not be kept aside (" + error + ")" +
                     kNotSaved);
    }
    return {};
}

std::map<std::string, int>& Values() {
    const std::string folder = Storage::PersistentDataPath();
    if (g_cache.folder != folder) {
        g_cache.values = ReadFile(Storage::PathFor(Preferences::kFileName));
        g_cache.folder = folder;
    }
    return g_cache.values;
}

} // namespace

int Preferences::GetInt(const std::string& key, int defaultValue) {
    const auto& values = Values();
    auto it = values.find(key);
    return it == values.end() ? defaultValue : it->second;
}

bool Preferences::HasKey(const std::string& key) { return Values().contains(key); }

void Preferences::SetInt(const std::string& key, int value) {
    auto& values = Values();
    values[key] = value;
    const std::string path = Storage::PathFor(kFileName);
    if (g_held.contains(path)) return; // said when it was read
    const std::string text = nlohmann::json(values).dump(2) + "\n";
    std::string error;
    if (!AtomicFile::Write(path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, &error))
        Log::Error("Could not save preferences: " + error);
}

// g_held is left alone, so a held file stays protected after a reload.
void Preferences::Reload() { g_cache = {}; }

} // namespace engine
