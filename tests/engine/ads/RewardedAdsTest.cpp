/*
 * Drives the rewarded-ad service through whole frames of a headless world and checks what its
 * callers hear and what the player sees. A listener component asks to initialise, load and show,
 * in that order, and the callbacks write their results into its fields, which the tests read after
 * stepping the world. The service is static, so tests that run several cases call Reset and then
 * set the failure mode before each one. Time passes only as the tests step frames, so the answers
 * can be pinned to exact frames.
 */
#include "engine/ads/RewardedAds.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/HeadlessFixture.h"
#include "tests/support/ScopedEnv.h"

namespace {

using namespace engine;
using namespace engine::ads;

// One slash with text on both sides, the form a load needs in order to succeed.
constexpr const char* kUnit = "test-publisher/rewarded-1";

// Stands for the game component that asks the service and hears its answers.
class AdListener : public Component {
public:
    // Counts callbacks rather than noting that one came, so a repeated callback shows up as 2.
    int initialised = 0;
    // Goes up for a refused load as well as a good one, so waiting on it ends either way.
    int answers = 0;
    // Handle from the latest answer. It starts empty and is empty again after a failed load, and
    // Show then returns false.
    RewardedAd ad;
    // Set when the latest load failed. Each answer overwrites it together with the ad, so the two
    // always belong to the same load.
    std::optional<AdError> error;
    std::vector<AdReward> rewards;
    // Outlives the listener, so a test can tell that nothing ran after it went.
    std::vector<std::string>* heard = nullptr;

    // The listener passes itself along with the callback. That ties the callback to its life: once
    // the component is gone, the service drops the answer instead of calling into it.
    void Initialize() {
        RewardedAds::Initialize(this, [this] {
            Hear("initialised");
            ++initialised;
        });
    }
    // Returns before the answer is known. The ad and the error are filled in by a later frame, so
    // a test must step the world before it reads them.
    void Load(const std::string& unit = kUnit) {
        RewardedAds::Load(unit, AdRequest{}, this, [this](RewardedAd loaded, std::optional<AdError> failure) {
            Hear("answered");
            ++answers;
            ad = loaded;
            error = failure;
        });
    }
    // The result says only whether the ad went up. The reward arrives later through the callback,
    // or not at all if the ad is closed early.
    bool Show() {
        return RewardedAds::Show(ad, this, [this](const AdReward& reward) {
            Hear("rewarded");
            rewards.push_back(reward);
        });
    }

private:
    // Writes lines such as "Survivor initialised", with the object's name first, so that several
    // listeners can share one list. Without a list it does nothing.
    void Hear(const char* what) {
        if (heard) heard->push_back(gameObject().Name() + " " + what);
    }
};

class RewardedAdsTest : public test::HeadlessFixture {
protected:
    // Several tests compare the whole log, so anything logged before the test body would make them
    // fail.
    void SetUp() override { world.log().Clear(); }

    // Spawns a new object on each call, even for a name already in use.
    AdListener& Listener(const char* name = "Listener") { return world.Spawn<AdListener>(name); }

    // Initialised and one ad loaded (or refused), the answer in.
    void Ready(AdListener& listener, const std::string& unit = kUnit) {
        // Meant for a listener that has had no answer yet, because the wait below ends as soon as
        // the count is above zero.
        listener.Initialize();
        world.Step();
        listener.Load(unit);
        // The limit of 120 frames is 2 s at 60 frames a second, well over the half second a load
        // takes. A failed ASSERT leaves only this helper, so the calling test still runs on.
        ASSERT_GT(world.FramesUntil([&] { return listener.answers > 0; }, 120), 0) << "the load never answered";
    }

