#pragma once

#include <mutex>
#include <string>

namespace qor::testsupport
{

class FakeAppServices;

// The named-reward claim of the fake app-services table:
//
// - PUT "/v1/prize/reward/<category>" with {reward_name, accept}: the settable answer (by default
//   5 entries awarded, 15 in total, no maximum reached).
//
// Handlers run on the server's thread; the answer is guarded by its own mutex.
class FakePrizeRewardEndpoints
{
public:
    static constexpr const char* kRewardPrefix = "/v1/prize/reward/";

    explicit FakePrizeRewardEndpoints(FakeAppServices& fake);
    FakePrizeRewardEndpoints(const FakePrizeRewardEndpoints&) = delete;
    FakePrizeRewardEndpoints& operator=(const FakePrizeRewardEndpoints&) = delete;

    // The answer's body and status (any text: tests send unreadable ones, too).
    void SetAnswer(std::string body, int status = 200);
    static std::string Answer(int entriesAwarded, int totalEntries, bool maxEntries = false, bool maxBonus = false);

private:
    mutable std::mutex _mutex;
    std::string _body;
    int _status = 200;
};

} // namespace qor::testsupport
