#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace engine {

// Every live game object and the lifecycle that drives them. One world per process;
// tests reset it between cases.
class World {
public:
    static World& Get();
    // Drops every object at once without callbacks and starts an empty untitled scene.
    static void Reset();

    Scene& ActiveScene() { return *active_; }
    Scene& PersistentScene() { return *persistent_; }

    // A pending object gets no callbacks until FinishConstruction is called on its root.
    GameObject& CreateGameObject(std::string name, Transform* parent = nullptr, bool pending = false);
    // Brings a pending tree to life: Awake and OnEnable of every active object, pre-order.
    void FinishConstruction(GameObject& root);

    // Deferred to the end of the frame; the object gets no Update from now on.
    void Destroy(GameObject& go);
    void Destroy(Component& c);
    // Immediate, with OnDisable/OnDestroy; used when a scene is replaced.
    void DestroyNow(GameObject& go);
    void DontDestroyOnLoad(GameObject& go);

    // Destroys every object of the active scene now and makes a new, empty one active.
    Scene& ReplaceActiveScene(std::string name, int buildIndex, std::string path);

    // Frame phases, called by the application in frame order.
    void RunPendingStarts();
    void RunUpdate();
    void RunLateUpdate();
    void FlushDestroys();
    void BroadcastApplicationPause(bool paused);
    void BroadcastApplicationQuit();

    // Visits every object in hierarchy order: active scene first, then kept objects.
    template <class F>
    void ForEachObject(bool includeInactive, F&& visit) const {
        for (Scene* s : {active_.get(), persistent_.get()})
            for (GameObject* root : RootsOf(s))
                if (!root->VisitSubtree(includeInactive, visit)) return;
    }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        ForEachObject(includeInactive, [&](const GameObject& go) { return !(found = go.FirstOwn<T>(includeInactive)); });
        return found;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        ForEachObject(includeInactive, [&](const GameObject& go) {
            go.AppendOwn(includeInactive, out);
            return true;
        });
        return out;
    }
    GameObject* Find(const std::string& name) const;
    GameObject* FindWithTag(const std::string& tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;

    size_t ObjectCount() const { return objects_.size(); }
    std::vector<GameObject*> RootsOf(const Scene* scene) const;

private:
    friend class GameObject;
    friend class Component;
    World();
    void QueueStart(Component& c);
    void ActivateComponent(Component& c);
    void DeactivateComponent(Component& c);
    void Erase(const std::vector<GameObject*>& gone);
    template <class F>
    void ForEachLiveComponent(bool startedOnly, uint8_t pass, F&& call);
    // For each frame pass, the objects active in the hierarchy with a component taking part in it,
    // kept in creation order, so a frame skips the hidden ones (pooled items, unbought pieces)
    // without touching them.
    void SetShown(GameObject& go, bool shown);
    std::vector<GameObject*>& ShownFor(uint8_t pass);

    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::vector<std::unique_ptr<GameObject>> objects_; // creation order
    std::vector<GameObject*> shownUpdate_, shownLateUpdate_; // creation order
    uint64_t nextSerial_ = 1;
    // One snapshot of the objects shown per pass under way (a pass may start another).
    std::deque<std::vector<GameObject*>> passes_;
    size_t passDepth_ = 0;
    std::vector<Ref<Component>> pendingStarts_;
    std::vector<Ref<Component>> startBatch_;
    std::vector<Ref<GameObject>> pendingDestroyObjects_;
    std::vector<Ref<Component>> pendingDestroyComponents_;
};

// The engine's familiar free functions, all on the one world.
inline void Destroy(GameObject* go) {
    if (go) World::Get().Destroy(*go);
}
inline void Destroy(Component* c) {
    if (c) World::Get().Destroy(*c);
}
inline void DontDestroyOnLoad(GameObject* go) {
    if (go) World::Get().DontDestroyOnLoad(*go);
}
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return World::Get().FindObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return World::Get().FindObjectsOfType<T>(includeInactive);
}

} // namespace engine
