/*
 * Shared base for the physics tests: it owns a test world, installs physics and offers helpers
 * that create objects with colliders in one call. Probes attached to objects append the trigger
 * messages they receive to one journal, which a test reads and empties between phases.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/TestWorld.h"

namespace engine::test {

// Writes every trigger message its object receives into a shared journal as
// "<receiver> enter <other>" / "<receiver> exit <other>".
class TriggerProbe : public Component {
public:
    explicit TriggerProbe(std::shared_ptr<std::vector<std::string>> journal) : journal_(std::move(journal)) {}
    void OnTriggerEnter(Collider& other) override {
        journal_->push_back(gameObject().Name() + " enter " + other.gameObject().Name());
    }
    void OnTriggerExit(Collider& other) override {
        journal_->push_back(gameObject().Name() + " exit " + other.gameObject().Name());
    }

private:
    // Shared with the fixture, so the journal stays alive as long as a probe can still write to
    // it, even while the world is being torn down.
    std::shared_ptr<std::vector<std::string>> journal_;
};

class PhysicsFixture : public ::testing::Test {
protected:
    // Members are constructed before this body runs, so the world already exists when physics is
    // installed.
    PhysicsFixture() { Physics::Install(); }

    template <class C>
    C& Make(const std::string& name, const Vector3& position, bool trigger = false) {
        GameObject& go = GameObject::Create(name);
        go.transform().SetPosition(position);
        // The object is placed before its component is added, so the component starts out at the
        // right position; the trigger flag and a box's size follow afterwards.
        C& c = go.AddComponent<C>();
        c.isTrigger = trigger;
        return c;
    }
    BoxCollider& Box(const std::string& name, const Vector3& position, const Vector3& size, bool trigger = false) {
        BoxCollider& b = Make<BoxCollider>(name, position, trigger);
        b.size = size;
        return b;
    }
    // Adds a probe writing into the test's journal.
    TriggerProbe& Probe(Component& on) { return on.gameObject().AddComponent<TriggerProbe>(journal); }
    // The journal since the last call.
    std::vector<std::string> Take() {
        // The contents are moved out, and the clear then guarantees an empty vector, which a
        // moved-from one need not be. Probes keep writing to the same journal.
        std::vector<std::string> out = std::move(*journal);
        journal->clear();
        return out;
    }

    TestWorld world;
    std::shared_ptr<std::vector<std::string>> journal = std::make_shared<std::vector<std::string>>();
};

} // namespace engine::test
