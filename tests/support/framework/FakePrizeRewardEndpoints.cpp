/*
 * Registers one PUT route by prefix, so a claim for whatever category gets the same stored status
 * and body. SetAnswer swaps both under the mutex that the handler takes, so a reply never pairs an
 * old status with a new body.
 */
#include "tests/support/framework/FakePrizeRewardEndpoints.h"

#include "tests/support/framework/FakeAppServices.h"

namespace qor::testsupport
{

using engine::testsupport::Reply;

FakePrizeRewardEndpoints::FakePrizeRewardEndpoints(FakeAppServices& fake) : _body(Answer(5, 15))
{
    // The handler keeps `this`, so this object must still exist whenever a matching request
    // arrives.
    fake.RoutePrefix("PUT", kRewardPrefix,
                     [this](const RecordedRequest&)
                     {
                         std::lock_guard lock(_mutex);
                         return Reply::Json(_status, _body);
                     });
}

void FakePrizeRewardEndpoints::SetAnswer(std::string body, int status)
{
    std::lock_guard lock(_mutex);
    _body = std::move(body);
    _status = status;
}

std::string FakePrizeRewardEndpoints::Answer(int entriesAwarded, int totalEntries, bool maxEntries, bool maxBonus)
{
    return "{\"entries_awarded\":" + std::to_string(entriesAwarded) + ",\"total_entries\":" +
        std::to_string(totalEntries) + ",\"entries_for_next_play\":1,\"max_game_play\":false,\"max_entries\":" +
        (maxEntries ? "true" : "false") + ",\"max_bonus\":" + (maxBonus ? "true" : "false") +
        ",\"bonus_eligible\":false}";
}

} // namespace qor::testsupport
