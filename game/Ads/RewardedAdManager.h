#pragma once
#include <cstdint>
#include <string>

#include "engine/ads/RewardedAd.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Text;
template <class T>
class FieldSet;
} // namespace engine

// The button that plays a rewarded video for money. After every reward, and once at scene start,
// the button stays disabled for a cooldown while the label counts the seconds down, red fading to
// white; then the label goes and the button can be pressed. The scene binds ShowAd to its click.
class RewardedAdManager : public engine::Component {
public:
    // The placeholder unit the scenes use until a real account's id is set.
    static constexpr const char* kPlaceholderAdUnitId = "local-publisher/rewarded-placeholder";

    // The newest one; null once it is destroyed.
    static RewardedAdManager* Instance() { return instance_.Get(); }

    // Shows the loaded ad once the cooldown is over. With no ad that can be shown it asks for one
    // (unless a load is under way) and shows nothing this press.
    void ShowAd();
    void LoadAd();
    void GiveReward();
    void HandleCooldown();

    float Timer() const { return timer; }
    bool CanWatchAd() const { return canWatchAd; }
    bool IsLoading() const { return loading_; }
    const engine::ads::RewardedAd& LoadedAd() const { return rewardedAd; }

    void Awake() override;
    void Start() override;
    void Update() override;

    static void Describe(engine::FieldSet<RewardedAdManager>& f);

private:
    // The button waits out cooldownTime before the next ad.
    void BeginCooldown();

    static inline engine::Ref<RewardedAdManager> instance_;

    engine::ads::RewardedAd rewardedAd;
    std::string adUnitId = kPlaceholderAdUnitId;
    int32_t rewardAmount = 100;
    engine::Ref<engine::Button> adButton;
    engine::Ref<engine::Text> timerText;
    float cooldownTime = 30.0f;
    float timer = 0.0f;
    bool canWatchAd = false;
    bool loading_ = false;
};
