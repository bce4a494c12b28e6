#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
class Routine;
class RoutineHandle;

// A behaviour attached to a game object. The world calls the lifecycle operations at fixed moments
// of the frame; a component overrides the ones it needs.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    // True from the moment Destroy was called on it or its object.
    bool IsDestroying() const { return destroying_; }

    template <class T>
    T* GetComponent() const;

    // Routines run from their first wait on once a frame, until they end, are stopped,
    // or the object is hidden or destroyed.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();
    // Grows each time the object stops being active; routines started before are over.
    unsigned HiddenEpoch() const { return hiddenEpoch_; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnAnimatorIK(int /*layer*/) {}
    virtual void OnAnimationEvent(const std::string& /*name*/, float /*weight*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // True once Start has run: the component takes part in Update and LateUpdate.
    bool Started() const { return started_; }

    // The frame passes a component's type overrides (FramePassesOf), so the world skips the
    // others; set by MakeComponent, all passes when unknown.
    static constexpr uint8_t kUpdatePass = 1, kLateUpdatePass = 2, kAllPasses = 3;
    void SetFramePasses(uint8_t passes) { framePasses_ = passes; }
    // OnEnable has run and OnDisable has not since.
    bool Live() const { return live_; }

private:
    friend class GameObject;
    friend class World;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroying_ = false;
    uint8_t framePasses_ = kAllPasses;
    unsigned hiddenEpoch_ = 0;
};

// The passes T takes part in: those it (or a base between it and Component) overrides.
template <class T>
constexpr uint8_t FramePassesOf() {
    uint8_t passes = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) passes |= Component::kUpdatePass;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) passes |= Component::kLateUpdatePass;
    return passes;
}

// A new T that takes part only in the passes its type overrides.
template <class T, class... Args>
std::unique_ptr<T> MakeComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    c->SetFramePasses(FramePassesOf<T>());
    return c;
}

} // namespace engine

// Components are used with their objects; the template above needs the full GameObject.
#include "engine/core/GameObject.h"
