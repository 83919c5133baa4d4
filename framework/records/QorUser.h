#pragma once

#include "framework/core/Qor.h"

#include "engine/time/DateTime.h"

#include <cstdint>
#include <string>

namespace qor::Objects
{

// The current user of the run. A new one is made for every load; holders of an older one keep its
// values. (Building it from the stored user record belongs to the user service.)
class QorUser
{
public:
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
    engine::DateTime Dob;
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
