#pragma once
#include <string>
#include <vector>

namespace engine {

class GameObject;

// One loaded scene: its identity and its root objects.
class Scene {
public:
    Scene(std::string name, int buildIndex, std::string path)
        : name_(std::move(name)), buildIndex_(buildIndex), path_(std::move(path)) {}

    const std::string& Name() const { return name_; }
    int BuildIndex() const { return buildIndex_; }
    const std::string& Path() const { return path_; }
    // Root objects in creation order.
    std::vector<GameObject*> RootObjects() const;

private:
    std::string name_;
    int buildIndex_;
    std::string path_;
};

} // namespace engine
