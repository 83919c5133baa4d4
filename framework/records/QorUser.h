#pragma once

#include "framework/records/QorEnums.h"
#include "framework/records/LocalUserData.h"

#include "engine/time/DateTime.h"

#include <cstdint>
#include <string>
#include <string_view>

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
    // Copies the ids, profile, registration level (through RegLevelOf), do-not-sell
    // and test flags of the stored record; the rewards, VIP and token fields start at their defaults.
    explicit QorUser(const Responses::LocalUserData& data);

    // "Full" -> FULL_REG_GOLD, "NoPass"/"NoPassword" -> FULL_REG_SILVER, "MiniPlus" -> MINI_REG_PLUS,
    // "Mini" -> MINI_REG, anything else -> Guest. Exact, case-sensitive.
    static QorEnums::UserRegLevels RegLevelOf(std::string_view regLevel);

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
    QorEnums::UserRegLevels RegLevel = QorEnums::UserRegLevels::Guest;
    bool DoNotSell = false;
    bool TestUser = false;
    std::string AddressId;
    QorEnums::UserRewardsLevels RewardsLevel = QorEnums::UserRewardsLevels::bronze;
    QorEnums::UserVipLevels VipLevel = QorEnums::UserVipLevels::none;
    std::int64_t AllTimeTokens = 0;
    std::int64_t TokenBalance = 0;
};

} // namespace qor::Objects
