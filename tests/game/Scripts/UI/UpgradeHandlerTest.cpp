/*
 * Exercises the upgrade panel end to end: a saved record and a generated scene go in, and the
 * tests read back buttons, price labels, pip colours, the manager's state and the stored record.
 * Row builds the JSON for one row, Panel wraps the rows with a manager and a canvas, and the
 * fixture's Open saves, loads and steps one frame, in that order. The cases then click, change the
 * money directly or destroy a row, which pins down when a row refreshes and when a purchase is
 * refused.
 */
#include "game/Scripts/UI/UpgradeHandler.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Core/RestaurantData.h"
#include "game/Scripts/Core/RestaurantManager.h"
#include "game/Scripts/Core/SaveSystem.h"
#include "tests/support/TestWorld.h"

namespace engine {
// GoogleTest finds this by argument-dependent lookup, so it has to live in the namespace of Color.
// A failed pip comparison then prints the four channels instead of raw bytes.
static void PrintTo(const Color& c, std::ostream* os) { *os << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")"; }
} // namespace engine

using namespace engine;
using namespace Marblequay::Velvetorchid;

namespace {

const Color kActive{1.0f, 0.5f, 0.25f, 1.0f};
const Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};
constexpr int kPips = 5;

// A row of the upgrade panel: the buy button with its price label, and five pips.
std::string Row(const std::string& name, const std::string& upgrade, const std::string& extraSettings = "") {
    // Both strings grow in one loop so that each indicator reference has an object with the same
    // id. Entries in pipRefs take a comma from the second on, while each entry in pips starts with
    // one because it follows the Buy child in the children array.
    std::string pips, pipRefs;
    for (int i = 0; i < kPips; ++i) {
        const std::string id = name + "Pip" + std::to_string(i);
        pipRefs += std::string(i ? ", " : "") + R"({"ref": ")" + id + R"(", "component": "Image"})";
        pips += R"(, {"id": ")" + id + R"(", "name": ")" + id + R"(", "components": [
            {"type": "RectTransform", "settings": {"sizeDelta": [16, 16]}}, {"type": "Image", "settings": {"sprite": "circle"}}]})";
    }
    // extraSettings is spliced in after the indicators array, still inside the settings object, so
    // a non-empty value must begin with a comma.
    return R"({"name": ")" + name + R"(", "components": [
        {"type": "RectTransform", "settings": {"sizeDelta": [400, 60]}},
        {"type": "UpgradeHandler", "settings": {"upgradeType": ")" + upgrade + R"(",
          "upgradeButton": {"ref": ")" + name + R"(Buy", "component": "Button"},
          "priceLabel": {"ref": ")" + name + R"(Price", "component": "Text"},
          "indicators": [)" + pipRefs + "]" + extraSettings + R"(}}],
      "children": [
        {"id": ")" + name + R"(Buy", "name": ")" + name + R"(Buy", "components": [
          {"type": "RectTransform", "settings": {"sizeDelta": [120, 50]}},
          {"type": "Image", "settings": {"sprite": "button"}}, {"type": "Button"}],
         "children": [{"id": ")" + name + R"(Price", "name": ")" + name + R"(Price", "components": [
          {"type": "RectTransform"}, {"type": "Text", "settings": {"text": "?"}}]}]})" + pips + "]}";
}

// The manager first, so the rows find it when they are first shown.
std::string Panel(const std::vector<std::string>& rows) {
    std::string children;
    for (const std::string& row : rows) children += (children.empty() ? "" : ", ") + row;
    return R"({"objects": [
      {"name": "Manager", "components": [{"type": "RestaurantManager"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Upgrade Panel", "components": [{"type": "RectTransform"}, {"type": "Image", "settings": {"sprite": "panel"}}],
         "children": [)" + children + "]}]}]}";
}

using engine::test::Named;

class UpgradeHandlerTest : public ::testing::Test {
public:
    test::TestWorld world;

