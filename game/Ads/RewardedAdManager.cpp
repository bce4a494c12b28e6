/*
 * Runs two tracks side by side, a countdown advanced by Update and an ad load that ends in a
 * callback, and joins them in ShowAd. Start begins the countdown at once, while the first load
 * waits for the ad service to report that it is initialized. A press plays an ad only when the
 * countdown is over and the loaded ad can be shown. The reward callback pays out and then restarts
 * both tracks.
 */
#include "game/Ads/RewardedAdManager.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/ads/AdError.h"
#include "engine/ads/AdRequest.h"
#include "engine/ads/RewardedAds.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiActions.h"
#include "game/Scripts/Core/RestaurantManager.h"

ENGINE_REGISTER_COMPONENT(RewardedAdManager)
ENGINE_REGISTER_UI_ACTION(RewardedAdManager, ShowAd)

using engine::ads::RewardedAds;

void RewardedAdManager::Describe(engine::FieldSet<RewardedAdManager>& f) {
    f.Field("adUnitId", &RewardedAdManager::adUnitId)
        .Field("rewardAmount", &RewardedAdManager::rewardAmount)
        .Field("adButton", &RewardedAdManager::adButton)
        .Field("timerText", &RewardedAdManager::timerText)
        .Field("cooldownTime", &RewardedAdManager::cooldownTime);
}

void RewardedAdManager::Awake() { instance_ = this; }

void RewardedAdManager::Start() {
    // The service drops the callback if this component is gone by then, so `this` is safe in it.
    RewardedAds::Initialize(this, [this] { LoadAd(); });
    BeginCooldown();
}

void RewardedAdManager::BeginCooldown() {
    // HandleCooldown counts only while this is false, so clearing it is what restarts the
    // countdown.
    canWatchAd = false;
    timer = cooldownTime;
    if (engine::Button* button = adButton.Get()) button->SetInteractable(false);
    if (engine::Text* label = timerText.Get()) label->gameObject().SetActive(true);
}

void RewardedAdManager::Update() { HandleCooldown(); }

void RewardedAdManager::HandleCooldown() {
    if (canWatchAd) return;
    timer = std::max(timer - engine::Time::DeltaTime(), 0.0f);
    if (engine::Text* label = timerText.Get()) {
        // Rounds up, so 29.2 s left reads 30 and 0 is reached only when the time is up.
        label->SetText(std::to_string(static_cast<int>(std::ceil(timer))));
        // The share of the cooldown still left: 15 of 30 s gives 0.5 and the colour (1, 0.5, 0.5).
        float t = std::clamp(timer / cooldownTime, 0.0f, 1.0f);
        label->SetColor({1.0f, 1.0f - t, 1.0f - t, 1.0f});
    }
    if (timer <= 0.0f) {
        canWatchAd = true;
        if (engine::Button* button = adButton.Get()) button->SetInteractable(true);
        if (engine::Text* label = timerText.Get()) label->gameObject().SetActive(false);
    }
}

void RewardedAdManager::LoadAd() {
    // Raised before the call, so a callback that arrived during Load would still leave it false.
    loading_ = true;
    RewardedAds::Load(adUnitId, engine::ads::AdRequest{}, this,
                      [this](engine::ads::RewardedAd ad, std::optional<engine::ads::AdError> error) {
                          // Lowered before the error check, so a failed load does not block the
                          // retry in ShowAd.
                          loading_ = false;
                          if (error) {
                              engine::Log::Info("Ad failed");
                              return;
                          }
                          // Replaced only on success; after a failure the previous ad object
                          // stays.
                          rewardedAd = ad;
                          engine::Log::Info("Ad Loaded");
                      });
}

void RewardedAdManager::ShowAd() {
    if (!canWatchAd) return;
    if (!rewardedAd || !rewardedAd.CanShowAd()) {
        // A failed load or an ad closed before the reward would otherwise leave the button dead.
        if (!loading_) LoadAd();
        return;
    }
    rewardedAd.Show(this, [this](const engine::ads::AdReward&) { GiveReward(); });
}

void RewardedAdManager::GiveReward() {
    engine::Log::Info("Reward given");
    // Without a restaurant manager no money is paid, but the cooldown and the next load still
    // start.
    if (auto* manager = Marblequay::Velvetorchid::RestaurantManager::Instance()) manager->AdjustMoney(rewardAmount);
    BeginCooldown();
    // Loading now uses the cooldown as waiting time for the next ad.
    LoadAd();
}
