/*
 * Loads small JSON restaurants into a test world and checks how RestaurantManager sells the
 * entries of its unlock list, restores them from a save and reports progress. Restaurant writes
 * the scene, and Open loads it, subscribes to OnUnlock and runs the first frame, so a saved state
 * must be stored with SaveCount before Open. The tests then buy through BuyUnlockable or the bound
 * button and read the pieces, the pay zone, the sounds, the log and the save. The accessors look
 * objects up afresh on each call, so a test may open the scene twice.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PrimitiveRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Core/AudioManager.h"
#include "game/Scripts/Core/RestaurantManager.h"
#include "game/Scripts/Core/SaveSystem.h"
#include "game/Scripts/Unlockables/Unlockable.h"
#include "game/Scripts/Unlockables/UnlockableBuyer.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using namespace Marblequay::Velvetorchid;

namespace {

// Compared with the log word for word, so a change to the manager's message has to be made here
// too.
const char* kNoUnlockables =
    "There are no unlockables present in the scene! Please add the necessary unlockable items to proceed.";

// Positions count from zero: in the list {0, -1, 1} the empty entry is reported as position 1.
std::string EmptyEntry(int position) {
    return "The unlockable at position " + std::to_string(position) + " of the unlock list is empty and is skipped.";
}

// `pieces` pieces "Piece 0".. along x, each selling at 3 units in front of itself and carrying a
// mesh with one upgrade; the pay zone, the unlock particle, the sound service and a money label.
// `list` gives the manager's entries by piece number, -1 for an empty one.
std::string Restaurant(int pieces, const std::vector<int>& list, const std::string& managerExtra = "") {
    // Each piece's text ends in a comma, which stays valid JSON because the UI object follows the
    // pieces.
    std::string objects;
    for (int i = 0; i < pieces; ++i) {
        std::string id = "p" + std::to_string(i);
        // Pieces stand 10 units apart at z = 10 and the buying point is an offset of -3 in z, so
        // piece 1 at (10, 0, 10) sells at (10, 0, 7).
        objects += R"({"id": ")" + id + R"(", "name": "Piece )" + std::to_string(i) +
                   R"(", "transform": {"position": [)" + std::to_string(10 * i) + R"(, 0, 10]},
           "components": [{"type": "Unlockable", "settings": {"buyingPoint": [0, 0, -3]}}],
           "children": [{"name": "Mesh )" + std::to_string(i) + R"(", "components": [
             {"type": "PrimitiveRenderer", "settings": {"shape": "Box"}},
             {"type": "UpgradeableMesh", "settings": {"upgradeMeshes": ["Cylinder"]}}]}]},
        )";
    }
    std::string entries;
    // A piece number may appear several times. Each appearance refers to the same component, which
    // is how one piece is sold again as its next level: {0, -1, 0} becomes p0, null, p0.
    for (int i : list) {
        if (!entries.empty()) entries += ", ";
        entries += i < 0 ? "null" : R"({"ref": "p)" + std::to_string(i) + R"(", "component": "Unlockable"})";
    }
    // managerExtra is pasted straight behind the closing bracket of the unlock list, so a
    // non-empty value must begin with a comma.
    return R"({"objects": [)" + objects + R"(
      {"id": "ui", "name": "UI", "components": [{"type": "UIManager", "settings": {
          "moneyDisplay": {"ref": "money", "component": "Text"}}}],
       "children": [{"id": "money", "name": "Money Label", "components": [{"type": "Text"}]}]},
      {"prefab": "prefabs/SoundService.json"},
      {"id": "particle", "name": "Unlock Particle", "components": [{"type": "ParticleSystem"}]},
      {"id": "buyer", "name": "Pay Zone", "transform": {"position": [0, 0, -20]}, "components": [
        {"type": "BoxCollider", "settings": {"isTrigger": true, "size": [2, 1, 2], "center": [0, 0.5, 0]}},
        {"type": "UnlockableBuyer", "settings": {"priceLabel": {"ref": "price", "component": "Text"}}}],
       "children": [{"id": "price", "name": "Price", "components": [{"type": "Text"}]}]},
      {"name": "Manager", "components": [{"type": "RestaurantManager", "settings": {
          "unlockableBuyer": {"ref": "buyer", "component": "UnlockableBuyer"},
          "unlockParticle": {"ref": "particle", "component": "ParticleSystem"},
          "unlockables": [)" + entries + "]" + managerExtra + "}}]}]}";
}

// Passes true so that inactive objects are visited as well: pieces not yet bought are inactive,
// and the tests still have to reach them. The callback returns false once a match is found, which
// ends the search. An unknown name gives null, and the fixture's accessors dereference the result
// directly, so the names they ask for must be in the loaded scene.
GameObject* Named(const std::string& name) {
    GameObject* found = nullptr;
    World::Get().ForEachObject(true, [&](const GameObject& go) {
        if (go.Name() == name) found = const_cast<GameObject*>(&go);
        return !found;
    });
    return found;
}

class UnlockProgressionTest : public ::testing::Test {
public:
    test::TestWorld world;
    // Holds the values raised by OnUnlock since the last Open, in order, so its size tells how
    // often the event fired and back() is the latest progress.
    std::vector<float> progress;

    // This binding and PressInstantUnlock both name KeyCode::U, so the two have to change
    // together.
    void SetUp() override { Input::BindButton("InstantUnlock", KeyCode::U); }

    // Loads the restaurant, listens to the unlock event before start-up, and runs the first frame.
    void Open(int pieces, const std::vector<int>& list, const std::string& extra = "") {
        // A second Open in the same test starts from an empty record, so comparisons with a whole
        // vector see the new start-up alone.
        progress.clear();
        ASSERT_TRUE(world.LoadSceneFromString(Restaurant(pieces, list, extra), "Restaurant01"));
        ASSERT_NE(RestaurantManager::Instance(), nullptr);
        // The manager instance exists once the scene is loaded, but its start-up runs in the Step
        // below. A handler added between the two therefore receives the start-up value.
        Manager().OnUnlock.Add(this, [this](float p) { progress.push_back(p); });
        world.Step();
    }
    // Writes the save under the same name that Open gives the scene, which ties the two together.
    // The balance of 1000 equals that of a restaurant without a save, so money checks come out the
    // same either way.
    void SaveCount(int32_t count, int32_t paid = 0) {
        RestaurantData saved("Restaurant01", 1000);
        saved.UnlockCount = count;
        saved.PaidAmount = paid;
        ASSERT_TRUE(SaveSystem::SaveData(saved, "Restaurant01"));
    }
    RestaurantManager& Manager() { return *RestaurantManager::Instance(); }
    UnlockableBuyer& Buyer() { return *Named("Pay Zone")->GetComponent<UnlockableBuyer>(); }
    Unlockable& Piece(int i) { return *Named("Piece " + std::to_string(i))->GetComponent<Unlockable>(); }
    ParticleSystem& Particle() { return *Named("Unlock Particle")->GetComponent<ParticleSystem>(); }
    // Box means that no mesh upgrade has been applied, Cylinder that the single upgrade in the
    // scene has.
    PrimitiveShape MeshOf(int i) { return Named("Mesh " + std::to_string(i))->GetComponent<PrimitiveRenderer>()->shape; }
    // Loads the save again on each call, so it shows what was last written and not the manager's
    // live state.
    std::optional<RestaurantData> Saved() { return SaveSystem::LoadData("Restaurant01"); }
    int Sounds(const char* clip) { return AudioManager::Instance()->SFXPlayer()->OneShotsStarted(clip); }
    bool ZoneAtPiece(int i) { return Math::Approximately(Buyer().transform().Position(), Piece(i).GetBuyingPoint()); }
    void PressInstantUnlock() {
        // The press is scheduled for the coming frame, so the first of the two steps sees the key
        // go down. The second step releases it, which lets a further call count as a new press.
        world.input().PressAt(KeyCode::U, Time::FrameCount() + 1);
        world.Step(2); // down in one frame, up in the next
    }
};

TEST_F(UnlockProgressionTest, EachPositionIsSoldAtItsPrice) {
    const int32_t prices[] = {75, 80, 90, 100, 110, 120, 135, 145, 160, 175, 195,
                              215, 235, 260, 285, 315, 345, 380, 415, 460, 505};
    // One piece listed 21 times: every purchase is its next level.
    Open(1, std::vector<int>(21, 0));
    for (int32_t n = 0; n < 21; ++n) {
        SCOPED_TRACE(n);
        // The price is read before the purchase, because buying moves the offer on to the next
        // position.
        EXPECT_EQ(Buyer().UnlockPrice(), prices[n]);
        EXPECT_EQ(Buyer().GetUnlockable(), &Piece(0));
        ASSERT_TRUE(Manager().BuyUnlockable());
        // The piece has a single mesh upgrade, yet its level climbs to 21: the level follows the
        // number of purchases, not the number of meshes.
        EXPECT_EQ(Piece(0).UnlockLevel(), n + 1);
        EXPECT_FLOAT_EQ(progress.back(), static_cast<float>(n + 1) / 21.0f);
    }
    EXPECT_EQ(progress.size(), 22u) << "once at start-up and once per purchase";
}

// Position n costs the base times the growth factor to the power n, then rounded. The last entry
// here starts from 100 * 1.5^3 = 337.5.
TEST_F(UnlockProgressionTest, TheSceneSetsThePricesBaseAndGrowth) {
    Open(1, std::vector<int>(4, 0), R"(, "baseUnlockPrice": 100, "unlockGrowthFactor": 1.5)");
    // 100, 150, 225, then 337.5 rounds to 338 and 67.6 fifths to 340.
    for (int32_t price : {100, 150, 225, 340}) {
        EXPECT_EQ(Buyer().UnlockPrice(), price);
        Manager().BuyUnlockable();
    }
}

TEST_F(UnlockProgressionTest, ANewRestaurantRestoresNothingAndSellsTheFirstEntryWithTheSavedPayment) {
    SaveCount(0, 20);
    Open(2, {0, 1});
    EXPECT_FALSE(Piece(0).gameObject().ActiveSelf());
    EXPECT_FALSE(Piece(1).gameObject().ActiveSelf());
    EXPECT_TRUE(ZoneAtPiece(0));
    EXPECT_EQ(Buyer().UnlockPrice(), 75);
    EXPECT_EQ(Buyer().PaidAmount(), 20);
    // The label shows what is still owed: the price of 75 less the 20 already paid.
    EXPECT_EQ(Named("Price")->GetComponent<Text>()->GetText(), "55");
    EXPECT_EQ(progress, std::vector<float>{0.0f}) << "a handler added before start-up hears it";
    EXPECT_FALSE(Manager().IsUnlocked());
}

TEST_F(UnlockProgressionTest, StartingWithEverythingBoughtRestoresAllSilentlyAndClosesTheList) {
    SaveCount(3);
    // Entries 0 and 2 both name piece 0, so replaying three saved purchases lifts it to level 2,
    // where it wears its upgrade, while piece 1 stays at level 1 with its first mesh.
    Open(2, {0, 1, 0});
    EXPECT_EQ(Piece(0).UnlockLevel(), 2);
    EXPECT_EQ(Piece(1).UnlockLevel(), 1);
    EXPECT_TRUE(Piece(1).gameObject().ActiveSelf());
    EXPECT_EQ(MeshOf(0), PrimitiveShape::Cylinder);
    EXPECT_EQ(MeshOf(1), PrimitiveShape::Box);
    EXPECT_FALSE(Buyer().gameObject().ActiveSelf());
    EXPECT_TRUE(Manager().IsUnlocked());
    EXPECT_EQ(progress, std::vector<float>{1.0f});
    EXPECT_EQ(Tweens::Count(), 0u) << "restoring pops nothing";
    EXPECT_EQ(Sounds("Magical"), 0);
    EXPECT_FALSE(Particle().IsPlaying());
    EXPECT_FALSE(Manager().BuyUnlockable());
}

TEST_F(UnlockProgressionTest, OneOfFourBoughtReportsAQuarterAndSellsTheSecond) {
    SaveCount(1);
    Open(4, {0, 1, 2, 3});
    // Progress is the number of entries bought over the list length, 1 / 4. The count is also the
    // index of the next entry for sale, so one bought means position 1 at a price of 80.
    EXPECT_EQ(progress, std::vector<float>{0.25f});
    EXPECT_EQ(Piece(0).UnlockLevel(), 1);
    EXPECT_EQ(Piece(1).UnlockLevel(), 0);
    EXPECT_TRUE(ZoneAtPiece(1));
    EXPECT_EQ(Buyer().UnlockPrice(), 80);
}

TEST_F(UnlockProgressionTest, BuyingPopsThePieceWithParticleAndSoundThenMovesTheZoneAndSaves) {
    SaveCount(0, 40);
    Open(2, {0, 1});
    // BuyUnlockable does not ask for the full payment: 40 of 75 is enough here, and the paid
    // amount starts at 0 again for the next entry. No frame passes before the checks, so the pop,
    // the burst, the sound, the zone's move and the save must all happen inside the call.
    ASSERT_TRUE(Manager().BuyUnlockable());
    EXPECT_EQ(Piece(0).UnlockLevel(), 1);
    EXPECT_TRUE(Piece(0).gameObject().ActiveSelf());
    EXPECT_TRUE(Tweens::IsTweening(&Named("Mesh 0")->transform())) << "a purchase in play pops";
    EXPECT_TRUE(Math::Approximately(Particle().transform().Position(), Vector3(0, 0, 10)))
        << "at the piece, not at its buying point";
    EXPECT_TRUE(Particle().IsPlaying());
    EXPECT_EQ(Sounds("Magical"), 1);
    EXPECT_EQ(Manager().UnlockCount(), 1);
    EXPECT_EQ(Manager().PaidAmount(), 0);
    EXPECT_TRUE(ZoneAtPiece(1));
    EXPECT_EQ(Buyer().UnlockPrice(), 80);
    EXPECT_EQ(Buyer().PaidAmount(), 0);
    EXPECT_EQ(progress.back(), 0.5f);
    ASSERT_TRUE(Saved());
    EXPECT_EQ(Saved()->UnlockCount, 1);
    EXPECT_EQ(Saved()->PaidAmount, 0);
    EXPECT_FALSE(Saved()->IsUnlocked);
}

TEST_F(UnlockProgressionTest, BuyingTheLastEntryClosesTheListAndNothingIsLeftToBuy) {
    Open(2, {0, 1});
    Manager().BuyUnlockable();
    ASSERT_TRUE(Manager().BuyUnlockable());
    EXPECT_TRUE(Manager().IsUnlocked());
    EXPECT_FALSE(Buyer().gameObject().ActiveSelf());
    EXPECT_EQ(progress.back(), 1.0f);
    ASSERT_TRUE(Saved());
    EXPECT_TRUE(Saved()->IsUnlocked);
    EXPECT_EQ(Saved()->UnlockCount, 2);

    // Makes the live balance 1005 while the save still holds 1000, so a save written by the
    // refused purchase would show.
    Manager().AdjustMoney(5);
    // Gives the burst of the last purchase time to end; otherwise IsPlaying could not tell an old
    // burst from a new one.
    world.StepSeconds(2.0f);
    const size_t raised = progress.size();
    EXPECT_FALSE(Manager().BuyUnlockable());
    EXPECT_EQ(Sounds("Magical"), 2);
    EXPECT_FALSE(Particle().IsPlaying()) << "no new burst";
    EXPECT_EQ(Saved()->Money, 1000) << "no save";
    EXPECT_EQ(progress.size(), raised);
}

TEST_F(UnlockProgressionTest, APieceListedTwiceIsBackAtLevelTwoAfterARestart) {
    Open(2, {0, 1, 0});
    for (int i = 0; i < 3; ++i) Manager().BuyUnlockable();
    EXPECT_EQ(Piece(0).UnlockLevel(), 2);
    const PrimitiveShape played = MeshOf(0);
    // There is no SaveCount in this test: the second start reads the save that the three purchases
    // wrote. The mesh must match the one reached in play, and no pop from before the reload may
    // still be running.
    Open(2, {0, 1, 0});
    EXPECT_EQ(Piece(0).UnlockLevel(), 2);
    EXPECT_EQ(Piece(1).UnlockLevel(), 1);
    EXPECT_EQ(MeshOf(0), played);
    EXPECT_EQ(MeshOf(0), PrimitiveShape::Cylinder);
    EXPECT_EQ(Tweens::Count(), 0u);
}

TEST_F(UnlockProgressionTest, TheInstantUnlockButtonBuysWhateverWasPaidAndKeepsThePayment) {
    Open(2, {0, 1});
    // Sets up a part payment by hand: the zone is told that 30 of 75 is paid, and the same 30
    // leaves the balance, 1000 to 970. The button then neither charges the missing 45 nor returns
    // the 30.
    Buyer().Initialize(&Piece(0), 75, 30);
    Manager().AdjustMoney(-30);
    PressInstantUnlock();
    EXPECT_EQ(Piece(0).UnlockLevel(), 1);
    EXPECT_EQ(Manager().GetMoney(), 970) << "what was paid is not given back";
    EXPECT_EQ(Manager().PaidAmount(), 0);
    EXPECT_EQ(world.log().Infos(),
              std::vector<std::string>{"Purchased current unlockable for testing purposes. Please remove on build!"});
    // The first of these presses buys the second and last entry and the other finds the list
    // closed, so three presses leave two log lines.
    PressInstantUnlock();
    PressInstantUnlock();
    EXPECT_EQ(world.log().Infos().size(), 2u) << "nothing is bought once the list is done";
}

TEST_F(UnlockProgressionTest, AListWithoutAnyPieceWarnsOnceAndLeavesTheZoneAlone) {
    // An empty list and a list of nothing but empty entries have to behave alike. Both rounds
    // share one world, so the log is cleared at the start of each.
    for (const std::vector<int>& list : {std::vector<int>{}, std::vector<int>{-1, -1}}) {
        SCOPED_TRACE(list.size());
        world.log().Clear();
        // A count of 1 gives the manager something to restore. The single warning shows that it
        // gives up on the list as a whole and does not also report the empty entries one by one.
        SaveCount(1);
        Open(1, list);
        EXPECT_EQ(world.log().Warnings(), std::vector<std::string>{kNoUnlockables});
        EXPECT_TRUE(Buyer().gameObject().ActiveSelf());
        EXPECT_TRUE(Math::Approximately(Buyer().transform().Position(), Vector3(0, 0, -20)));
        // An ordinary start raises one progress value; a list without pieces raises none.
        EXPECT_TRUE(progress.empty());
        EXPECT_FALSE(Manager().IsUnlocked());
        PressInstantUnlock();
        EXPECT_FALSE(Manager().BuyUnlockable());
        EXPECT_TRUE(world.log().Infos().empty());
        EXPECT_EQ(Sounds("Magical"), 0);
        EXPECT_EQ(world.log().Warnings().size(), 1u);
    }
}

TEST_F(UnlockProgressionTest, AnEmptyEntryAmongPiecesIsSkippedWithAWarningAndStillCounts) {
    Open(2, {0, -1, 1});
    // An empty entry is reported when its position is reached, not when the scene loads. Position
    // 0 holds a piece, so this start is quiet.
    EXPECT_TRUE(world.log().Warnings().empty());
    ASSERT_TRUE(Manager().BuyUnlockable());
    EXPECT_EQ(world.log().Warnings(), std::vector<std::string>{EmptyEntry(1)}) << "placing the zone at it";
    EXPECT_TRUE(ZoneAtPiece(0)) << "the zone stays where it was";
    // The price belongs to the position and not to the piece, so the zone asks 80 for the empty
    // position 1 while it still stands at piece 0.
    EXPECT_EQ(Buyer().UnlockPrice(), 80);
    EXPECT_FLOAT_EQ(progress.back(), 1.0f / 3.0f);
    world.log().Clear();

    ASSERT_TRUE(Manager().BuyUnlockable());
    EXPECT_EQ(world.log().Warnings(), std::vector<std::string>{EmptyEntry(1)}) << "buying it";
    EXPECT_EQ(Manager().UnlockCount(), 2);
    EXPECT_TRUE(ZoneAtPiece(1));
    EXPECT_EQ(Buyer().UnlockPrice(), 90);
    // The empty entry makes the sound too: two purchases, one of them without a piece, give two
    // starts.
    EXPECT_EQ(Sounds("Magical"), 2);
    ASSERT_TRUE(Manager().BuyUnlockable());
    EXPECT_TRUE(Manager().IsUnlocked());

    world.log().Clear();
    Open(2, {0, -1, 1});
    EXPECT_EQ(world.log().Warnings(), std::vector<std::string>{EmptyEntry(1)}) << "restoring it";
    EXPECT_EQ(Piece(0).UnlockLevel(), 1);
    EXPECT_EQ(Piece(1).UnlockLevel(), 1);
    // All three positions count as restored, so progress is 3 / 3 although just two pieces appear.
    EXPECT_EQ(progress, std::vector<float>{1.0f});
}

TEST_F(UnlockProgressionTest, ASavedCountBeyondTheListRestoresTheWholeListOnce) {
    // The count of 5 is cut to the list's length of 2. The restore does not wrap round and give a
    // piece a second level, and progress is 1.0 rather than 2.5.
    SaveCount(5);
    Open(2, {0, 1});
    EXPECT_EQ(Piece(0).UnlockLevel(), 1);
    EXPECT_EQ(Piece(1).UnlockLevel(), 1);
    EXPECT_TRUE(Manager().IsUnlocked());
    EXPECT_FALSE(Buyer().gameObject().ActiveSelf());
    EXPECT_EQ(progress, std::vector<float>{1.0f});
    EXPECT_FALSE(Manager().BuyUnlockable());
    EXPECT_TRUE(world.log().Warnings().empty());
}

TEST_F(UnlockProgressionTest, WithoutAPayZoneThePiecesAreStillSoldByTheButton) {
    // Open is not used because its scene brings a pay zone. This one also has no particle, sound
    // service or money label, so the purchase has to get by without them.
    ASSERT_TRUE(world.LoadSceneFromString(R"({"objects": [
      {"id": "p0", "name": "Piece 0", "components": [{"type": "Unlockable"}]},
      {"name": "Manager", "components": [{"type": "RestaurantManager", "settings": {
          "unlockables": [{"ref": "p0", "component": "Unlockable"}]}}]}]})",
                                          "Restaurant01"));
    world.Step();
    EXPECT_TRUE(Manager().BuyUnlockable());
    EXPECT_TRUE(Manager().IsUnlocked());
    EXPECT_EQ(Piece(0).UnlockLevel(), 1);
    // Counts this one message, so other warnings from the bare scene do not affect the result. It
    // must come once over start-up and purchase together.
    int zoneWarnings = 0;
    for (const std::string& line : world.log().Warnings())
        if (line == "No pay zone in the scene; the unlockables cannot be paid for.") ++zoneWarnings;
    EXPECT_EQ(zoneWarnings, 1);
}

TEST_F(UnlockProgressionTest, ACountBelowZeroReadsAsNothingBought) {
    // Both negative values are read as 0. Taken as they are, -3 would point before the start of
    // the list, and -40 would raise what is owed from 75 to 115.
    SaveCount(-3, -40);
    Open(2, {0, 1});
    EXPECT_TRUE(world.log().Warnings().empty()) << "no entry at a position before the list";
    EXPECT_EQ(Manager().UnlockCount(), 0);
    EXPECT_EQ(Manager().PaidAmount(), 0);
    EXPECT_EQ(Piece(0).UnlockLevel(), 0);
    EXPECT_EQ(Buyer().GetUnlockable(), &Piece(0));
    EXPECT_EQ(Buyer().UnlockPrice(), 75);
    EXPECT_TRUE(ZoneAtPiece(0));
    EXPECT_EQ(progress, std::vector<float>{0.0f});
    ASSERT_TRUE(Manager().BuyUnlockable());
    // The purchase counts up from 0, so the save holds 1 and not -2.
    EXPECT_EQ(Saved()->UnlockCount, 1);
}

} // namespace