    // Null when no ad is up. Tests keep the result in a Ref, which turns false once the object is
    // destroyed, so they can check it after the panel has gone.
    static GameObject* PanelObject() {
        Canvas* panel = RewardedAds::Panel();
        return panel ? &panel->gameObject() : nullptr;
    }
};

// Both listeners ask before the first frame runs, so the second call arrives while the first is
// still pending. Each must still get a callback of its own.
TEST_F(RewardedAdsTest, InitializationCompletesNextFrameAndRepeatedCallsEachGetTheirCallbackOnce) {
    AdListener& first = Listener("First");
    AdListener& second = Listener("Second");
    first.Initialize();
    second.Initialize();
    EXPECT_FALSE(RewardedAds::IsInitialized());
    EXPECT_EQ(first.initialised + second.initialised, 0) << "never inside the call";

    world.Step();
    EXPECT_TRUE(RewardedAds::IsInitialized());
    EXPECT_EQ(first.initialised, 1);
    EXPECT_EQ(second.initialised, 1);

    // Once done, a new call still answers in a later frame, not inside the call.
    first.Initialize();
    EXPECT_EQ(first.initialised, 1);
    world.Step();
    EXPECT_EQ(first.initialised, 2);
    // Ten spare frames would bring out a callback that fires more than once.
    world.Step(10);
    EXPECT_EQ(first.initialised, 2);
    EXPECT_EQ(second.initialised, 1);
    EXPECT_TRUE(world.log().Lines().empty());
}

TEST_F(RewardedAdsTest, LoadAnswersAfterTheLatencyAndNeverInTheFrameThatAsked) {
    // The frame counts follow from a latency of half a second: 30 frames of 1/60 s, 2 of 0.25 s or
    // 1 of 0.5 s. A 2 s frame is longer than the whole latency, yet the answer still takes one
    // frame.
    struct Case {
        float frameTime;
        int frames; // after the one that asked
    } cases[] = {{1.0f / 60.0f, 30}, {0.25f, 2}, {0.5f, 1}, {2.0f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("frame time " + std::to_string(c.frameTime));
        RewardedAds::Reset();
        // Must follow Reset, which takes the mode from the environment again and would overwrite
        // an earlier setting.
        RewardedAds::SetFailureMode("");
        Application::SetFixedFrameTime(c.frameTime);
        AdListener& listener = Listener();
        listener.Initialize();
        world.Step();
        listener.Load();
        EXPECT_EQ(listener.answers, 0);
        EXPECT_EQ(world.FramesUntil([&] { return listener.answers > 0; }, 100), c.frames);
        EXPECT_TRUE(listener.ad);
        EXPECT_FALSE(listener.error.has_value());
        EXPECT_EQ(listener.ad.AdUnitId(), kUnit);
        // A load is answered once; five more frames must not add a second answer.
        world.Step(5);
        EXPECT_EQ(listener.answers, 1);
        // The step lets the old listener go before the next case starts with a new one.
        Destroy(&listener.gameObject());
        world.Step();
    }
}

TEST_F(RewardedAdsTest, RequestsMadeEarlierInAFrameAreNotAnsweredInIt) {
    // Long frames, so only the frame rule holds the answers back.
    Application::SetFixedFrameTime(10.0f);
    AdListener& listener = Listener();
    // A request for the next frame's Events hook. The hook clears it after acting on it, so each
    // request is made in one frame only.
    enum class Ask { Nothing, Initialize, Load, Show } ask = Ask::Nothing;
    // Frame numbers, with -1 for not seen yet. The Render hook fills each one once, so later
    // frames can't overwrite the first sighting.
    int64_t askedIn = -1, initialisedIn = -1, answeredIn = -1, rewardedIn = -1;
    // Before the service's own pass of the frame, as a touch on a button is.
    Application::AddPhaseHook(Application::Phase::Events, [&] {
        if (ask == Ask::Initialize) listener.Initialize();
        if (ask == Ask::Load) listener.Load();
        if (ask == Ask::Show) {
            EXPECT_TRUE(listener.Show());
        }
        if (ask != Ask::Nothing) askedIn = Time::FrameCount();
        ask = Ask::Nothing;
    });
    // Render comes after the service's pass, so an answer given in the same frame as the request
    // would be recorded with that frame's number and fail the checks below.
    Application::AddPhaseHook(Application::Phase::Render, [&] {
        if (listener.initialised && initialisedIn < 0) initialisedIn = Time::FrameCount();
        if (listener.answers && answeredIn < 0) answeredIn = Time::FrameCount();
        if (!listener.rewards.empty() && rewardedIn < 0) rewardedIn = Time::FrameCount();
    });
    ask = Ask::Initialize;
    // One frame to ask, one for the answer and one to spare.
    world.Step(3);
    EXPECT_EQ(initialisedIn, askedIn + 1);
    ask = Ask::Load;
    world.Step(3);
    EXPECT_EQ(answeredIn, askedIn + 1);
    ASSERT_TRUE(listener.ad);
    ask = Ask::Show;
    world.Step(3);
    // A 10 s frame outlasts the whole viewing, so the reward is due in the first frame after the
    // one that showed the ad.
    EXPECT_EQ(rewardedIn, askedIn + 1);
}

// A valid id has exactly one slash with text on both sides. A malformed one is refused through the
// callback like other load failures, not inside the call.
TEST_F(RewardedAdsTest, AdUnitIdsMustBePublisherSlashUnit) {
    struct Case {
        const char* unit;
        bool valid;
    } cases[] = {{"pub/unit", true}, {kUnit, true},  {"", false},     {"pub", false},
                 {"pub/", false},    {"/unit", false}, {"a/b/c", false}};
    AdListener& listener = Listener();
    listener.Initialize();
    world.Step();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("unit '") + c.unit + "'");
        // Starts the count again, or the wait would end on the answer to the previous id.
        listener.answers = 0;
        listener.Load(c.unit);
        ASSERT_GT(world.FramesUntil([&] { return listener.answers > 0; }, 100), 0);
        EXPECT_EQ(static_cast<bool>(listener.ad), c.valid);
        // Stops the test on a mismatch. An answer carries either an ad or an error, never both.
        ASSERT_EQ(listener.error.has_value(), !c.valid);
        if (listener.error) {
            EXPECT_EQ(listener.error->code, AdError::Code::InvalidRequest);
        }
    }
}

