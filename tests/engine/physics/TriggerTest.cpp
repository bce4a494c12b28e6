/*
 * Moves, hides, disables and destroys a trigger box and a ball, and checks which enter and exit
 * messages each side receives. The probes put on the colliders write to one shared journal, so its
 * line order shows the order of delivery across objects. A typical test changes the scene, runs
 * world.Step() and compares Take(), which must start from an emptied journal for the next
 * comparison to hold. Contacts are worked out during the step, while destroying an object can
 * report an exit later in the same frame.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/World.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;
using V = std::vector<std::string>;

namespace {

class Triggers : public test::PhysicsFixture {
protected:
    // A trigger box of 2 m at the origin and a ball of radius 0.5 well away from it, both probed.
    void SetUp() override {
        zone = &Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
        ball = &Make<SphereCollider>("Ball", {5, 0, 0});
        Probe(*zone);
        Probe(*ball);
    }
    void PutBall(const Vector3& p) { ball->transform().SetPosition(p); }

public:
    // Public because the case tables below reach these through a Triggers&. Inside a test class
    // derived from the fixture, protected members could not be used through a reference to the
    // base.
    BoxCollider* zone = nullptr;
    SphereCollider* ball = nullptr;
};

// Journals "<name> update" in its Update, to place trigger messages within the frame.
struct UpdateMark : Component {
    std::shared_ptr<V> journal;
    // Shares ownership of the fixture's journal, so update marks and trigger messages land in one
    // list and can be compared in order.
    explicit UpdateMark(std::shared_ptr<V> j) : journal(std::move(j)) {}
    void Update() override { journal->push_back(gameObject().Name() + " update"); }
};

// Destroys its target in its first Update, after that frame's trigger pass.
struct DestroyInUpdate : Component {
    GameObject* target = nullptr;
    Component* targetComponent = nullptr;
    void Update() override {
        if (target) Destroy(target);
        if (targetComponent) Destroy(targetComponent);
        // Clearing the pointers makes the destroy happen once. Later frames would otherwise pass
        // on pointers to objects that are already gone.
        target = nullptr;
        targetComponent = nullptr;
    }
};

// Destroys whatever enters its object's trigger, as a pickup would.
struct Eater : Component {
    // Runs inside the delivery of trigger messages, so the pair being reported loses one side
    // before both sides have been told.
    void OnTriggerEnter(Collider& other) override { Destroy(&other.gameObject()); }
};

TEST_F(Triggers, EnterAndExitReachBothSidesOnceEach) {
    world.Step();
    EXPECT_EQ(Take(), V{});
    PutBall({1.4f, 0, 0}); // the ball reaches 0.1 m into the box
    world.Step();
    EXPECT_EQ(Take(), (V{"Zone enter Ball", "Ball enter Zone"}));
    world.Step(10);
    PutBall({0.2f, 0.3f, -0.1f});
    world.Step(10);
    EXPECT_EQ(Take(), V{}) << "staying inside, even moving about, reports nothing more";
    // A contact is counted per pair, not per side: two enter messages were sent, yet the count is
    // 1.
    EXPECT_EQ(Physics::ContactCount(), 1);
    // The ball now begins at 1.6 - 0.5 = 1.1, clear of the box face at x 1.
    PutBall({1.6f, 0, 0});
    world.Step();
    EXPECT_EQ(Take(), (V{"Zone exit Ball", "Ball exit Zone"}));
    world.Step(5);
    EXPECT_EQ(Take(), V{});
    EXPECT_EQ(Physics::ContactCount(), 0);
}

TEST_F(Triggers, TouchingTheSurfaceIsNotInside) {
    // 1.5 - 0.5 puts the ball's surface exactly on the face at x 1. These values are exact in
    // float, so the test is about the strict comparison and not about rounding.
    PutBall({1.5f, 0, 0});
    world.Step();
    EXPECT_EQ(Take(), V{});
}

TEST_F(Triggers, MessagesComeInThePhysicsStepBeforeUpdate) {
    zone->gameObject().AddComponent<UpdateMark>(journal);
    world.Step();
    // Drops the update line of the first frame, so the comparison below covers the second frame
    // alone.
    Take();
    PutBall({0, 0, 0});
    world.Step();
    EXPECT_EQ(Take(), (V{"Zone enter Ball", "Ball enter Zone", "Zone update"}));
}

TEST_F(Triggers, MovingTheTriggerOntoAColliderAndAwayReports) {
    world.Step();
    // The box now spans x 3.5 to 5.5 around the resting ball at 5. Lifting it by 3 puts its
    // underside at y 2, well above the ball's top at 0.5.
    zone->transform().SetPosition({4.5f, 0, 0});
    world.Step();
    EXPECT_EQ(Take(), (V{"Zone enter Ball", "Ball enter Zone"}));
    zone->transform().SetPosition({4.5f, 3, 0});
    world.Step();
    EXPECT_EQ(Take(), (V{"Zone exit Ball", "Ball exit Zone"}));
}

TEST_F(Triggers, GoingAwayReportsExitToTheSidesStillListening) {
    struct Case {
        const char* what;
        std::function<void(Triggers&)> leave;
        std::function<void(Triggers&)> comeBack;
        V exits;
    };
    // A side on an inactive object hears no exit, so hiding one leaves a single message. Disabling
    // a collider or turning the trigger solid also ends the contact, but both objects stay active
    // and both probes are told.
    const Case cases[] = {
        {"hiding the other", [](Triggers& t) { t.ball->gameObject().SetActive(false); },
         [](Triggers& t) { t.ball->gameObject().SetActive(true); }, {"Zone exit Ball"}},
        {"hiding the trigger", [](Triggers& t) { t.zone->gameObject().SetActive(false); },
         [](Triggers& t) { t.zone->gameObject().SetActive(true); }, {"Ball exit Zone"}},
        {"disabling the other collider", [](Triggers& t) { t.ball->SetEnabled(false); },
         [](Triggers& t) { t.ball->SetEnabled(true); }, {"Zone exit Ball", "Ball exit Zone"}},
        {"disabling the trigger collider", [](Triggers& t) { t.zone->SetEnabled(false); },
         [](Triggers& t) { t.zone->SetEnabled(true); }, {"Zone exit Ball", "Ball exit Zone"}},
        {"the trigger turned solid", [](Triggers& t) { t.zone->SetTrigger(false); },
         [](Triggers& t) { t.zone->SetTrigger(true); }, {"Zone exit Ball", "Ball exit Zone"}},
    };
    PutBall({0, 0, 0});
    world.Step();
    Take();
    // The cases share one fixture and run in turn. Each comeBack restores the overlap that the
    // next case starts from, so a new case must undo its own change.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.leave(*this);
        world.Step();
        EXPECT_EQ(Take(), c.exits);
        world.Step(3);
        EXPECT_EQ(Take(), V{});
        c.comeBack(*this);
        world.Step();
        EXPECT_EQ(Take(), (V{"Zone enter Ball", "Ball enter Zone"})) << "back again counts as a new entry";
    }
}

TEST_F(Triggers, DestroyingReportsExitToTheSideThatStays) {
    struct Case {
        const char* what;
        bool destroyZone;
        bool onlyTheCollider;
        V exits;
    };
    // Destroying an object takes its probe along, which leaves one listener. Destroying just the
    // collider leaves the probes on both objects, so both hear the exit.
    const Case cases[] = {
        {"the other object", false, false, {"Zone exit Ball"}},
        {"the trigger's object", true, false, {"Ball exit Zone"}},
        {"only the other's collider", false, true, {"Zone exit Ball", "Ball exit Zone"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each round starts with fresh objects. The old ones go at once through DestroyNow, so
        // that Find and the journal don't meet two objects of the same name, and SetUp() then
        // points zone and ball at the new pair.
        for (const char* name : {"Zone", "Ball"})
            if (GameObject* old = World::Get().Find(name)) World::Get().DestroyNow(*old);
        SetUp();
        Take();
        PutBall({0, 0, 0});
        world.Step();
        EXPECT_EQ(Take(), (V{"Zone enter Ball", "Ball enter Zone"}));
        // Destroyed in Update, after the frame's trigger pass: the exit comes with the destroy.
        auto& killer = GameObject::Create("Killer").AddComponent<DestroyInUpdate>();
        // The cast gives both branches a common type, since BoxCollider* and SphereCollider* do
        // not convert to each other.
        Collider* victim = c.destroyZone ? static_cast<Collider*>(zone) : ball;
        if (c.onlyTheCollider)
            killer.targetComponent = victim;
        else
            killer.target = &victim->gameObject();
        world.Step();
        EXPECT_EQ(Take(), c.exits);
        EXPECT_EQ(Physics::ContactCount(), 0);
        world.Step(3);
        EXPECT_EQ(Take(), V{});
        // The killer is not among the names cleared at the top of the loop, so it has to be
        // removed here before the next round creates another.
        Destroy(&killer.gameObject());
        world.Step();
    }
}

TEST_F(Triggers, DestroyedBeforeThePassReportsTheSameWay) {
    PutBall({0, 0, 0});
    world.Step();
    Take();
    // Here the destroy is requested between frames, before the step, instead of from an Update
    // within it. The result must match: one exit, to the zone.
    Destroy(&ball->gameObject());
    world.Step();
    EXPECT_EQ(Take(), V{"Zone exit Ball"});
}

TEST_F(Triggers, AnEnterHandlerMayDestroyWhatEntered) {
    zone->gameObject().AddComponent<Eater>();
    PutBall({0, 0, 0});
    world.Step();
    // The zone gets its enter and its exit within a single step. The ball's own enter is left out
    // because the ball is already being destroyed when its turn comes.
    EXPECT_EQ(Take(), (V{"Zone enter Ball", "Zone exit Ball"})) << "the eaten ball hears nothing of it";
    EXPECT_EQ(World::Get().Find("Ball"), nullptr);
    world.Step();
    EXPECT_EQ(Take(), V{});
}

TEST_F(Triggers, UnloadingTheSceneReportsNothing) {
    PutBall({0, 0, 0});
    world.Step();
    Take();
    // Both sides leave together, so neither remains to hear an exit. The zone and ball pointers
    // must not be used after this.
    ASSERT_TRUE(world.LoadSceneFromString(R"({"objects": []})"));
    world.Step();
    EXPECT_EQ(Take(), V{});
}

TEST_F(Triggers, ExitsComeBeforeEntersInCreationOrder) {
    BoxCollider& second = Box("Zone2", {3, 0, 0}, {2, 2, 2}, true);
    Probe(second);
    SphereCollider& other = Make<SphereCollider>("Other", {10, 0, 0});
    Probe(other);
    PutBall({0, 0, 0});
    world.Step();
    Take();
    // The ball crosses from the first zone into the second while another ball enters the first.
    PutBall({3, 0, 0});
    other.transform().SetPosition({0, 0, 0});
    world.Step();
    // The exit comes first although the enters belong to the same step. The enter of Zone precedes
    // that of Zone2, as Zone was created first. Within the last pair Zone2 hears before the ball,
    // although the ball is older: the trigger side is told first.
    EXPECT_EQ(Take(), (V{"Zone exit Ball", "Ball exit Zone", "Zone enter Other", "Other enter Zone",
                         "Zone2 enter Ball", "Ball enter Zone2"}));
}

TEST_F(Triggers, TwoTriggersMakeOneContact) {
    BoxCollider& other = Box("Field", {5, 0, 0}, {1, 1, 1}, true);
    Probe(other);
    // The field is created around the ball at x 5 and moved before the first step, so that overlap
    // is never reported. At x 1 it spans 0.5 to 1.5 and reaches into the zone, which ends at 1.
    other.transform().SetPosition({1, 0, 0});
    world.Step();
    EXPECT_EQ(Take(), (V{"Zone enter Field", "Field enter Zone"}));
    other.transform().SetPosition({-5, 0, 0});
    world.Step();
    EXPECT_EQ(Take(), (V{"Zone exit Field", "Field exit Zone"}));
}

TEST_F(Triggers, CollidersOfOneObjectIgnoreEachOther) {
    // The new sphere sits at the centre of the zone's trigger box, so the two volumes overlap.
    // Sharing one object is what keeps them from becoming a contact.
    zone->gameObject().AddComponent<SphereCollider>();
    world.Step(2);
    EXPECT_EQ(Take(), V{});
    EXPECT_EQ(Physics::ContactCount(), 0);
}

TEST_F(Triggers, TheArgumentIsTheOtherCollider) {
    // The journal holds object names, which cannot tell two colliders of one object apart. Keeping
    // the pointer checks the exact collider that was passed.
    struct Catch : Component {
        Collider* got = nullptr;
        void OnTriggerEnter(Collider& other) override { got = &other; }
    };
    auto& onZone = zone->gameObject().AddComponent<Catch>();
    auto& onBall = ball->gameObject().AddComponent<Catch>();
    PutBall({0, 0, 0});
    world.Step();
    EXPECT_EQ(onZone.got, ball);
    EXPECT_EQ(onBall.got, zone);
}

TEST_F(Triggers, DisabledComponentsAreNotCalled) {
    // A second probe on the zone with the same journal. If it were called despite being disabled,
    // "Zone enter Ball" would appear twice.
    auto& silent = zone->gameObject().AddComponent<test::TriggerProbe>(journal);
    silent.SetEnabled(false);
    PutBall({0, 0, 0});
    world.Step();
    EXPECT_EQ(Take(), (V{"Zone enter Ball", "Ball enter Zone"}));
}

TEST_F(Triggers, AWalkingControllerEntersAndLeaves) {
    PutBall({5, 10, 0});
    // The floor's top is at -1.55 + 0.05 = -1.5, level with the walker's feet and half a metre
    // below the zone, so the floor itself makes no contact with the trigger.
    Box("Floor", {0, -1.55f, 0}, {20, 0.1f, 20});
    auto& walker = Make<CharacterController>("Walker", {-4, -1.5f, 0});
    Probe(walker);
    // The controller stands 2 m tall from y -1.5; the zone spans -1..1 in every axis.
    for (int i = 0; i < 120; ++i) {
        walker.Move({4.0f / 60.0f, 0, 0});
        walker.Move({0, -0.01f, 0});
        world.Step();
    }
    EXPECT_EQ(Take(), (V{"Zone enter Walker", "Walker enter Zone", "Zone exit Walker", "Walker exit Zone"}));
}

TEST_F(Triggers, TheHookIsInstalledOnce) {
    // Repeated calls must leave one message per side for each entry.
    Physics::Install();
    Physics::Install();
    PutBall({0, 0, 0});
    world.Step();
    EXPECT_EQ(Take(), (V{"Zone enter Ball", "Ball enter Zone"}));
}

} // namespace
