/*
 * Drives the pay zone that sells unlockable pieces: a player standing in it pays the price in
 * small steps until the piece is bought. Each test with a scene loads the shop through Open and
 * then moves the player with Enter and Leave; the results are read from the zone, the manager, the
 * price label, the sound count, the money pool and the save. Payment is timed in frames, one step
 * every second frame. The functions for the step size and the zone's yaw are static and are
 * checked on tables of values without a scene.
 */
#include "game/Scripts/Unlockables/UnlockableBuyer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Core/AudioManager.h"
#include "game/Scripts/Core/PoolManager.h"
#include "game/Scripts/Core/RestaurantManager.h"
#include "game/Scripts/Core/SaveSystem.h"
#include "game/Scripts/Unlockables/Unlockable.h"
#include "tests/game/SceneJson.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using namespace Marblequay::Velvetorchid;

namespace {

const Vector3 kAway(0, 0, 40);
// Has to equal the size of the Money pool in Shop, as the bundles in flight are counted by what
// the pool lacks.
constexpr int kBundles = 30;

// A restaurant with two pieces for sale, the pay zone with its fill and price label on a world
// canvas, a money pool, the sound service, a camera and the player far from everything. `list`
// names the manager's entries ("p0", "p1"; "" for an empty one).
std::string Shop(const std::vector<std::string>& list, const std::string& managerExtra = "") {
    // Both pieces are in the scene whatever the list says, so an id may be listed twice to sell
    // the same piece at two levels.
    std::string entries;
    for (const std::string& id : list) {
        if (!entries.empty()) entries += ", ";
        entries += id.empty() ? "null" : R"({"ref": ")" + id + R"(", "component": "Unlockable"})";
    }
    return R"({"objects": [
      {"id": "ui", "name": "UI", "components": [{"type": "UIManager", "settings": {
          "moneyDisplay": {"ref": "money", "component": "Text"}}}],
       "children": [{"id": "money", "name": "Money Label", "components": [{"type": "Text"}]}]},
      {"prefab": "prefabs/SoundService.json"},
      {"name": "Pools", "components": [{"type": "PoolManager", "settings": {"pools": [
          {"templateObject": {"prefab": "prefabs/Money.json"}, "size": 30}]}}]},
      {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 10, -10], "rotation": [40, 0, 0]},
       "components": [{"type": "Camera"}]},
      {"id": "particle", "name": "Unlock Particle", "components": [{"type": "ParticleSystem"}]},)" +
           SceneJson::FarPlayer() + R"(
      {"id": "buyer", "name": "Pay Zone", "transform": {"position": [0, 0, -20]}, "components": [
        {"type": "BoxCollider", "settings": {"isTrigger": true, "size": [2, 1, 2], "center": [0, 0.5, 0]}},
        {"type": "UnlockableBuyer", "settings": {"progressFill": {"ref": "fill", "component": "Image"},
                                                 "priceLabel": {"ref": "price", "component": "Text"}}}],
       "children": [{"name": "Sign", "transform": {"position": [0, 0.05, 0]},
                     "components": [{"type": "Canvas", "settings": {"renderMode": "WorldSpace"}}],
                     "children": [
                       {"id": "fill", "name": "Fill", "components": [{"type": "Image", "settings": {
                          "type": "Filled", "fillAmount": 0}}]},
                       {"id": "price", "name": "Price", "components": [{"type": "Text"}]}]}]},
      {"id": "p0", "name": "Piece 0", "transform": {"position": [10, 0, 10]},
       "components": [{"type": "Unlockable", "settings": {"buyingPoint": [0, 0, -3]}}]},
      {"id": "p1", "name": "Piece 1", "transform": {"position": [20, 0, 10]},
       "components": [{"type": "Unlockable", "settings": {"buyingPoint": [0, 0, -3]}}]},
      {"name": "Manager", "components": [{"type": "RestaurantManager", "settings": {
          "unlockableBuyer": {"ref": "buyer", "component": "UnlockableBuyer"},
          "unlockParticle": {"ref": "particle", "component": "ParticleSystem"},
          "unlockables": [)" + entries + "]" + managerExtra + "}}]}]}";
}

