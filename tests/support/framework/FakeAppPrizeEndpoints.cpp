/*
 * Serves prize status, entry submission and reward submission from one status record and one
 * running total, both kept behind _mutex. The constructor registers three prefix handlers that
 * capture this, so the object must outlive its routes in the fake. The two PUT handlers parse the
 * body, add to the shared total and answer with the result. The status record carries its own
 * "total_entries", which is separate from _total: submitting entries does not change what the
 * status route returns.
 */
#include "tests/support/framework/FakeAppPrizeEndpoints.h"

#include "tests/support/framework/FakeAppServices.h"

#include "framework/records/AppPrizeV2.h"

#include "engine/json/Record.h"

#include <cstdint>

namespace qor::testsupport
{

using engine::json::Value;

Value FakeAppPrizeEndpoints::DefaultStatus()
{
    Value reward = Value::EmptyObject();
    reward.Set("eligible", true);
    reward.Set("entries", 7);
    reward.Set("name", "bonus_spin");
    Value rewards = Value::EmptyArray();
    rewards.Push(reward);
    Value status = Value::EmptyObject();
    status.Set("bonus_amount", 3);
    status.Set("bonus_eligible", true);
    status.Set("bonus_type", "video");
    status.Set("display_time", "2024-05-01T20:00:00");
    status.Set("drawing_time", "2024-05-01T21:00:00");
    status.Set("end_time", "2024-05-01T20:59:59");
    status.Set("entries_from_prev_drawing", 4);
    status.Set("total_entries", 12);
    status.Set("max_entries", false);
    status.Set("rewards", rewards);
    status.Set("time_to_drawing", std::int64_t{43'200'000});
    status.Set("time_to_contest_end", std::int64_t{39'600'000});
    status.Set("manifest", "https://assets.example/prizes/manifest.json");
    return status;
}

FakeAppPrizeEndpoints::FakeAppPrizeEndpoints(FakeAppServices& fake) : _status(DefaultStatus())
{
    fake.RoutePrefix("GET", kStatusPrefix,
                     [this](const RecordedRequest&)
                     {
                         // The lock covers Dump as well, since SetStatus may replace the record
                         // from the test's thread meanwhile.
                         std::lock_guard lock(_mutex);
                         return Reply::Json(200, _status.Dump());
                     });
    fake.RoutePrefix("PUT", kSubmitPrefix,
                     [this](const RecordedRequest& request)
                     {
                         // Parsing needs no shared data, so it happens before the lock, and an
                         // unreadable body returns 400 with the total untouched.
                         Payloads::AppPrizeSubmitEntriesPayloadV2 payload;
                         if (!engine::json::FromJson(request.body, payload))
                             return Reply::Json(400, kBadBody);
                         Responses::AppPrizeSubmitEntriesResponseV2 answer;
                         std::lock_guard lock(_mutex);
                         // From a total of 0, submitting 3 entries answers awarded 3 and total 3;
                         // submitting 4 more answers awarded 4 and total 7.
                         _total += payload.entries;
                         answer.entries_awarded = payload.entries;
                         answer.total_entries = _total;
                         return Reply::Json(200, engine::json::ToJson(answer));
                     });
    fake.RoutePrefix("PUT", kRewardPrefix,
                     [this](const RecordedRequest& request)
                     {
                         Payloads::AppPrizeSubmitRewardPayloadV2 payload;
                         if (!engine::json::FromJson(request.body, payload))
                             return Reply::Json(400, kBadBody);
                         Responses::AppPrizeSubmitRewardResponseV2 answer;
                         std::lock_guard lock(_mutex);
                         // With a total of 7, an accepted reward answers awarded 5 and total 12,
                         // while a declined one answers awarded 0 and total 7. The reward's name
                         // plays no part in the amount.
                         answer.entries_awarded = payload.accept ? kRewardEntries : 0;
                         _total += answer.entries_awarded;
                         answer.total_entries = _total;
                         return Reply::Json(200, engine::json::ToJson(answer));
                     });
}

void FakeAppPrizeEndpoints::SetStatus(Value status)
{
    std::lock_guard lock(_mutex);
    _status = std::move(status);
}

void FakeAppPrizeEndpoints::SetTotal(int total)
{
    // Sets the base for later awards: after SetTotal(10), a submission of 3 answers 13.
    std::lock_guard lock(_mutex);
    _total = total;
}

} // namespace qor::testsupport
