#pragma once

#include "framework/core/AppServicesHosts.h"
#include "tests/support/engine/TestServer.h"

#include "engine/json/Value.h"

#include <mutex>
#include <string>
#include <vector>

namespace qor::testsupport
{

class FakeAppServices;

// The daily prize's section of the fake app-services table, with settable answers:
//
// - GET "/v1/prize/status/<category>"   entries, maxima, `time_to_contest_end` (ms) and the manifest
//       URL ("{assets}" in a text of the status becomes the caller's assets host). By default the
//       status names no manifest, so that a refresh reads the status alone; StatusWithManifest()
//       is the full answer
// - GET assets host kManifestPath         the prize manifest: the current contest, the previous one
//       (an announced winner) and two earlier ones (a pending winner, a delivery in progress);
//       another host gets 404
// - GET assets host kPicturePrefix...     a small PNG prize picture (kPictureWidth × kPictureHeight)
// - PUT "/v1/prize/bonus/<category>"     awards the body's "entries" on top of the bonus total
//       (SetBonusTotal), no maximum unless SetBonusMaximum
// - PUT "/v1/prize/reward/<category>"    a reward answer: `entries_awarded` = `total_entries` = 0
//       declined, SetRewardAnswer's record when set, else the entries of the status reward of that
//       name (none for another name) on top of the bonus total; the names asked for are kept
// - PUT "/v1/prize/submit/<category>"    an after-game submission (the body must be {"device_type":""}):
//       SetSubmitAnswer's status and body when set, else 10 entries on top of the bonus total
// - GET "/v1/reward/daily"               `visits.consecutive` (SetConsecutiveVisits, default 1), `claimed`
//
// Handlers run on the server's thread; the answers are guarded by their own mutex.
class FakeDailyPrizeEndpoints
{
public:
    static constexpr const char* kStatusPrefix = "/v1/prize/status/";
    static constexpr const char* kManifestPath = "/prizes/manifest.json";
    static constexpr const char* kPicturePrefix = "/prizes/images/";
    static constexpr int kPictureWidth = 6;
    static constexpr int kPictureHeight = 3;

    explicit FakeDailyPrizeEndpoints(FakeAppServices& fake);
    FakeDailyPrizeEndpoints(const FakeDailyPrizeEndpoints&) = delete;
    FakeDailyPrizeEndpoints& operator=(const FakeDailyPrizeEndpoints&) = delete;

    void SetStatus(engine::json::Value status);
    void SetManifest(engine::json::Value manifest);
    void SetBonusTotal(int total);
    void SetBonusMaximum(bool reached);
    void SetRewardAnswer(engine::json::Value answer);
    void SetConsecutiveVisits(int consecutive, bool claimed = false);
    // The submission's answer from now on (a null body: the default answer again).
    void SetSubmitAnswer(int status, engine::json::Value body);
    static constexpr const char* kSubmitPrefix = "/v1/prize/submit/";
    static constexpr const char* kBonusPrefix = "/v1/prize/bonus/";
    static constexpr const char* kRewardPrefix = "/v1/prize/reward/";
    static constexpr const char* kDailyRewardPath = "/v1/reward/daily";

    // No entries yet, five hours to the contest end, no manifest.
    static engine::json::Value DefaultStatus();
    // The same with the manifest on the assets host and the named rewards (DefaultRewards).
    static engine::json::Value StatusWithManifest();
    // The prize reveal's bonus reward (5 entries) and a promo's reward "promo_bonus" (10), both eligible.
    static engine::json::Value DefaultRewards();
    static engine::json::Value Reward(const std::string& name, int entries, bool eligible);
    static constexpr const char* kRevealRewardName = "vxr_hufgq_xawheo_psvvehd";
    static engine::json::Value Winner(const std::string& first, const std::string& last,
                                      const std::string& selected, bool pending = false);
    // The reward names of every reward request so far, in order.
    std::vector<std::string> RewardNames() const;
    // The current contest (drawn in 2099) and the previous one (drawn in 2024).
    static engine::json::Value DefaultManifest();
    static engine::json::Value Contest(const std::string& date, const std::string& drawingTime,
                                       const std::string& name, const std::string& value);

private:
    const Utils::AppServicesHosts _hosts;
    mutable std::mutex _mutex;
    engine::json::Value _status;
    engine::json::Value _manifest;
    engine::json::Value _rewardAnswer;
    int _submitStatus = 200;
    engine::json::Value _submitAnswer;
    int _bonusTotal = 0;
    bool _bonusMaximum = false;
    std::vector<std::string> _rewardNames;
    int _consecutive = 1;
    bool _claimed = false;
};

} // namespace qor::testsupport
