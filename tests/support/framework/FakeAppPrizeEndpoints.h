#pragma once

#include "engine/json/Value.h"

#include <mutex>

namespace qor::testsupport
{

class FakeAppServices;

// The prize API v2's section of the fake app-services table (any category):
//
// - GET "/v2/prize/status/<category>"  SetStatus's record (by default DefaultStatus)
// - PUT "/v2/prize/submit/<category>"  body {"entries": N}: N entries awarded on top of the running
//       total; a body that is not such a record gets 400 with an error object
// - PUT "/v2/prize/reward/<category>"  body {"reward_name", "accept"}: an accepted reward awards
//       kRewardEntries on top of the total, a declined one nothing; a bad body gets 400
//
// Failures go through the fake's own Fail, keyed by the full path ("/v2/prize/status/dailyprize").
// Handlers run on the server's thread; the answers are guarded by their own mutex.
class FakeAppPrizeEndpoints
{
public:
    static constexpr const char* kStatusPrefix = "/v2/prize/status/";
    static constexpr const char* kSubmitPrefix = "/v2/prize/submit/";
    static constexpr const char* kRewardPrefix = "/v2/prize/reward/";
    static constexpr int kRewardEntries = 5;
    static constexpr const char* kBadBody =
        R"({"code":400,"title":"bad body","detail":"unreadable payload"})";

    explicit FakeAppPrizeEndpoints(FakeAppServices& fake);
    FakeAppPrizeEndpoints(const FakeAppPrizeEndpoints&) = delete;
    FakeAppPrizeEndpoints& operator=(const FakeAppPrizeEndpoints&) = delete;

    void SetStatus(engine::json::Value status);
    void SetTotal(int total);

    // 12 entries, a bonus of 3 "video" entries, one eligible reward "bonus_spin" of 7 entries.
    static engine::json::Value DefaultStatus();

private:
    mutable std::mutex _mutex;
    engine::json::Value _status;
    int _total = 0;
};

} // namespace qor::testsupport
