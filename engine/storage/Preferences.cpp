#include "engine/storage/Preferences.h"

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Storage.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <map>
#include <optional>

namespace engine {

namespace {

constexpr std::size_t kMaxFileBytes = 1 << 20;

struct Cache {
    std::optional<std::string> folder; // the folder `values` was read from
    std::map<std::string, int> values;
};

Cache g_cache;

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
    if (!Storage::FileExists(path)) return {};
    std::string error;
    auto bytes = AtomicFile::Read(path, kMaxFileBytes, &error);
    if (!bytes) {
        Log::Warning("Preferences unreadable (" + error + "); using defaults");
        return {};
    }
    const auto json = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
    std::map<std::string, int> values;
    bool damaged = !json.is_object();
    for (auto it = json.begin(); !damaged && it != json.end(); ++it) {
        const auto value = AsInt(it.value());
        if (value) values[it.key()] = *value;
        else damaged = true;
    }
    if (damaged) {
        Log::Warning("Preferences file '" + path + "' is damaged; using defaults");
        return {};
    }
    return values;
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
    const std::string text = nlohmann::json(values).dump(2) + "\n";
    const std::string path = Storage::PathFor(kFileName);
    std::string error;
    if (!AtomicFile::Write(path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, &error))
        Log::Error("Could not save preferences: " + error);
}

void Preferences::Reload() { g_cache = {}; }

} // namespace engine
