/*
 * Runs the first restaurant's tutorial and its ad bonus in the real scene, as a new player, from a
 * saved step and after the last step. Load writes a record if it is given one, opens the scene and
 * steps a frame; the tests then read the tutorial manager, the message label and the restaurant
 * manager. The two on-screen tests build on the same fixture: they bring the scene to the wanted
 * state without a window, then open one, step three frames and count pixels by colour in the saved
 * picture.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/ads/RewardedAds.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Core/RestaurantManager.h"
#include "game/Scripts/Core/SaveSystem.h"
#include "game/Scripts/Tutorial/StepWaitForUnlock.h"
#include "game/Scripts/Tutorial/TutorialManager.h"
#include "game/Scripts/Tutorial/TutorialStep.h"
#include "game/Scripts/Unlockables/Unlockable.h"
#include "tests/support/Screenshot.h"
#include "tests/support/TestWorld.h"
#include "tests/support/WindowedRun.h"

using namespace engine;
using namespace Marblequay::Velvetorchid;

namespace {

// The place in this list is what saved progress counts in: a record with progress 4 must resume at
// element 4.
std::vector<TutorialStep*> StepsOf(TutorialManager& tutorial) {
    return tutorial.gameObject().GetComponentsInChildren<TutorialStep>(true);
}

// Looks the label up at each call, so after a second Load it reads the text of the new scene.
const std::string& Line() { return test::Named("Tutorial Message").GetComponent<Text>()->GetText(); }

class FirstRestaurant : public ::testing::Test {
protected:
    test::TestWorld world;

    // Restaurant01 from the given record, or from none (a new player).
    void Load(const RestaurantData* saved = nullptr) {
        if (saved) {
            // The record has to be written before the scene is loaded, because the restaurant
            // takes up its progress as it starts.
            ASSERT_TRUE(SaveSystem::SaveData(*saved, "Restaurant01"));
        }
        ASSERT_TRUE(world.LoadScene("scenes/Restaurant01.json"));
        world.Step();
    }
};

TEST_F(FirstRestaurant, TeachesEveryKindOfStepWithReferencesSet) {
    Load();
    auto* tutorial = FindObjectOfType<TutorialManager>();
    ASSERT_NE(tutorial, nullptr);
    std::vector<TutorialStep*> steps = StepsOf(*tutorial);
    ASSERT_GE(steps.size(), 7u);
    std::set<std::string> kinds;
    for (TutorialStep* step : steps) {
        // typeid of the dereferenced pointer gives the step's real class, not TutorialStep, and
        // the set drops repeats: ten steps of seven classes would still count as seven.
        kinds.insert(typeid(*step).name());
        EXPECT_FALSE(step->InstructionMessage().empty()) << step->gameObject().Name();
    }
    EXPECT_EQ(kinds.size(), 7u) << "every kind of step";
    // The first thing a newcomer does is buy the first piece of the list.
    auto* first = dynamic_cast<StepWaitForUnlock*>(steps[0]);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(tutorial->CurrentStep(), steps[0]);
    EXPECT_EQ(Line(), steps[0]->InstructionMessage());
    // Every step asked once: a reference left empty in the scene would warn.
    for (TutorialStep* step : steps) step->TargetLocation(), step->CheckCompletion();
    EXPECT_EQ(world.log().Warnings(), std::vector<std::string>{});
}

TEST_F(FirstRestaurant, AMinuteWithoutInputLeavesTheFirstStepWithItsArrowOverThePaySign) {
    Load();
    auto* tutorial = FindObjectOfType<TutorialManager>();
    ASSERT_NE(tutorial, nullptr);
    TutorialStep* first = tutorial->CurrentStep();
    world.StepSeconds(60);
    EXPECT_EQ(RestaurantManager::Instance()->TutorialProgress(), 0);
    EXPECT_EQ(tutorial->CurrentStep(), first);
    EXPECT_EQ(Line(), first->InstructionMessage());
    ASSERT_NE(tutorial->Arrow(), nullptr);
    EXPECT_TRUE(tutorial->Arrow()->ActiveInHierarchy());
    Vector3 sign = RestaurantManager::Instance()->Unlockables()[0]->BuyingPoint();
    Vector3 arrow = tutorial->Arrow()->transform().Position();
    EXPECT_NEAR(arrow.x, sign.x, 1e-4f);
    EXPECT_NEAR(arrow.z, sign.z, 1e-4f);
    // The arrow may be anywhere from 2.5 to 3.5 above the sign, so a range is checked and not one
    // height; the 1e-4 just absorbs rounding.
    EXPECT_GE(arrow.y - sign.y, 2.5f - 1e-4f);
    EXPECT_LE(arrow.y - sign.y, 3.5f + 1e-4f);
}

TEST_F(FirstRestaurant, ResumesAtTheSavedStep) {
    RestaurantData saved("Restaurant01", 1000);
    saved.UnlockCount = 2;
    // Progress counts from zero, so 4 means that four steps are done and the fifth is showing.
    saved.TutorialProgress = 4;
    Load(&saved);
    auto* tutorial = FindObjectOfType<TutorialManager>();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(tutorial->CurrentStep(), StepsOf(*tutorial)[4]);
    EXPECT_EQ(Line(), StepsOf(*tutorial)[4]->InstructionMessage());
}

TEST_F(FirstRestaurant, AFinishedTutorialNeverShowsAgain) {
    // How many steps there are comes from the scene as a new player gets it.
    Load();
    const int32_t count = static_cast<int32_t>(StepsOf(*FindObjectOfType<TutorialManager>()).size());
    RestaurantData saved("Restaurant01", 1000);
    // Progress equal to the number of steps lies one past the last index: with seven steps, 0 to 6
    // name a step and 7 means finished.
    saved.TutorialProgress = count;
    Load(&saved);
    // The manager itself must be gone, not just quiet. The two seconds stepped below show that no
    // arrow turns up later either.
    EXPECT_EQ(FindObjectOfType<TutorialManager>(true), nullptr);
    EXPECT_EQ(Line(), "");
    world.StepSeconds(2);
    EXPECT_EQ(World::Get().Find("TutorialArrow(Clone)"), nullptr);
    EXPECT_EQ(RestaurantManager::Instance()->TutorialProgress(), count);
}

// The bonus as a player meets it in the restaurant: the button counts down, then a press shows
// the ad, and watching it to the end pays once.
TEST_F(FirstRestaurant, TheAdButtonPaysOnceForAWatchedAd) {
    Load();
    Button& button = *test::Named("Ad Button").GetComponent<Button>();
    Text& timer = *test::Named("Ad Timer").GetComponent<Text>();
    EXPECT_FALSE(button.IsInteractable());
    EXPECT_EQ(timer.GetText(), "30");
    // The limit is 31 s at sixty frames a second, one second more than the 30 on the timer. The
    // result must be above zero because the button was still locked a moment ago.
    ASSERT_GT(world.FramesUntil([&] { return button.IsInteractable(); }, 60 * 31), 0);
    EXPECT_FALSE(timer.gameObject().ActiveSelf());
    const int64_t before = RestaurantManager::Instance()->GetMoney();
    button.Click();
    world.Step();
    ASSERT_TRUE(ads::RewardedAds::IsShowing());
    // The extra 0.1 s carries the run past the end of the viewing time, so rounding in the summed
    // frames cannot leave the ad open.
    world.StepSeconds(ads::RewardedAds::kViewingTime + 0.1f);
    EXPECT_FALSE(ads::RewardedAds::IsShowing());
    EXPECT_EQ(RestaurantManager::Instance()->GetMoney(), before + 100);
    EXPECT_EQ(test::Named("Money Text").GetComponent<Text>()->GetText(), RestaurantManager::GetFormattedMoney(before + 100));
    EXPECT_FALSE(button.IsInteractable()) << "cooling down again";
    // One more second shows that the reward is not paid again on later frames.
    world.StepSeconds(1);
    EXPECT_EQ(RestaurantManager::Instance()->GetMoney(), before + 100);
}

// What a new player sees on screen: the first line at the top and the arrow over the pay sign;
// and the ad's panel over everything.
class FirstRestaurantXvfb : public FirstRestaurant {
protected:
    std::string shot;
    test::Screenshot picture;

    // Skipping in SetUp also keeps the test body from running. Animator::Install comes here so
    // that it is done before a test calls Load.
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: this test runs under xvfb-run -a (ctest game_xvfb)";
        Animator::Install();
        shot = (std::filesystem::path(world.DataDir()) / "first.png").string();
    }
};

bool White(const unsigned char* p) { return p[0] > 235 && p[1] > 235 && p[2] > 235; }
// Accepts yellow to orange: (250, 170, 40) passes, white fails on its blue, and a red such as
// (250, 60, 40) fails on its green.
bool ArrowColour(const unsigned char* p) { return p[0] > 220 && p[1] > 120 && p[1] < 215 && p[2] < 90; }

TEST_F(FirstRestaurantXvfb, TheArrowAndTheFirstLineShow) {
    Load();
    world.StepSeconds(1.2f); // past the fade-in
    auto* tutorial = FindObjectOfType<TutorialManager>();
    ASSERT_TRUE(tutorial && tutorial->Arrow());
    test::WindowedRun run(960, 540, shot);
    ASSERT_TRUE(run.Open());
    world.Step(3);
    // Worked out after the last step and before the run is finished, so the point fits the
    // picture. The 0.6 lifts it from the arrow's origin onto its body.
    Vector3 arrow = Camera::Main()->WorldToScreenPoint(tutorial->Arrow()->transform().Position() + Vector3(0, 0.6f, 0));
    ASSERT_TRUE(run.Finish());
    ASSERT_TRUE(picture.Load(shot));
    ASSERT_TRUE(picture.Contains(arrow)) << arrow.x << ", " << arrow.y;
    EXPECT_GT(picture.CountAround(arrow, 30, ArrowColour), 150) << "the arrow at " << arrow.x << ", " << arrow.y;
    // The line hangs below the money panel in the top middle, dark brown on the scene.
    auto brown = [](const unsigned char* p) { return p[0] < 100 && p[1] < 80 && p[2] < 60 && p[0] > p[2] + 15; };
    // The area is given in fractions of the picture, counted from the top left: at 960 by 540 it
    // spans about x 240 to 720 and y 65 to 119.
    EXPECT_GT(picture.Count(0.25f, 0.12f, 0.75f, 0.22f, brown), 400) << "the tutorial's line";
}

TEST_F(FirstRestaurantXvfb, TheAdPanelCoversTheScreenWithItsCountdown) {
    Load();
    Button& button = *test::Named("Ad Button").GetComponent<Button>();
    ASSERT_GT(world.FramesUntil([&] { return button.IsInteractable(); }, 60 * 31), 0);
    button.Click();
    world.Step();
    ASSERT_TRUE(ads::RewardedAds::IsShowing());
    test::WindowedRun run(960, 540, shot);
    ASSERT_TRUE(run.Open());
    world.Step(3);
    ASSERT_TRUE(run.Finish());
    ASSERT_TRUE(picture.Load(shot));
    auto dark = [](const unsigned char* p) { return p[0] < 40 && p[1] < 40 && p[2] < 45; };
    // At 960 by 540 this is 518400 pixels, so the backdrop check below asks for more than 414720.
    // Multiplying by 8 before dividing by 10 keeps the integer arithmetic from cutting the share
    // down.
    const int all = picture.Width() * picture.Height();
    EXPECT_GT(picture.Count(0, 0, 1, 1, dark), all * 8 / 10) << "the backdrop hides the restaurant";
    // The middle area spans x 288 to 672 and y 216 to 324; white pixels there can stand out
    // because the backdrop around them is dark.
    EXPECT_GT(picture.Count(0.3f, 0.4f, 0.7f, 0.6f, White), 300) << "the countdown in the middle";
    // The corner is x 768 to 960 and y 0 to 81. Its limit of 200 a channel is looser than White,
    // so a light grey button counts too.
    EXPECT_GT(picture.Count(0.8f, 0.0f, 1.0f, 0.15f, [](const unsigned char* p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; }),
              2000)
        << "the close button at the top right";
}

} // namespace
