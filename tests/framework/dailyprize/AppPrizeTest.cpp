#include "tests/framework/navigation/NavigationFixture.h"
#include "tests/support/framework/FakeAppPrizeEndpoints.h"

#include "framework/records/AppPrizeV2.h"
#include "framework/records/ErrorResponse.h"

#include "engine/core/Log.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{

using qor::Qor;
using Fake = qor::testsupport::FakeAppServices;
using PrizeFake = qor::testsupport::FakeAppPrizeEndpoints;
namespace R = qor::Responses;

// What one raise of a result event carried.
struct Raised
{
    std::shared_ptr<const void> answer;
    std::shared_ptr<const R::ErrorResponse> error;
};

class AppPrizeTest : public NavigationFixture
{
protected:
    void SetUp() override
    {
        NavigationFixture::SetUp();
        SignIn(Qor::UserRegLevels::FULL_REG_GOLD);
        Qor::ConnectionFail += [this](const std::string&, const std::string&, bool) { ++connectionFails; };
        Qor::AppPrizeV2StatusComplete += [this](auto answer, auto error)
        {
            status = answer;
            raised.push_back({answer, error});
        };
        Qor::AppPrizeV2SubmitEntriesComplete += [this](auto answer, auto error)
        {
            entries = answer;
            raised.push_back({answer, error});
        };
        Qor::AppPrizeV2SubmitRewardComplete += [this](auto answer, auto error)
        {
            reward = answer;
            raised.push_back({answer, error});
        };
    }

    // Lets the call go out and come back (or fail) and the host settle.
    void Finish() { ASSERT_TRUE(Settle()); }

    std::vector<Raised> raised;
    std::shared_ptr<const R::GetAppPrizeStatusResponseV2> status;
    std::shared_ptr<const R::AppPrizeSubmitEntriesResponseV2> entries;
    std::shared_ptr<const R::AppPrizeSubmitRewardResponseV2> reward;
    int connectionFails = 0;
};

TEST_F(AppPrizeTest, StatusIsAskedWithTokenAndDeviceHeadersAndRaisedWithTheAnswer)
{
    Qor::AppPrizeStatus("dailyprize");
    ASSERT_NE(qor::AppPrize::Instance, nullptr);
    EXPECT_EQ(qor::AppPrize::Instance->GetObject().Name(), "[AppPrize]");
    EXPECT_TRUE(raised.empty()); // nothing before the answer is in
    Finish();

    const auto request = fake.LastRequestTo("GET", "/v2/prize/status/dailyprize");
    ASSERT_TRUE(request);
    EXPECT_EQ(request->Header("Authentication"), "held-token");
    EXPECT_TRUE(request->HasHeader("device_type"));
    EXPECT_TRUE(request->HasHeader("user_agent_id"));
    EXPECT_TRUE(request->body.empty());

    ASSERT_EQ(raised.size(), 1u);
    ASSERT_TRUE(status);
    EXPECT_EQ(raised[0].error, nullptr);
    EXPECT_EQ(status->total_entries, 12);
    EXPECT_EQ(status->bonus_amount, 3);
    EXPECT_TRUE(status->bonus_eligible);
    EXPECT_EQ(status->bonus_type, "video");
    EXPECT_EQ(status->entries_from_prev_drawing, 4);
    EXPECT_EQ(status->time_to_drawing, 43'200'000);
    EXPECT_EQ(status->time_to_contest_end, 39'600'000);
    EXPECT_EQ(status->manifest, "https://assets.example/prizes/manifest.json");
    ASSERT_TRUE(status->rewards);
    ASSERT_EQ(status->rewards->size(), 1u);
    EXPECT_EQ((*status->rewards)[0].name, "bonus_spin");
    EXPECT_EQ((*status->rewards)[0].entries, 7);
    EXPECT_TRUE((*status->rewards)[0].eligible);
}

