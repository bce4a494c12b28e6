/*
 * Drives the rewarded-ad manager through its whole cycle: a 30 second cooldown with a countdown
 * label, a press of the ad button, the viewing, the reward and the next cooldown. Open saves a sum
 * of money, resets the ad service, loads the scene and runs one frame; helpers then step simulated
 * time and press the button. Results are read from the restaurant's money, the labels, the button
 * and the info log, whose exact order shows when ads were asked for and shown. The ad service and
 * the save are static and outlive a scene, so Open sets up both afresh each time.
 */
#include "game/Ads/RewardedAdManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/ads/RewardedAds.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Core/RestaurantData.h"
#include "game/Scripts/Core/RestaurantManager.h"
#include "game/Scripts/Core/SaveSystem.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using engine::ads::RewardedAds;
using Marblequay::Velvetorchid::RestaurantData;
using Marblequay::Velvetorchid::RestaurantManager;
using Marblequay::Velvetorchid::SaveSystem;

namespace {

// Contains the adUnitId set in kScene, so the two have to change together.
const std::string kShowing = "Showing a rewarded ad of local-publisher/rewarded-placeholder";

// The restaurant's manager and money label, and the ad button with its countdown label, its click
// bound to the manager's ShowAd as a scene binds it.
constexpr const char* kScene = R"({"objects": [
  {"name": "Manager", "components": [{"type": "RestaurantManager"}]},
  {"name": "Canvas", "components": [
    {"type": "Canvas"}, {"type": "UIManager", "settings": {"moneyDisplay": {"ref": "money", "component": "Text"}}}],
   "children": [
    {"id": "money", "name": "Money", "components": [{"type": "RectTransform"}, {"type": "Text", "settings": {"text": "?"}}]},
    {"id": "adButton", "name": "Ad Button", "components": [
      {"type": "RectTransform", "settings": {"sizeDelta": [160, 60]}},
      {"type": "Image", "settings": {"sprite": "button"}},
      {"type": "Button", "settings": {"onClick": [{"target": {"ref": "ads"}, "component": "RewardedAdManager", "method": "ShowAd"}]}}],
     "children": [
      {"id": "adTimer", "name": "Ad Timer", "active": false, "components": [
        {"type": "RectTransform"}, {"type": "Text", "settings": {"text": "", "fontSize": 24}}]}]}]},
  {"id": "ads", "name": "Rewarded Ads", "components": [{"type": "RewardedAdManager", "settings": {
    "adUnitId": "local-publisher/rewarded-placeholder", "rewardAmount": 100,
    "adButton": {"ref": "adButton", "component": "Button"}, "timerText": {"ref": "adTimer", "component": "Text"},
    "cooldownTime": 30}}]}
]})";

// The tests write the resulting labels out as "500", "600" and "700", which rest on this sum and
// on the rewardAmount of 100 in kScene.
constexpr int64_t kMoney = 500;

class RewardedAdManagerTest : public ::testing::Test {
public:
    test::TestWorld world;

    // The restaurant with `money` saved, a fresh ad service in `mode`, after its first frame.
    void Open(const char* mode = "", int64_t money = kMoney) {
        // Tests with several cases call Open once per case, so whatever the service still holds
        // from the last one has to go before the new mode is set.
        RewardedAds::Reset();
        RewardedAds::SetFailureMode(mode);
        // Saved before the scene loads, because the restaurant's manager takes its money from the
        // save.
        ASSERT_TRUE(SaveSystem::SaveData(RestaurantData("Restaurant01", money), "Restaurant01"));
        ASSERT_TRUE(world.LoadSceneFromString(kScene, "Restaurant01"));
        ASSERT_NE(RewardedAdManager::Instance(), nullptr);
        // Drops the messages of loading, so that Infos begins with what the first frame brings.
        world.log().Clear();
        world.Step();
    }
    // Looked up anew at each call, since Open replaces the scene and its manager with it. After a
    // scene change without a manager, Instance() is null and this must not be called.
    RewardedAdManager& Ads() { return *RewardedAdManager::Instance(); }
    Button& AdButton() { return *test::Named("Ad Button").GetComponent<Button>(); }
    // Finds the label while it is hidden too, which the tests need to read the final "0" after the
    // cooldown.
    Text& TimerLabel() { return *test::Named("Ad Timer").GetComponent<Text>(); }
    bool TimerShown() { return test::Named("Ad Timer").ActiveSelf(); }
    std::string MoneyLabel() { return test::Named("Money").GetComponent<Text>()->GetText(); }
    // The sum the manager holds in memory. MoneyLabel reads the text on screen instead, so
    // checking both shows that the label was updated as well.
    int64_t Money() { return RestaurantManager::Instance()->GetMoney(); }
    std::vector<std::string> Infos() { return world.log().Infos(); }