TEST_F(RewardedAdsTest, OnlyALoadedAdNotYetShownCanShowAndOnlyWhileNoOtherShows) {
    AdListener& one = Listener("One");
    AdListener& two = Listener("Two");
    EXPECT_FALSE(RewardedAds::CanShow(RewardedAd()));
    EXPECT_FALSE(one.Show()) << "the empty handle shows nothing";
    EXPECT_FALSE(RewardedAds::IsShowing());

    // Only one listener initialises, yet both can load: initialisation belongs to the service, not
    // to the caller.
    one.Initialize();
    world.Step();
    one.Load();
    two.Load();
    world.FramesUntil([&] { return one.answers > 0 && two.answers > 0; }, 100);
    ASSERT_TRUE(one.ad);
    ASSERT_TRUE(two.ad);
    // Two loads of the same unit give two separate ads, each good for one showing.
    EXPECT_NE(one.ad, two.ad);
    EXPECT_TRUE(one.ad.CanShowAd());
    EXPECT_TRUE(two.ad.CanShowAd());

    ASSERT_TRUE(one.Show());
    EXPECT_FALSE(one.ad.CanShowAd()) << "shown once";
    EXPECT_FALSE(two.ad.CanShowAd()) << "another ad shows";
    EXPECT_FALSE(two.Show());
    // A little past the end, so that rounding in the summed frame times can't leave the ad up.
    world.StepSeconds(RewardedAds::kViewingTime + 0.1f);
    ASSERT_EQ(one.rewards.size(), 1u);
    EXPECT_FALSE(RewardedAds::IsShowing());
    EXPECT_FALSE(one.ad.CanShowAd());
    EXPECT_FALSE(one.Show()) << "a used ad shows no more";
    // The second ad was only blocked while the first was showing. The refused Show didn't use it
    // up.
    EXPECT_TRUE(two.ad.CanShowAd());

    RewardedAds::Reset();
    EXPECT_FALSE(two.ad.CanShowAd()) << "a reset forgets every ad";
}