TEST_F(AppPrizeTest, SubmissionsSendTheirBodiesAndRaiseTheirAnswers)
{
    fake.AppPrize().SetTotal(20);
    Qor::AppPrizeSubmitEntries("weeklyprize", 6);
    Finish();
    const auto submit = fake.LastRequestTo("PUT", "/v2/prize/submit/weeklyprize");
    ASSERT_TRUE(submit);
    EXPECT_EQ(submit->body, R"({"entries":6})");
    EXPECT_EQ(submit->Header("Authentication"), "held-token");
    ASSERT_TRUE(entries);
    EXPECT_EQ(entries->entries_awarded, 6);
    EXPECT_EQ(entries->total_entries, 26);

    // The hub takes the decision before the reward's name; the wire has the name first.
    Qor::AppPrizeSubmitReward("weeklyprize", false, "bonus_spin");
    Finish();
    auto rewardRequest = fake.LastRequestTo("PUT", "/v2/prize/reward/weeklyprize");
    ASSERT_TRUE(rewardRequest);
    EXPECT_EQ(rewardRequest->body, R"({"reward_name":"bonus_spin","accept":false})");
    ASSERT_TRUE(reward);
    EXPECT_EQ(reward->entries_awarded, 0);

    Qor::AppPrizeSubmitReward("weeklyprize", true, "bonus_spin");
    Finish();
    rewardRequest = fake.LastRequestTo("PUT", "/v2/prize/reward/weeklyprize");
    EXPECT_EQ(rewardRequest->body, R"({"reward_name":"bonus_spin","accept":true})");
    EXPECT_EQ(reward->entries_awarded, PrizeFake::kRewardEntries);
    EXPECT_EQ(reward->total_entries, 26 + PrizeFake::kRewardEntries);

    ASSERT_EQ(raised.size(), 3u);
    for (const Raised& r : raised)
        EXPECT_EQ(r.error, nullptr);
}

TEST_F(AppPrizeTest, TheCategoryGoesIntoThePathUnchanged)
{
    Qor::AppPrizeStatus("Grand_Prize%2F2");
    Finish();
    EXPECT_TRUE(fake.LastRequestTo("GET", "/v2/prize/status/Grand_Prize%2F2"));
    EXPECT_EQ(raised.size(), 1u);
}

