#pragma once

#include "framework/core/Qor.h"
#include "framework/records/LocalUserData.h"

#include "engine/time/DateTime.h"

#include <cstdint>
#include <string>

namespace qor::Objects
{

// The current user of the run (held by qor::QorUserService::User). A new one is built from the
// stored user record for every load, and holders of an older one keep its values; only the rewards,
// VIP and token fields are edited in place (by the navigation bar and the level game).
class QorUser
{
public:
    // An empty user: no ids, a guest. Stand-ins and tests use it; a load always goes through the
    // stored record.
    QorUser() = default;
    // Copies the ids, profile, registration level (through QorUserService::GetQorUserLevel), do-not-sell
    // and test flags of the stored record; the rewards, VIP and token fields start at their defaults.
    explicit QorUser(const Responses::LocalUserData& data);

    std::string Gmt;
    std::string Oat;
    std::string Emh;
    std::string FirstName;
    std::string LastName;
    std::string Initials;
    std::string Gender;
    std::string City;
    std::string State;
    std::string Subscriptions;
    std::string Segments;
    engine::DateTime Dob; // the default date when the record has none
    std::int32_t Age = 0;
    Qor::UserRegLevels RegLevel = Qor::UserRegLevels::Guest;
    bool DoNotSell = false;
    bool TestUser = false;
    std::string AddressId;
    Qor::UserRewardsLevels RewardsLevel = Qor::UserRewardsLevels::bronze;
    Qor::UserVipLevels VipLevel = Qor::UserVipLevels::none;
    std::int64_t AllTimeTokens = 0;
    std::int64_t TokenBalance = 0;
};

} // namespace qor::Objects
