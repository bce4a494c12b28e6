#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/WorldShape.h"

namespace engine {

namespace {

struct Entry {
    Collider* collider;
    GameObject* object;
    bool trigger;
    WorldShape shape;
};

// One trigger touching one other collider. The raw pointers are the identity (compared only while
// the refs are alive); the refs tell whether the colliders still exist.
struct Contact {
    Ref<Collider> trigger;
    Ref<Collider> other;
    const Collider* triggerKey;
    const Collider* otherKey;
    bool Alive() const { return trigger && other; }
};

using Key = std::pair<const Collider*, const Collider*>;

// An entry's extent along x, for the sweep.
struct Span {
    float minX, maxX;
    uint32_t index;
    bool trigger;
};

struct Event {
    Ref<Collider> trigger;
    Ref<Collider> other;
    bool enter;
};

struct State {
    std::vector<Collider*> all; // creation order
    // Reused every pass so a steady frame allocates nothing.
    std::vector<Entry> entries;
    std::vector<Contact> previous, current;
    std::vector<Key> previousKeys, currentKeys;
    std::vector<Event> events;
    std::vector<Span> sweep;                           // entries by the lower end of their x extent
    std::vector<std::pair<uint32_t, uint32_t>> pairs;  // overlapping entries, trigger first
    int generation = 0;
};

// Never destroyed: colliders may outlive static destruction order (a world torn down at exit).
State& S() {
    static State* state = new State();
    return *state;
}

bool InLoadedScene(const GameObject& go) {
    World& w = World::Get();
    const Scene* scene = go.GetScene();
    return scene == &w.ActiveScene() || scene == &w.PersistentScene();
}

// The trigger message to every live component of the receiver's object; each call may change the
// world, so the object and the argument are checked again before each.
void Deliver(const Ref<Collider>& receiver, const Ref<Collider>& argument, bool enter) {
    Collider* r = receiver.Get();
    if (!r) return;
    Ref<GameObject> object(&r->gameObject());
    if (object->IsDestroying() || !InLoadedScene(*object)) return;
    for (size_t i = 0; object && i < object->Components().size(); ++i) {
        Collider* arg = argument.Get();
        if (!arg || object->IsDestroying()) return;
        Component* c = object->Components()[i].get();
        if (!c->Live() || c->IsDestroying()) continue;
        if (enter)
            c->OnTriggerEnter(*arg);
        else
            c->OnTriggerExit(*arg);
    }
}

void DeliverBothSides(const Ref<Collider>& trigger, const Ref<Collider>& other, bool enter) {
    Deliver(trigger, other, enter);
    Deliver(other, trigger, enter);
}

void SortedKeys(const std::vector<Contact>& contacts, std::vector<Key>& keys) {
    keys.clear();
    for (const Contact& c : contacts)
        if (c.Alive()) keys.emplace_back(c.triggerKey, c.otherKey);
    std::sort(keys.begin(), keys.end());
}

bool InMask(int layer, int mask) {
    return layer >= 0 && layer < 32 && ((static_cast<unsigned>(mask) >> static_cast<unsigned>(layer)) & 1u) != 0;
}

} // namespace

void Physics::Install() {
    State& s = S();
    Reset();
    // Hooks of an earlier install may still be there (or gone with an application reset); only the
    // newest one runs the pass.
    int generation = ++s.generation;
    Application::AddPhaseHook(Application::Phase::Physics, [generation] {
        if (S().generation == generation) ProcessTriggers();
    });
}

void Physics::Reset() {
    State& s = S();
    s.previous.clear();
    s.current.clear();
    s.events.clear();
}

void Physics::ProcessTriggers() {
    State& s = S();
    s.entries.clear();
    for (Collider* c : s.all)
        if (c->Participates()) s.entries.push_back({c, &c->gameObject(), c->IsTrigger(), c->ComputeWorldShape()});

    s.current.clear();
    // Sweep along x: only colliders whose extents on x meet can touch.
    const size_t n = s.entries.size();
    s.sweep.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const WorldShape& shape = s.entries[i].shape;
        s.sweep[i] = {shape.boundsMin.x, shape.boundsMax.x, static_cast<uint32_t>(i), s.entries[i].trigger};
    }
    std::sort(s.sweep.begin(), s.sweep.end(), [](const Span& a, const Span& b) { return a.minX < b.minX; });
    s.pairs.clear();
    for (size_t a = 0; a < n; ++a) {
        const Span& first = s.sweep[a];
        for (size_t b = a + 1; b < n && s.sweep[b].minX <= first.maxX; ++b) {
            const Span& second = s.sweep[b];
            if (!first.trigger && !second.trigger) continue;
            // The trigger leads; of two triggers, the older one.
            uint32_t i = first.index, j = second.index;
            if (!first.trigger || (second.trigger && j < i)) std::swap(i, j);
            const Entry& t = s.entries[i];
            const Entry& o = s.entries[j];
            if (t.object == o.object || !t.shape.Overlaps(o.shape)) continue;
            s.pairs.emplace_back(i, j);
        }
    }
    // Contacts in creation order of the trigger, then of the other, as reports go out in.
    std::sort(s.pairs.begin(), s.pairs.end());
    for (auto [i, j] : s.pairs) {
        const Entry& t = s.entries[i];
        const Entry& o = s.entries[j];
        s.current.push_back({Ref<Collider>(t.collider), Ref<Collider>(o.collider), t.collider, o.collider});
    }

