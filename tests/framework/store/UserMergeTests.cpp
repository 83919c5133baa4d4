/*
 * Feeds sign-in answers to SaveUserData and checks what the user record Ud and the stored
 * properties hold afterwards, in memory and in the files. The outcome turns on comparing the oat
 * already held with the one in the answer: the same account keeps its local fields, another
 * account clears both records, and a guest gaining an account loses only the stored properties.
 * Restart empties the static records and leaves the files, so values read after it come from disk.
 * Two further tests cover the hub's view of the store and the per-day ad counter.
 */
#include "StoreFixture.h"

#include "framework/core/Qor.h"
#include "framework/records/AppServicesData.h"

namespace
{

using qor::Objects::AppServicesAuth;
using qor::Objects::AppServicesUser;
using Rf = qor::Responses::LoginResponse::AppServicesRf;

// Fills only the three given fields and leaves the rest of the record at its defaults. An empty
// oat makes a user without an account.
AppServicesUser User(std::string oat, std::string first = "", std::string last = "")
{
    AppServicesUser user;
    user.oat = std::move(oat);
    user.first_name = std::move(first);
    user.last_name = std::move(last);
    return user;
}

TEST_F(StoreTest, MergeCopiesTheAnswerAndWritesTheFile)
{
    AppServicesAuth auth{"bearer", "tok", "2024-03-10T00:00:00Z"};
    AppServicesUser user = User("o-1", "jOHN", "sMITH");
    user.gmt = "g-1";
    user.emh = "e-1";
    user.age = 41;
    user.gender = "m";
    user.city = "Austin";
    user.state = "TX";
    user.subscriptions = "news";
    user.segments = "a, b";
    user.is_test = true;
    user.address_id = "ad-1";
    user.dob = "05/06/1983";
    user.reg_level = "Full";
    user.dns = true;
    user.experience = "EXP";
    // Set before the merge so that the empty value expected below shows SaveUserData clearing it,
    // where a fresh record would be empty anyway.
    Store::Ud.ReturningUserTrackedDate = "3/1/2024";
    Store::SaveUserData(auth, user, Rf{"ticket-1", "2024-04-01"});

    const auto& ud = Store::Ud;
    EXPECT_EQ(ud.AuthToken, "tok");
    EXPECT_EQ(ud.AuthTokenExpiresAt, "2024-03-10T00:00:00Z");
    EXPECT_EQ(ud.RfTicket, "ticket-1");
    EXPECT_EQ(ud.RfTicketExpiresAt, "2024-04-01");
    EXPECT_EQ(ud.Gmt, "g-1");
    EXPECT_EQ(ud.Oat, "o-1");
    EXPECT_EQ(ud.Emh, "e-1");
    EXPECT_EQ(ud.FirstName, "John");
    EXPECT_EQ(ud.LastName, "Smith");
    EXPECT_EQ(ud.Initials, "JS");
    EXPECT_EQ(ud.Age, 41);
    EXPECT_EQ(ud.Gender, "m");
    EXPECT_EQ(ud.City, "Austin");
    EXPECT_EQ(ud.State, "TX");
    EXPECT_EQ(ud.Subscriptions, "news");
    EXPECT_EQ(ud.Segments, "a, b");
    EXPECT_TRUE(ud.TestUser);
    EXPECT_EQ(ud.AddressId, "ad-1");
    // The answer's text is month first: 05/06/1983 is 6 May, not 5 June.
    EXPECT_EQ(ud.Dob, engine::DateTime(1983, 5, 6));
    EXPECT_EQ(ud.RegLevel, "Full");
    EXPECT_TRUE(ud.DoNotSell);
    EXPECT_EQ(ud.OnlineExperienceCode, "EXP");
    EXPECT_EQ(ud.ReturningUserTrackedDate, "");
    EXPECT_FALSE(_log.Contains("ticket-1")); // the ticket never reaches the log

    Restart();
    Store::LoadUserData();
    EXPECT_EQ(Store::Ud.RfTicket, "ticket-1");
    EXPECT_EQ(Store::Ud.Initials, "JS");
}

TEST_F(StoreTest, NamesAreCapitalisedAndAMissingOneGivesMR)
{
    // Initials need both names; with one or both missing, MR is stored. Only the first letter of a
    // name is raised, so o'neil gives O'neil, and the accented row shows that letter being handled
    // as a whole character although it takes more than one byte in UTF-8.
    const struct
    {
        const char* first;
        const char* last;
        const char* storedFirst;
        const char* storedLast;
        const char* initials;
    } cases[] = {
        {"aNNa", "", "Anna", "", "MR"},
        {"", "lee", "", "Lee", "MR"},
        {"", "", "", "", "MR"},
        {"mARY", "o'neil", "Mary", "O'neil", "MO"},
        {"élodie", "ürz", "Élodie", "Ürz", "ÉÜ"},
    };
    for (const auto& c : cases)
    {
        // The rounds share one record: the second saves an empty first name after Anna, so an
        // empty name has to overwrite the old one.
        Store::SaveUserData({}, User("", c.first, c.last));
        EXPECT_EQ(Store::Ud.FirstName, c.storedFirst) << c.first;
        EXPECT_EQ(Store::Ud.LastName, c.storedLast) << c.last;
        EXPECT_EQ(Store::Ud.Initials, c.initials) << c.first << " " << c.last;
    }
}

TEST_F(StoreTest, AnImpossibleDateOfBirthIsIgnored)
{
    auto user = User("o-1", "Ann", "Lee");
    user.dob = "05/06/1990";
    Store::SaveUserData({}, user);
    ASSERT_EQ(Store::Ud.Dob, engine::DateTime(1990, 5, 6));

    // 30 February and month 13 do not exist, so they give no date and the 6 May 1990 stored above
    // has to remain.
    for (const char* dob : {"02/30/1990", "13/01/1990", "5/6/1990", "1990-05-06", ""})
    {
        user.dob = dob;
        // A different city for each round shows that this round's answer was merged, since a
        // leftover from the round before would not match.
        user.city = std::string("city ") + dob;
        Store::SaveUserData({}, user);
        EXPECT_EQ(Store::Ud.Dob, engine::DateTime(1990, 5, 6)) << dob;
        EXPECT_EQ(Store::Ud.City, user.city) << "the rest is still stored";
    }
}

TEST_F(StoreTest, SameAccountKeepsLocalFieldsAndOldSegments)
{
    Store::SaveUserData({},
                        []
                        {
                            auto u = User("o-1", "Ann", "Lee");
                            u.segments = "s1";
                            return u;
                        }());
    Store::Ud.SkipAds = true;
    Store::Ud.Ccpauuid = "cc";
    Store::Ud.ReviewRequestDate = "2024/03/01";
    Store::Ud.WelcomeTokensAwarded = "3/1/2024";
    Store::Ud.RfTicket = "old-ticket";
    // Without arguments SaveUserData writes the record as it stands, so the fields set directly
    // above reach the file without a merge.
    Store::SaveUserData();
    Store::GetStoredData().mpTrack = "kept";
    Store::SaveStoredData();

    Restart(); // Ud empty: the merge loads the file first, then finds the same account
    Store::SaveUserData({}, User("o-1", "Ann", "Lee"));
    EXPECT_TRUE(Store::Ud.SkipAds);
    EXPECT_EQ(Store::Ud.Ccpauuid, "cc");
    EXPECT_EQ(Store::Ud.ReviewRequestDate, "2024/03/01");
    EXPECT_EQ(Store::Ud.WelcomeTokensAwarded, "3/1/2024");
    EXPECT_EQ(Store::Ud.RfTicket, "old-ticket"); // no rf in this answer
    EXPECT_EQ(Store::Ud.Segments, "s1");         // empty segments keep the old list
    EXPECT_EQ(Store::GetStoredData().mpTrack, "kept");
}

TEST_F(StoreTest, ADifferentAccountStartsFromNothing)
{
    Store::SaveUserData({}, User("o-1", "Ann", "Lee"));
    Store::Ud.SkipAds = true;
    Store::Ud.Ccpauuid = "cc";
    Store::SaveUserData();
    Store::GetStoredData().mpTrack = "old account";
    Store::SaveStoredData();
    Restart();
    // After the restart o-1 is known only from the file, so the change of account is noticed only
    // if the merge loads the file before it compares.
    Store::SaveUserData({}, User("o-2", "Bob", "Ray"));
    EXPECT_EQ(Store::Ud.Oat, "o-2");
    EXPECT_FALSE(Store::Ud.SkipAds);
    EXPECT_EQ(Store::Ud.Ccpauuid, "");
    EXPECT_EQ(Store::GetStoredData().mpTrack, "");
    EXPECT_EQ(AnalyticsResets(), 0); // the new account has an oat

    Restart();
    EXPECT_EQ(Store::GetStoredData().mpTrack, ""); // the file was reset too
    Store::LoadUserData();
    EXPECT_EQ(Store::Ud.Oat, "o-2");
    EXPECT_FALSE(Store::Ud.SkipAds);

    // An account replaced by a user without account also resets the analytics identity.
    Store::SaveUserData({}, User(""));
    EXPECT_EQ(AnalyticsResets(), 1);
    EXPECT_EQ(Store::Ud.Oat, "");
}

TEST_F(StoreTest, AGuestThatGetsAnAccountStartsItsStoredPropertiesAfresh)
{
    Store::SaveUserData({}, User("")); // guest
    Store::GetStoredData().treasureChestSeen = "3/9/2024";
    Store::SaveStoredData();
    Store::Ud.SkipAds = true;
    Store::SaveUserData();

    // Going from no oat to o-9 counts as a new account for the stored properties but as the same
    // user for Ud.
    Store::SaveUserData({}, User("o-9"));
    EXPECT_EQ(Store::GetStoredData().treasureChestSeen, "");
    EXPECT_TRUE(Store::Ud.SkipAds); // the user record itself carries on
}

TEST_F(StoreTest, TheHubReadsTheStoreDirectly)
{
    Store::SaveUserData({},
                        []
                        {
                            auto u = User("o");
                            u.gmt = "g";
                            u.emh = "e";
                            u.experience = "x";
                            return u;
                        }());
    const auto data = qor::Qor::GetAppServicesData();
    EXPECT_EQ(data.experience, "x");
    EXPECT_EQ(data.appId, Store::GetAppId());
    // Reading the install dates stamps today as the install date: a first-time user.
    EXPECT_TRUE(qor::Qor::IsFirstTimeUser());
    EXPECT_EQ(Store::GetAppIdData().appInstallDate, "3/9/2024");
    Restart();
    Store::LoadUserData();
    EXPECT_EQ(Store::Ud.Gmt, "g");
    EXPECT_EQ(Store::Ud.Emh, "e");
}

TEST_F(StoreTest, FixedRewardAdsAreCountedPerDay)
{
    auto& ad = Store::GetStoredData().grandPrizeFixedAd;
    EXPECT_EQ(ad.GetCount(), 0);
    ad.Increment();
    ad.Increment();
    EXPECT_EQ(ad.GetCount(), 2);
    EXPECT_EQ(ad.date, "03/09/2024 00:00:00");

    Restart();
    EXPECT_EQ(Store::GetStoredData().grandPrizeFixedAd.GetCount(), 2); // written by Increment

    _clock->Advance(engine::TimeSpan::FromDays(1));
    auto& next = Store::GetStoredData().grandPrizeFixedAd;
    // The stored day is the 9th and today is the 10th, so the old 2 reads as 0 before Increment
    // replaces it.
    EXPECT_EQ(next.GetCount(), 0);
    next.Increment();
    EXPECT_EQ(next.GetCount(), 1);
    EXPECT_EQ(next.date, "03/10/2024 00:00:00");

    // Local days, not UTC days: at 23:30 local on the 10th (UTC already the 11th) it is still the 10th.
    _clock->SetUtcOffset(engine::TimeSpan::FromHours(-5));
    // 23:30 at five hours behind UTC is 04:30 UTC on the 11th, so counting by UTC days would give
    // 0 here.
    _clock->SetLocalNow(engine::DateTime(2024, 3, 10, 23, 30, 0));
    EXPECT_EQ(next.GetCount(), 1);
}

} // namespace
