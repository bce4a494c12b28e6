/*
 * Turns asset paths into file paths and display names, and reads text files. SetRoot stores a
 * folder and its label in two file-level strings, which Resolve and DisplayPath put in front of
 * relative paths. ReadText opens its path as given, so one relative to the root must go through
 * Resolve first.
 */
#include "engine/scene/Assets.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {

namespace {
std::string g_root = "assets";
std::string g_label = "assets";
} // namespace

void Assets::SetRoot(std::string root, std::string label) {
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    // Needs the trailing slashes gone: filename() of "game/assets/" is empty, of "game/assets" it
    // is "assets".
    if (label.empty()) label = std::filesystem::path(root).filename().string();
    g_root = std::move(root);
    g_label = std::move(label);
}

const std::string& Assets::Root() { return g_root; }

std::string Assets::DefaultRoot(const std::string& sourceDir) {
    const char* env = std::getenv("RESTAURANT_ASSETS_DIR");
    if (env && *env) return env;
    return sourceDir + "/assets";
}

std::string Assets::Resolve(const std::string& path) {
    if (!path.empty() && path.front() == '/') return path;
    return g_root + "/" + path;
}

std::string Assets::DisplayPath(const std::string& path) {
    if (!path.empty() && path.front() == '/') return path;
    return g_label + "/" + path;
}

bool Assets::ReadText(const std::string& path, std::string& out) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    // An empty file sets the fail bit on ss, not on in, so it still reads as success with empty
    // text.
    ss << in.rdbuf();
    out = ss.str();
    return static_cast<bool>(in) || in.eof();
}

} // namespace engine