    // Saves the record, loads the panel and runs the first frame.
    void Open(const RestaurantData& record, const std::vector<std::string>& rows) {
        // The record has to be stored before the scene loads, since the manager takes its money
        // and levels from it.
        ASSERT_TRUE(SaveSystem::SaveData(record, "Restaurant01"));
        ASSERT_TRUE(world.LoadSceneFromString(Panel(rows), "Restaurant01"));
        ASSERT_NE(RestaurantManager::Instance(), nullptr);
        world.Step();
    }
    static RestaurantData Record(int64_t money) { return RestaurantData("Restaurant01", money); }
    RestaurantManager& Manager() { return *RestaurantManager::Instance(); }
    Button& Buy(const std::string& row) { return *Named(row + "Buy").GetComponent<Button>(); }
    std::string Price(const std::string& row) { return Named(row + "Price").GetComponent<Text>()->GetText(); }
    // Lit pips come first.
    void ExpectPips(const std::string& row, int lit, const Color& active = kActive) {
        for (int i = 0; i < kPips; ++i)
            EXPECT_EQ(Named(row + "Pip" + std::to_string(i)).GetComponent<Image>()->GetColor(), i < lit ? active : kGrey)
                << row << " pip " << i;
    }
    std::optional<RestaurantData> Saved() { return SaveSystem::LoadData("Restaurant01"); }
};

TEST_F(UpgradeHandlerTest, RowShowsLevelPriceAndWhetherTheMoneyCoversIt) {
    // The prices fit 250 * 1.5^level rounded to the nearest 50: level 2 gives 562.5, hence 550,
    // and level 4 gives about 1265.6, hence 1250. From level 5 on they just set the money, since
    // the label reads MAX.
    const int32_t prices[] = {250, 400, 550, 850, 1250, 1900, 2850, 4250};
    const char* const labels[] = {"250", "400", "550", "850", "1.25k", "MAX", "MAX", "MAX"};
    for (int32_t level : {0, 1, 2, 3, 4, 5, 7}) {
        // Covers both sides of the boundary: at level 0 the money is 249, 250 and 251, and the
        // button is expected off, on and on.
        for (int64_t offset : {-1, 0, 1}) {
            const int64_t money = prices[level] + offset;
            SCOPED_TRACE("level " + std::to_string(level) + ", money " + std::to_string(money));
            RestaurantData record = Record(money);
            record.Profit = level;
            Open(record, {Row("Profit", "Profit")});
            EXPECT_EQ(Price("Profit"), labels[level]);
            ExpectPips("Profit", level);
            // Levels 5 and 7 stay disabled even when the money would do, so the level limit counts
            // apart from the price.
            EXPECT_EQ(Buy("Profit").IsInteractable(), level < 5 && money >= prices[level]);
        }
    }
}

TEST_F(UpgradeHandlerTest, ClickBuysTheUpgradeWhenTheMoneyCoversIt) {
    Open(Record(250), {Row("Speed", "PlayerSpeed")});
    ASSERT_TRUE(Buy("Speed").Click());
    EXPECT_EQ(Manager().GetUpgradeLevel(Upgrade::PlayerSpeed), 1);
    EXPECT_EQ(Manager().GetMoney(), 0);
    EXPECT_EQ(Price("Speed"), "400");
    ExpectPips("Speed", 1);
    EXPECT_FALSE(Buy("Speed").IsInteractable());
}

TEST_F(UpgradeHandlerTest, ClickAfterTheMoneyWasSpentBuysNothingAndDisablesTheRow) {
    Open(Record(250), {Row("Speed", "PlayerSpeed")});
    ASSERT_TRUE(Buy("Speed").IsInteractable());
    // Leaves 249, one short of the price, without the row noticing. The button stays enabled, so
    // the click below reaches the handler's own check.
    Manager().AdjustMoney(-1);
    ASSERT_TRUE(Buy("Speed").IsInteractable()) << "the row is not refreshed by money";
    Buy("Speed").Click();
    EXPECT_EQ(Manager().GetMoney(), 249);
    EXPECT_EQ(Manager().GetUpgradeLevel(Upgrade::PlayerSpeed), 0);
    EXPECT_EQ(Saved()->PlayerSpeed, 0) << "nothing bought, nothing saved";
    // The stored money is still the 250 that Open wrote: neither AdjustMoney nor the refused click
    // saved the 249.
    EXPECT_EQ(Saved()->Money, 250);
    EXPECT_FALSE(Buy("Speed").IsInteractable());
    EXPECT_EQ(Price("Speed"), "250");
}

TEST_F(UpgradeHandlerTest, ClickAtTheHighestLevelBuysNothingWhateverTheMoney) {
    RestaurantData record = Record(100000);
    record.PlayerCapacity = 5;
    Open(record, {Row("Capacity", "PlayerCapacity")});
    ASSERT_FALSE(Buy("Capacity").IsInteractable());
    // Something else enabled the button: the row still refuses.
    Buy("Capacity").SetInteractable(true);
    // Click succeeds because the button is interactable, so the unchanged level and money below
    // come from the handler's refusal and not from the button.
    ASSERT_TRUE(Buy("Capacity").Click());
    EXPECT_EQ(Manager().GetUpgradeLevel(Upgrade::PlayerCapacity), 5);
    EXPECT_EQ(Manager().GetMoney(), 100000);
    EXPECT_FALSE(Buy("Capacity").IsInteractable());
    EXPECT_EQ(Price("Capacity"), "MAX");
}