    // At a sixtieth of a second per frame the cooldown takes about 1800 frames; the limit of 4000
    // turns a cooldown that never ends into a failure instead of a hang.
    void FinishCooldown() { ASSERT_GT(world.FramesUntil([&] { return Ads().CanWatchAd(); }, 4000), 0); }
    // A click of the ad button, as a touch would make it.
    bool Press() { return AdButton().Click(); }
    // The extra tenth of a second covers float rounding and a viewing that ends between two
    // frames.
    void WatchToTheEnd() { world.StepSeconds(RewardedAds::kViewingTime + 0.1f); }
};

// The tolerance of 0.0001 is finer than the first frame's step of 1/1800, about 0.00056, so that
// step can be told from pure red.
void ExpectColor(const Color& actual, float r, float g, float b) {
    EXPECT_NEAR(actual.r, r, 1e-4f);
    EXPECT_NEAR(actual.g, g, 1e-4f);
    EXPECT_NEAR(actual.b, b, 1e-4f);
    EXPECT_FLOAT_EQ(actual.a, 1.0f);
}

TEST_F(RewardedAdManagerTest, FirstFrameShowsThirtyInNearlyPureRedWithTheButtonDisabled) {
    Open();
    // 30 - 1/60 is about 29.98 seconds, which rounds up to 30.
    EXPECT_EQ(TimerLabel().GetText(), "30");
    // One sixtieth of 30 s gone: 1/1800 of the way to white.
    ExpectColor(TimerLabel().GetColor(), 1.0f, 1.0f / 1800.0f, 1.0f / 1800.0f);
    EXPECT_TRUE(TimerShown()) << "shown before the first frame, though hidden in the scene";
    EXPECT_FALSE(AdButton().IsInteractable());
    EXPECT_FALSE(Ads().CanWatchAd());
    // A disabled button refuses the click, so Click returns false. In later tests true means only
    // that the button took the click, not that an ad was shown.
    EXPECT_FALSE(Press());
}

TEST_F(RewardedAdManagerTest, TheLabelShowsTheSecondsLeftRoundedUpFadingFromRedToWhite) {
    // One frame of the given length from the full 30 s.
    struct Case {
        float frameTime;
        const char* text;
        float greenAndBlue;
    } cases[] = {{14.8f, "16", 0.49333f}, {0.5f, "30", 0.01667f}, {29.5f, "1", 0.98333f}, {25.0f, "5", 0.83333f}};
    // For 14.8 s, 15.2 s are left, shown as 16, and 14.8/30 = 0.49333 of the fade is done. For 25
    // s, exactly 5 s are left, and a whole number is not rounded further.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("one frame of ") + std::to_string(c.frameTime) + " s");
        // Has to come before Open, whose last step is the one frame under test.
        Application::SetFixedFrameTime(c.frameTime);
        Open();
        EXPECT_EQ(TimerLabel().GetText(), c.text);
        ExpectColor(TimerLabel().GetColor(), 1.0f, c.greenAndBlue, c.greenAndBlue);
        EXPECT_TRUE(TimerShown());
        EXPECT_FALSE(AdButton().IsInteractable());
    }
}

TEST_F(RewardedAdManagerTest, TheLastCooldownFrameShowsZeroThenHidesTheLabelAndEnablesTheButton) {
    struct Case {
        float frameTime;
        int frames; // of the cooldown, the first included
        const char* lastButOne;
    } cases[] = {{0.5f, 60, "1"}, {7.0f, 5, "2"}, {1.0f / 60.0f, 1800, "1"}};
    // With frames of 7 s, 28 s have gone after the fourth, leaving "2", and the fifth passes the
    // end at 35 s. With frames of 0.5 s, the 59th leaves 0.5 s, shown as "1", and the 60th ends it
    // exactly.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("frames of ") + std::to_string(c.frameTime) + " s");
        Application::SetFixedFrameTime(c.frameTime);
        Open();
        // Starts at 1 because Open has already run the first frame.
        int frame = 1;
        std::string before;
        while (!Ads().CanWatchAd() && frame < 4000) {
            EXPECT_TRUE(TimerShown());
            EXPECT_FALSE(AdButton().IsInteractable());
            // Read before each step, so after the loop it holds the text of the last frame but
            // one.
            before = TimerLabel().GetText();
            world.Step();
            ++frame;
        }
        // The float sum of 1800 sixtieths may fall a hair short of 30 s.
        EXPECT_NEAR(frame, c.frames, c.frames > 1000 ? 1 : 0);
        EXPECT_EQ(before, c.lastButOne);
        EXPECT_EQ(TimerLabel().GetText(), "0");
        ExpectColor(TimerLabel().GetColor(), 1.0f, 1.0f, 1.0f);
        // Frames of 7 s overshoot the end by 5 s, so this also checks that the timer stops at zero
        // and does not go negative.
        EXPECT_FLOAT_EQ(Ads().Timer(), 0.0f);
        EXPECT_FALSE(TimerShown());
        EXPECT_TRUE(AdButton().IsInteractable());
        world.Step(10);
        EXPECT_TRUE(AdButton().IsInteractable()) << "ready until a reward";
        EXPECT_EQ(TimerLabel().GetText(), "0");
    }
}