TEST_F(RewardedAdsTest, TheShownAdCoversTheScreenAboveTheGameAndCountsDown) {
    // The game's own button under the whole screen.
    auto& hud = GameObject::Create("HUD").AddComponent<Canvas>();
    auto& under = GameObject::Create("Game Button", &hud.transform());
    // The button fills the screen, so each point tested below would hit the game if the panel left
    // a gap there.
    under.AddComponent<RectTransform>().StretchToParent();
    under.AddComponent<Image>();
    under.AddComponent<Button>();

    AdListener& listener = Listener();
    Ready(listener);
    ASSERT_TRUE(listener.Show());
    // Compares the whole list, so loading must log nothing at this level and showing exactly one
    // line.
    EXPECT_EQ(world.log().Infos(), std::vector<std::string>{std::string("Showing a rewarded ad of ") + kUnit});

    Canvas* panel = RewardedAds::Panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->IsScreenSpace());
    EXPECT_GT(panel->sortOrder, hud.sortOrder);
    Text* countdown = RewardedAds::CountdownText();
    Button* close = RewardedAds::CloseButton();
    ASSERT_NE(countdown, nullptr);
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(countdown->GetText(), "Reward in 5");
    Text* caption = close->gameObject().GetComponentInChildren<Text>();
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->GetText(), "Close");
    EXPECT_TRUE(close->CanBePressed());

    // Every point of the screen lands on the panel, never on the game beneath.
    const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    // The centre and three corners, each one pixel inside the edge.
    for (Vector2 at : {Vector2{1, 1}, Vector2{w / 2, h / 2}, Vector2{w - 1, 1}, Vector2{1, h - 1}}) {
        Graphic* hit = UiSystem::Get().Raycast(at.x, at.y);
        ASSERT_NE(hit, nullptr);
        // Compares root canvases because the hit may be any graphic on the panel, such as the
        // close button.
        EXPECT_EQ(Canvas::RootOf(hit->transform()), panel) << "at (" << at.x << ", " << at.y << ")";
    }

    // The waits add up to 0.5, 1.5, 2.5, 3.5 and 4.5 s, halfway between two changes of the text,
    // so a frame more or less doesn't matter. The number shown is the time left rounded up: with
    // 4.5 s to go it still says 5.
    struct Step {
        float seconds;
        const char* text;
    } steps[] = {{0.5f, "Reward in 5"}, {1.0f, "Reward in 4"}, {1.0f, "Reward in 3"}, {1.0f, "Reward in 2"}, {1.0f, "Reward in 1"}};
    for (const Step& s : steps) {
        world.StepSeconds(s.seconds);
        ASSERT_TRUE(RewardedAds::IsShowing());
        EXPECT_EQ(countdown->GetText(), s.text);
    }
    EXPECT_TRUE(listener.rewards.empty());
}

TEST_F(RewardedAdsTest, WatchedToTheEndTheRewardComesThenThePanelGoes) {
    AdListener& listener = Listener();
    Ready(listener);
    ASSERT_TRUE(listener.Show());
    Ref<GameObject> panel = PanelObject();
    // The viewing counts from the frame after the call.
    const int frames = static_cast<int>(RewardedAds::kViewingTime * 60.0f + 0.5f);
    // Stops one frame short, so the next step alone must bring the reward and take the panel away.
    world.Step(frames - 1);
    EXPECT_TRUE(listener.rewards.empty());
    EXPECT_TRUE(RewardedAds::IsShowing());
    EXPECT_GT(RewardedAds::TimeLeft(), 0.0f);

    world.Step();
    ASSERT_EQ(listener.rewards.size(), 1u);
    EXPECT_EQ(listener.rewards[0].type, "coins");
    EXPECT_EQ(listener.rewards[0].amount, 1);
    EXPECT_FALSE(RewardedAds::IsShowing());
    EXPECT_EQ(RewardedAds::Panel(), nullptr);
    EXPECT_FALSE(panel) << "the panel went at the end of the reward frame";
    // Two more seconds, to catch a reward paid twice.
    world.Step(120);
    EXPECT_EQ(listener.rewards.size(), 1u);
}

TEST_F(RewardedAdsTest, ClosedEarlyThePanelGoesWithoutAReward) {
    AdListener& listener = Listener();
    Ready(listener);
    ASSERT_TRUE(listener.Show());
    Ref<GameObject> panel = PanelObject();
    world.StepSeconds(3.0f);
    ASSERT_NE(RewardedAds::CloseButton(), nullptr);
    EXPECT_TRUE(RewardedAds::CloseButton()->Click());
    // The showing ends inside the click. The panel's object is checked only after the next frame.
    EXPECT_FALSE(RewardedAds::IsShowing());
    world.Step();
    EXPECT_FALSE(panel);
    // Together with the 3 s before the click this outlasts a full viewing, so a reward that was
    // still pending would have arrived.
    world.StepSeconds(RewardedAds::kViewingTime);
    EXPECT_TRUE(listener.rewards.empty());
    EXPECT_FALSE(listener.ad.CanShowAd()) << "a closed ad counts as shown";
}