// Visits objects until the first match, as the callback returns false once one is found, and gives
// null if there is none. Inactive objects have to be included: the zone is still looked up after
// its last sale has switched it off.
GameObject* Named(const std::string& name) {
    GameObject* found = nullptr;
    World::Get().ForEachObject(true, [&](const GameObject& go) {
        if (go.Name() == name) found = const_cast<GameObject*>(&go);
        return !found;
    });
    return found;
}

class UnlockableBuyerTest : public ::testing::Test {
public:
    test::TestWorld world;

    // Loads the shop and runs its first frame, so the manager has placed the zone.
    void Open(const std::vector<std::string>& list, const std::string& extra = "",
              const std::string& scene = "Restaurant01") {
        ASSERT_TRUE(world.LoadSceneFromString(Shop(list, extra), scene));
        world.Step();
    }
    RestaurantManager& Manager() { return *RestaurantManager::Instance(); }
    UnlockableBuyer& Buyer() { return *Named("Pay Zone")->GetComponent<UnlockableBuyer>(); }
    Unlockable& Piece(int i) { return *Named("Piece " + std::to_string(i))->GetComponent<Unlockable>(); }
    GameObject& Player() { return *World::Get().Find("Player"); }
    std::string Label() { return Named("Price")->GetComponent<Text>()->GetText(); }
    float Fill() { return Named("Fill")->GetComponent<Image>()->FillAmount(); }
    int MoneySounds() { return AudioManager::Instance()->SFXPlayer()->OneShotsStarted("Money"); }
    int Available() { return PoolManager::Instance()->Available("Money"); }
    std::optional<RestaurantData> Saved() { return SaveSystem::LoadData("Restaurant01"); }

    void Enter() {
        Player().transform().SetPosition(Buyer().transform().Position());
        // The trigger is noticed and the first step paid within this one frame, so checks made
        // after Enter already include one payment.
        world.Step();
    }
    void Leave() {
        Player().transform().SetPosition(kAway);
        world.Step();
    }
};

TEST(PayingStep, IsAHundredthOfThePriceRoundedHalvesToEvenAndAtLeastOne) {
    struct Case {
        int32_t price;
        int64_t money;
        int32_t step;
    };
    // The step is price * 0.03 / 3, rounded, then raised to at least 1 and cut to the money at
    // hand. 50 gives 0.5, which rounds to 0 and is raised to 1; 150 gives 1.5 and so 2; 250 gives
    // 2.5 and also 2, the nearest even number; 1000 with only 7 in hand gives 7.
    const Case cases[] = {
        {50, 100000, 1},     {150, 100000, 2},    {250, 100000, 2},  {1000, 100000, 10},
        {1255, 100000, 13},  {2505, 100000, 25},  {75, 100000, 1},   {1000, 7, 7},
        {1000, 1, 1},        {100000, 100000, 1000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UnlockableBuyer::PaymentStep(0.03f, 3.0f, c.price, c.money), c.step) << c.price << " " << c.money;
}

TEST_F(UnlockableBuyerTest, APriceIsPaidInItsStepsAndTheLastStepIsNotCut) {
    struct Case {
        int32_t price;
        int32_t step;
        int steps;
        int64_t taken;
    };
    // The number of steps is the price over the step, rounded up, and each step is paid in full:
    // 1255 needs 97 steps of 13, which take 1261, or 6 more than the price.
    const Case cases[] = {
        {50, 1, 50, 50},       {150, 2, 75, 150},      {250, 2, 125, 250},
        {1000, 10, 100, 1000}, {1255, 13, 97, 1261},   {2505, 25, 101, 2525},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.price);
        // A scene of its own for each price: each purchase is saved under the scene's name.
        Open({"p0"}, R"(, "startingMoney": 100000)", "Price" + std::to_string(c.price));
        Buyer().Initialize(&Piece(0), c.price, 0);
        const int soundsBefore = MoneySounds();
        Enter();
        EXPECT_EQ(Manager().GetMoney(), 100000 - c.step) << "the first step is paid in the entering frame";
        world.StepSeconds(8.0f);
        EXPECT_EQ(MoneySounds() - soundsBefore, c.steps);
        EXPECT_EQ(100000 - Manager().GetMoney(), c.taken);
        EXPECT_EQ(Piece(0).UnlockLevel(), 1);
        EXPECT_FALSE(Buyer().gameObject().ActiveSelf()) << "the only entry is bought";
        EXPECT_EQ(Manager().PaidAmount(), 0) << "the surplus is credited nowhere";
    }
}

