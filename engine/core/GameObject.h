#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;
class World;

// A named node of the scene with a transform and components.
class GameObject : public Object {
public:
    ~GameObject() override;

    // A new active object at the root of the active scene (or under `parent`).
    static GameObject& Create(std::string name = "GameObject", Transform* parent = nullptr);

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool IsDestroying() const { return destroying_; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene* GetScene() const { return scene_; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto c = MakeComponent<T>(std::forward<Args>(args)...);
        T& ref = *c;
        Attach(std::move(c));
        return ref;
    }
    // Takes a component made elsewhere (the scene loader); lifecycle as AddComponent.
    Component& AddComponent(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        return FirstOwn<T>(true);
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        AppendOwn(true, out);
        return out;
    }
    // Depth first, this object first; hidden objects and disabled components only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitSubtree(includeInactive, [&](const GameObject& go) { return !(found = go.FirstOwn<T>(includeInactive)); });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitSubtree(includeInactive, [&](const GameObject& go) {
            go.AppendOwn(includeInactive, out);
            return true;
        });
        return out;
    }
    // This object's own components of type T, disabled ones only when asked.
    template <class T>
    T* FirstOwn(bool includeDisabled) const {
        for (auto& c : components_)
            if (!c->destroying_ && (includeDisabled || c->enabled_))
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    void AppendOwn(bool includeDisabled, std::vector<T*>& out) const {
        for (auto& c : components_)
            if (!c->destroying_ && (includeDisabled || c->enabled_))
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->Parent())
            if (auto* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Pre-order walk of this object and its descendants; `visit` returns false to stop.
    // Hidden subtrees are skipped unless includeInactive. Returns false if stopped.
    template <class F>
    bool VisitSubtree(bool includeInactive, F&& visit) const {
        if (destroying_) return true;
        if (!includeInactive && !activeInHierarchy_) return true;
        if (!visit(*this)) return false;
        for (Transform* child : transform_.Children())
            if (!child->gameObject().VisitSubtree(includeInactive, visit)) return false;
        return true;
    }

private:
    friend class World;
    friend class Transform;
    friend class Component;
    explicit GameObject(std::string name);

    void Attach(std::unique_ptr<Component> component);
    void OnParentChanged();
    void RefreshActive();
    void Activate();
    void Deactivate();

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool pending_ = false; // under construction by the loader: no callbacks yet
    bool destroying_ = false;
    uint64_t serial_ = 0; // creation order
    uint8_t framePasses_ = 0; // of all its components
    Scene* scene_ = nullptr;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

} // namespace engine

template <class T>
T* engine::Component::GetComponent() const {
    return owner_->template GetComponent<T>();
}