    SortedKeys(s.previous, s.previousKeys);
    SortedKeys(s.current, s.currentKeys);
    s.events.clear();
    for (const Contact& c : s.previous)
        if (c.Alive() && !std::binary_search(s.currentKeys.begin(), s.currentKeys.end(), Key(c.triggerKey, c.otherKey)))
            s.events.push_back({c.trigger, c.other, false});
    for (const Contact& c : s.current)
        if (!std::binary_search(s.previousKeys.begin(), s.previousKeys.end(), Key(c.triggerKey, c.otherKey)))
            s.events.push_back({c.trigger, c.other, true});
    std::swap(s.previous, s.current);
    s.current.clear();

    // Callbacks may destroy, hide or create colliders; the next pass sees the result.
    for (size_t i = 0; i < s.events.size(); ++i) {
        Event e = s.events[i];
        if (e.enter) {
            Collider* t = e.trigger.Get();
            Collider* o = e.other.Get();
            if (!t || !o || t->IsDestroying() || o->IsDestroying()) continue;
        }
        DeliverBothSides(e.trigger, e.other, e.enter);
    }
    s.events.clear();
}

void Physics::ReportDestroyed(Collider& c) {
    State& s = S();
    std::vector<Contact> gone;
    auto& list = s.previous;
    for (size_t i = 0; i < list.size();) {
        if (list[i].triggerKey == &c || list[i].otherKey == &c) {
            if (list[i].Alive()) gone.push_back(list[i]);
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    for (const Contact& contact : gone) DeliverBothSides(contact.trigger, contact.other, false);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, bool hitTriggers) {
    float len = glm::length(direction);
    if (!(len > 1e-9f) || !(maxDistance >= 0)) return false;
    Vector3 dir = direction / len;
    bool found = false;
    float best = maxDistance;
    for (Collider* c : S().all) {
        if (!c->Participates() || (!hitTriggers && c->IsTrigger()) || !InMask(c->gameObject().Layer(), layerMask))
            continue;
        float t;
        Vector3 normal;
        if (!c->ComputeWorldShape().Raycast(origin, dir, best, t, normal)) continue;
        if (found && t >= hit.distance) continue;
        found = true;
        best = t;
        hit.collider = c;
        hit.distance = t;
        hit.point = origin + dir * t;
        hit.normal = normal;
    }
    return found;
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask, bool hitTriggers) {
    std::vector<Collider*> out;
    WorldShape ball = WorldShape::Sphere(center, radius);
    for (Collider* c : S().all) {
        if (!c->Participates() || (!hitTriggers && c->IsTrigger()) || !InMask(c->gameObject().Layer(), layerMask))
            continue;
        if (ball.Overlaps(c->ComputeWorldShape())) out.push_back(c);
    }
    return out;
}

const std::vector<Collider*>& Physics::AllColliders() { return S().all; }

int Physics::ContactCount() {
    int count = 0;
    for (const Contact& c : S().previous)
        if (c.Alive()) ++count;
    return count;
}

void Physics::Register(Collider& c) { S().all.push_back(&c); }

void Physics::Unregister(Collider& c) {
    State& s = S();
    s.all.erase(std::remove(s.all.begin(), s.all.end(), &c), s.all.end());
    // Forget it outright so a new collider at the same address is not taken for it.
    auto forget = [&](std::vector<Contact>& v) {
        v.erase(std::remove_if(v.begin(), v.end(),
                               [&](const Contact& k) { return k.triggerKey == &c || k.otherKey == &c; }),
                v.end());
    };
    forget(s.previous);
    forget(s.current);
}

} // namespace engine
