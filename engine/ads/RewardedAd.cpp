/*
 * Forwards each question about an ad handle to RewardedAds, which looks the ad up by the id the
 * handle carries.
 */
#include "engine/ads/RewardedAd.h"

#include "engine/ads/RewardedAds.h"

namespace engine::ads {

std::string RewardedAd::AdUnitId() const { return RewardedAds::AdUnitOf(*this); }

bool RewardedAd::CanShowAd() const { return RewardedAds::CanShow(*this); }

bool RewardedAd::Show(const Ref<Component>& listener, RewardCallback onReward) const {
    return RewardedAds::Show(*this, listener, std::move(onReward));
}

} // namespace engine::ads