TEST_F(UnlockableBuyerTest, OneStepEveryIntervalEachWithAFlyingBundleThatGoesBackToThePool) {
    Open({"p0"}, R"(, "startingMoney": 100000)");
    Buyer().Initialize(&Piece(0), 1000, 0);
    Enter();
    EXPECT_EQ(Buyer().PaidAmount(), 10);
    EXPECT_EQ(Available(), kBundles - 1);
    // The entering frame paid 10, and these 10 frames hold five more steps. They are too few for a
    // bundle to land, so all six are still missing from the pool.
    world.Step(10);
    EXPECT_EQ(Buyer().PaidAmount(), 60) << "0.03 s is two frames of 1/60 s";
    EXPECT_EQ(Manager().PaidAmount(), 60) << "each step writes the record";
    EXPECT_EQ(Available(), kBundles - 6);
    EXPECT_EQ(Label(), "940");
    EXPECT_FLOAT_EQ(Fill(), 0.06f);
    Leave();
    world.StepSeconds(0.6f);
    EXPECT_EQ(Buyer().PaidAmount(), 60) << "leaving stops the payment";
    EXPECT_EQ(Available(), kBundles);
    // Each bundle is given back where it landed: on the zone.
    int landed = 0;
    for (Transform* bundle : Named("Pools")->transform().Children())
        if (Math::Approximately(bundle->Position(), Buyer().transform().Position())) ++landed;
    EXPECT_EQ(landed, 6);
    EXPECT_FALSE(Saved()) << "a partial payment is not saved by itself";
}

TEST_F(UnlockableBuyerTest, MoneySevenAgainstAStepOfTenPaysSevenAndStopsUntilThePlayerComesBack) {
    Open({"p0"}, R"(, "startingMoney": 7)");
    Buyer().Initialize(&Piece(0), 1000, 0);
    Enter();
    // The price asks for steps of 10 but the money is 7, so 7 is paid and the routine ends with
    // nothing left.
    EXPECT_EQ(Manager().GetMoney(), 0);
    EXPECT_EQ(Buyer().PaidAmount(), 7);
    EXPECT_EQ(Label(), "993");
    world.StepSeconds(1.0f);
    EXPECT_EQ(MoneySounds(), 1);
    Manager().AdjustMoney(50);
    world.StepSeconds(1.0f);
    EXPECT_EQ(Buyer().PaidAmount(), 7) << "the ended routine does not wake for new money";
    Leave();
    Enter();
    EXPECT_EQ(Buyer().PaidAmount(), 17);
    EXPECT_EQ(Manager().GetMoney(), 40);
}

TEST_F(UnlockableBuyerTest, ReenteringWithinOneWaitPaysTwiceAsFast) {
    struct Case {
        int framesAway; // frames after the one in which the player left
        int steps;      // in the 20 frames after coming back
    };
    // A wait lasts 2 frames. With 0 extra frames away the first routine wakes with the player back
    // inside and pays on beside the new one, together a step a frame; with 2 it wakes while the
    // player is away and ends, which leaves one step every 2 frames.
    const Case cases[] = {{0, 20}, {2, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.framesAway);
        Open({"p0"}, R"(, "startingMoney": 100000)", "Reenter" + std::to_string(c.framesAway));
        Buyer().Initialize(&Piece(0), 1000, 0);
        Enter();
        Leave();
        world.Step(c.framesAway);
        Enter();
        const int32_t paid = Buyer().PaidAmount();
        world.Step(20);
        EXPECT_EQ((Buyer().PaidAmount() - paid) / 10, c.steps);
    }
}

