/*
 * Checks that the money step completes when a collection run ends, not when it begins or when the
 * player merely stands on the pile. Open builds the scene with its pile and money pool, Add fills
 * the pile, and Enter and Leave start and stop the collecting. The tests step one frame at a time
 * and compare the pile's collecting state with the tutorial's progress, which follows one frame
 * behind.
 */
#include "game/Scripts/Tutorial/StepWaitForCollectingMoney.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/scene/SceneLoader.h"
#include "game/Scripts/Core/Pool.h"
#include "game/Scripts/Core/PoolManager.h"
#include "game/Scripts/Interactables/MoneyPile.h"
#include "tests/game/Scripts/Tutorial/TutorialScene.h"

using namespace engine;
using namespace Marblequay::Velvetorchid;
using tutorial_test::Layout;

namespace {

// The player far away, a money pile with its pool of bundles, and the money step before another.
class StepWaitForCollectingMoneyTest : public tutorial_test::TutorialTest {
public:
    MoneyPile* pile = nullptr;
    GameObject* player = nullptr;

    // `before`: steps ahead of the money step, each followed by a comma.
    void Open(const std::string& before = "") {
        // Object entries end with a comma, whereas steps are joined by commas with none after the
        // last; additions have to keep to this or the scene text no longer parses.
        Layout l;
        l.objects = tutorial_test::PlayerObject() + R"(
          {"id": "pile", "name": "Money Pile", "transform": {"position": [5, 0, 5]}, "components": [
            {"type": "BoxCollider", "settings": {"isTrigger": true, "size": [2, 1, 2], "center": [0, 0.5, 0]}},
            {"type": "MoneyPile"}]},
          {"id": "gate", "name": "Gate", "transform": {"position": [-20, 0, 0]}},)";
        l.steps = before +
                  tutorial_test::Step("Collect", "StepWaitForCollectingMoney", "collect",
                                      R"(, "moneyPile": {"ref": "pile", "component": "MoneyPile"})") +
                  "," + tutorial_test::Then();
        Load(l);
        // Open runs once per case and loads a new scene each time, so the pointers must be fetched
        // again after Load.
        pile = test::Named("Money Pile").GetComponent<MoneyPile>();
        player = &test::Named("Player");
        std::vector<Pool> pools;
        // Forty bundles cover the largest pile used here, which is 30.
        pools.emplace_back(SceneLoader::PrefabFromString(R"({"name": "Money", "components": [{"type": "PrimitiveRenderer"}]})"), 40);
        GameObject::Create("Pools").AddComponent<PoolManager>(std::move(pools));
        world.Step();
    }
    void Add(int bundles) {
        for (int i = 0; i < bundles; ++i) pile->AddMoney();
    }
    void Enter() { player->transform().SetPosition(pile->transform().Position()); }
    void Leave() { player->transform().SetPosition(tutorial_test::kPlayerAway); }
};

TEST_F(StepWaitForCollectingMoneyTest, DoneInTheFrameAfterACollectionRunEnds) {
    struct Case {
        const char* name;
        int bundles;
        int leaveAfter; // frames on the pile, or 0 to stay until it is empty
    };
    const Case cases[] = {{"one bundle", 1, 0}, {"a small pile emptied", 5, 0}, {"a large pile emptied", 30, 0},
                          {"stepping off with bundles left", 20, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open();
        ASSERT_EQ(Line(), "collect");
        Add(c.bundles);
        Enter();
        int frame = 0;
        // `ran` remembers that collecting was seen at least once. Without it the loop could take
        // the time before the run begins for its end.
        bool ran = false;
        while (frame < 300) {
            world.Step();
            ++frame;
            // Leave comes after the step, so the third frame is still spent on the pile and the
            // fourth is the first one away.
            if (c.leaveAfter && frame == c.leaveAfter) Leave();
            ran = ran || pile->IsCollectingMoney();
            // The break comes before the progress check, so the frame in which the run ends is
            // judged after the loop. The limit of 300 frames stops the loop if no run ever ends.
            if (ran && !pile->IsCollectingMoney()) break;
            EXPECT_EQ(Progress(), 0) << "frame " << frame << ", the run goes on";
        }
        ASSERT_TRUE(ran);
        ASSERT_FALSE(pile->IsCollectingMoney());
        EXPECT_EQ(Progress(), 0) << "the run ended after the step's test in frame " << frame;
        // Stepping off after three frames costs the pile of 20 six bundles, leaving 14; the other
        // cases go on until nothing is left.
        EXPECT_EQ(pile->Count(), c.leaveAfter ? c.bundles - 6 : 0);
        world.Step();
        EXPECT_EQ(Progress(), 1);
        EXPECT_EQ(Line(), "after");
    }
}

TEST_F(StepWaitForCollectingMoneyTest, SteppingOntoAnEmptyPileIsNoCollection) {
    Open();
    // The player stays for 30 frames and then leaves, yet with no bundles there is no run, so
    // neither arriving nor leaving completes the step.
    Enter();
    world.Step(30);
    Leave();
    world.Step(30);
    EXPECT_EQ(Progress(), 0);
    EXPECT_EQ(Line(), "collect");
}

TEST_F(StepWaitForCollectingMoneyTest, ARunBegunBeforeTheStepCountsWhenItEnds) {
    // An earlier step keeps the money step waiting while the run starts. Twenty bundles last long
    // enough for the run to be still going when the gate is reached, so the money step sees only
    // its end.
    Open(tutorial_test::WaitStep("Go", "go", "gate", false) + ",");
    ASSERT_EQ(Line(), "go");
    Add(20);
    Enter();
    world.Step(2);
    ASSERT_TRUE(pile->IsCollectingMoney());
    Reach("Gate");
    world.Step();
    ASSERT_EQ(Line(), "collect");
    ASSERT_TRUE(pile->IsCollectingMoney());
    const int frames = world.FramesUntil([&] { return !pile->IsCollectingMoney(); }, 300);
    ASSERT_GT(frames, 0);
    // Progress of 1 belongs to the gate step; the money step follows in the frame after the run's
    // end, as in the cases above.
    EXPECT_EQ(Progress(), 1);
    world.Step();
    EXPECT_EQ(Progress(), 2);
}

TEST_F(StepWaitForCollectingMoneyTest, ArrowStandsOverThePile) {
    Open();
    world.Step();
    // The helper asserts by itself, and a fatal failure inside it would leave only the helper; the
    // wrapper makes it stop the test as well.
    ASSERT_NO_FATAL_FAILURE(ExpectArrowOver(Vector3(5, 0, 5), 3.0f));
}

} // namespace
