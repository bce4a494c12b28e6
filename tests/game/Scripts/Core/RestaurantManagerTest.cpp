/*
 * Checks a restaurant's money, prices, staff, tweens and saving, mostly by loading a small JSON
 * scene, stepping frames and reading back the label, the log and the save file. A test that needs
 * an earlier save writes it before Load, because the manager reads it and hires while it is being
 * created. Money changes stay in memory until a pause, a quit, a purchase, the test money button
 * or a change of restaurant writes them. The money text and the price formula need no world and
 * are checked as plain tables.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/storage/Storage.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Core/AudioManager.h"
#include "game/Scripts/Core/RestaurantManager.h"
#include "game/Scripts/Core/SaveSystem.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using namespace Marblequay::Velvetorchid;

namespace {

// Amounts from 1000 up are divided by the largest fitting power of a thousand and shown with up to
// two decimals, while smaller and negative amounts are printed plainly.
TEST(RestaurantMoneyText, MatchesTheTable) {
    struct Case {
        int64_t money;
        const char* text;
    };
    // The suffix is chosen before rounding: 999995 is 999.995k, which rounds to 1000k and does not
    // move on to 1m. A half goes up, so 1005 gives 1.01k. The largest suffix is t, so the 64-bit
    // maximum simply gets a long number, 9223372t.
    const Case cases[] = {
        {-5, "-5"},          {0, "0"},           {999, "999"},          {1000, "1k"},
        {1500, "1.5k"},      {1005, "1.01k"},    {12345, "12.35k"},     {999994, "999.99k"},
        {999995, "1000k"},   {999999, "1000k"},  {1000000, "1m"},       {1234567, "1.23m"},
        {999999999, "1000m"}, {2500000000LL, "2.5b"}, {1000000000000LL, "1t"}, {-1000000, "-1000000"},
        {1010, "1.01k"},     {1100, "1.1k"},     {std::numeric_limits<int64_t>::max(), "9223372t"},
    };
    for (const Case& c : cases) EXPECT_EQ(RestaurantManager::GetFormattedMoney(c.money), c.text) << c.money;
}

// A price is base times growth to the power of the level, rounded to a multiple of the last
// argument. Level 2 of the first table is 250 * 2.25 = 562.5, which becomes 550.
TEST(RestaurantPrices, UpgradeAndUnlockTables) {
    const int32_t upgrades[] = {250, 400, 550, 850, 1250, 1900, 2850, 4250};
    for (int32_t level = 0; level < 8; ++level)
        EXPECT_EQ(RestaurantManager::GrowthPrice(250, 1.5f, level, 50), upgrades[level]) << level;
    // Halves go to the even multiple. Here 75 * 1.1 = 82.5 is 16.5 steps of 5 and becomes 80,
    // while 375 in the table above is 7.5 steps of 50 and becomes 400.
    const int32_t unlocks[] = {75, 80, 90, 100, 110, 120, 135, 145, 160, 175, 195,
                               215, 235, 260, 285, 315, 345, 380, 415, 460, 505};
    for (int32_t n = 0; n <= 20; ++n) EXPECT_EQ(RestaurantManager::GrowthPrice(75, 1.1f, n, 5), unlocks[n]) << n;
}

// 250 * 1.99^60 is about 2 * 10^20, beyond even a 64-bit integer, and level 1000 is beyond a
// float. The price has to be clamped before it is converted to an integer, and a negative base
// clamps at the lower end.
TEST(RestaurantPrices, FarLevelsSaturateInsteadOfOverflowing) {
    EXPECT_EQ(RestaurantManager::GrowthPrice(250, 1.99f, 60, 50), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(RestaurantManager::GrowthPrice(250, 1.99f, 1000, 50), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(RestaurantManager::GrowthPrice(-250, 1.99f, 60, 50), std::numeric_limits<int32_t>::min());
}

// A restaurant with the manager, a money label and an employee point; no sound service unless asked.
std::string Restaurant(bool withSound, const std::string& extraSettings = "") {
    // The leading comma is needed because this object follows the manager in the list.
    std::string sound = withSound ? R"(, { "prefab": "prefabs/SoundService.json" })" : "";
    // extraSettings lands right after the last setting, so text given there must begin with a
    // comma. The point's height of 0.5 and turn of 90 degrees are read back from the employees
    // later.
    return R"({"objects": [
      {"id": "point", "name": "Point", "transform": {"position": [2, 0.5, 3], "rotation": [0, 90, 0]}},
      {"id": "ui", "name": "UI", "components": [{"type": "UIManager", "settings": {
          "moneyDisplay": {"ref": "money", "component": "Text"}}}],
       "children": [{"id": "money", "name": "Money", "components": [{"type": "Text"}]}]},
      {"name": "Manager", "components": [{"type": "RestaurantManager", "settings": {
          "employeePoint": {"ref": "point"}, "employeeTemplate": {"prefab": "prefabs/Employee.json"})" +
           extraSettings + R"(}}]})" + sound + "]}";
}

class RestaurantManagerTest : public ::testing::Test {
public:
    test::TestWorld world;

    // The two test buttons are bound before any scene is loaded, so a test that wants them unbound
    // has to undo this first.
    void SetUp() override {
        Input::BindButton("TestMoney", KeyCode::M);
        Input::BindButton("InstantUnlock", KeyCode::U);
    }
    // ASSERT_TRUE leaves the function without a value, so this helper must return void. The scene
    // name is also the name of the save that Saved() reads.
    void Load(bool withSound = true, const std::string& extra = "") {
        ASSERT_TRUE(world.LoadSceneFromString(Restaurant(withSound, extra), "Restaurant01"));
    }
    // Looked up at each call because a scene load replaces the manager. It dereferences the
    // result, so a scene with a manager must be loaded.
    RestaurantManager& Manager() { return *RestaurantManager::Instance(); }
    std::string MoneyLabel() { return World::Get().Find("Money")->GetComponent<Text>()->GetText(); }
    // Reads the file and not the manager, so it shows what was last written, and is empty while
    // there is no save.
    std::optional<RestaurantData> Saved() { return SaveSystem::LoadData("Restaurant01"); }
    // Hired staff are scene roots with the clone suffix, so walking the roots finds them.
    int Employees() {
        int n = 0;
        for (GameObject* root : World::Get().ActiveScene().RootObjects())
            if (root->Name() == "Employee(Clone)") ++n;
        return n;
    }
};

// The scene gives the label no text, so "1k" after one step was put there by the manager.
TEST_F(RestaurantManagerTest, NewRestaurantShowsStartingMoneyBeforeTheFirstFrameEndsWithoutSaving) {
    Load();
    world.Step();
    EXPECT_EQ(Manager().GetMoney(), 1000);
    EXPECT_EQ(MoneyLabel(), "1k");
    EXPECT_FALSE(Saved()) << "a new record is written at the next save";
}

TEST_F(RestaurantManagerTest, AdjustMoneyZeroOnlyRefreshesAndNegativeTotalsShowPlainly) {
    Load();
    world.Step();
    // The label is made wrong on purpose: adding 0 leaves the total alone, so the text can come
    // right only if the label is rewritten without a change of money.
    World::Get().Find("Money")->GetComponent<Text>()->SetText("stale");
    Manager().AdjustMoney(0);
    EXPECT_EQ(MoneyLabel(), "1k");
    EXPECT_EQ(Manager().GetMoney(), 1000);
    Manager().AdjustMoney(-1500);
    EXPECT_EQ(Manager().GetMoney(), -500);
    EXPECT_EQ(MoneyLabel(), "-500");
    // Neither change of money has written a file, since AdjustMoney works on the record in memory.
    EXPECT_FALSE(Saved());
}

TEST_F(RestaurantManagerTest, PauseSavesAndResumeDoesNot) {
    Load();
    world.Step();
    Manager().AdjustMoney(234);
    Application::PauseApplication(true);
    ASSERT_TRUE(Saved());
    EXPECT_EQ(Saved()->Money, 1234);
    // This extra 1 tells the two moments apart: if resuming saved, the file would hold 1235
    // instead of 1234.
    Manager().AdjustMoney(1);
    Application::PauseApplication(false);
    EXPECT_EQ(Saved()->Money, 1234);
    Application::Shutdown();
    EXPECT_EQ(Saved()->Money, 1235) << "quitting saves";
    EXPECT_EQ(Application::ExitCode(), 0);
}

TEST_F(RestaurantManagerTest, BothTestButtonsInOneFrameOnlyAddMoney) {
    Load();
    world.Step();
    // Presses are tied to a frame number, so both are set for the frame that the next Step runs.
    world.input().PressAt(KeyCode::M, Time::FrameCount() + 1);
    world.input().PressAt(KeyCode::U, Time::FrameCount() + 1);
    world.Step();
    // 1000 + 10000. The file already holds the sum, so this button saves at once without waiting
    // for a pause.
    EXPECT_EQ(Manager().GetMoney(), 11000);
    ASSERT_TRUE(Saved());
    EXPECT_EQ(Saved()->Money, 11000);
    // One log line and one sound in total: the money button acted once, and the unlock button
    // added nothing to either.
    EXPECT_EQ(world.log().Infos(),
              std::vector<std::string>{"Added 10,000 Money for testing purposes. Please remove on build!"});
    EXPECT_EQ(AudioManager::Instance()->SFXPlayer()->OneShotsStarted("Kaching"), 1);
}

TEST_F(RestaurantManagerTest, UnboundTestButtonsDoNothing) {
    // SetUp has already tied this button to M. After these two lines the button still has a
    // binding, but to no key, so pressing M must not reach it.
    Input::UnbindButton("TestMoney");
    Input::BindButton("TestMoney", KeyCode::None);
    Load();
    world.Step();
    world.input().PressAt(KeyCode::M, Time::FrameCount() + 1);
    world.Step();
    EXPECT_EQ(Manager().GetMoney(), 1000);
}

TEST_F(RestaurantManagerTest, LoadRestaurantOfTheActiveIndexDoesNothingAtAll) {
    ASSERT_TRUE(world.LoadScene("scenes/Restaurant01.json"));
    // Lets the opening fade run out, so that a running tween or a visible fader further down could
    // come only from LoadRestaurant.
    world.StepSeconds(1.5f);
    auto* fader = World::Get().Find("Screen Fader")->GetComponent<Image>();
    // The test means something only if index 1 is the scene that is already active.
    ASSERT_EQ(SceneManager::GetActiveScene().BuildIndex(), 1);
    Manager().LoadRestaurant(1);
    EXPECT_FALSE(Tweens::IsTweening(fader));
    EXPECT_EQ(fader->GetColor().a, 0.0f);
    // Longer than the 70 frames in which the next test sees a fade, a save and a scene change
    // completed.
    world.Step(90);
    EXPECT_FALSE(Saved());
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Restaurant01");
}

// The order matters: the fade ends, the record is saved, then the scene changes. Once the scene is
// gone, so is the manager that holds the money.
TEST_F(RestaurantManagerTest, LoadRestaurantFadesOutThenSavesAndChangesScene) {
    ASSERT_TRUE(world.LoadScene("scenes/Restaurant01.json"));
    world.StepSeconds(1.5f);
    Manager().AdjustMoney(5);
    Manager().LoadRestaurant(0);
    world.Step(30);
    EXPECT_FALSE(Saved()) << "nothing is saved before the fade-out ends";
    // By frame 70 the fade has ended and the menu is active. The file holds 1000 + 5, so it was
    // written while the manager still existed.
    world.Step(40);
    ASSERT_TRUE(Saved());
    EXPECT_EQ(Saved()->Money, 1005);
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "MainMenu");
    EXPECT_EQ(RestaurantManager::Instance(), nullptr);
}

TEST_F(RestaurantManagerTest, SavedEmployeesAppearWithinTheRadiusAtThePointsHeight) {
    RestaurantData saved("Restaurant01", 1000);
    saved.EmployeeAmount = 3;
    // Written before Load, because the manager reads its record while the scene is being built. No
    // step is needed before the employees are counted.
    ASSERT_TRUE(SaveSystem::SaveData(saved, "Restaurant01"));
    Load();
    EXPECT_EQ(Employees(), 3) << "employees are made when the manager is created";
    for (GameObject* root : World::Get().ActiveScene().RootObjects()) {
        if (root->Name() != "Employee(Clone)") continue;
        Vector3 p = root->transform().Position();
        EXPECT_FLOAT_EQ(p.y, 0.5f);
        // Distance on the floor from the point at x 2, z 3. The scene sets no radius, so 3 is the
        // manager's own value, and the small margin allows for float rounding.
        EXPECT_LE(std::hypot(p.x - 2.0f, p.z - 3.0f), 3.0f + 1e-5f);
        EXPECT_NEAR(root->transform().EulerAngles().y, 90.0f, 1e-3f);
        EXPECT_EQ(root->transform().Parent(), nullptr);
    }
}

TEST_F(RestaurantManagerTest, UpgradePurchaseSavesBeforeItsEventAndHiresForEmployeeAmount) {
    Load();
    world.Step();
    // Records what the save file and the manager hold at the moment of the event. Looking after
    // the purchase could not show whether the save came before the event.
    struct Listener {
        RestaurantManagerTest* test;
        std::optional<RestaurantData> seen;
        int level = -1;
        void OnUpgrade() {
            seen = test->Saved();
            level = RestaurantManager::Instance()->GetUpgradeLevel(Upgrade::EmployeeAmount);
        }
    } listener{this, std::nullopt};
    // The event is given a pointer to a local object, so the listener has to live until the last
    // purchase in this test.
    Manager().OnUpgrade.Add(&listener, &Listener::OnUpgrade);
    EXPECT_EQ(Manager().GetUpgradePrice(Upgrade::EmployeeAmount), 250);
    // Costs 250, leaving 1000 - 250 = 750. The next level then costs 250 * 1.5 = 375, rounded to
    // 400.
    Manager().PurchaseUpgrade(Upgrade::EmployeeAmount);
    ASSERT_TRUE(listener.seen);
    EXPECT_EQ(listener.seen->EmployeeAmount, 1);
    EXPECT_EQ(listener.seen->Money, 750);
    EXPECT_EQ(listener.level, 1);
    EXPECT_EQ(Employees(), 1);
    EXPECT_EQ(MoneyLabel(), "750");
    EXPECT_EQ(AudioManager::Instance()->SFXPlayer()->OneShotsStarted("Kaching"), 1);
    EXPECT_EQ(Manager().GetUpgradePrice(Upgrade::EmployeeAmount), 400);
    EXPECT_EQ(Manager().GetUpgradePrice(Upgrade::Profit), 250) << "other upgrades keep their own prices";
}

// A purchase is not refused when the money runs out: the five prices add up to 3300, which leaves
// -2300.
TEST_F(RestaurantManagerTest, PurchasesBeyondTheMoneyGoNegativeAndOutsideValuesReadZero) {
    Load();
    world.Step();
    for (int i = 0; i < 5; ++i) Manager().PurchaseUpgrade(Upgrade::PlayerSpeed);
    EXPECT_EQ(Manager().GetMoney(), 1000 - (250 + 400 + 550 + 850 + 1250));
    EXPECT_EQ(Manager().GetUpgradeLevel(Upgrade::PlayerSpeed), 5);
    // Values outside the enums, here 17 and 9, read as zero rather than reaching past a table.
    EXPECT_EQ(Manager().GetUpgradeLevel(static_cast<Upgrade>(17)), 0);
    EXPECT_EQ(Manager().GetStackOffset(StackType::None), 0.0f);
    EXPECT_EQ(Manager().GetStackOffset(StackType::Food), 0.35f);
    EXPECT_EQ(Manager().GetStackOffset(static_cast<StackType>(9)), 0.0f);
}

TEST_F(RestaurantManagerTest, ASecondManagerRemovesItselfAndTakesNoPart) {
    Load();
    world.Step();
    auto& extra = GameObject::Create("Second");
    extra.AddComponent<RestaurantManager>();
    // Started before the step in which the duplicate goes. The next test shows that disabling the
    // real manager kills running tweens, so the duplicate's removal must skip that part.
    auto jumper = Tweens::MoveX(World::Get().Find("Point")->transform(), 5.0f, 1.0f);
    world.Step();
    EXPECT_EQ(World::Get().Find("Second"), nullptr);
    EXPECT_EQ(RestaurantManager::Instance(), &Manager());
    EXPECT_TRUE(jumper.IsActive()) << "the duplicate's removal kills no tweens";
}

TEST_F(RestaurantManagerTest, DisablingTheManagerKillsEveryTweenWithoutCompletion) {
    Load();
    world.Step();
    bool completed = false;
    Tweens::MoveX(World::Get().Find("Point")->transform(), 5.0f, 1.0f).OnComplete([&] { completed = true; });
    Manager().SetEnabled(false);
    EXPECT_EQ(Tweens::Count(), 0u);
    // Runs on so that a tween that had survived would get the chance to call its completion.
    world.Step(70);
    EXPECT_FALSE(completed);
}

TEST_F(RestaurantManagerTest, MissingServicesWarnOnceAndTheRestaurantGoesOn) {
    // The manager stands alone, without interface, sound service, unlockables or employee
    // settings.
    ASSERT_TRUE(world.LoadSceneFromString(R"({"objects": [{"name": "Manager", "components": [
        {"type": "RestaurantManager"}]}]})", "Restaurant01"));
    world.Step();
    // The money changes twice, here and in the purchase, yet the interface warning is expected
    // once. The total is 1000 + 10 - 250 = 760.
    Manager().AdjustMoney(10);
    Manager().PurchaseUpgrade(Upgrade::Profit);
    EXPECT_EQ(world.log().Warnings(),
              (std::vector<std::string>{
                  "There are no unlockables present in the scene! Please add the necessary unlockable items to proceed.",
                  "No interface manager in the scene; money is not shown.",
                  "No sound service in the scene; the restaurant plays silently."}));
    EXPECT_EQ(Manager().GetMoney(), 760);
}

TEST_F(RestaurantManagerTest, ADamagedSaveIsKeptAsideAndTheRestaurantStartsAfresh) {
    {
        // The broken file has to be in place before Load, which is when the manager reads it.
        std::FILE* f = std::fopen((world.DataDir() + "/Restaurant01.dat").c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("not a save", f);
        std::fclose(f);
    }
    Load();
    world.Step();
    EXPECT_EQ(Manager().GetMoney(), 1000);
    EXPECT_EQ(world.log().Errors().size(), 1u);
    // Saving under the usual name works again because the damaged file has been moved to a .bad
    // name instead of being overwritten.
    Application::PauseApplication(true);
    EXPECT_TRUE(Saved());
    std::FILE* bad = std::fopen((world.DataDir() + "/Restaurant01.dat.bad").c_str(), "rb");
    ASSERT_NE(bad, nullptr) << "the player's damaged file is still there";
    std::fclose(bad);
}

TEST_F(RestaurantManagerTest, AnUnreadableSaveIsLeftAloneAndTheRunEndsFailed) {
    // A pipe stands for a save that is there but cannot be read; a save would replace it.
    const std::string path = world.DataDir() + "/Restaurant01.dat";
    // Opening a pipe for reading normally waits for a writer, so the load has to notice the file's
    // kind first or this test would hang.
    ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
    Load();
    world.Step();
    EXPECT_EQ(Manager().GetMoney(), 1000) << "the restaurant runs on a new record";
    EXPECT_EQ(world.log().Errors(),
              std::vector<std::string>{"Save file '" + path + "' cannot be read (cannot read '" + path +
                                       "': not a regular file); it is left untouched and this restaurant's progress "
                                       "is not saved in this run"});
    // A purchase, a pause and a quit would each save in a normal run. Here none of them may write
    // or repeat the error.
    Manager().PurchaseUpgrade(Upgrade::Profit);
    Application::PauseApplication(true);
    Application::Shutdown();
    EXPECT_EQ(world.log().Errors().size(), 1u) << "said once";
    EXPECT_EQ(Application::ExitCode(), 1) << "the progress is lost";
    // A save would have put a regular file in its place, so the pipe being there shows that
    // nothing was written.
    EXPECT_TRUE(std::filesystem::is_fifo(path));
}

// Written without the fixture, because each way of ending needs a world and an exit code of its
// own.
TEST(RestaurantManagerRun, ASaveThatFailsAtQuitOrWhenLeavingFailsTheRun) {
    for (const bool leaving : {false, true}) {
        test::TestWorld world; // a run of its own
        const std::string file = world.DataDir() + "/file";
        // A regular file is made so that it can later be named as the data folder. No folder can
        // be created there, so the save fails.
        std::ofstream(file) << "x";
        ASSERT_TRUE(world.LoadSceneFromString(R"({"objects": [{"name": "Manager", "components": [
            {"type": "RestaurantManager"}]}]})", "Restaurant01"));
        world.Step();
        RestaurantManager& manager = *RestaurantManager::Instance();
        // The first save goes to the working folder, which shows that the exit code of 1 at the
        // end comes from the failed save and not from the setup.
        Application::PauseApplication(true);
        Application::PauseApplication(false);
        EXPECT_EQ(Application::ExitCode(), 0) << "a save that worked";

        // Changed only after the manager has loaded and saved, so the next save is the first to
        // meet the bad path.
        engine::Storage::SetPersistentDataPath(file);
        world.log().Clear();
        if (leaving)
            manager.LoadRestaurant(0); // no fade without an interface: saved at once
        else
            Application::Shutdown();
        EXPECT_EQ(world.log().Errors(),
                  std::vector<std::string>{"Could not save '" + file + "/Restaurant01.dat': cannot create folder '" +
                                           file + "': Not a directory"})
            << leaving;
        EXPECT_EQ(Application::ExitCode(), 1) << leaving;
    }
}

// Counts and levels below zero are read as zero and staff is capped at 50, while money is left
// negative.
TEST_F(RestaurantManagerTest, SavedLevelsBelowZeroReadAsZeroAndStaffIsHeldToFifty) {
    struct Case {
        int32_t employees;
        int32_t hired;
        std::vector<std::string> warnings;
    };
    // 50 passes without a word and 51 is the first value to be cut. A negative count becomes 0
    // without a warning.
    const Case cases[] = {
        {-5, 0, {}},
        {50, 50, {}},
        {51, 50, {"The save asks for 51 employees; hiring 50, the most a restaurant holds"}},
        {INT32_MAX, 50, {"The save asks for 2147483647 employees; hiring 50, the most a restaurant holds"}},
    };
    for (const Case& c : cases) {
        // The negative values below differ from field to field and each must read as 0, so a field
        // that was left out of the check would show its own number.
        RestaurantData saved("Restaurant01", -20);
        saved.EmployeeSpeed = -1;
        saved.EmployeeCapacity = INT32_MIN;
        saved.EmployeeAmount = c.employees;
        saved.PlayerSpeed = -2;
        saved.PlayerCapacity = -3;
        saved.Profit = -4;
        saved.UnlockCount = -5;
        saved.PaidAmount = -6;
        saved.TutorialProgress = -7;
        ASSERT_TRUE(SaveSystem::SaveData(saved, "Restaurant01"));
        world.log().Clear();
        Load();
        world.Step();
        EXPECT_EQ(Employees(), c.hired) << c.employees;
        std::vector<std::string> warnings = world.log().Warnings();
        // The scene has no unlockables, so that warning is expected in each case and is taken out,
        // leaving those about staff.
        std::erase(warnings, "There are no unlockables present in the scene! Please add the necessary unlockable "
                             "items to proceed.");
        EXPECT_EQ(warnings, c.warnings) << c.employees;
        // The level follows the number hired and not the number saved, so a save of 51 reads as
        // level 50.
        EXPECT_EQ(Manager().GetUpgradeLevel(Upgrade::EmployeeAmount), c.hired);
        for (Upgrade u : {Upgrade::EmployeeSpeed, Upgrade::EmployeeCapacity, Upgrade::PlayerSpeed,
                          Upgrade::PlayerCapacity, Upgrade::Profit}) {
            EXPECT_EQ(Manager().GetUpgradeLevel(u), 0) << static_cast<int>(u);
            EXPECT_EQ(Manager().GetUpgradePrice(u), 250) << static_cast<int>(u);
        }
        EXPECT_EQ(Manager().UnlockCount(), 0);
        EXPECT_EQ(Manager().PaidAmount(), 0);
        EXPECT_EQ(Manager().TutorialProgress(), 0);
        EXPECT_EQ(Manager().GetMoney(), -20) << "money may be below zero";

        // The next save writes the record as the restaurant uses it.
        Application::PauseApplication(true);
        // Resuming saves nothing and leaves the application running for the next case.
        Application::PauseApplication(false);
        // The fields not set here keep their defaults, so equality shows that the corrected values
        // went to disk and not the negative ones.
        RestaurantData expected("Restaurant01", -20);
        expected.EmployeeAmount = c.hired;
        EXPECT_EQ(Saved(), expected) << c.employees;
    }
}

} // namespace