TEST_F(UnlockableBuyerTest, AfterAPurchaseTheSameRoutinePaysOnOnlyIfTheZoneStaysUnderThePlayer) {
    struct Case {
        std::vector<std::string> list;
        int32_t bought;
        int64_t money;
    };
    // Twice the same piece: the zone stays on its buying point. Two pieces: it moves away.
    const Case cases[] = {{{"p0", "p0"}, 2, 1000 - 75 - 80}, {{"p0", "p1"}, 1, 1000 - 75}};
    // The first sale costs 75 and the second 80, both in steps of 1, so 155 steps or about 310
    // frames fit into the 8 s. The pieces stand 10 units apart and the zone is 2 wide, so moving
    // to the second piece takes it out from under the player.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bought);
        Open(c.list, "", "After" + std::to_string(c.bought));
        Enter();
        world.StepSeconds(8.0f);
        EXPECT_EQ(Manager().UnlockCount(), c.bought);
        EXPECT_EQ(Manager().GetMoney(), c.money);
        EXPECT_EQ(Piece(0).UnlockLevel(), c.bought);
    }
}

TEST_F(UnlockableBuyerTest, APartialPaymentIsShownAtStartAndPaidOnFromThere) {
    RestaurantData saved("Restaurant01", 1000);
    // The first price is 75, so 30 paid leaves 45 on the label and a fill of 30 / 75 = 0.4. The
    // save has to exist before Open loads the scene.
    saved.PaidAmount = 30;
    ASSERT_TRUE(SaveSystem::SaveData(saved, "Restaurant01"));
    Open({"p0", "p1"});
    EXPECT_EQ(Label(), "45") << "before anyone enters";
    EXPECT_FLOAT_EQ(Fill(), 0.4f);
    EXPECT_EQ(Buyer().PaidAmount(), 30);
    Enter();
    world.StepSeconds(3.0f);
    EXPECT_EQ(Piece(0).UnlockLevel(), 1);
    EXPECT_EQ(Manager().GetMoney(), 1000 - 45);
}

TEST_F(UnlockableBuyerTest, APartialPaymentReachesTheFileWithTheNextSaveAndComesBack) {
    Open({"p0", "p1"});
    Enter();
    // Payments of 1 fall in the entering frame and then in every second frame: nine more in these
    // 19 frames make 10. The next would be due in the frame of Leave, when the player is already
    // outside.
    world.Step(19);
    Leave();
    EXPECT_EQ(Manager().PaidAmount(), 10);
    // Pausing the application makes the game save, and with that the partial payment gets into the
    // file.
    Application::PauseApplication(true);
    ASSERT_TRUE(Saved());
    EXPECT_EQ(Saved()->PaidAmount, 10);
    EXPECT_EQ(Saved()->Money, 990);
    Open({"p0", "p1"});
    EXPECT_EQ(Buyer().PaidAmount(), 10);
    EXPECT_EQ(Label(), "65");
}

TEST(PayZoneFacing, SnapsTheCameraYawToQuarterTurnsHalvesToEven) {
    struct Case {
        float camera;
        float zone;
    };
    // The yaw is first wrapped into one turn, 360 becoming 0, and then rounded to quarter turns, a
    // tie going to the even multiple: 135 is 1.5 quarters and 225 is 2.5, and both become 180. So
    // -45 counts as 315, or 3.5 quarters, and becomes 360 rather than 0, while 765 counts as 45
    // and becomes 0.
    const Case cases[] = {{45, 0},   {135, 180}, {225, 180}, {315, 360}, {0, 0},     {44, 0},
                          {46, 90},  {359, 360}, {360, 0},   {-45, 360}, {-46, 270}, {765, 0}};
    for (const Case& c : cases) EXPECT_EQ(UnlockableBuyer::FacingYaw(c.camera), c.zone) << c.camera;
}

TEST_F(UnlockableBuyerTest, TheZoneTurnsWithTheCameraAfterEveryFrame) {
    Open({"p0"});
    Transform& camera = World::Get().Find("Main Camera")->transform();
    // 135 is a tie that goes to 180, while 280 is about 3.1 quarter turns and goes to 270. The
    // camera's pitch of 40 must not reach the zone, which stays level.
    for (float yaw : {135.0f, 280.0f}) {
        camera.SetEulerAngles(Vector3(40, yaw, 0));
        world.Step();
        Vector3 e = Buyer().transform().EulerAngles();
        EXPECT_NEAR(e.y, yaw < 200 ? 180.0f : 270.0f, 1e-3f);
        EXPECT_NEAR(e.x, 0.0f, 1e-3f);
        EXPECT_NEAR(e.z, 0.0f, 1e-3f);
    }
}

} // namespace
