/*
 * Works out the data folder afresh on each call from the override, the environment or the home
 * folder, and builds file paths and listings on top of it. Nothing is cached, so a new override or
 * changed variable counts from the next call. File queries use the error_code overloads, so a file
 * system error becomes false, an empty optional or a shorter list instead of an exception.
 */
#include "engine/storage/Storage.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <system_error>

namespace engine {

namespace {

constexpr const char* kGameFolder = "Restaurant";

std::string g_override;

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// An empty HOME counts as unset; then the user database is asked, and the current folder is the
// last resort.
std::string HomeFolder() {
    std::string home = Env("HOME");
    if (!home.empty()) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return ".";
}

// Stops at one character so that the root "/" does not become an empty path.
std::string WithoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

} // namespace

void Storage::SetPersistentDataPath(std::string path) { g_override = std::move(path); }

std::string Storage::PersistentDataPath() {
    if (!g_override.empty()) return WithoutTrailingSlash(g_override);
    if (std::string dir = Env("RESTAURANT_DATA_DIR"); !dir.empty()) return WithoutTrailingSlash(dir);
    // XDG says to ignore a relative XDG_DATA_HOME.
    std::string xdg = Env("XDG_DATA_HOME");
    if (xdg.empty() || xdg.front() != '/') xdg = HomeFolder() + "/.local/share";
    return WithoutTrailingSlash(xdg) + "/" + kGameFolder;
}

std::string Storage::PathFor(std::string_view fileName) {
    std::string path = PersistentDataPath();
    // The root already ends in a slash; adding another would give "//name".
    if (path != "/") path += '/';
    path += fileName;
    return path;
}

bool Storage::FileExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

std::vector<std::string> Storage::ListFiles(std::string_view suffix) {
    std::vector<std::string> names;
    std::error_code ec;
    // If the folder cannot be opened, ec is set and the loop below does not run.
    std::filesystem::directory_iterator it(PersistentDataPath(), ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        // A separate error code, so one entry that cannot be inspected is skipped without ending
        // the whole listing.
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        std::string name = it->path().filename().string();
        if (name.ends_with(suffix)) names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<std::filesystem::file_time_type> Storage::LastWriteTime(const std::string& path) {
    std::error_code ec;
    auto time = std::filesystem::last_write_time(path, ec);
    if (ec) return std::nullopt;
    return time;
}

} // namespace engine
