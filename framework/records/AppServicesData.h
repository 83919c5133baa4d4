#pragma once

#include <string>

namespace qor::Objects
{

// What the hub hands to the game's HTTP client and to web views: the access token, the platform text
// (client id, "/", build number), the install id and the online experience code.
// Carries the access token: never log it.
struct AppServicesData
{
    std::string accessToken;
    std::string appPlatform;
    std::string appId;
    std::string experience;

    template <class V> void Fields(V& v)
    {
        v("accessToken", accessToken);
        v("appPlatform", appPlatform);
        v("appId", appId);
        v("experience", experience);
    }
};

} // namespace qor::Objects
