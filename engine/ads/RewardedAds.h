#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/ads/AdError.h"
#include "engine/ads/AdFailureMode.h"
#include "engine/ads/AdRequest.h"
#include "engine/ads/RewardedAd.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Canvas;
class Text;
} // namespace engine

namespace engine::ads {

// The rewarded-video service, as a local stand-in: no network, the same answers every run.
//
// Every callback runs on the main thread, in the Input phase of a frame later than the call that
// asked for it, and only while its listener (the component that asked) lives and is not being
// destroyed; a callback whose listener is gone is dropped without running.
//
//   Initialize   completes in the next frame; calling it again, while it runs or after, is harmless:
//                that callback runs once initialisation is complete, in a later frame.
//   Load         answers after kLoadLatency of game time with an ad or an error. Ad unit ids have
//                the form "<publisher>/<unit>", e.g. "local-publisher/rewarded-placeholder".
//   CanShow      only for a loaded ad that has not been shown, while no other ad shows.
//   Show         covers the screen with a panel of interface elements (a screen canvas above every
//                other, a backdrop that catches every touch, "Reward in N", a "Close" button) for
//                kViewingTime of game time. Watched to the end, the reward callback runs, then the
//                panel goes; closed early, the panel goes and nothing else happens. Headless the
//                same objects exist (nothing is drawn), so tests press the close button.
//
// The environment variable RESTAURANT_AD_FAILURE makes the service fail on purpose:
//   no-fill      every load answers with an error
//   no-init      initialisation never completes
//   closed-early a shown ad closes by itself after kEarlyCloseTime, without the reward
//   cannot-show  loads succeed, but CanShow is false and Show does nothing
// Unset or empty, everything works; any other value logs one warning naming it and counts as unset.
// The service reads it on Install and on every Reset.
class RewardedAds {
public:
    static constexpr const char* kFailureVariable = "RESTAURANT_AD_FAILURE";
    static constexpr float kLoadLatency = 0.5f;
    static constexpr float kViewingTime = 5.0f;
    static constexpr float kEarlyCloseTime = 2.0f;
    // Above the game's canvases, which keep the default of 0.
    static constexpr int kPanelSortOrder = 1000;

    using InitializationCallback = std::function<void()>;
    // Exactly one of the two is set: the ad, or the error.
    using LoadCallback = std::function<void(RewardedAd ad, std::optional<AdError> error)>;

    // Adds the Input-phase hook that answers requests and runs the shown ad, and resets the
    // service. Once per application run (and again after Application::Reset); returns the hook id.
    static int Install();
    // Forgets every request, callback and ad, takes the shown ad's panel away, and takes the failure
    // mode from RESTAURANT_AD_FAILURE again. The service is not initialised after it.
    static void Reset();
    // The same parsing as the environment variable: "" for none, or one of the values above.
    static void SetFailureMode(std::string_view value);
    static AdFailureMode FailureMode();

    static void Initialize(const Ref<Component>& listener, InitializationCallback onComplete);
    static bool IsInitialized();

    static void Load(const std::string& adUnitId, const AdRequest& request, const Ref<Component>& listener,
                     LoadCallback onLoaded);
    static bool CanShow(const RewardedAd& ad);
    // False, doing nothing, unless CanShow.
    static bool Show(const RewardedAd& ad, const Ref<Component>& listener, RewardedAd::RewardCallback onReward);

    static bool IsShowing();
    // Seconds of the viewing left while an ad shows, else 0.
    static float TimeLeft();
    // The shown ad's panel and its parts; null while none shows.
    static Canvas* Panel();
    static Text* CountdownText();
    static Button* CloseButton();

    // One frame's work; the installed hook runs it.
    static void Update();

private:
    friend class RewardedAd;
    static std::string AdUnitOf(const RewardedAd& ad);
    static void AnswerLoads(int64_t frame, float dt);
    static void RunViewing(int64_t frame, float dt);
    // What the panel's close button does.
    static void Close();
};

} // namespace engine::ads
