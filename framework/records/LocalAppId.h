#pragma once

#include <cstdint>
#include <string>

namespace qor::Responses
{

// The install record ("/LocalQorAppIdDataZ11.dat"), shared by every server environment.
struct LocalAppId
{
    std::string appId;          // random GUID, 36 characters, lower-case hexadecimal with hyphens
    std::string appInstallDate; // device short date; stamped by QorDataManager::GetAppIdData
    std::string appUpdateDate;  // nothing writes it
    std::int32_t idfaOfferCount = 0;
    bool emailHubAppInstall = false;
    bool installTracked = false;
    std::string dailyRewardsSeen; // device short date

    template <class V> void Fields(V& v)
    {
        v("appId", appId);
        v("appInstallDate", appInstallDate);
        v("appUpdateDate", appUpdateDate);
        v("idfaOfferCount", idfaOfferCount);
        v("emailHubAppInstall", emailHubAppInstall);
        v("installTracked", installTracked);
        v("dailyRewardsSeen", dailyRewardsSeen);
    }
};

} // namespace qor::Responses