TEST_F(RewardedAdManagerTest, AWatchedAdGrantsTheRewardOnceAndTheCountdownStartsAgain) {
    Open();
    FinishCooldown();
    // The ad was loaded during the cooldown, so it is ready when the button becomes enabled.
    EXPECT_EQ(Infos(), std::vector<std::string>{"Ad Loaded"});
    ASSERT_TRUE(Press());
    ASSERT_TRUE(RewardedAds::IsShowing());
    EXPECT_EQ(Money(), kMoney);

    // The frame that completes the viewing grants the reward.
    ASSERT_GT(world.FramesUntil([&] { return !RewardedAds::IsShowing(); }, 400), 0);
    // The press itself paid nothing; the money changes only now that the viewing is complete.
    EXPECT_EQ(Money(), kMoney + 100);
    EXPECT_EQ(MoneyLabel(), "600") << "the money label shows the new total at once";
    EXPECT_EQ(Infos(), (std::vector<std::string>{"Ad Loaded", kShowing, "Reward given"}));
    EXPECT_FALSE(Ads().CanWatchAd());
    EXPECT_FALSE(AdButton().IsInteractable());
    EXPECT_TRUE(TimerShown());

    world.Step();
    EXPECT_EQ(TimerLabel().GetText(), "30");
    // As much time again as a viewing takes, to catch a second grant that comes late. The next
    // ad's load also finishes within it.
    world.StepSeconds(RewardedAds::kViewingTime);
    EXPECT_EQ(Money(), kMoney + 100) << "one reward per watched ad";
    EXPECT_EQ(Infos(), (std::vector<std::string>{"Ad Loaded", kShowing, "Reward given", "Ad Loaded"}))
        << "the next ad is asked for right after the reward";

    // The next ad, after the next cooldown.
    FinishCooldown();
    // A second full round shows that the cycle can repeat: a new cooldown, a new ad and another
    // 100.
    ASSERT_TRUE(Press());
    WatchToTheEnd();
    EXPECT_EQ(Money(), kMoney + 200);
    EXPECT_EQ(MoneyLabel(), "700");
}

TEST_F(RewardedAdManagerTest, TheRewardReachesTheDiskAtTheRestaurantsNextSave) {
    Open();
    FinishCooldown();
    ASSERT_TRUE(Press());
    WatchToTheEnd();
    ASSERT_EQ(Money(), kMoney + 100);
    // Reads the save itself, not the manager, to compare what is on disk with the money in memory.
    std::optional<RestaurantData> saved = SaveSystem::LoadData("Restaurant01");
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->Money, kMoney) << "granting does not save";
    // Pausing the application makes the restaurant save, and the reward goes to disk with it.
    Application::PauseApplication(true);
    saved = SaveSystem::LoadData("Restaurant01");
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->Money, kMoney + 100);
}

TEST_F(RewardedAdManagerTest, EachFailureOfTheServiceLeavesTheMoneyAsItWas) {
    // Two presses after the cooldown, each followed by a full viewing's time.
    struct Case {
        const char* mode;
        std::vector<std::string> infos;
    } cases[] = {
        // The second press asks again; the first is still no ad.
        {"no-fill", {"Ad failed", "Ad failed", "Ad failed"}},
        // No initialisation, no first load: the presses ask, and the service refuses.
        {"no-init", {"Ad failed", "Ad failed"}},
        // Closed by itself: the used ad is replaced on the next press.
        {"closed-early", {"Ad Loaded", kShowing, "Ad Loaded"}},
        {"cannot-show", {"Ad Loaded", "Ad Loaded", "Ad Loaded"}},
    };
    // In the cannot-show case the log has one load from the cooldown and one for each press, with
    // no showing message between them. In the closed-early case the first press uses up the loaded
    // ad, so the second only asks for another.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("mode ") + c.mode);
        Open(c.mode);
        FinishCooldown();
        // The wait after each press gives a load or a viewing time to finish, so the second press
        // meets a settled state.
        for (int press = 0; press < 2; ++press) {
            EXPECT_TRUE(Press());
            WatchToTheEnd();
            EXPECT_FALSE(RewardedAds::IsShowing());
        }
        EXPECT_EQ(Money(), kMoney);
        EXPECT_EQ(MoneyLabel(), "500");
        EXPECT_EQ(Infos(), c.infos);
        // Only a reward restarts the cooldown. After a failure the button stays ready, so the
        // player can try again at once.
        EXPECT_TRUE(Ads().CanWatchAd()) << "no reward, no new cooldown";
        EXPECT_TRUE(AdButton().IsInteractable());
    }
}

