/*
 * Exercises the user service against a fake server: how users are built and compared, what is
 * reported to analytics, and how an auth ticket is validated. The state is static and shared:
 * QorUserService::User is the input, UserData collects the properties, and the local analytics SDK
 * records what was pushed as people properties, super properties and events. Some updates go out
 * at once and others wait in the host's queue, so tests that look at queued ones call DrainQueue
 * first. Ticket tests run the whole request through Communication and then check the token, the
 * ticket and the number of callbacks.
 */
#include "UserFixture.h"

#include "framework/core/Communication.h"
#include "framework/core/QorDataManager.h"
#include "framework/core/QorSettings.h"

#include "engine/sdk/LocalAdMediation.h"
#include "engine/sdk/LocalAttribution.h"
#include "engine/sdk/LocalCustomerEngagement.h"

namespace qor::testing
{
namespace
{

using Levels = Qor::UserRegLevels;
using Rewards = Qor::UserRewardsLevels;
using Vip = Qor::UserVipLevels;
using testsupport::FakeAppServices;
using testsupport::Reply;
using Utils::QorDataManager;

// --- levels and the user record -------------------------------------------------------------------------

TEST(UserLevels, RegistrationLevelTextsAreExactAndCaseSensitive)
{
    // A text without an exact match falls back to Guest instead of failing: a change of case
    // ("full"), a trailing space ("Full ") and the empty text all end there. NoPass and NoPassword
    // are two spellings of the same level.
    const std::pair<const char*, Levels> cases[] = {
        {"Full", Levels::FULL_REG_GOLD},      {"NoPass", Levels::FULL_REG_SILVER},
        {"NoPassword", Levels::FULL_REG_SILVER}, {"MiniPlus", Levels::MINI_REG_PLUS},
        {"Mini", Levels::MINI_REG},           {"full", Levels::Guest},
        {"", Levels::Guest},                  {"Full ", Levels::Guest},
        {"Guest", Levels::Guest},             {"MINI", Levels::Guest},
    };
    for (const auto& [text, level] : cases)
        EXPECT_EQ(QorUserService::GetQorUserLevel(text), level) << '"' << text << '"';
}

TEST(UserLevels, UserIsBuiltFromTheStoredRecordWithFreshRewardsFields)
{
    Responses::LocalUserData data;
    data.Gmt = "g";
    data.Oat = "o";
    data.Emh = "e";
    data.FirstName = "Ann";
    data.LastName = "Lee";
    data.Initials = "AL";
    data.Gender = "f";
    data.City = "Austin";
    data.State = "TX";
    data.Subscriptions = "news";
    data.Segments = "a,b";
    data.Dob = engine::DateTime(1990, 2, 14);
    data.Age = 34;
    data.RegLevel = "MiniPlus";
    data.DoNotSell = true;
    data.TestUser = true;
    data.AddressId = "ad";
    data.AuthToken = "secret-token"; // not a user field
    const Objects::QorUser user(data);
    EXPECT_EQ(user.Gmt, "g");
    EXPECT_EQ(user.Oat, "o");
    EXPECT_EQ(user.Emh, "e");
    EXPECT_EQ(user.Initials, "AL");
    EXPECT_EQ(user.Segments, "a,b");
    EXPECT_EQ(user.Dob, engine::DateTime(1990, 2, 14));
    EXPECT_EQ(user.Age, 34);
    EXPECT_EQ(user.RegLevel, Levels::MINI_REG_PLUS);
    EXPECT_TRUE(user.DoNotSell);
    EXPECT_TRUE(user.TestUser);
    EXPECT_EQ(user.AddressId, "ad");
    // The stored record has no say in these four: a new user starts at bronze, no VIP level and
    // zero tokens until a later answer fills them.
    EXPECT_EQ(user.RewardsLevel, Rewards::bronze);
    EXPECT_EQ(user.VipLevel, Vip::none);
    EXPECT_EQ(user.AllTimeTokens, 0);
    EXPECT_EQ(user.TokenBalance, 0);
}

class UserServiceTest : public UserFixture
{
};

TEST_F(UserServiceTest, EveryLoadMakesANewUserAndHoldersKeepTheOldOne)
{
    // Stands in for the code that takes over the loaded user. The service's pointer is replaced,
    // while holders of the earlier shared pointer keep their object alive.
    Utils::Communication::UserCallback keep = [](Qor::UserPtr user) { QorUserService::User = std::move(user); };
    ASSERT_TRUE(Run(Utils::Communication::GetAppServicesAccessToken("", "", keep, true)));
    const Qor::UserPtr first = QorUserService::User;
    ASSERT_TRUE(first);
    first->TokenBalance = 120; // the level game's in-place edit
    engine::json::Value renamed = FakeAppServices::DefaultUser();
    renamed.Set("first_name", "bea");
    fake.SetUser(renamed);
    ASSERT_TRUE(Run(Utils::Communication::GetAppServicesAccessToken("fake-gmt", "fake-emh", keep, true)));
    // Compares the pointers, not the contents: the second load must make a new object rather than
    // write into the one still held by first.
    ASSERT_NE(QorUserService::User, first);
    // The server sent "bea"; the first letter is raised on the way into the user.
    EXPECT_EQ(QorUserService::User->FirstName, "Bea");
    // The balance of 120 belonged to the old object and is not carried over, so whoever loads a
    // user has to fill the rewards fields again.
    EXPECT_EQ(QorUserService::User->TokenBalance, 0);
    EXPECT_EQ(first->FirstName, "Ann");
    EXPECT_EQ(first->TokenBalance, 120);
}

TEST_F(UserServiceTest, LevelComparisonsTestUsersAndRewardsNames)
{
    EXPECT_FALSE(QorUserService::CompareUserLevels(Rewards::bronze)); // no user
    EXPECT_FALSE(QorUserService::IsTestUser());
    EXPECT_EQ(QorUserService::GetRewardsName(), "");

    Responses::LocalUserData data;
    data.Gmt = "g";
    data.TestUser = true;
    // RegLevel is left empty in the record, which makes it Guest. IsTestUser needs both the flag
    // and a registered level, so the flag alone gives false here and the level alone gives false
    // below.
    auto user = MakeUser(data); // a guest flagged as test user
    EXPECT_FALSE(QorUserService::IsTestUser());
    user->RegLevel = Levels::MINI_REG;
    EXPECT_TRUE(QorUserService::IsTestUser());
    user->TestUser = false;
    EXPECT_FALSE(QorUserService::IsTestUser());

    // The comparison means "at least this level" and rests on the order of the enum: ruby passes
    // for bronze and for ruby itself but not for diamond. A level inserted in the wrong place
    // would change these answers.
    user->RewardsLevel = Rewards::ruby;
    EXPECT_TRUE(QorUserService::CompareUserLevels(Rewards::bronze));
    EXPECT_TRUE(QorUserService::CompareUserLevels(Rewards::ruby));
    EXPECT_FALSE(QorUserService::CompareUserLevels(Rewards::diamond));
    // The same "at least" rule on the VIP scale, where vip ranks above superStar.
    user->VipLevel = Vip::superStar;
    EXPECT_TRUE(QorUserService::CompareUserVipStatus(Vip::star));
    EXPECT_TRUE(QorUserService::CompareUserVipStatus(Vip::superStar));
    EXPECT_FALSE(QorUserService::CompareUserVipStatus(Vip::vip));

    // The shown name comes from the level with the underscore turned into a space and each word
    // capitalised, as in yellow_diamond to "Yellow Diamond".
    const std::pair<Rewards, const char*> names[] = {{Rewards::bronze, "Bronze"},
                                                     {Rewards::yellow_diamond, "Yellow Diamond"},
                                                     {Rewards::black_diamond, "Black Diamond"},
                                                     {Rewards::red_diamond, "Red Diamond"},
                                                     {Rewards::amethyst, "Amethyst"}};
    for (const auto& [level, name] : names)
    {
        user->RewardsLevel = level;
        EXPECT_EQ(QorUserService::GetRewardsName(), name);
    }
}

// --- base user info ---------------------------------------------------------------------------------

class BaseUserInfoTest : public UserFixture
{
protected:
    // The base step comes first because it creates the host. The attribution id and the ad
    // networks are set before the tracker starts, so they are in place whenever it reads them.
    void SetUp() override
    {
        UserFixture::SetUp();
        engine::sdk::LocalAttribution::Instance().SetAttributionId("af-9");
        engine::sdk::LocalAdMediation::Instance().SetAvailableNetworks({{"Vunglo", "6.1"}, {"Pangel", "2.0"}});
        StartTracker();
    }

