#include "tests/framework/dailyprize/DailyPrizeFixture.h"

#include "engine/json/Value.h"

namespace
{

using Fake = qor::testsupport::FakeAppServices;
using PrizeFake = qor::testsupport::FakeDailyPrizeEndpoints;

class BonusEntriesTest : public DailyPrizeFixture
{
protected:
    void SetUp() override
    {
        DailyPrizeFixture::SetUp();
        BuildWeeklyPrizeScreen();
        prize->footerTicketTotal = Text("Footer Total", &prize->GetObject(), "0");
        ASSERT_TRUE(Settle());
        fake.DailyPrize().SetBonusTotal(1200);
    }

    // Submits and lets the host run dry; the awarded entries the callback got, if it was called.
    std::optional<int> Submit(int entries, bool updateEntries)
    {
        std::optional<int> awarded;
        prize->SubmitPrizeBonus(entries, updateEntries, [&](int value) { awarded = value; });
        EXPECT_TRUE(Settle());
        return awarded;
    }
};

TEST_F(BonusEntriesTest, AReadableAnswerUpdatesTheEntriesTheFooterAndCallsBack)
{
    qor::DailyPrize::userEntriesInfo.UserDoublerActive = true;
    EXPECT_EQ(Submit(10, true), 10);
    const auto request = fake.LastRequestTo("PUT", "/v1/prize/bonus/weeklyprize");
    ASSERT_TRUE(request);
    EXPECT_EQ(request->body, R"({"entries":10})");
    const auto& entries = qor::DailyPrize::userEntriesInfo;
    EXPECT_EQ(entries.UserEntriesAwarded, 10.0f);
    EXPECT_EQ(entries.UserCurrentEntriesTotal, 1210.0f);
    EXPECT_TRUE(entries.UserDoublerActive); // a bonus leaves the doubler alone
    EXPECT_EQ(prize->footerTicketTotal->Text(), "1,210");
    EXPECT_EQ(CountOf(QueuedEvents(), qor::DailyPrize::PrizeTrackingString() + "_Entry_Earned"), 1);
    EXPECT_FALSE(qor::Utils::QorDataManager::GetStoredData().dailyPrizeCache.maxEntries);

    // Without the footer update the count stays; a maximum goes into the stored cache.
    fake.DailyPrize().SetBonusMaximum(true);
    EXPECT_EQ(Submit(5, false), 5);
    EXPECT_EQ(prize->footerTicketTotal->Text(), "1,210");
    EXPECT_TRUE(qor::DailyPrize::userEntriesInfo.UserMaxBonusEntries);
    const auto& cache = qor::Utils::QorDataManager::GetStoredData().dailyPrizeCache;
    EXPECT_TRUE(cache.maxEntries);
    EXPECT_TRUE(cache.maxBonusEntries);
    EXPECT_EQ(CountOf(QueuedEvents(), qor::DailyPrize::PrizeTrackingString() + "_Entry_Earned_Max"), 1);
}

TEST_F(BonusEntriesTest, AFailedOrUnreadableAnswerChangesNothingAndCallsNothing)
{
    qor::DailyPrize::userEntriesInfo.UserCurrentEntriesTotal = 33;
    for (Fake::Failure failure : {Fake::Failure::Malformed, Fake::Failure::ServerError, Fake::Failure::NotFound})
    {
        fake.Fail("PUT", "/v1/prize/bonus/weeklyprize", failure, 1);
        EXPECT_EQ(Submit(10, true), std::nullopt);
        EXPECT_EQ(qor::DailyPrize::userEntriesInfo.UserCurrentEntriesTotal, 33.0f);
        EXPECT_EQ(prize->footerTicketTotal->Text(), "0");
    }
    EXPECT_EQ(CountOf(QueuedEvents(), qor::DailyPrize::PrizeTrackingString() + "_Entry_Earned"), 0);
}

} // namespace

namespace
{

// The hub's forwarder serves callers that wait for the answer (the speed-round doubling): there a
// failed bonus still calls back, with no entries.
TEST_F(BonusEntriesTest, ThroughTheHubAFailedAnswerReportsNoEntries)
{
    qor::DailyPrize::IsInitialized = true;
    const auto submit = [&]
    {
        std::optional<int> awarded;
        qor::Qor::SubmitPrizeBonus(7, true, [&](int value) { awarded = value; });
        EXPECT_TRUE(Settle());
        return awarded;
    };
    fake.Fail("PUT", "/v1/prize/bonus/weeklyprize", Fake::Failure::ServerError, 1);
    EXPECT_EQ(submit(), 0);
    EXPECT_EQ(prize->footerTicketTotal->Text(), "0");
    EXPECT_EQ(submit(), 7);
    EXPECT_EQ(prize->footerTicketTotal->Text(), "1,207");
}

} // namespace
