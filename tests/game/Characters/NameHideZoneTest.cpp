/*
 * Checks that walking into a trigger zone hides a customer's name label 180 frames later, whatever
 * the customer does meanwhile, unless the customer is destroyed or the zone is switched off. SetUp
 * loads the names list and two zones. The tests spawn a customer outside, step once, move it into
 * a zone and step again; that second step is the entry frame from which the delay is counted.
 */
#include "game/Characters/NameHideZone.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "tests/game/Characters/TestCustomer.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// 3 s of 1/60 s frames, counted from the frame the customer walks in.
constexpr int kDelayFrames = 180;
const Vector3 kOutside(0, 0, -20);
const Vector3 kZoneA(0, 0, 0);
// Each zone is 3 wide, so Zone A ends at x = 1.5 and Zone B begins at 8.5; a customer of radius
// 0.4 cannot touch both.
const Vector3 kZoneB(10, 0, 0);

class NameHideZoneTest : public ::testing::Test {
public:
    test::TestWorld world;

    void SetUp() override {
        ASSERT_TRUE(world.LoadSceneFromString(R"({"objects": [
          {"name": "Names", "components": [{"type": "CustomerNames", "settings": {"namesText": "Ada"}}]},
          {"name": "Zone A", "components": [
            {"type": "BoxCollider", "settings": {"isTrigger": true, "size": [3, 2, 3], "center": [0, 1, 0]}},
            {"type": "NameHideZone"}]},
          {"name": "Zone B", "transform": {"position": [10, 0, 0]}, "components": [
            {"type": "BoxCollider", "settings": {"isTrigger": true, "size": [3, 2, 3], "center": [0, 1, 0]}},
            {"type": "NameHideZone"}]}]})",
                                              "Restaurant01"));
        world.Step();
    }
    static bool Shown(const GameObject& customer) { return test::LabelOf(customer).gameObject().ActiveSelf(); }
    // Steps until just before the delay ends, checks the label, then the frame that ends it.
    void ExpectHiddenAfterTheDelay(const GameObject& customer, int framesSinceEntry) {
        // `framesSinceEntry` counts the frames already stepped after the entry frame. With 61 of
        // them, 180 - 1 - 61 = 118 more reach frame 179, and the next step is frame 180.
        world.Step(kDelayFrames - 1 - framesSinceEntry);
        EXPECT_TRUE(Shown(customer)) << "one frame before 3 s";
        world.Step();
        EXPECT_FALSE(Shown(customer)) << "at 3 s";
    }
};

TEST_F(NameHideZoneTest, OnlyCustomersLoseTheirNameThreeSecondsAfterEntering) {
    struct Case {
        const char* tag;
        bool triggerCollider;
        bool hides;
    };
    const Case cases[] = {
        {"Customer", false, true},
        {"Customer", true, true},
        {"Player", false, false},
        {"Untagged", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + (c.triggerCollider ? ", trigger collider" : ", solid collider"));
        GameObject& customer = test::SpawnCustomer(world, kOutside, c.tag, c.triggerCollider);
        // One frame outside first, so that the move is a real entry into the zone.
        world.Step();
        customer.transform().SetPosition(kZoneA);
        world.Step();
        if (c.hides) {
            ExpectHiddenAfterTheDelay(customer, 0);
        } else {
            // Twice the delay, so a late hide would be caught too.
            world.Step(2 * kDelayFrames);
            EXPECT_TRUE(Shown(customer));
        }
        EXPECT_TRUE(test::TagOf(customer).gameObject().ActiveSelf()) << "only the label goes";
        Destroy(&customer);
        world.Step();
    }
    EXPECT_TRUE(world.log().Warnings().empty());
    EXPECT_TRUE(world.log().Errors().empty());
}

TEST_F(NameHideZoneTest, LeavingTheZoneDoesNotSaveTheName) {
    GameObject& customer = test::SpawnCustomer(world);
    world.Step();
    customer.transform().SetPosition(kZoneA);
    world.Step();
    world.Step(60);
    customer.transform().SetPosition(kOutside);
    world.Step();
    // 60 frames inside plus the one after stepping out make 61.
    ExpectHiddenAfterTheDelay(customer, 61);
}

TEST_F(NameHideZoneTest, ASecondZoneNeitherHastensNorPostponesTheFirst) {
    GameObject& customer = test::SpawnCustomer(world);
    world.Step();
    customer.transform().SetPosition(kZoneA);
    world.Step();
    world.Step(59);
    customer.transform().SetPosition(kZoneB);
    world.Step();
    // Zone B is entered on frame 60. Had it restarted the delay, the label would still show at
    // frame 180.
    ExpectHiddenAfterTheDelay(customer, 60);
    // Runs past the point where a delay begun in Zone B would end, about frame 240, to show that
    // the label stays hidden.
    world.Step(2 * kDelayFrames);
    EXPECT_FALSE(Shown(customer));
}

TEST_F(NameHideZoneTest, ACustomerGoneBeforeTheDelayEndsIsLeftAlone) {
    GameObject& customer = test::SpawnCustomer(world);
    world.Step();
    customer.transform().SetPosition(kZoneA);
    world.Step();
    world.Step(60);
    Destroy(&customer);
    // Steps well past the end of the delay, so that the pending hide comes due with its customer
    // already gone.
    world.Step(2 * kDelayFrames);
    EXPECT_EQ(World::Get().Find("Customer"), nullptr);
    EXPECT_TRUE(world.log().Warnings().empty());
    EXPECT_TRUE(world.log().Errors().empty());
}

TEST_F(NameHideZoneTest, AZoneHiddenBeforeTheDelayEndsHidesNothing) {
    GameObject& customer = test::SpawnCustomer(world);
    world.Step();
    customer.transform().SetPosition(kZoneA);
    world.Step();
    world.Step(60);
    // The zone goes inactive 60 frames after the entry, and its pending hide is dropped with it.
    World::Get().Find("Zone A")->SetActive(false);
    world.Step(2 * kDelayFrames);
    EXPECT_TRUE(Shown(customer));
}

} // namespace