TEST_F(RewardedAdsTest, ATouchOnTheCloseButtonClosesTheAd) {
    AdListener& listener = Listener();
    Ready(listener);
    ASSERT_TRUE(listener.Show());
    Rect rect;
    // The image gives the button its area on screen. The touch is aimed at the centre of that
    // area, wherever the layout puts it.
    ASSERT_TRUE(UiSystem::Get().ScreenRect(*RewardedAds::CloseButton()->gameObject().GetComponent<Image>(), rect));
    EXPECT_GT(rect.x, Screen::Width() / 2.0f) << "in the top right corner";
    // Screen y grows upwards, so the upper half has the larger values.
    EXPECT_GT(rect.y, Screen::Height() / 2.0f);
    Vector2 at = rect.Center();
    EXPECT_TRUE(UiSystem::Get().PointerDown(at.x, at.y));
    // Down and up at the same point make a click, and the ad closes without a frame being stepped.
    UiSystem::Get().PointerUp(at.x, at.y);
    EXPECT_FALSE(RewardedAds::IsShowing());
    world.StepSeconds(RewardedAds::kViewingTime);
    EXPECT_TRUE(listener.rewards.empty());
}

TEST_F(RewardedAdsTest, EachFailureModeFailsItsOwnWay) {
    // One row per mode, with what should be seen at each stage. In "no-init" the load is still
    // answered, with an error. In "cannot-show" the load succeeds but the ad refuses to show. In
    // "closed-early" the ad goes up and then leaves by itself without a reward.
    struct Case {
        const char* mode;
        AdFailureMode parsed;
        bool initialises;
        std::optional<AdError::Code> loadError;
        bool canShow;
        float showsFor; // seconds the panel stays up
        size_t rewards;
    } cases[] = {
        {"", AdFailureMode::None, true, std::nullopt, true, RewardedAds::kViewingTime, 1},
        {"no-fill", AdFailureMode::NoFill, true, AdError::Code::NoFill, false, 0, 0},
        {"no-init", AdFailureMode::NoInit, false, AdError::Code::NotInitialized, false, 0, 0},
        {"closed-early", AdFailureMode::ClosedEarly, true, std::nullopt, true, RewardedAds::kEarlyCloseTime, 0},
        {"cannot-show", AdFailureMode::CannotShow, true, std::nullopt, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("mode '") + c.mode + "'");
        RewardedAds::Reset();
        RewardedAds::SetFailureMode(c.mode);
        EXPECT_EQ(RewardedAds::FailureMode(), c.parsed);
        AdListener& listener = Listener();
        listener.Initialize();
        // Initialisation normally takes one frame. Ten show that in "no-init" the callback stays
        // away and isn't just late.
        world.Step(10);
        EXPECT_EQ(RewardedAds::IsInitialized(), c.initialises);
        EXPECT_EQ(listener.initialised, c.initialises ? 1 : 0);

        listener.Load();
        ASSERT_GT(world.FramesUntil([&] { return listener.answers > 0; }, 100), 0);
        ASSERT_EQ(listener.error.has_value(), c.loadError.has_value());
        if (c.loadError) {
            EXPECT_EQ(listener.error->code, *c.loadError);
        }
        EXPECT_EQ(static_cast<bool>(listener.ad), !c.loadError.has_value());
        EXPECT_EQ(listener.ad.CanShowAd(), c.canShow);

        EXPECT_EQ(listener.Show(), c.canShow);
        EXPECT_EQ(RewardedAds::IsShowing(), c.canShow);
        if (c.showsFor > 0) {
            // Checks 0.1 s before and 0.1 s after the expected end, which pins the closing time
            // without depending on a single frame.
            world.StepSeconds(c.showsFor - 0.1f);
            EXPECT_TRUE(RewardedAds::IsShowing());
            world.StepSeconds(0.2f);
        }
        EXPECT_FALSE(RewardedAds::IsShowing());
        // Waits out a full viewing time, so a reward that came late would be counted too.
        world.StepSeconds(RewardedAds::kViewingTime);
        EXPECT_EQ(listener.rewards.size(), c.rewards);
        Destroy(&listener.gameObject());
        world.Step();
    }
    // Known modes are accepted without a warning, whatever failure they cause.
    EXPECT_TRUE(world.log().Warnings().empty());
}