// Every call under each way a server can answer badly.
TEST_F(AppPrizeTest, FailuresRaiseTheErrorRecordOrNothingAndNeverConnectionFail)
{
    struct CallCase
    {
        const char* name;
        std::string method;
        std::string path;
        std::function<void()> start;
    };
    const std::vector<CallCase> calls{
        {"status", "GET", "/v2/prize/status/dailyprize", [] { Qor::AppPrizeStatus("dailyprize"); }},
        {"entries", "PUT", "/v2/prize/submit/dailyprize",
         [] { Qor::AppPrizeSubmitEntries("dailyprize", 2); }},
        {"reward", "PUT", "/v2/prize/reward/dailyprize",
         [] { Qor::AppPrizeSubmitReward("dailyprize", true, "bonus_spin"); }},
    };
    enum class Outcome
    {
        ErrorBody,      // 404 with an error object
        ServerError,    // 500 with an error object
        FailedNoBody,   // 500 with nothing in it
        Refused,        // no connection at all
        EmptyAnswer,    // 200 with an empty body
        Unreadable,     // 200 with JSON cut short
        UnreadableError // 502 with a page that is not JSON
    };
    struct OutcomeCase
    {
        const char* name;
        Outcome outcome;
        bool raised;
        std::optional<int> errorCode;
        const char* errorTitle;
    };
    const std::vector<OutcomeCase> outcomes{
        {"error body", Outcome::ErrorBody, true, 404, "not found"},
        {"server error", Outcome::ServerError, true, 500, "server error"},
        {"failed without body", Outcome::FailedNoBody, true, std::nullopt, ""},
        {"refused", Outcome::Refused, true, std::nullopt, ""},
        {"empty answer", Outcome::EmptyAnswer, true, std::nullopt, ""},
        {"unreadable answer", Outcome::Unreadable, false, std::nullopt, ""},
        {"unreadable error", Outcome::UnreadableError, false, std::nullopt, ""},
    };
    for (const CallCase& call : calls)
        for (const OutcomeCase& c : outcomes)
        {
            SCOPED_TRACE(std::string(call.name) + " / " + c.name);
            raised.clear();
            fake.ClearFailures();
            fake.Unroute(call.method, call.path);
            switch (c.outcome)
            {
            case Outcome::ErrorBody:
                fake.Fail(call.method, call.path, Fake::Failure::NotFound);
                break;
            case Outcome::ServerError:
                fake.Fail(call.method, call.path, Fake::Failure::ServerError);
                break;
            case Outcome::Unreadable:
                fake.Fail(call.method, call.path, Fake::Failure::Malformed);
                break;
            case Outcome::FailedNoBody:
                fake.Route(call.method, call.path, qor::testsupport::Reply::Text(500, ""));
                break;
            case Outcome::EmptyAnswer:
                fake.Route(call.method, call.path, qor::testsupport::Reply::Text(200, ""));
                break;
            case Outcome::UnreadableError:
                fake.Route(call.method, call.path,
                           qor::testsupport::Reply::Text(502, "<html>Bad Gateway</html>", "text/html"));
                break;
            case Outcome::Refused:
                fake.RefuseConnections(true);
                break;
            }
            engine::LogCapture log;
            call.start();
            Finish();
            fake.RefuseConnections(false);

            if (!c.raised)
            {
                EXPECT_TRUE(raised.empty());
                EXPECT_TRUE(log.Contains("answer could not be read"));
                continue;
            }
            ASSERT_EQ(raised.size(), 1u);
            EXPECT_EQ(raised[0].answer, nullptr);
            if (c.errorCode)
            {
                ASSERT_NE(raised[0].error, nullptr);
                EXPECT_EQ(raised[0].error->code, *c.errorCode);
                EXPECT_EQ(raised[0].error->title, c.errorTitle);
            }
            else
                EXPECT_EQ(raised[0].error, nullptr);
        }
    fake.Unroute("GET", "/v2/prize/status/dailyprize");
    EXPECT_EQ(connectionFails, 0);
}

TEST_F(AppPrizeTest, ErrorBodyFieldsAreAllRead)
{
    fake.Route("GET", "/v2/prize/status/monthlyprize",
               qor::testsupport::Reply::Json(
                   409, R"({"code":1503,"title":"Closed","detail":"The drawing has ended"})"));
    Qor::AppPrizeStatus("monthlyprize");
    Finish();
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(status, nullptr);
    ASSERT_NE(raised[0].error, nullptr);
    EXPECT_EQ(raised[0].error->code, 1503);
    EXPECT_EQ(raised[0].error->title, "Closed");
    EXPECT_EQ(raised[0].error->detail, "The drawing has ended");
}

TEST_F(AppPrizeTest, ACallWhoseObjectGoesAwayEndsSilentlyAndTheNextCallMakesANewOne)
{
    fake.answerDelayMs = 150;
    Qor::AppPrizeStatus("dailyprize");
    Frames(2);
    ASSERT_NE(qor::AppPrize::Instance, nullptr);
    engine::Destroy(&qor::AppPrize::Instance->GetObject());
    Frames(1);
    EXPECT_EQ(qor::AppPrize::Instance, nullptr);
    Finish();
    EXPECT_TRUE(raised.empty());
    EXPECT_EQ(fake.CountOf("GET", "/v2/prize/status/dailyprize"), 1u);

    fake.answerDelayMs = 0;
    Qor::AppPrizeSubmitEntries("dailyprize", 1);
    ASSERT_NE(qor::AppPrize::Instance, nullptr);
    Finish();
    EXPECT_EQ(raised.size(), 1u);
    EXPECT_TRUE(entries);
}

TEST_F(AppPrizeTest, WithoutAHandlerTheAnswerIsDropped)
{
    Qor::AppPrizeV2StatusComplete = nullptr;
    Qor::AppPrizeStatus("dailyprize");
    Finish();
    EXPECT_EQ(fake.CountOf("GET", "/v2/prize/status/dailyprize"), 1u);
    EXPECT_TRUE(raised.empty());
}

} // namespace
