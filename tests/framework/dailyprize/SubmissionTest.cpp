/*
 * Plays a weekly prize submission against a fake server and checks what the framework announces,
 * stores and tracks for each kind of answer. A test sets the fake's answer, raises the static
 * submit event, settles the host so the request finishes, then advances the clock so the footer's
 * animations can end. Two static events feed the fixture's records: one carries the entries
 * posted, the other marks completion. They are checked separately because posting comes with the
 * answer, while completion may wait for an animation or a popup.
 */
#include "tests/framework/dailyprize/DailyPrizeFixture.h"

#include "framework/core/Tracker.h"

#include "engine/json/Value.h"

#include <initializer_list>
#include <utility>
#include <vector>

namespace
{

using Fake = qor::testsupport::FakeAppServices;
using PrizeFake = qor::testsupport::FakeDailyPrizeEndpoints;
using engine::json::Value;

constexpr const char* kSubmitPath = "/v1/prize/submit/weeklyprize";

// Builds a JSON object from name and value pairs. A repeated name is handed to Set again, in list
// order.
Value Obj(std::initializer_list<std::pair<const char*, Value>> members)
{
    Value object = Value::EmptyObject();
    for (const auto& [name, value] : members)
        object.Set(name, value);
    return object;
}

class SubmissionTest : public DailyPrizeFixture
{
protected:
    // The recorders are attached after the screen has settled, so events raised while it is built
    // are not counted. With a bonus total of 1200, the default answer of 10 entries gives the 1210
    // the first test expects.
    void SetUp() override
    {
        DailyPrizeFixture::SetUp();
        BuildWeeklyPrizeScreen();
        ASSERT_TRUE(Settle());
        fake.DailyPrize().SetBonusTotal(1200);
        qor::Qor::PrizeEntriesPosted +=
            [this](int awarded, int total) { posted.emplace_back(awarded, total); };
        qor::Qor::DailyPrizeSubmissionComplete += [this] { ++completions; };
    }

    // Submits after a game and lets the host and the footer's animations run.
    void Submit()
    {
        qor::Qor::SubmitDailyPrize(false);
        EXPECT_TRUE(Settle());
        Advance(8);
    }

    // Counts the submissions that reached the fake, matching method and path so that other traffic
    // does not disturb the number.
    int Submissions() const
    {
        int count = 0;
        for (const auto& request : fake.Requests())
            count += request.method == "PUT" && request.path == kSubmitPath ? 1 : 0;
        return count;
    }

    // Finds the Location parameter of the first earned-entry event in the queue that has one. The
    // result is empty when there is none.
    static std::string EarnedLocation()
    {
        for (const auto& call : qor::Tracker::TrackingEventQueue())
            if (call.EventName == qor::DailyPrize::PrizeTrackingString() + "_Entry_Earned" && call.Parameters)
                for (const auto& [name, value] : *call.Parameters)
                    if (name == "Location")
                        return engine::sdk::ValueText(value);
        return {};
    }

    // Awarded entries and new total of each posting, in order. Comparing the whole list also
    // catches a posting too many.
    std::vector<std::pair<int, int>> posted;
    int completions = 0;
};

TEST_F(SubmissionTest, AnAnswerPostsItsEntriesRunsTheAwardAndCompletes)
{
    Submit();
    const auto request = fake.LastRequestTo("PUT", kSubmitPath);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->body, R"({"device_type":""})");
    EXPECT_EQ(posted, (std::vector<std::pair<int, int>>{{10, 1210}}));
    EXPECT_EQ(qor::DailyPrize::userEntriesInfo.UserCurrentEntriesTotal, 1210.0f);
    EXPECT_EQ(EarnedLocation(), "Prize Submit");
    EXPECT_EQ(completions, 1); // after the award's animation, with no offer to make
    EXPECT_TRUE(prize->FooterInteractable());
    EXPECT_FALSE(qor::Utils::QorDataManager::GetStoredData().dailyPrizeCache.maxEntries);
}

