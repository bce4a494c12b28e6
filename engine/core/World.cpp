/*
 * Owns every game object and drives its components through Awake, OnEnable, Start, the frame
 * passes, OnDisable and OnDestroy. GameObject works out whether it is active in the hierarchy and
 * asks World to activate or deactivate its components; World queues Starts and keeps sorted lists
 * of the objects that each frame pass must visit. Destroy only marks and queues, and FlushDestroys
 * later frees the memory. Callbacks can re-enter nearly all of this, so flags are set before the
 * callback they guard and are checked again after it.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <unordered_set>

namespace engine {

namespace {
// A pointer rather than a plain static World, so that Reset can replace the whole world.
// References taken from Get before a Reset do not survive it.
std::unique_ptr<World>& Instance() {
    static std::unique_ptr<World> w;
    return w;
}
} // namespace

std::vector<GameObject*> Scene::RootObjects() const { return World::Get().RootsOf(this); }

World::World()
    : active_(std::make_unique<Scene>("Untitled", -1, "")),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -1, "")) {}

World& World::Get() {
    auto& w = Instance();
    if (!w) w.reset(new World());
    return *w;
}

void World::Reset() {
    auto& w = Instance();
    if (!w) {
        w.reset(new World());
        return;
    }
    // Components may look at the world from their destructors: empty it before it goes.
    auto objects = std::move(w->objects_);
    w->objects_.clear();
    w->pendingStarts_.clear();
    w->pendingDestroyObjects_.clear();
    w->pendingDestroyComponents_.clear();
    // The old world is still installed while the objects die, so a destructor that calls
    // World::Get finds a valid world with an empty object list. Anything it creates there goes
    // away with the old world on the next line.
    objects.clear();
    w.reset(new World());
}

GameObject& World::CreateGameObject(std::string name, Transform* parent, bool pending) {
    auto go = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject& ref = *go;
    ref.scene_ = parent ? parent->gameObject().scene_ : active_.get();
    ref.pending_ = pending || (parent && parent->gameObject().pending_);
    // Serials rise in the same order as objects_ grows, which is what lets SetShown keep creation
    // order by comparing serials alone.
    ref.serial_ = nextSerial_++;
    objects_.push_back(std::move(go));
    if (parent) {
        ref.transform_.parent_ = parent;
        parent->children_.push_back(&ref.transform_);
    }
    // Comes after the parent link and the pending flag are set, because both decide the result:
    // under a hidden or pending parent the new object stays inactive.
    ref.RefreshActive();
    return ref;
}

void World::FinishConstruction(GameObject& root) {
    // The whole tree is cleared before anything wakes. If flags were cleared one object at a time,
    // the walk down from the root would reach children still pending and leave them hidden.
    root.VisitSubtree(true, [](const GameObject& go) {
        const_cast<GameObject&>(go).pending_ = false;
        return true;
    });
    root.RefreshActive();
}

void World::QueueStart(Component& c) {
    // A component is queued at most once and starts at most once, however often it is hidden and
    // shown in between.
    if (c.started_ || c.startQueued_) return;
    c.startQueued_ = true;
    pendingStarts_.emplace_back(&c);
}

// Safe to call repeatedly, since each stage has its own flag. A component disabled from the outset
// still gets Awake here, but no OnEnable or Start; a later SetEnabled(true) comes back, skips
// Awake, calls OnEnable and queues the Start.
void World::ActivateComponent(Component& c) {
    GameObject& go = *c.owner_;
    if (c.destroying_ || !go.activeInHierarchy_) return;
    if (!c.awoken_) {
        // Set before the call, so an Awake that hides and shows its own object does not run a
        // second time through the nested activation.
        c.awoken_ = true;
        c.Awake();
        // Awake may hide its own object or destroy the component.
        if (c.destroying_ || !go.activeInHierarchy_) return;
    }
    if (c.enabled_ && !c.live_) {
        c.live_ = true;
        c.OnEnable();
        if (c.destroying_ || !go.activeInHierarchy_) return;
    }
    // enabled_ is read afresh because OnEnable may have switched the component off again.
    if (c.enabled_) QueueStart(c);
}

void World::DeactivateComponent(Component& c) {
    // Only a component that had its OnEnable gets an OnDisable, which keeps the two paired.
    if (!c.live_) return;
    c.live_ = false;
    c.OnDisable();
}

void World::RunPendingStarts() {
    // Starts may create objects whose own Starts then run in this same pass.
    while (!pendingStarts_.empty()) {
        // The two lists trade places, keeping their room, so queueing a Start allocates nothing.
        std::vector<Ref<Component>>& batch = startBatch_;
        batch.clear();
        // Starts queued from here on land in the emptied pendingStarts_, not in the list being
        // walked. If A's Start creates B, the first batch is [A], the loop finds B waiting, and
        // the second batch is [B].
        batch.swap(pendingStarts_);
        for (auto& ref : batch) {
            Component* c = ref.Get();
            if (!c) continue;
            // Cleared before the checks below, so a component skipped for being hidden can be
            // queued again by its next activation.
            c->startQueued_ = false;
            if (c->started_ || c->destroying_) continue;
            if (!c->live_) continue; // hidden again before it began; queued anew when shown
            c->started_ = true;
            c->Start();
        }
    }
    startBatch_.clear();
}

// Calls `call` on every live component of an active object, in creation order. Objects and
// components added meanwhile wait for the next pass; a component that hides its object stops the
// rest of that object's components.
// `pass` limits the walk to components that override that pass; 0 takes every component (only
// the rare broadcasts do, so they look through every object rather than keep a list of their own).
template <class F>
void World::ForEachLiveComponent(bool startedOnly, uint8_t pass, F&& call) {
    // Each nested pass takes the next scratch list: an outer pass uses passes_[0], one started
    // inside it passes_[1]. A deque is needed because growing it at the end leaves the outer
    // pass's reference valid, which a vector would not.
    if (passDepth_ == passes_.size()) passes_.emplace_back();
    std::vector<GameObject*>& objects = passes_[passDepth_++];
    if (pass) {
        // Copied because callbacks can show or hide objects, and SetShown would then insert into
        // or erase from the list being walked.
        const std::vector<GameObject*>& shown = ShownFor(pass);
        objects.assign(shown.begin(), shown.end());
    } else {
        // Those shown now, as a pass's own list would give them.
        objects.clear();
        for (const auto& go : objects_)
            if (go->activeInHierarchy_ && !go->destroying_) objects.push_back(go.get());
    }
    for (GameObject* go : objects) {
        // The snapshot may be out of date by now: an earlier object's callback may have hidden or
        // destroyed this one.
        if (!go->activeInHierarchy_ || go->destroying_) continue;
        // The count is fixed up front so that components added during the walk are left out, and
        // access is by index because adding one may reallocate components_.
        size_t m = go->components_.size();
        for (size_t j = 0; j < m && go->activeInHierarchy_; ++j) {
            Component* c = go->components_[j].get();
            // An object is listed if its combined framePasses_ has the bit, so its other
            // components still have to be filtered out one by one.
            if (pass && !(c->framePasses_ & pass)) continue;
            if (c->live_ && !c->destroying_ && (c->started_ || !startedOnly)) call(*c);
        }
    }
    --passDepth_;
}

std::vector<GameObject*>& World::ShownFor(uint8_t pass) {
    // Any value other than kUpdatePass gives the late-update list, so pass exactly one of the two
    // pass bits, never 0 or a combination.
    return pass == Component::kUpdatePass ? shownUpdate_ : shownLateUpdate_;
}

void World::SetShown(GameObject& go, bool shown) {
    // Finds the object's place by serial, so repeated calls change nothing. With serials 2, 5, 9
    // listed, showing 7 stops at 9 and inserts before it, giving 2, 5, 7, 9; hiding 7 finds it
    // there and erases it.
    auto place = [&](std::vector<GameObject*>& list, bool in) {
        auto at = std::lower_bound(list.begin(), list.end(), go.serial_,
                                   [](const GameObject* g, uint64_t serial) { return g->serial_ < serial; });
        bool there = at != list.end() && *at == &go;
        if (in && !there) list.insert(at, &go);
        if (!in && there) list.erase(at);
    };
    place(shownUpdate_, shown && (go.framePasses_ & Component::kUpdatePass));
    place(shownLateUpdate_, shown && (go.framePasses_ & Component::kLateUpdatePass));
}

void World::RunUpdate() {
    ForEachLiveComponent(true, Component::kUpdatePass, [](Component& c) { c.Update(); });
}

void World::RunLateUpdate() {
    ForEachLiveComponent(true, Component::kLateUpdatePass, [](Component& c) { c.LateUpdate(); });
}

void World::BroadcastApplicationPause(bool paused) {
    // Unlike the frame passes, the broadcasts also reach live components whose Start has not run
    // yet.
    ForEachLiveComponent(false, 0, [paused](Component& c) { c.OnApplicationPause(paused); });
}

void World::BroadcastApplicationQuit() {
    ForEachLiveComponent(false, 0, [](Component& c) { c.OnApplicationQuit(); });
}

void World::Destroy(GameObject& go) {
    if (go.destroying_) return;
    // Only the top object is queued, as DestroyNow gathers its subtree at the flush. A later
    // Destroy on one of its children returns early because the child is already marked.
    pendingDestroyObjects_.emplace_back(&go);
    // OnDisable runs at the flush, with the destroy; until then the object just stops taking part.
    go.VisitSubtree(true, [](const GameObject& g) {
        auto& m = const_cast<GameObject&>(g);
        m.destroying_ = true;
        return true;
    });
}

void World::Destroy(Component& c) {
    if (c.destroying_) return;
    c.destroying_ = true;
    pendingDestroyComponents_.emplace_back(&c);
}

// Lists a parent before its children. For A with children B and C this gives A, B, C, which
// DestroyNow walks backwards as C, B, A.
static void CollectSubtree(GameObject& go, std::vector<GameObject*>& out) {
    out.push_back(&go);
    for (Transform* child : go.transform().Children()) CollectSubtree(child->gameObject(), out);
}

void World::DestroyNow(GameObject& go) {
    std::vector<GameObject*> order;
    CollectSubtree(go, order);
    // The entire subtree is marked before the first callback, so an OnDisable or OnDestroy cannot
    // reactivate a component in it or queue a second destroy for it.
    for (GameObject* g : order) {
        g->destroying_ = true;
        for (auto& c : g->components_) c->destroying_ = true;
    }
    // Children first so a parent's OnDestroy still finds its own object whole.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        GameObject* g = *it;
        for (auto& c : g->components_) {
            if (c->live_) {
                c->live_ = false;
                c->OnDisable();
            }
            // A component that never woke, such as one on an object that was never shown, gets no
            // OnDestroy.
            if (c->awoken_) c->OnDestroy();
        }
        g->activeInHierarchy_ = false;
        // The shown lists hold raw pointers, so the object has to leave them before Erase frees
        // it.
        SetShown(*g, false);
    }
    // Only the top object needs detaching; the links inside the subtree disappear together with
    // it.
    go.transform_.DetachFromParent();
    Erase(order);
}

void World::Erase(const std::vector<GameObject*>& gone) {
    std::unordered_set<const GameObject*> set(gone.begin(), gone.end());
    // One pass removes the whole set, and remove_if keeps the survivors in creation order.
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                  [&](const std::unique_ptr<GameObject>& p) { return set.count(p.get()) > 0; }),
                   objects_.end());
}

void World::FlushDestroys() {
    // Repeats until both queues are empty, since OnDisable and OnDestroy may queue further
    // destroys. Each queue is moved to a local list first, so those additions do not disturb the
    // walk.
    while (!pendingDestroyComponents_.empty() || !pendingDestroyObjects_.empty()) {
        auto comps = std::move(pendingDestroyComponents_);
        pendingDestroyComponents_.clear();
        for (auto& ref : comps) {
            Component* c = ref.Get();
            // The component may already have gone, for instance together with its object.
            if (!c) continue;
            GameObject& owner = *c->owner_;
            if (c->live_) {
                c->live_ = false;
                c->OnDisable();
            }
            if (c->awoken_) c->OnDestroy();
            auto& v = owner.components_;
            // The owner's framePasses_ keeps its bits, so it may stay listed for a pass that none
            // of its components takes part in; the check per component in ForEachLiveComponent
            // skips over that.
            v.erase(std::remove_if(v.begin(), v.end(), [&](const std::unique_ptr<Component>& p) { return p.get() == c; }),
                    v.end());
        }
        auto objs = std::move(pendingDestroyObjects_);
        pendingDestroyObjects_.clear();
        for (auto& ref : objs) {
            GameObject* go = ref.Get();
            if (!go) continue;
            DestroyNow(*go);
        }
    }
}

void World::DontDestroyOnLoad(GameObject& go) {
    // Scenes are searched through their roots, so a whole tree has to change scene together.
    // Calling this on a child therefore keeps its root and all its siblings too.
    Transform* root = go.transform_.Root();
    root->gameObject().VisitSubtree(true, [&](const GameObject& g) {
        const_cast<GameObject&>(g).scene_ = persistent_.get();
        return true;
    });
}

Scene& World::ReplaceActiveScene(std::string name, int buildIndex, std::string path) {
    // The new scene is active first, so anything the old objects create as they go lands in it.
    std::unique_ptr<Scene> old = std::move(active_);
    active_ = std::make_unique<Scene>(std::move(name), buildIndex, std::move(path));
    // The old scene has to outlive this loop, because its objects still point to it through
    // scene_. Objects moved to persistent_ do not match it and so survive.
    for (GameObject* root : RootsOf(old.get())) DestroyNow(*root);
    return *active_;
}

// Returns a separate list in creation order, so a caller can destroy objects while walking it.
// Inactive roots and those waiting for their destroy are included.
std::vector<GameObject*> World::RootsOf(const Scene* scene) const {
    std::vector<GameObject*> out;
    for (auto& p : objects_)
        if (p->scene_ == scene && !p->transform_.parent_) out.push_back(p.get());
    return out;
}

GameObject* World::Find(const std::string& name) const {
    GameObject* found = nullptr;
    ForEachObject(false, [&](const GameObject& go) {
        if (go.Name() == name) {
            found = const_cast<GameObject*>(&go);
            // Returning false ends the walk, so the first match in hierarchy order wins.
            return false;
        }
        return true;
    });
    return found;
}

GameObject* World::FindWithTag(const std::string& tag) const {
    GameObject* found = nullptr;
    ForEachObject(false, [&](const GameObject& go) {
        if (go.CompareTag(tag)) {
            found = const_cast<GameObject*>(&go);
            return false;
        }
        return true;
    });
    return found;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    ForEachObject(false, [&](const GameObject& go) {
        if (go.CompareTag(tag)) out.push_back(const_cast<GameObject*>(&go));
        return true;
    });
    return out;
}

// ---- GameObject ----

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
    // Components die before their object; their lifetimes end with them.
    components_.clear();
}

GameObject& GameObject::Create(std::string name, Transform* parent) {
    return World::Get().CreateGameObject(std::move(name), parent);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.owner_ = this;
    const uint8_t before = framePasses_;
    framePasses_ |= c.framePasses_;
    components_.push_back(std::move(component));
    // A shown object that now takes part in another pass joins that pass's list.
    if (activeInHierarchy_ && !destroying_ && framePasses_ != before) World::Get().SetShown(*this, true);
    // Comes after the listing above, because Awake may hide the object and so take it off the
    // lists; listing it afterwards would put a hidden object back.
    if (activeInHierarchy_) World::Get().ActivateComponent(c);
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component& c = *component;
    Attach(std::move(component));
    return c;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // This is only the object's own wish. Under a hidden parent, SetActive(true) is remembered but
    // nothing wakes until the parent is shown.
    activeSelf_ = active;
    RefreshActive();
}

void GameObject::OnParentChanged() {
    Transform* p = transform_.parent_;
    // An object that becomes a root has no parent to follow and keeps the scene it had.
    if (p) scene_ = p->gameObject().scene_;
    VisitSubtree(true, [&](const GameObject& g) {
        const_cast<GameObject&>(g).scene_ = scene_;
        return true;
    });
    RefreshActive();
}

void GameObject::RefreshActive() {
    Transform* p = transform_.parent_;
    // Looks only at the direct parent, whose own flag already accounts for everything above it.
    // Parents must therefore be updated before their children.
    bool should = activeSelf_ && !pending_ && (!p || p->gameObject().activeInHierarchy_);
    if (should == activeInHierarchy_) {
        // Children may still differ (a pending flag cleared below this object).
        if (should)
            for (size_t i = 0; i < transform_.children_.size(); ++i) transform_.children_[i]->gameObject().RefreshActive();
        return;
    }
    if (should)
        Activate();
    else
        Deactivate();
}

void GameObject::Activate() {
    // Set first because ActivateComponent and the children's RefreshActive both read it.
    activeInHierarchy_ = true;
    if (destroying_) return; // shown again before its destroy: no more callbacks
    World::Get().SetShown(*this, true);
    World& w = World::Get();
    // An index copes with Awake adding components. An added one is activated at once by Attach and
    // then met again here, where its flags prevent a second Awake or OnEnable.
    for (size_t i = 0; i < components_.size(); ++i) {
        w.ActivateComponent(*components_[i]);
        if (!activeInHierarchy_) return; // hidden by one of its own components
    }
    for (size_t i = 0; i < transform_.children_.size(); ++i) {
        transform_.children_[i]->gameObject().RefreshActive();
        if (!activeInHierarchy_) return;
    }
}

void GameObject::Deactivate() {
    activeInHierarchy_ = false;
    World& w = World::Get();
    w.SetShown(*this, false);
    for (size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        // Goes up for disabled components as well, and before OnDisable, which therefore sees the
        // new value.
        ++c.hiddenEpoch_;
        w.DeactivateComponent(c);
    }
    for (size_t i = 0; i < transform_.children_.size(); ++i) transform_.children_[i]->gameObject().RefreshActive();
}

// ---- Component ----

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before Awake or while hidden only the flag changes; the next activation reads it.
    if (!owner_ || !owner_->activeInHierarchy_ || !awoken_) return;
    World& w = World::Get();
    if (enabled)
        w.ActivateComponent(*this);
    else
        w.DeactivateComponent(*this);
}

bool Component::IsActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy_ && !destroying_; }

} // namespace engine
