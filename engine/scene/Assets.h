#pragma once
#include <string>

namespace engine {

// The folder holding build.json, scenes/ and prefabs/. Paths in scene files are relative to it.
class Assets {
public:
    // `label` is how messages name the folder; by default its last path component.
    static void SetRoot(std::string root, std::string label = "");
    static const std::string& Root();
    // The environment variable RESTAURANT_ASSETS_DIR if set, else sourceDir + "/assets".
    static std::string DefaultRoot(const std::string& sourceDir);

    // Absolute paths stay as they are; others are under the root.
    static std::string Resolve(const std::string& path);
    // How messages name a file: "assets/scenes/MainMenu.json".
    static std::string DisplayPath(const std::string& path);
    static bool ReadText(const std::string& path, std::string& out);
};

} // namespace engine
