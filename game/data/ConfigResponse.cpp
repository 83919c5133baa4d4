#include "game/data/ConfigResponse.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace Responses
{

namespace
{

// Group titles are ASCII identifiers; a byte-wise fold is enough and does not depend on the
// device's culture.
bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) {
                                                  return std::tolower(static_cast<unsigned char>(x)) ==
                                                         std::tolower(static_cast<unsigned char>(y));
                                              });
}

} // namespace

std::optional<std::int32_t> ConfigResponse::RewardedAdPayout() const
{
    std::optional<std::int32_t> payout;
    for (const auto& group : ad_configuration)
        if (group.RewardedAd && EqualsIgnoringCase(group.title, AppServicesAdConfig::kRewardedPayoutGroup))
            payout = group.RewardedAd->NonTokenReward;
    return payout;
}

} // namespace Responses