TEST_F(UpgradeHandlerTest, BuyingOneRowRefreshesEveryRow) {
    const Color green{0, 1, 0, 1};
    RestaurantData record = Record(400);
    record.EmployeeSpeed = 2;
    // Staff starts at level 2 and so costs 550. Its own activeColor lets the checks after the
    // purchase show that a refresh keeps each row's colour.
    Open(record, {Row("Profit", "Profit"), Row("Staff", "EmployeeSpeed", R"(, "activeColor": [0, 1, 0, 1])")});
    ASSERT_TRUE(Buy("Profit").IsInteractable());
    ASSERT_FALSE(Buy("Staff").IsInteractable()) << "550 is more than 400";
    ExpectPips("Staff", 2, green);

    ASSERT_TRUE(Buy("Profit").Click());
    EXPECT_EQ(Manager().GetMoney(), 150);
    EXPECT_EQ(Price("Profit"), "400");
    ExpectPips("Profit", 1);
    EXPECT_FALSE(Buy("Profit").IsInteractable());
    EXPECT_EQ(Price("Staff"), "550");
    ExpectPips("Staff", 2, green);
    EXPECT_FALSE(Buy("Staff").IsInteractable());

    // Two rows at one price: the second is disabled by what the first one paid.
    Open(Record(300), {Row("Profit", "Profit"), Row("Speed", "PlayerSpeed")});
    ASSERT_TRUE(Buy("Speed").IsInteractable());
    ASSERT_TRUE(Buy("Profit").Click());
    // Either row costs 250 and 300 covers one of them. The 50 left over turns Speed off although
    // its own level and price did not change.
    EXPECT_EQ(Manager().GetMoney(), 50);
    EXPECT_EQ(Price("Speed"), "250");
    EXPECT_FALSE(Buy("Speed").IsInteractable());
}

TEST_F(UpgradeHandlerTest, RisingMoneyShowsOnlyOnceTheRowIsShownAgainOrAnUpgradeIsBought) {
    Open(Record(100), {Row("Profit", "Profit"), Row("Speed", "PlayerSpeed")});
    ASSERT_FALSE(Buy("Profit").IsInteractable());
    ASSERT_FALSE(Buy("Speed").IsInteractable());
    // The 1100 now covers both rows, yet three frames pass with the buttons still off: a row does
    // not poll the money.
    Manager().AdjustMoney(1000);
    world.Step(3);
    EXPECT_FALSE(Buy("Profit").IsInteractable());
    EXPECT_FALSE(Buy("Speed").IsInteractable());

    // Hiding and showing the row refreshes it at once, with no frame stepped in between.
    Named("Profit").SetActive(false);
    Named("Profit").SetActive(true);
    EXPECT_TRUE(Buy("Profit").IsInteractable());
    EXPECT_FALSE(Buy("Speed").IsInteractable()) << "only the row shown again is refreshed";

    ASSERT_TRUE(Buy("Profit").Click());
    // 1100 - 250 leaves 850, enough for Speed at 250 and for the next Profit level at 400, so both
    // buttons end up enabled.
    EXPECT_EQ(Manager().GetMoney(), 850);
    EXPECT_TRUE(Buy("Speed").IsInteractable());
    EXPECT_TRUE(Buy("Profit").IsInteractable());
    EXPECT_EQ(Price("Profit"), "400");
}

TEST_F(UpgradeHandlerTest, DestroyedRowLeavesTheUpgradeEvent) {
    Open(Record(1000), {Row("Profit", "Profit"), Row("Speed", "PlayerSpeed")});
    ASSERT_EQ(Manager().OnUpgrade.Count(), 2u);
    // The step after Destroy lets the removal take effect before the listeners are counted. A row
    // that stayed subscribed would be called by the Profit purchase below after its destruction.
    Destroy(&Named("Speed"));
    world.Step();
    EXPECT_EQ(Manager().OnUpgrade.Count(), 1u);
    ASSERT_TRUE(Buy("Profit").Click());
    EXPECT_EQ(Manager().GetUpgradeLevel(Upgrade::Profit), 1);
    EXPECT_EQ(Price("Profit"), "400");
}

} // namespace