    // A record with a gmt, which is what makes the user count as recognised; tests change single
    // fields of their own copy. The uneven spaces in Segments are deliberate, so that trimming can
    // be seen in the result.
    static Responses::LocalUserData Registered()
    {
        Responses::LocalUserData data;
        data.Gmt = "g-1";
        data.Oat = "o-1";
        data.FirstName = "Ann";
        data.LastName = "Lee";
        data.Gender = "M";
        data.City = "Austin";
        data.Dob = engine::DateTime(1990, 2, 14);
        data.Age = 34;
        data.RegLevel = "Full";
        data.DoNotSell = true;
        data.Subscriptions = "news";
        data.Segments = " a , b ,c ";
        return data;
    }

    // Visit and registration stamps use the invariant culture, so they do not vary with the
    // device. The stored last-open date differs: it is written in the device's short form.
    static std::string Now() { return engine::Culture::Invariant().Format(engine::DateTime::Now(), "G"); }
};

TEST_F(BaseUserInfoTest, ARegisteredUserSendsItsProfileInOrder)
{
    MakeUser(Registered());
    ASSERT_TRUE(Run(QorUserService::TrackBaseUserInfo()));

    const auto& data = QorUserService::UserData;
    // The whole list is compared, so an additional key fails as well as a missing one. The last
    // name leaves only as an initial, and the birthday only as day and month name, without the
    // year.
    EXPECT_EQ(Keys(data), (std::vector<std::string>{"UGMT", "UOAT", "UCity", "UGender", "UAge", "UBirthday",
                                                    "UBirthmonth", "UFirstName", "ULastInitial", "$name",
                                                    "URegLevel", "Last Visit", "isDoNotSell?", "USubscriptions",
                                                    "UCurrentSegFullList", "UPlatform"}));
    EXPECT_EQ(Text(data, "UGMT"), "g-1");
    EXPECT_EQ(Text(data, "UGender"), "Male");
    // Text would read "34" for a number and for a string alike, so the stored type is checked
    // separately.
    EXPECT_TRUE(std::holds_alternative<std::int64_t>(*engine::sdk::FindValue(data, "UAge")));
    EXPECT_EQ(Text(data, "UAge"), "34");
    EXPECT_EQ(Text(data, "UBirthday"), "14");
    EXPECT_EQ(Text(data, "UBirthmonth"), "February");
    EXPECT_EQ(Text(data, "ULastInitial"), "L");
    EXPECT_EQ(Text(data, "$name"), "Ann L.");
    EXPECT_EQ(Text(data, "URegLevel"), "FULL_REG_GOLD");
    EXPECT_EQ(Text(data, "Last Visit"), Now());
    EXPECT_EQ(Text(data, "isDoNotSell?"), "True");
    // The comma-separated text " a , b ,c " is split, trimmed and sent as a list; the
    // USubscriptions text is sent as it stands.
    EXPECT_EQ(Text(data, "UCurrentSegFullList"), "[a, b, c]");
    EXPECT_EQ(Text(data, "UPlatform"), "Android");

    // People, once-only and incremented properties reached the SDK.
    const auto& people = Product().PeopleProperties();
    EXPECT_EQ(Text(people, "$name"), "Ann L.");
    EXPECT_EQ(Text(people, "First Visit"), Now());
    EXPECT_EQ(Text(people, "UFullReg_Date"), Now());
    // A full registration stamps the mini-plus date too. A MiniPlus user gets only the mini-plus
    // date, as the next test shows.
    EXPECT_EQ(Text(people, "UMiniRegPlus_Date"), Now());
    EXPECT_EQ(Text(people, "Lifetime Visit"), "1");

    const auto& supers = Product().SuperProperties();
    EXPECT_EQ(Text(supers, "UOAT"), "o-1");
    EXPECT_EQ(Text(supers, "UGMT"), "g-1");
    EXPECT_EQ(Text(supers, "USubscriptions"), "news");
    EXPECT_EQ(Text(supers, "URegLevel"), "FULL_REG_GOLD");
    // The super property has no question mark in its key, unlike "isDoNotSell?" in the user data.
    // Reports depend on the exact key, so the two must not be unified.
    EXPECT_EQ(Text(supers, "isDoNotSell"), "True");
    EXPECT_EQ(Text(supers, "UAppsFlyerID"), "af-9");
    EXPECT_EQ(Text(supers, "UCurrentSegFullList"), "[a, b, c]");
    EXPECT_EQ(Text(supers, "Framework Version"), "4.2.0");
    // The ad network versions are already among the super properties here, while the user data has
    // to wait for the queue.
    EXPECT_EQ(Text(supers, "VungloVersion"), "6.1");
    EXPECT_TRUE(log.Contains("[QOR Framework] Qor.TrackUserData"));

    // The SDK versions are merged into the user data by a queued update.
    EXPECT_EQ(Text(data, "PangelVersion"), "<missing>");
    DrainQueue();
    EXPECT_EQ(Text(QorUserService::UserData, "PangelVersion"), "2.0");
    EXPECT_EQ(Text(Product().PeopleProperties(), "VungloVersion"), "6.1");
    EXPECT_EQ(Text(QorUserService::UserData, "UGMT"), "g-1"); // merged, not replaced
}

TEST_F(BaseUserInfoTest, NamesGenderBirthdayAndSegmentRules)
{
    // One input row with its expected texts. "<missing>" is what Text gives for an absent key, so
    // it stands for "not sent", which differs from an empty value.
    struct Case
    {
        const char* first;
        const char* last;
        const char* gender;
        bool dob;
        const char* name;
        const char* initial;
        const char* genderText;
    };
    // "$name" needs both names, while the initial needs only the last one. Gender ignores case for
    // m, sends any other text here as Female and sends nothing when empty. Ø takes two bytes in
    // UTF-8, so the last row fails if the initial is cut by bytes instead of characters.
    const Case cases[] = {
        {"Ann", "Lee", "m", true, "Ann L.", "L", "Male"},
        {"", "Lee", "f", true, "<missing>", "L", "Female"},
        {"Ann", "", "x", false, "<missing>", "<missing>", "Female"},
        {"Zoë", "Øster", "", false, "Zoë Ø.", "Ø", "<missing>"},
    };
    for (const auto& c : cases)
    {
        auto data = Registered();
        data.FirstName = c.first;
        data.LastName = c.last;
        data.Gender = c.gender;
        // A default DateTime counts as no date of birth.
        if (!c.dob)
            data.Dob = engine::DateTime();
        MakeUser(data);
        // Nothing is reset between the rows, yet "$name" from the first must be gone in the
        // second. This works because each run rebuilds UserData instead of merging into it.
        ASSERT_TRUE(Run(QorUserService::TrackBaseUserInfo()));
        const auto& props = QorUserService::UserData;
        SCOPED_TRACE(std::string(c.first) + "/" + c.last + "/" + c.gender);
        EXPECT_EQ(Text(props, "$name"), c.name);
        EXPECT_EQ(Text(props, "ULastInitial"), c.initial);
        // Tests the first character, so an empty first name expects the key to be absent.
        EXPECT_EQ(Text(props, "UFirstName"), *c.first ? c.first : "<missing>");
        EXPECT_EQ(Text(props, "UGender"), c.genderText);
        // Without a date of birth there is no age, even when the age is above 0.
        EXPECT_EQ(Text(props, "UAge"), c.dob ? "34" : "<missing>");
        EXPECT_EQ(Text(props, "UBirthday"), c.dob ? "14" : "<missing>");
        EXPECT_EQ(Text(props, "UBirthmonth"), c.dob ? "February" : "<missing>");
    }

    auto data = Registered();
    data.City.clear();
    data.Subscriptions.clear();
    data.Segments.clear();
    data.RegLevel = "MiniPlus";
    data.DoNotSell = false;
    MakeUser(data);
    // The SDK keeps its people and super properties between runs, and the rows above already left
    // UFullReg_Date there. Without this reset the "<missing>" checks below would see the old
    // values. The tracker is started again afterwards.
    Product().RestoreDefaults();
    StartTracker();
    ASSERT_TRUE(Run(QorUserService::TrackBaseUserInfo()));
    const auto& props = QorUserService::UserData;
    EXPECT_EQ(Text(props, "UCity"), "<missing>");
    EXPECT_EQ(Text(props, "USubscriptions"), "<missing>");
    EXPECT_EQ(Text(props, "UCurrentSegFullList"), "<missing>");
    EXPECT_EQ(Text(props, "isDoNotSell?"), "False");
    EXPECT_EQ(Text(Product().PeopleProperties(), "UMiniRegPlus_Date"), Now());
    EXPECT_EQ(Text(Product().PeopleProperties(), "UFullReg_Date"), "<missing>");
    EXPECT_EQ(Text(Product().SuperProperties(), "UCurrentSegFullList"), "<missing>");
    EXPECT_EQ(Text(Product().SuperProperties(), "USubscriptions"), ""); // always sent as a super property
}

TEST_F(BaseUserInfoTest, AUserWithoutIdsIsAGuestEverywhere)
{
    Responses::LocalUserData data;
    data.RegLevel = "Full"; // no gmt: a guest all the same
    MakeUser(data);
    ASSERT_TRUE(Run(QorUserService::TrackBaseUserInfo()));
    // A guest sends this one key and no profile field, not even the platform.
    EXPECT_EQ(Keys(QorUserService::UserData), std::vector<std::string>{"URegLevel"});
    EXPECT_EQ(Text(QorUserService::UserData, "URegLevel"), "Guest");
    const auto& supers = Product().SuperProperties();
    // Registration, rewards and VIP level are all overwritten with "Guest" among the super
    // properties, so later events do not carry a previous user's levels.
    for (const char* key : {"URegLevel", "UCurrentQORLevel", "UVIPLevel"})
        EXPECT_EQ(Text(supers, key), "Guest") << key;
    EXPECT_EQ(Text(supers, "UAppsFlyerID"), "af-9");
    EXPECT_EQ(Text(supers, "Framework Version"), "4.2.0");
    EXPECT_EQ(Text(Product().PeopleProperties(), "URegLevel"), "Guest");
    // The visit counter is raised for recognised users only.
    EXPECT_EQ(Text(Product().PeopleProperties(), "Lifetime Visit"), "<missing>");
    EXPECT_TRUE(log.Contains("[QOR Framework] Tracker.TrackSuperProperties"));

    // No user at all counts as a user without ids.
    QorUserService::User.reset();
    ASSERT_TRUE(Run(QorUserService::TrackBaseUserInfo()));
    EXPECT_EQ(Text(QorUserService::UserData, "URegLevel"), "Guest");
}

TEST_F(BaseUserInfoTest, NothingIsPushedWhileNotConnected)
{
    // SetUp connected the tracker, so the connection is taken away here. Both calls must still end
    // by themselves: Run would give false if they waited for it to return.
    Qor::IsConnected = false;
    MakeUser(Registered());
    // A marker: if the user data were rebuilt while offline, this key would be lost.
    QorUserService::UserData = {{"kept", "yes"}};
    // Drops the calls made during SetUp, so that the emptiness check below covers only the two
    // runs.
    Product().ClearCalls();
    ASSERT_TRUE(Run(QorUserService::TrackBaseUserInfo()));
    ASSERT_TRUE(Run(QorUserService::TrackVisit()));
    EXPECT_TRUE(Product().Calls().Empty());
    EXPECT_EQ(Text(QorUserService::UserData, "kept"), "yes");
}

// --- visits, level and VIP info, queued updates -------------------------------------------------------

TEST_F(BaseUserInfoTest, TheFirstVisitOfEachDayIsTheFirstOpen)
{
    QorSettings::Instance().appCblCode = "CBL7";
    MakeUser(Registered());
    // Reads the flag from the newest event, so it has to be called after each visit and before
    // another event is tracked.
    auto firstOpen = [] {
        const auto& events = Product().TrackedEvents();
        return events.empty() ? std::string("<none>") : Text(events.back().properties, "isFirstOpen?");
    };
    ASSERT_TRUE(Run(QorUserService::TrackVisit()));
    EXPECT_EQ(Product().TrackedEvents().back().name, "Visit_Recognized");
    EXPECT_EQ(firstOpen(), "True");
    EXPECT_EQ(QorDataManager::GetStoredData().lastOpenDate, "3/15/2024"); // the device's short date
    EXPECT_EQ(Text(Product().SuperProperties(), "CBL"), "CBL7");

    ASSERT_TRUE(Run(QorUserService::TrackVisit()));
    EXPECT_EQ(firstOpen(), "False");

    // The stored date survives a restart; the next day opens afresh.
    QorDataManager::ResetStatics();
    // ResetStatics cleared the values in memory, so "False" can only come from the date read back
    // from storage.
    ASSERT_TRUE(Run(QorUserService::TrackVisit()));
    EXPECT_EQ(firstOpen(), "False");
    // Moves the clock from 3/15/2024 to the next date. The rule compares calendar dates, so the
    // stored text no longer matches and the flag is "True" again.
    scope.Clock().Advance(engine::TimeSpan::FromDays(1));
    ASSERT_TRUE(Run(QorUserService::TrackVisit()));
    EXPECT_EQ(firstOpen(), "True");

    auto data = Registered();
    // Without a gmt the visit goes out under another event name and with no properties, so
    // isFirstOpen? is absent as well.
    data.Gmt.clear();
    MakeUser(data);
    ASSERT_TRUE(Run(QorUserService::TrackVisit()));
    EXPECT_EQ(Product().TrackedEvents().back().name, "Visit_Unrecognized");
    EXPECT_TRUE(Product().TrackedEvents().back().properties.empty());
}

TEST_F(BaseUserInfoTest, LevelAndVipInfoGoOutAtOnce)
{
    // The seeded key shows where each value goes: it stays first in the user data, but must not be
    // sent along as a super property.
    QorUserService::UserData = {{"UGMT", "g-1"}};
    Responses::GetFeatureResponse::RewardsLevelData level;
    level.level_name = "yellow_diamond";
    level.tokens = 5'000'000'000;
    // No DrainQueue follows: the values are expected in the user data and the SDK as soon as the
    // call returns. The level name goes out as the server wrote it, not in the display form of
    // GetRewardsName.
    QorUserService::UpdateLevelInfo(level);
    EXPECT_EQ(Keys(QorUserService::UserData), (std::vector<std::string>{"UGMT", "UCurrentQORLevel", "UCurrentTokensNum"}));
    EXPECT_EQ(Text(Product().PeopleProperties(), "UCurrentQORLevel"), "yellow_diamond");
    EXPECT_EQ(Text(Product().PeopleProperties(), "UCurrentTokensNum"), "5000000000");
    EXPECT_EQ(Text(Product().SuperProperties(), "UCurrentTokensNum"), "5000000000");
    EXPECT_EQ(Text(Product().SuperProperties(), "UGMT"), "<missing>"); // only the two level values

    Responses::GetFeatureResponse::VipStatusData vip;
    // The badge is reported by its enum name, although it travels as the number 4 in JSON.
    // Renaming the enum member would therefore change the reported value.
    vip.badge = Responses::GetFeatureResponse::VipBadgeType::SUPERSTAR;
    QorUserService::UpdateVipInfo(vip);
    EXPECT_EQ(Text(QorUserService::UserData, "UVIPLevel"), "SUPERSTAR");
    EXPECT_EQ(Text(Product().PeopleProperties(), "UVIPLevel"), "SUPERSTAR");
    EXPECT_EQ(Text(Product().SuperProperties(), "UVIPLevel"), "SUPERSTAR");
    EXPECT_TRUE(Tracker::ExpiredSuperProperties.empty()); // no expiry
}

TEST_F(BaseUserInfoTest, UpdateUserIsQueuedBehindEarlierHostTasks)
{
    std::vector<std::string> order;
    // The vector comes in as a parameter, which is copied into the coroutine's frame. A capture
    // would live in the lambda object and be lost if the coroutine outlived it.
    auto earlier = [](std::vector<std::string>* order) -> engine::Task<void>
    {
        // Gives up one frame before finishing, so the task ahead in the queue is not done the
        // moment it starts.
        co_await engine::NextFrame{};
        order->push_back(QorUserService::UserData.empty() ? "earlier, nothing merged" : "earlier, merged");
    };
    QorUserService::UserData = {{"UCurrentHints", std::int64_t{1}}, {"UGMT", "g"}};
    Controller::AddToQueue(earlier(&order));
    Qor::TrackUserData({{"UCurrentHints", std::int64_t{4}}, {"UCurrentShuffles", std::int64_t{2}}});
    EXPECT_EQ(Text(QorUserService::UserData, "UCurrentHints"), "1"); // not yet
    DrainQueue();
    EXPECT_EQ(order, std::vector<std::string>{"earlier, merged"});
    // Merging replaces a value in place and appends new keys: UCurrentHints keeps its first
    // position and goes from 1 to 4, not to 5, and UCurrentShuffles is added at the end.
    EXPECT_EQ(Keys(QorUserService::UserData), (std::vector<std::string>{"UCurrentHints", "UGMT", "UCurrentShuffles"}));
    EXPECT_EQ(Text(QorUserService::UserData, "UCurrentHints"), "4");
    EXPECT_EQ(Text(Product().PeopleProperties(), "UGMT"), "g"); // the whole dictionary was sent
    EXPECT_TRUE(log.Contains("[QOR Framework] UpdateUserCo"));
}

// --- ticket validation --------------------------------------------------------------------------------------

class TicketTest : public UserFixture
{
protected:
    // The calls are counted apart from the result, because valid alone could not tell "never
    // called" from "called with false", or one call from two.
    struct Answer
    {
        int calls = 0;
        bool valid = false;
    };

