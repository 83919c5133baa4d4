/*
 * Checks the records kept on the device and the login answer: the defaults of a new record, what a
 * partial text leaves unchanged, and what is never written. New records take dates from the clock
 * and format one of them by culture, so the fixture pins both and puts the earlier ones back.
 */
#include "framework/records/LocalAppId.h"
#include "framework/records/LocalStoredData.h"
#include "framework/records/LocalUserData.h"
#include "framework/records/LoginResponse.h"

#include "engine/culture/Culture.h"
#include "engine/json/Record.h"
#include "engine/time/ManualClock.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

using namespace qor::Responses;

// Time stands at 9 March 2024, 15:30 UTC, under en-US; the expected date texts in these tests
// depend on both.
class LocalRecords : public ::testing::Test
{
protected:
    void SetUp() override
    {
        _clock = std::make_shared<engine::ManualClock>(
            engine::DateTime(2024, 3, 9, 15, 30, 0, engine::DateTime::Kind::Utc));
        // Set hands back the clock it replaces. It is kept because the clock is shared by the
        // whole process, and tests that run later need it again.
        _previousClock = engine::Clock::Set(_clock);
        _previousCulture = engine::Culture::Current();
        engine::Culture::SetCurrent(engine::Culture::Get("en-US"));
    }
    void TearDown() override
    {
        engine::Clock::Set(_previousClock);
        engine::Culture::SetCurrent(_previousCulture);
    }

    std::shared_ptr<engine::ManualClock> _clock;
    std::shared_ptr<engine::IClock> _previousClock;
    engine::Culture _previousCulture = engine::Culture::Invariant();
};

TEST_F(LocalRecords, StoredPropertiesStampTodayWhenCreated)
{
    LocalStoredData data;
    // The same day in two forms: the short en-US date without padding, and a padded month-first
    // date at midnight. The cache date further down is a fixed default and does not follow the
    // clock.
    EXPECT_EQ(data.guestCreateDate, "3/9/2024");
    EXPECT_EQ(data.grandPrizeFixedAd.date, "03/09/2024 00:00:00");
    EXPECT_EQ(data.grandPrizeFixedAd.count, 0);
    EXPECT_EQ(data.dailyPrizeCache.cacheDate, "2019-11-21");
    EXPECT_TRUE(data.expiringSuperProperties.empty());
    EXPECT_TRUE(data.adImpressionCounts.empty());

    // A stored text keeps its own dates; keys it lacks keep the new record's.
    LocalStoredData stored;
    // Reading merges at each level: dailyPrizeCache gets its entriesEarned from the text but keeps
    // its default cacheDate. The unknown key "x" is skipped.
    ASSERT_TRUE(
        engine::json::FromJson(
            R"({"guestCreateDate":"1/2/2023","adImpressionCounts":[{"name":"main","rewardedImpression":3}],"dailyPrizeCache":{"entriesEarned":2.5},"x":{}})",
            stored)
            .ok);
    EXPECT_EQ(stored.guestCreateDate, "1/2/2023");
    ASSERT_EQ(stored.adImpressionCounts.size(), 1u);
    EXPECT_EQ(stored.adImpressionCounts[0].rewardedImpression, 3);
    EXPECT_FLOAT_EQ(stored.dailyPrizeCache.entriesEarned, 2.5f);
    EXPECT_EQ(stored.dailyPrizeCache.cacheDate, "2019-11-21");
    EXPECT_EQ(stored.grandPrizeFixedAd.date, "03/09/2024 00:00:00");
}

TEST_F(LocalRecords, FixedAdDateIsTodayOnlyForTodaysMidnight)
{
    GrandPrizeFixedAd ad;
    ad.count = 4;
    // A new ad is stamped with today's midnight, and matches although the clock says 15:30.
    EXPECT_TRUE(ad.IsDateToday());
    EXPECT_EQ(ad.GetCount(), 4);

    ad.date = "03/08/2024 00:00:00";
    EXPECT_FALSE(ad.IsDateToday());
    // The record still holds 4; GetCount answers 0 because the count belongs to another day.
    EXPECT_EQ(ad.GetCount(), 0);

    // Empty or unreadable text counts as another day and must not fail.
    ad.date = "";
    EXPECT_FALSE(ad.IsDateToday());
    ad.date = "not a date";
    EXPECT_FALSE(ad.IsDateToday());
}

TEST_F(LocalRecords, UserRecordNeverCarriesTheDateOfBirth)
{
    LocalUserData user;
    user.Dob = engine::DateTime(1990, 5, 6);
    user.FirstName = "Anna";
    const std::string text = engine::json::ToJson(user);
    EXPECT_EQ(text.find("Dob"), std::string::npos);
    // A match at position 0 makes this a test of how the text begins, which fixes the order of the
    // first three keys.
    EXPECT_EQ(text.rfind(R"({"AuthToken":"","AuthTokenExpiresAt":"","RfTicket":"")", 0), 0u);

    // Files written elsewhere may hold it as an empty object: ignored.
    LocalUserData back;
    ASSERT_TRUE(engine::json::FromJson(R"({"FirstName":"Anna","Dob":{},"Age":33,"SkipAds":true})", back).ok);
    EXPECT_EQ(back.FirstName, "Anna");
    EXPECT_EQ(back.Age, 33);
    EXPECT_TRUE(back.SkipAds);
    // The empty object is passed over without failing the read, so the date keeps its default.
    EXPECT_EQ(back.Dob, engine::DateTime());
}

TEST_F(LocalRecords, LoginAnswerCarriesAuthTicketAndUser)
{
    LoginResponse login;
    ASSERT_TRUE(
        engine::json::FromJson(
            R"({"auth":{"token":"t","expires_at":"e"},"rf":{"ticket":"k","expires_at":"x"},"user":{"oat":"o","dns":true,"age":40}})",
            login)
            .ok);
    // The three parts are optional, so they are checked together before any is read.
    ASSERT_TRUE(login.auth && login.rf && login.user);
    EXPECT_EQ(login.auth->token, "t");
    EXPECT_EQ(login.rf->ticket, "k");
    EXPECT_TRUE(login.user->dns);
    EXPECT_EQ(login.user->age, 40);

    LocalAppId app;
    // An unknown key is skipped even when it holds a list, and a flag missing from the text stays
    // false.
    ASSERT_TRUE(engine::json::FromJson(R"({"appId":"abc","idfaOfferCount":2,"unknown":[]})", app).ok);
    EXPECT_EQ(app.appId, "abc");
    EXPECT_EQ(app.idfaOfferCount, 2);
    EXPECT_FALSE(app.emailHubAppInstall);
}

} // namespace
