#pragma once
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {

struct PrefabAsset;

// Handle to a loaded prefab file, the template Instantiate builds copies from. Loaded prefabs are
// cached; every handle to one file shares the same parsed asset.
class Prefab {
public:
    Prefab() = default;
    explicit Prefab(std::shared_ptr<const PrefabAsset> asset) : asset_(std::move(asset)) {}

    explicit operator bool() const { return asset_ != nullptr; }
    bool operator==(const Prefab& other) const { return asset_ == other.asset_; }
    // As scene files name it, e.g. "prefabs/Employee.json"; empty for prefabs made from text.
    const std::string& Path() const;
    // The name of the prefab's root object.
    const std::string& Name() const;
    const std::shared_ptr<const PrefabAsset>& Asset() const { return asset_; }

private:
    std::shared_ptr<const PrefabAsset> asset_;
};

// A copy of the prefab named "<root name>(Clone)". Awake and OnEnable of its active objects run
// inside the call, Start before their first Update. With a parent, the prefab's root pose is
// taken relative to it. A null prefab logs an error and gives an empty object.
GameObject& Instantiate(const Prefab& prefab, Transform* parent = nullptr);
// Placed at a world position and rotation, then parented.
GameObject& Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

// The same, giving the root's component of type T (null if it has none).
template <class T>
T* Instantiate(const Prefab& prefab, Transform* parent = nullptr) {
    return Instantiate(prefab, parent).GetComponent<T>();
}
template <class T>
T* Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation, Transform* parent = nullptr) {
    return Instantiate(prefab, position, rotation, parent).GetComponent<T>();
}

} // namespace engine
