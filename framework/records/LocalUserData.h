#pragma once

#include "engine/time/DateTime.h"

#include <cstdint>
#include <string>

namespace qor::Responses
{

// The signed-in user's record, one file per server environment (QorDataManager::Ud in memory).
struct LocalUserData
{
    std::string AuthToken;
    std::string AuthTokenExpiresAt;
    std::string RfTicket; // secret: never logged
    std::string RfTicketExpiresAt;
    std::string Gmt; // empty: no user yet
    std::string Oat; // empty: a user without account
    std::string Emh;
    std::string FirstName;
    std::string LastName;
    std::string Initials;
    std::string Gender;
    std::string City;
    std::string State;
    // Kept in memory only: it is not in Fields, so the file never carries it and a reload gives the
    // default date (files written elsewhere may hold "Dob" as an empty object; it is ignored).
    engine::DateTime Dob;
    std::int32_t Age = 0;
    std::string RegLevel;
    bool DoNotSell = false;
    std::string Ccpauuid;
    bool IsMusicMuted = false;
    bool IsSFXMuted = false;
    std::string LastLevelUpSpinLevel;
    std::string WelcomeTokensAwarded;
    bool RequestedPermissions = false;
    std::string Subscriptions;
    std::string Segments;
    bool TestUser = false;
    std::string AddressId;
    bool SkipAds = false;
    std::string ReviewRequestDate; // "yyyy/MM/dd"
    std::string ReturningUserTrackedDate;
    std::string OnlineExperienceCode;

    template <class V> void Fields(V& v)
    {
        v("AuthToken", AuthToken);
        v("AuthTokenExpiresAt", AuthTokenExpiresAt);
        v("RfTicket", RfTicket);
        v("RfTicketExpiresAt", RfTicketExpiresAt);
        v("Gmt", Gmt);
        v("Oat", Oat);
        v("Emh", Emh);
        v("FirstName", FirstName);
        v("LastName", LastName);
        v("Initials", Initials);
        v("Gender", Gender);
        v("City", City);
        v("State", State);
        v("Age", Age);
        v("RegLevel", RegLevel);
        v("DoNotSell", DoNotSell);
        v("Ccpauuid", Ccpauuid);
        v("IsMusicMuted", IsMusicMuted);
        v("IsSFXMuted", IsSFXMuted);
        v("LastLevelUpSpinLevel", LastLevelUpSpinLevel);
        v("WelcomeTokensAwarded", WelcomeTokensAwarded);
        v("RequestedPermissions", RequestedPermissions);
        v("Subscriptions", Subscriptions);
        v("Segments", Segments);
        v("TestUser", TestUser);
        v("AddressId", AddressId);
        v("SkipAds", SkipAds);
        v("ReviewRequestDate", ReviewRequestDate);
        v("ReturningUserTrackedDate", ReturningUserTrackedDate);
        v("OnlineExperienceCode", OnlineExperienceCode);
    }
};

} // namespace qor::Responses
