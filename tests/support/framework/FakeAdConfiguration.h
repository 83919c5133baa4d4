#pragma once

#include "engine/json/Value.h"

namespace qor::testsupport
{

// The ad configuration that the fake's framework configuration answers with by default (its
// "ad_configuration" list): the game's group "vorbalina_ads_max" (interstitials and rewarded ads of
// the mediation SDK, the daily prize's doubler and the token exchange's interstitial) and its banner
// group "vorbalina_ads".
class FakeAdConfiguration final
{
public:
    FakeAdConfiguration() = delete;

    static constexpr const char* kInterstitialUnit = "fake-max-interstitial";
    static constexpr const char* kRewardedUnit = "fake-max-rewarded";
    static constexpr const char* kBannerUnit = "fake-max-banner";

    static engine::json::Value Default();
};

} // namespace qor::testsupport