TEST_F(RewardedAdManagerTest, PressesOnAnAdAlreadyShownGrantNothingMore) {
    Open();
    FinishCooldown();
    ASSERT_TRUE(Press());
    Canvas* panel = RewardedAds::Panel();
    ASSERT_NE(panel, nullptr);
    // The button is still enabled under the panel; a click from code gets through.
    EXPECT_TRUE(Press());
    EXPECT_EQ(RewardedAds::Panel(), panel) << "no second viewing";
    WatchToTheEnd();
    EXPECT_EQ(Money(), kMoney + 100);
    // Two more viewing times would reveal a second reward that the extra press had queued.
    world.StepSeconds(RewardedAds::kViewingTime * 2);
    EXPECT_EQ(Money(), kMoney + 100);

    // Closed before the end: that ad is spent, and the next press shows nothing.
    FinishCooldown();
    ASSERT_TRUE(Press());
    ASSERT_NE(RewardedAds::CloseButton(), nullptr);
    ASSERT_TRUE(RewardedAds::CloseButton()->Click());
    // Leaves only what the next press causes in the log.
    world.log().Clear();
    EXPECT_TRUE(Press());
    EXPECT_FALSE(RewardedAds::IsShowing());
    WatchToTheEnd();
    EXPECT_EQ(Money(), kMoney + 100);
    EXPECT_EQ(Infos(), std::vector<std::string>{"Ad Loaded"}) << "the press asked for a new ad instead";
}

TEST_F(RewardedAdManagerTest, APressWithoutAnAdAsksForOneAndALaterPressShowsIt) {
    Open("no-fill");
    FinishCooldown();
    EXPECT_EQ(Infos(), std::vector<std::string>{"Ad failed"});
    EXPECT_FALSE(Ads().LoadedAd());

    // Only the service's answers change here; the failed first load has left the manager without
    // an ad.
    RewardedAds::SetFailureMode("");
    EXPECT_TRUE(Press());
    EXPECT_FALSE(RewardedAds::IsShowing()) << "this press only asks";
    EXPECT_TRUE(Ads().IsLoading());
    EXPECT_TRUE(Press()) << "while a load is under way, a press asks for no second one";
    // Long enough for one load to answer. The log then holds a single "Ad Loaded" after two
    // presses, which shows that the second press started no load of its own.
    world.StepSeconds(RewardedAds::kLoadLatency + 0.1f);
    EXPECT_EQ(Infos(), (std::vector<std::string>{"Ad failed", "Ad Loaded"}));
    EXPECT_FALSE(Ads().IsLoading());

    EXPECT_TRUE(Press());
    EXPECT_TRUE(RewardedAds::IsShowing());
    WatchToTheEnd();
    EXPECT_EQ(Money(), kMoney + 100);
    EXPECT_EQ(Infos(), (std::vector<std::string>{"Ad failed", "Ad Loaded", kShowing, "Reward given"}));
}

TEST_F(RewardedAdManagerTest, AnswersThatArriveAfterASceneChangeAreDropped) {
    // The three moments at which the service still owes the manager an answer. Open alone stops at
    // the first, one more step reaches the load, and a press after the cooldown reaches the
    // viewing.
    enum class Pending { Initialisation, Load, Viewing };
    for (Pending pending : {Pending::Initialisation, Pending::Load, Pending::Viewing}) {
        SCOPED_TRACE("pending " + std::to_string(static_cast<int>(pending)));
        Open();
        if (pending == Pending::Load) {
            world.Step(); // initialised; the first load is under way
            ASSERT_TRUE(Ads().IsLoading());
        }
        if (pending == Pending::Viewing) {
            FinishCooldown();
            ASSERT_TRUE(Press());
            ASSERT_TRUE(RewardedAds::IsShowing());
        }
        world.log().Clear();
        // The new scene has no ad manager, so the old one goes while its answer is still due.
        ASSERT_TRUE(world.LoadSceneFromString(R"({"objects": [{"name": "Elsewhere"}]})", "Elsewhere"));
        EXPECT_EQ(RewardedAdManager::Instance(), nullptr);
        // Waits past the time each pending answer needs, a full viewing included. A late one would
        // show up as a log line, and a viewing still running as a panel.
        world.StepSeconds(RewardedAds::kViewingTime + 1.0f);
        EXPECT_FALSE(RewardedAds::IsShowing());
        EXPECT_EQ(RewardedAds::Panel(), nullptr);
        EXPECT_TRUE(Infos().empty());
    }
}

} // namespace
