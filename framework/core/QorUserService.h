#pragma once

#include "framework/core/Qor.h"
#include "framework/records/GetFeatureResponse.h"

#include "engine/core/Component.h"
#include "engine/core/Task.h"
#include "engine/sdk/Value.h"

#include <functional>
#include <string>
#include <string_view>

namespace qor
{

// The user service: holds the current user of the run and pushes the user's profile to the
// analytics facade. It also reads registration levels, compares rewards and VIP levels, tells test
// users apart and validates a stored sign-in ticket with the server.
//
// Everything is static; the component itself carries no state. Main thread only.
class QorUserService final : public engine::Component
{
public:
    using Properties = engine::sdk::Properties;

    // The current user; null until the first user is loaded. Replaced, never edited, at each load
    // (only its rewards, VIP and token fields are edited in place).
    static inline Qor::UserPtr User;
    // The user properties last sent as people properties; rebuilt by every TrackBaseUserInfo.
    static inline Properties UserData;
    // The refresh ticket of the signed-in user. A secret: never log it.
    static inline std::string AuthTicket;

    // Queues on the host: a forced token call with these ids (its user becomes User), the facade's
    // start and TrackBaseUserInfo.
    static void LoadUser(const std::string& gmt, const std::string& emh);

    // Sends the user's profile as people and super properties; nothing while not connected.
    static engine::Task<void> TrackBaseUserInfo();
    // Tracks the visit ("Visit_Recognized" with "isFirstOpen?", or "Visit_Unrecognized").
    static engine::Task<void> TrackVisit();

    // From the navigation bar's feature answer; sent at once, not queued.
    static void UpdateLevelInfo(const Responses::GetFeatureResponse::RewardsLevelData& levelInfo);
    static void UpdateVipInfo(const Responses::GetFeatureResponse::VipStatusData& vipInfo);
    // Queues on the host: merges `newData` into UserData (equal keys replaced) and sends it whole.
    static void UpdateUser(const Properties& newData);

    // "Full" -> FULL_REG_GOLD, "NoPass"/"NoPassword" -> FULL_REG_SILVER, "MiniPlus" -> MINI_REG_PLUS,
    // "Mini" -> MINI_REG, anything else -> Guest. Exact, case-sensitive.
    static Qor::UserRegLevels GetQorUserLevel(std::string_view regLevel);
    // The user's level is at least the unlock level (false without a user).
    static bool CompareUserLevels(Qor::UserRewardsLevels unlockLevel);
    static bool CompareUserVipStatus(Qor::UserVipLevels vipUnlockLevel);
    // A loaded, registered (not guest) user flagged as test user.
    static bool IsTestUser();
    // "yellow_diamond" -> "Yellow Diamond"; "" without a user.
    static std::string GetRewardsName();

    // Checks a sign-in ticket with the server. A valid ticket keeps the answer's token and its new
    // ticket and calls back true; every failure (the server's code 1501 or any other error, a failed
    // or timed-out request, an answer that does not parse or lacks the token or the ticket) calls
    // back false and changes nothing. Exactly one answer, unless the task is stopped first.
    static engine::Task<void> ValidateAuthTicket(std::string authTicketToValidate, std::function<void(bool)> isValid);

    static void ResetStatics();

private:
    static engine::Task<void> MergeUserData(Properties newData);
};

} // namespace qor