    Answer Validate(const std::string& ticket = "ticket-to-check")
    {
        Answer answer;
        // The callback writes to a local by reference. That holds because Run comes back only once
        // the task has ended or, after its frame limit, been stopped.
        std::function<void(bool)> onAnswer = [&answer](bool valid)
        {
            ++answer.calls;
            answer.valid = valid;
        };
        // EXPECT rather than ASSERT: a fatal assertion returns without a value and does not
        // compile in a function that returns an Answer.
        EXPECT_TRUE(Run(QorUserService::ValidateAuthTicket(ticket, onAnswer)));
        return answer;
    }
};

TEST_F(TicketTest, AValidTicketKeepsTheNewTokenAndTicketButNotTheUserFile)
{
    QorDataManager::Ud.Gmt = "stored-gmt";
    const Answer answer = Validate();
    EXPECT_EQ(answer.calls, 1);
    EXPECT_TRUE(answer.valid);
    // The access-token step ran first (token 1); the validation's answer brought token 2.
    EXPECT_EQ(fake.TokensIssued(), 2);
    EXPECT_EQ(Utils::Communication::AppServicesAccessToken, FakeAppServices::TokenNumber(2));
    EXPECT_EQ(QorUserService::AuthTicket, std::string(FakeAppServices::kTicketPrefix) + "2");
    const auto request = fake.LastRequestTo("POST", "/v1/auth/validateticket");
    ASSERT_TRUE(request);
    EXPECT_EQ(request->body, R"({"auth_ticket":"ticket-to-check"})");
    // The request goes out with token 1 from the step before it, and token 2 replaces it in memory
    // only after the answer. Reversing the steps would send the call without a token.
    EXPECT_EQ(request->Header("Authentication"), FakeAppServices::TokenNumber(1));
    EXPECT_TRUE(request->HasHeader("user_agent_id"));
    EXPECT_EQ(QorDataManager::Ud.AuthToken, FakeAppServices::TokenNumber(1)); // from the token step only
    // The new ticket is held in QorUserService::AuthTicket; the stored record's ticket field stays
    // empty.
    EXPECT_EQ(QorDataManager::Ud.RfTicket, "");
    ExpectNoSecretsLogged();
}

// Whatever goes wrong, the caller hears false exactly once, and neither the token nor the ticket moves.
class TicketFailureTest : public TicketTest
{
protected:
    void ExpectOneFalseAndNothingKept(const std::string& what)
    {
        SCOPED_TRACE(what);
        // A known value in the ticket shows both kinds of damage: being cleared and being
        // overwritten.
        QorUserService::AuthTicket = "before";
        // Empty before the first call of a test, because no token has been fetched yet; the
        // comparison below is then skipped. From the second round on, the token of the first is
        // there and must stay the same.
        const std::string tokenBefore = Utils::Communication::AppServicesAccessToken;
        const Answer answer = Validate();
        EXPECT_EQ(answer.calls, 1);
        EXPECT_FALSE(answer.valid);
        EXPECT_EQ(QorUserService::AuthTicket, "before");
        // The token step may have fetched a token before the call; the failed answer adds none.
        if (!tokenBefore.empty())
        {
            EXPECT_EQ(Utils::Communication::AppServicesAccessToken, tokenBefore);
        }
    }
};

TEST_F(TicketFailureTest, EveryUnusableAnswerOfTheServerAnswersFalse)
{
    // The HTTP status alone does not decide. A 200 counts only if its body parses and brings both
    // a token and a ticket; either one without the other is a failure, and neither half may be
    // kept.
    const Reply replies[] = {
        Reply::Json(400, R"({"code":1501,"title":"invalid","detail":"expired"})"),
        Reply::Json(400, R"({"code":1500,"title":"other"})"),
        Reply::Json(401, "{}"),
        Reply::Json(500, ""),
        Reply::Json(502, "<html>bad gateway</html>"),
        Reply::Json(200, ""),                                     // success without a body
        Reply::Json(200, R"({"auth":{"token":"cut)"),             // success text that does not parse
        Reply::Json(200, R"({"user":{"gmt":"x"}})"),              // parses, but no token and no ticket
        Reply::Json(200, R"({"auth":{"token":"t","expires_at":""}})"), // a token but no ticket
        Reply::Json(200, R"({"rf":{"ticket":"r","expires_at":""}})"),  // a ticket but no token
        Reply::Json(200, R"({"code":1501})"),
    };
    for (const Reply& reply : replies)
    {
        // Sets the reply for this route only, so the access-token step before it still succeeds
        // and the failure comes from the validation itself.
        fake.Route("POST", "/v1/auth/validateticket", reply);
        ExpectOneFalseAndNothingKept(std::to_string(reply.status) + " " + reply.body);
    }
    ExpectNoSecretsLogged();
}

TEST_F(TicketFailureTest, EveryFailedRequestAnswersFalse)
{
    // The client gives up after 1 second while the fake server holds its answer for 2.5, so the
    // TimeOut case ends on the client's side.
    Utils::Communication::RequestTimeoutSeconds = 1;
    fake.timeOutDelay = std::chrono::milliseconds(2500);
    using Failure = FakeAppServices::Failure;
    for (Failure failure : {Failure::NotFound, Failure::ServerError, Failure::Malformed, Failure::TimeOut})
    {
        fake.Fail("POST", "/v1/auth/validateticket", failure, 1);
        ExpectOneFalseAndNothingKept("failure " + std::to_string(static_cast<int>(failure)));
    }
    // This switch takes no route: it concerns the connection itself, so the client gets no HTTP
    // status at all. It must be off again before the last validation.
    fake.RefuseConnections(true);
    ExpectOneFalseAndNothingKept("connection refused");
    fake.RefuseConnections(false);

    // The server answers again: the same ticket validates.
    const Answer answer = Validate();
    // A run of failures leaves nothing behind that blocks a later attempt, so callers can retry
    // with the same ticket.
    EXPECT_EQ(answer.calls, 1);
    EXPECT_TRUE(answer.valid);
    ExpectNoSecretsLogged();
}

} // namespace
} // namespace qor::testing