TEST_F(RewardedAdsTest, TheEnvironmentVariableIsReadOnResetAndAnUnknownValueWarnsOnce) {
    // Matching is by exact case, so "NO-FILL" counts as unknown. An unknown value leaves ads
    // working and is reported.
    struct Case {
        const char* value; // null: unset
        AdFailureMode mode;
        bool warns;
    } cases[] = {{"no-fill", AdFailureMode::NoFill, false}, {"cannot-show", AdFailureMode::CannotShow, false},
                 {"", AdFailureMode::None, false},          {nullptr, AdFailureMode::None, false},
                 {"sideways", AdFailureMode::None, true},   {"NO-FILL", AdFailureMode::None, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value ? std::string("value '") + c.value + "'" : std::string("unset"));
        // Has to be in place before Reset, which reads it.
        test::ScopedEnv env(RewardedAds::kFailureVariable, c.value);
        world.log().Clear();
        RewardedAds::Reset();
        EXPECT_EQ(RewardedAds::FailureMode(), c.mode);
        std::vector<std::string> warnings;
        if (c.warns)
            warnings.push_back(std::string("RESTAURANT_AD_FAILURE: unknown value '") + c.value + "'; ads work normally");
        // Comparing the whole list checks the text and also that the warning comes once.
        EXPECT_EQ(world.log().Warnings(), warnings);
    }
}

TEST_F(RewardedAdsTest, CallbacksOfAListenerThatIsGoneAreDropped) {
    enum class Gone { Destroyed, SceneChanged };
    enum class While { Initialising, Loading, Showing };
    for (Gone gone : {Gone::Destroyed, Gone::SceneChanged}) {
        for (While stage : {While::Initialising, While::Loading, While::Showing}) {
            SCOPED_TRACE("gone by " + std::string(gone == Gone::Destroyed ? "destroy" : "scene change") + " while " +
                         std::to_string(static_cast<int>(stage)));
            RewardedAds::Reset();
            RewardedAds::SetFailureMode("");
            AdListener& survivor = Listener("Survivor");
            // Keeps the survivor through the scene change, so it can show that the service still
            // answers.
            DontDestroyOnLoad(&survivor.gameObject());
            AdListener* leaving = &Listener("Leaving");
            // The first stage needs a service that isn't initialised yet. The others need one that
            // is, and an ad already loaded.
            if (stage != While::Initialising) Ready(*leaving);
            std::vector<std::string> heard;
            // Attached after Ready, so the callbacks of the preparation aren't written down.
            survivor.heard = leaving->heard = &heard;
            switch (stage) {
            case While::Initialising:
                leaving->Initialize();
                survivor.Initialize();
                break;
            case While::Loading:
                leaving->Load();
                survivor.Load();
                break;
            // Only one ad can be up at a time, so the survivor asks for nothing here and the
            // expected list stays empty.
            case While::Showing:
                ASSERT_TRUE(leaving->Show());
                break;
            }
            Ref<GameObject> panel = PanelObject();
            // The listener is sent away before another frame runs, while its callback is still
            // pending.
            if (gone == Gone::Destroyed)
                Destroy(&leaving->gameObject());
            else
                ASSERT_TRUE(world.LoadSceneFromString(R"({"objects": []})", "Next"));
            leaving = nullptr;

            // Longer than the load latency and a full viewing, so a callback that wasn't dropped
            // would have come by now.
            world.StepSeconds(RewardedAds::kViewingTime + 1.0f);
            EXPECT_FALSE(RewardedAds::IsShowing());
            if (gone == Gone::SceneChanged) {
                EXPECT_FALSE(panel) << "the panel went with its scene";
            }
            // Nothing for the one that left; the service still answers everyone else.
            std::vector<std::string> expected;
            if (stage == While::Initialising) expected = {"Survivor initialised"};
            if (stage == While::Loading) expected = {"Survivor answered"};
            EXPECT_EQ(heard, expected);
            // The list is local to this pass of the loop, so the survivor must let go of it before
            // it is gone.
            survivor.heard = nullptr;
            Destroy(&survivor.gameObject());
            world.Step();
        }
    }
}

} // namespace
