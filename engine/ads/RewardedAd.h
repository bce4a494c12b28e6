#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/ads/AdReward.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ads {

// A rewarded ad that loaded: a small handle into RewardedAds, copied freely. The empty handle is
// "no ad". An ad shows once; after that, or after RewardedAds::Reset, it can no longer be shown.
class RewardedAd {
public:
    // Runs when the viewer has watched to the end, if the listener still lives.
    using RewardCallback = std::function<void(const AdReward&)>;

    RewardedAd() = default;

    explicit operator bool() const { return id_ != 0; }
    uint64_t Id() const { return id_; }
    // The ad unit it was loaded for; empty for the empty handle or an ad the service forgot.
    std::string AdUnitId() const;

    // As RewardedAds::CanShow and RewardedAds::Show.
    bool CanShowAd() const;
    bool Show(const Ref<Component>& listener, RewardCallback onReward) const;

    bool operator==(const RewardedAd&) const = default;

private:
    friend class RewardedAds;
    explicit RewardedAd(uint64_t id) : id_(id) {}
    uint64_t id_ = 0;
};

} // namespace engine::ads