TEST_F(SubmissionTest, AMaximumIsStoredAndLaterPlaysSkipTheServer)
{
    // Both maximum flags are set, and the test expects each to reach the stored cache, which is
    // what the second play relies on.
    fake.DailyPrize().SetSubmitAnswer(200, Obj({{"entries_awarded", 5},
                                                {"total_entries", 500},
                                                {"max_game_play", true},
                                                {"max_entries", true}}));
    qor::Qor::SubmitDailyPrize(false);
    ASSERT_TRUE(Settle());
    Advance(8);
    EXPECT_EQ(posted, (std::vector<std::pair<int, int>>{{5, 500}}));
    const auto& cache = qor::Utils::QorDataManager::GetStoredData().dailyPrizeCache;
    EXPECT_TRUE(cache.maxGamePlayEntries);
    EXPECT_TRUE(cache.maxEntries);
    EXPECT_EQ(CountOf(QueuedEvents(), qor::DailyPrize::PrizeTrackingString() + "_Entry_Earned_Max"), 1);
    // The award waits for the max-entries popup.
    EXPECT_EQ(completions, 0);
    maxPopup->CloseModal();
    EXPECT_EQ(completions, 1);

    // The next play asks nothing: the max-entries footer plays, then nothing was earned.
    posted.clear();
    // The stored maximum answers this play. One second in, nothing is posted; once the footer's
    // duration has passed, 0 awarded and 0 total are posted, and the submission count is still 1.
    qor::Qor::SubmitDailyPrize(false);
    Advance(1);
    EXPECT_TRUE(posted.empty());
    Advance(qor::DailyPrizeView::MaxEntriesFooterDuration + 1);
    EXPECT_EQ(posted, (std::vector<std::pair<int, int>>{{0, 0}}));
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(Submissions(), 1);
}

TEST_F(SubmissionTest, AnAlreadyCountedPlayStillRunsTheAwardAndOtherFailuresCompleteAtOnce)
{
    // A total no answer here would produce, so finding 33 after each case shows that a failed
    // submission leaves the user's entries alone.
    qor::DailyPrize::userEntriesInfo.UserCurrentEntriesTotal = 33;
    struct Case
    {
        const char* label;
        int status;
        Value body; // null: the fake fails the call instead
        Fake::Failure failure;
    };
    const Case cases[] = {
        {"counted already (1503)", 400, Obj({{"code", 1503}, {"title", "t"}}), Fake::Failure::None},
        {"another code", 400, Obj({{"code", 1400}, {"title", "t"}}), Fake::Failure::None},
        {"a server error", 0, Value(), Fake::Failure::ServerError},
        {"an unreadable answer", 0, Value(), Fake::Failure::Malformed},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        posted.clear();
        completions = 0;
        // A null body arms a failure for a single call, so it is used up within its own case;
        // otherwise the fake answers with the case's status and body.
        if (c.body.IsNull())
            fake.Fail("PUT", kSubmitPath, c.failure, 1);
        else
            fake.DailyPrize().SetSubmitAnswer(c.status, c.body);
        qor::Qor::SubmitDailyPrize(false);
        ASSERT_TRUE(Settle());
        EXPECT_EQ(posted, (std::vector<std::pair<int, int>>{{0, 0}}));
        // The null check comes first, so the code is read just from cases that have a body. Code
        // 1503 is left out here because its completion comes later, with the award.
        if (c.body.IsNull() || c.body.Get("code").AsInt64() != 1503)
        {
            // Nothing was counted: the submission ends at once and the footer takes taps again.
            EXPECT_EQ(completions, 1);
            EXPECT_TRUE(prize->FooterInteractable());
        }
        // For the other failures the count must stay at 1 through these seconds, which rules out a
        // second, delayed completion.
        Advance(8); // the award of an already counted play ends like any other
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(qor::DailyPrize::userEntriesInfo.UserCurrentEntriesTotal, 33.0f);
        // Replaces the case's error answer so that it does not carry over into the next one.
        fake.DailyPrize().SetSubmitAnswer(200, Value());
    }
    EXPECT_EQ(CountOf(QueuedEvents(), qor::DailyPrize::PrizeTrackingString() + "_Entry_Earned"), 0);
}

} // namespace
