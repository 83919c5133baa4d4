/*
 * Runs the start-up user flow against fake app services: restoring or creating a user, switching
 * to a link account, logging out and reading the user status. Handlers added in the fixture write
 * the flow's events into one ordered list, so a test can compare a whole load as a single
 * sequence. What a call does at once is checked straight after it; what depends on answers is
 * checked after Settle or Run has driven the queued work. The stored user data, current user,
 * access token and tracker are static, so tests with several cases reset what they depend on
 * before each case.
 */
#include "tests/framework/navigation/NavigationFixture.h"

#include "framework/records/GetAppServicesConfigResponse.h"
#include "framework/records/UserStatusResponse.h"

#include "engine/core/Log.h"
#include "engine/sdk/LocalAdMediation.h"
#include "engine/sdk/LocalCustomerEngagement.h"
#include "engine/sdk/LocalProductAnalytics.h"

using qor::Qor;
using qor::UserFlow;
using qor::testsupport::FakeAppServices;
using qor::testsupport::FakeNavigationEndpoints;
using L = qor::Qor::UserRegLevels;

namespace
{

// Paths alone, because the fake takes the method as its own argument. The recorded lists join the
// two, as in "POST /v1/auth/token".
constexpr const char* kToken = "/v1/auth/token";
constexpr const char* kGuest = "/v1/user/guest";

class UserStartup : public NavigationFixture
{
protected:
    void SetUp() override
    {
        NavigationFixture::SetUp();
        MakeService<UserFlow>("Flow");
        MakeService<qor::Uninav>("Bar");
        Qor::UserLoadingEvent += [this] { calls.push_back("loading"); };
        Qor::UserLoadedEvent += [this](const qor::Objects::QorUser& user)
        {
            // The text is the level, a space and the Gmt, so a guest with an empty Gmt gives
            // "loaded Guest " with the space at its end. The suffix appears only if the tracker
            // was initialised before this event fired, which is how the tests pin the order of
            // load report and analytics.
            calls.push_back("loaded " + engine::EnumName(user.RegLevel) + " " + user.Gmt +
                            (qor::Tracker::TrackingInitialized() ? " after analytics" : ""));
            // Copied inside the handler, since later steps send requests of their own. Each load
            // overwrites the copy, and a run that reports no load leaves the previous one
            // standing.
            requestsAtLoad = Requests();
        };
        Qor::AttributionLoginProcessed += [this] { calls.push_back("attribution processed"); };
    }

    // A user file as an earlier run left it, and nothing of it in memory.
    static void StoreUser(const std::string& gmt, const std::string& regLevel, const std::string& expiresAt)
    {
        // An empty gmt writes a guest: no Emh, no ticket and a different Oat. Both kinds share
        // "stored-token", so a restored token can be told from one the fake has issued.
        auto& ud = Store::Ud;
        ud = qor::Responses::LocalUserData();
        ud.Gmt = gmt;
        ud.Emh = gmt.empty() ? "" : "stored-emh";
        ud.Oat = gmt.empty() ? "guest-oat" : "stored-oat";
        ud.RegLevel = regLevel;
        ud.AuthToken = "stored-token";
        ud.AuthTokenExpiresAt = expiresAt;
        ud.RfTicket = gmt.empty() ? "" : "stored-ticket";
        Store::SaveUserData();
        // Emptied after the save, not before: a stored value that turns up later must then have
        // been read from the file.
        Store::Ud = qor::Responses::LocalUserData();
    }

    // Month first, on a 12-hour clock. One date lies well after and one well before the fixture's
    // day, which the status tests show to be 05/01/2024.
    static constexpr const char* kFuture = "12/31/2099 11:59:59 PM";
    static constexpr const char* kPast = "1/1/2020 1:00:00 AM";

    Calls calls;
    Calls requestsAtLoad;
};

TEST_F(UserStartup, AFreshFolderGetsATokenThenAGuestBeforeTheRefresh)
{
    Qor::RetrieveUser();
    // Checked before Settle: the flag must be up as soon as the call returns, while the load is
    // still under way.
    EXPECT_TRUE(Qor::UserLoading());
    ASSERT_TRUE(Settle());
    // A lower bound that guards the three indexes below; requests after the status call may vary.
    ASSERT_GE(requestsAtLoad.size(), 3u);
    EXPECT_EQ((Calls{requestsAtLoad[0], requestsAtLoad[1], requestsAtLoad[2]}),
              (Calls{"POST /v1/auth/token", "POST /v1/user/guest", "GET /v1/user/status"}));
    const auto token = fake.RequestsTo("POST", kToken);
    ASSERT_EQ(token.size(), 1u);
    // With no stored account there is nothing to renew, so the token request must not name one.
    EXPECT_EQ(token[0].body.find("gmt"), std::string::npos) << token[0].body;
    // The guest answer is the user everything after it sees; one load, before its analytics.
    EXPECT_EQ(calls, (Calls{"loading", "loaded Guest "}));
    EXPECT_FALSE(Qor::UserLoading());
    EXPECT_TRUE(qor::Tracker::TrackingInitialized());
    const auto guest = fake.LastRequestTo("POST", kGuest);
    ASSERT_TRUE(guest);
    EXPECT_EQ(guest->body, "{\"device_type\":\"mobile\"}");
    // The guest call carries the first token the fake issued, which shows that it waited for the
    // token's answer and used it.
    EXPECT_EQ(guest->Header("Authentication"), FakeAppServices::TokenNumber(1));
    EXPECT_TRUE(fake.Unrouted().empty());
}

// A stored token that is still valid puts the user in memory before RetrieveUser returns. An
// expired or unreadable expiry leaves the user null until the token call answers, and the loaded
// user is then the one in that answer: "fake-gmt" in place of "stored-gmt".
TEST_F(UserStartup, AStoredUserIsRestoredOrRenewedByItsToken)
{
    struct Case
    {
        const char* what;
        std::string gmt;
        const char* expiry;
        Calls startCalls; // token and guest calls, in order
        // True if the user must be there before any queued work has run.
        bool restoredAtOnce;
        const char* loaded;
    };
    const Case cases[] = {
        {"valid registered", "stored-gmt", kFuture, {}, true, "loaded FULL_REG_GOLD stored-gmt"},
        {"expired registered", "stored-gmt", kPast, {"POST /v1/auth/token"}, false, "loaded FULL_REG_GOLD fake-gmt"},
        {"unreadable expiry", "stored-gmt", "soon", {"POST /v1/auth/token"}, false, "loaded FULL_REG_GOLD fake-gmt"},
        // The guest call answers before the after-load steps: that user is reported.
        {"valid guest", "", kFuture, {"POST /v1/user/guest"}, true, "loaded Guest "},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        StoreUser(c.gmt, c.gmt.empty() ? "" : "Full", c.expiry);
        // The previous row leaves its user, ticket, connection flag, token and tracker behind in
        // statics. Without the tracker reset, for example, the next load would read "after
        // analytics" and fail the comparison at the end of the row.
        qor::QorUserService::User.reset();
        qor::QorUserService::AuthTicket.clear();
        Qor::IsConnected = false;
        Comm::SetAuthTokenData({});
        qor::Tracker::ResetStatics();
        fake.ClearRequests();
        calls.clear();

        UserFlow::RetrieveUser();
        // Read before Settle, so these values can come only from the stored file and not from an
        // answer.
        if (c.restoredAtOnce)
        {
            ASSERT_NE(qor::QorUserService::User, nullptr);
            EXPECT_EQ(qor::QorUserService::User->Gmt, c.gmt);
            EXPECT_TRUE(Qor::IsConnected);
            EXPECT_EQ(Comm::AppServicesAccessToken, "stored-token");
            EXPECT_EQ(qor::QorUserService::AuthTicket, c.gmt.empty() ? "" : "stored-ticket");
        }
        else
            EXPECT_EQ(qor::QorUserService::User, nullptr);
        ASSERT_TRUE(Settle());
        Calls start;
        // Other requests sent before the load report are left out; the order of the token and
        // guest calls is kept.
        for (const auto& request : requestsAtLoad)
            if (request == "POST /v1/auth/token" || request == "POST /v1/user/guest")
                start.push_back(request);
        EXPECT_EQ(start, c.startCalls);
        // Picks the rows that renew an account. The valid registered user makes neither call, and
        // the valid guest makes a guest call but no token call, so neither has a token request to
        // look at.
        if (!c.gmt.empty() && !c.startCalls.empty())
        {
            const auto token = fake.LastRequestTo("POST", kToken);
            ASSERT_TRUE(token);
            EXPECT_NE(token->body.find("\"gmt\":\"stored-gmt\""), std::string::npos) << token->body;
            EXPECT_NE(token->body.find("\"emh\":\"stored-emh\""), std::string::npos) << token->body;
        }
        EXPECT_EQ(calls, (Calls{"loading", c.loaded}));
    }

    // A user already current: no token and no guest call, the rest as always.
    fake.ClearRequests();
    calls.clear();
    // The last row left its guest as the current user, and nothing has reset it since.
    UserFlow::RetrieveUser();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(fake.CountOf("POST", kToken) + fake.CountOf("POST", kGuest), 0u);
    // One "loading" and one "loaded": a user already in memory is still reported like any other.
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(UserStartup, WhenTokenAndGuestFailNothingLoadsAndTryingAgainLoadsTheUser)
{
    int failures = 0;
    Qor::ConnectionFail += [&](const std::string&, const std::string&, bool) { ++failures; };
    fake.Fail("POST", kToken, FakeAppServices::Failure::ServerError);
    fake.Fail("POST", kGuest, FakeAppServices::Failure::ServerError);
    UserFlow::RetrieveUser();
    ASSERT_TRUE(Settle());
    // A lower bound: the reports of failure must reach two, and further ones do not matter here.
    EXPECT_GE(failures, 2);
    EXPECT_EQ(calls, (Calls{"loading"}));
    EXPECT_EQ(qor::QorUserService::User, nullptr);
    // The flag has to drop although no user was loaded, or the flow would look busy for good.
    EXPECT_FALSE(Qor::UserLoading());

    fake.ClearFailures();
    UserFlow::RetrieveUser();
    ASSERT_TRUE(Settle());
    // The list was not cleared, so the first "loading" belongs to the failed try and the other two
    // entries to the second.
    EXPECT_EQ(calls, (Calls{"loading", "loading", "loaded Guest "}));
}

TEST_F(UserStartup, AfterLoadStepsWaitForThePrizeAndTheChestThenReport)
{
    // The daily prize starts once the remote configuration is there.
    qor::Uninav::ConfigResponse = std::make_shared<qor::Responses::GetAppServicesConfigResponse>();
    MakeService<qor::DailyPrize>("Prize");
    MakeService<qor::TreasureChest>("Chest");
    SignIn(L::MINI_REG);
    // Runs out whatever making the services and signing in has queued. Clearing the requests
    // afterwards leaves only those of ReturnUserData in the copy taken at the load.
    Settle();
    fake.ClearRequests();
    qor::Controller::AddToQueue(UserFlow::ReturnUserData(false));
    ASSERT_TRUE(Settle());
    // Exact, not a lower bound: both status calls were made before the report, the prize first,
    // and no others.
    EXPECT_EQ(requestsAtLoad, (Calls{"GET /v1/prize/status/monthlyprize", "GET /v1/chest/status"}));
    // There is no "loading" here because ReturnUserData is only the end of a load; RetrieveUser
    // and LoadUser announce the start.
    EXPECT_EQ(calls, (Calls{"loaded MINI_REG g-1"}));
    // (false): no visit among the analytics behind the steps.
    for (const auto& event : engine::sdk::LocalProductAnalytics::Instance().TrackedEvents())
        EXPECT_EQ(event.name.rfind("Visit_", 0), std::string::npos) << event.name;

    // Without a current user: nothing is reported and the load is over.
    qor::QorUserService::User.reset();
    // Raised by hand, as the start of a load would have done, to show that ReturnUserData lowers
    // it even with no user to report.
    Qor::SetUserLoading(true);
    calls.clear();
    Run(UserFlow::ReturnUserData(true));
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(Qor::UserLoading());
}

TEST_F(UserStartup, LinkLoginWithTheCurrentAccountOnlyReportsItself)
{
    SignIn(L::FULL_REG_GOLD, "AbC");
    StoreUser("Stored", "Full", kFuture);
    // Both spellings differ from the known ones in case only: "abc" matches the signed-in "AbC",
    // and "stored" matches "Stored". StoreUser left the memory empty, so the second match has to
    // come from the user file.
    for (const char* gmt : {"abc", "stored"})
    {
        calls.clear();
        UserFlow::LoadUser(gmt, "emh");
        EXPECT_EQ(calls, (Calls{"attribution processed"})) << gmt;
        // An empty queue means that no switch was started, so no request can follow.
        EXPECT_EQ(qor::Controller::QueuedCount(), 0) << gmt;
    }
}

TEST_F(UserStartup, LinkLoginSwitchesToTheLinkAccount)
{
    SignIn(L::FULL_REG_GOLD, "old-gmt");
    bool oldWorkRan = false;
    // The flag's address goes in as a parameter, which the coroutine keeps in its own frame; a
    // capture would stay in the lambda object. The body must not run before the queue does, or the
    // check on the flag below would fail.
    auto oldWork = [](bool* ran) -> engine::Task<void>
    {
        *ran = true;
        co_return;
    };
    qor::Controller::AddToQueue(oldWork(&oldWorkRan));
    // The account the fake will answer the token call with; its gmt matches the link's, so the
    // switch can be recognised in the load report.
    engine::json::Value linked = FakeAppServices::DefaultUser();
    linked.Set("gmt", "link-gmt");
    linked.Set("oat", "link-oat");
    fake.SetUser(linked);
    engine::LogCapture log;

    UserFlow::LoadUser("link-gmt", "link-emh");
    // Still before Settle: the attribution is reported as processed once the switch has begun,
    // without waiting for the new user to load.
    EXPECT_EQ(calls, (Calls{"loading", "attribution processed"}));
    EXPECT_EQ(QueuedEvents(), (Calls{"SignIn"}));
    ASSERT_TRUE(Settle());
    // Work queued for the old account is dropped by the switch, so it cannot run under the new
    // one.
    EXPECT_FALSE(oldWorkRan);
    const auto token = fake.LastRequestTo("POST", kToken);
    ASSERT_TRUE(token);
    EXPECT_NE(token->body.find("\"gmt\":\"link-gmt\""), std::string::npos);
    EXPECT_NE(token->body.find("\"emh\":\"link-emh\""), std::string::npos);
    EXPECT_EQ(calls.back(), "loaded FULL_REG_GOLD link-gmt");
    EXPECT_EQ(Store::Ud.Gmt, "link-gmt");
    // The framework's own log lines never carry the link's ids (the analytics stand-ins' call log
    // does: that is what the SDKs are given).
    for (const auto& line : log.Lines())
        if (line.text.find("[QOR Framework]") != std::string::npos)
        {
            EXPECT_TRUE(line.text.find("link-gmt") == std::string::npos && line.text.find("link-emh") == std::string::npos)
                << line.text;
        }
}

TEST_F(UserStartup, AFailedLinkLoginBringsThePreviousUserBack)
{
    StoreUser("old-gmt", "Full", kFuture);
    UserFlow::RetrieveUser();
    ASSERT_TRUE(Settle());
    // Differs from the file's "stored-ticket" on purpose. Finding "old-ticket" after the failure
    // shows that the ticket in memory was put back and the file's was not read in its place.
    qor::QorUserService::AuthTicket = "old-ticket";
    // Compared as a pointer below: the same user object must return, not another one with equal
    // fields.
    const auto before = qor::QorUserService::User;
    calls.clear();
    // An error answer and an answer that cannot be read must both lead back to the previous user.
    for (auto failure : {FakeAppServices::Failure::ServerError, FakeAppServices::Failure::Malformed})
    {
        SCOPED_TRACE(static_cast<int>(failure));
        fake.Fail("POST", kToken, failure, 1);
        UserFlow::LoadUser("link-gmt", "link-emh");
        ASSERT_TRUE(Settle());
        EXPECT_EQ(qor::QorUserService::User, before);
        EXPECT_EQ(Comm::AppServicesAccessToken, "stored-token");
        EXPECT_EQ(qor::QorUserService::AuthTicket, "old-ticket");
        // The tracker was initialised by the first load and is not reset here, hence the suffix.
        EXPECT_EQ(calls.back(), "loaded FULL_REG_GOLD old-gmt after analytics");
        Store::LoadUserData(); // the file is the previous user's still
        EXPECT_EQ(Store::Ud.Gmt, "old-gmt");
        EXPECT_EQ(Store::Ud.AuthToken, "stored-token");
    }
}

// --- user status --------------------------------------------------------------------------------------

class UserStatus : public NavigationFixture
{
protected:
    // The two counts are days since the first and the last activity. A null id leaves its entry an
    // empty object, while "" writes an id with no text, so both forms of a missing token can be
    // tried.
    engine::json::Value Status(int first, int last, const char* td = "td-1", const char* lr = "lr-1")
    {
        engine::json::Value status = FakeNavigationEndpoints::DefaultUserStatus();
        status.Set("days_since_first_activity", first);
        status.Set("days_since_last_activity", last);
        engine::json::Value ids = status.Get("unified_ids");
        for (auto [key, id] : {std::pair{"td", td}, std::pair{"lr", lr}})
        {
            engine::json::Value entry = engine::json::Value::EmptyObject();
            if (id)
                entry.Set("id", id);
            ids.Set(key, entry);
        }
        status.Set("unified_ids", ids);
        return status;
    }

    // The tracker is reset first, so the events returned belong to this status alone. Store::Ud is
    // left as it is, because the tracked date has to carry over from one call to the next.
    Calls Returning(engine::json::Value status)
    {
        qor::Tracker::ResetStatics();
        Navigation().SetUserStatus(std::move(status));
        Run(UserFlow::GetUserStatus());
        return QueuedEvents();
    }
};

TEST_F(UserStatus, IdentityTokensGoToAdsOnlyWithBothAndWithoutOptOut)
{
    auto& mediation = engine::sdk::LocalAdMediation::Instance();
    struct Case
    {
        const char* what;
        L level;
        bool doNotSell;
        const char* td;
        const char* lr;
        bool handed;
    };
    // A guest's tokens are handed over like those of a registered user. Opting out, or lacking
    // either token, holds back both, and an empty id counts as a missing one.
    const Case cases[] = {
        {"guest", L::Guest, false, "td-1", "lr-1", true},
        {"opted out", L::FULL_REG_GOLD, true, "td-1", "lr-1", false},
        {"only td", L::FULL_REG_GOLD, false, "td-1", nullptr, false},
        {"empty lr", L::FULL_REG_GOLD, false, "td-1", "", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Forgets the calls of the row before; otherwise the guest's SetExtraParameter would still
        // be found in the opted-out row.
        mediation.RestoreDefaults();
        SignIn(c.level)->DoNotSell = c.doNotSell;
        Navigation().SetUserStatus(Status(1, 1, c.td, c.lr));
        Run(UserFlow::GetUserStatus());
        // Targeting is set in each row, so holding back the tokens must not skip it.
        EXPECT_TRUE(mediation.Calls().Contains("SetTargeting"));
        EXPECT_EQ(mediation.Calls().Contains("SetExtraParameter"), c.handed);
        if (c.handed)
        {
            EXPECT_EQ(mediation.ExtraParameters(),
                      (engine::sdk::StringPairs{{"uid2_token", "td-1"}, {"rampid_token", "lr-1"}}));
        }
        ASSERT_NE(UserFlow::UserStatusResponse, nullptr);
    }

    // No ids at all, then a failed call: nothing handed, and a failure keeps no status.
    mediation.RestoreDefaults();
    // This body has no unified_ids key at all, where the rows above had entries without an id.
    fake.Route("GET", FakeNavigationEndpoints::kUserStatusPath,
               qor::testsupport::Reply::Json(200, "{\"days_since_first_activity\":4}"));
    Run(UserFlow::GetUserStatus());
    EXPECT_FALSE(mediation.Calls().Contains("SetExtraParameter"));
    EXPECT_EQ(UserFlow::UserStatusResponse->days_since_first_activity, 4);
    fake.Fail("GET", FakeNavigationEndpoints::kUserStatusPath, FakeAppServices::Failure::ServerError, 1);
    Run(UserFlow::GetUserStatus());
    // The status with 4 days was held until now; the failed call must clear it, not leave an old
    // answer in place.
    EXPECT_EQ(UserFlow::UserStatusResponse, nullptr);
}

TEST_F(UserStatus, ReturningUsersAreTrackedOnceADay)
{
    SignIn(L::FULL_REG_GOLD);
    // 75 days away passes both the 30 and the 60 mark, so both events are sent. The same status
    // sends them again, since reactivation does not set the tracked date.
    EXPECT_EQ(Returning(Status(20, 75)), (Calls{"Reactivation_30", "Reactivation_60"}));
    EXPECT_EQ(Returning(Status(20, 75)), (Calls{"Reactivation_30", "Reactivation_60"}));
    EXPECT_EQ(Store::Ud.ReturningUserTrackedDate, "");

    // Day 15 sends nothing and leaves the date empty, while day 2 below also sends nothing but
    // does set it. From then on day 9 is silent for the rest of that day.
    EXPECT_EQ(Returning(Status(15, 0)), Calls{});
    EXPECT_EQ(Store::Ud.ReturningUserTrackedDate, "");
    EXPECT_EQ(Returning(Status(2, 0)), Calls{});
    EXPECT_EQ(Store::Ud.ReturningUserTrackedDate, "05/01/2024 09:00:00");
    EXPECT_EQ(Returning(Status(9, 0)), Calls{}); // the same day

    // Ten hours before the fixture's 05/01/2024 09:00:00, but on the day before: calendar days are
    // compared, not spans of 24 hours. Day 9 then passes the marks at three and seven and sends
    // both events.
    Store::Ud.ReturningUserTrackedDate = "04/30/2024 23:00:00";
    const Calls returned = Returning(Status(9, 0));
    EXPECT_EQ(returned, (Calls{"User_Returned_Three", "User_Returned_Seven"}));
    ASSERT_FALSE(qor::Tracker::TrackingEventQueue().empty());
    EXPECT_EQ(qor::Tracker::TrackingEventQueue()[0].TrackersList(),
              (std::vector<Qor::SupportedTrackers>{Qor::SupportedTrackers::AppsFlyer, Qor::SupportedTrackers::Firebase}));
    EXPECT_EQ(Returning(Status(9, 0)), Calls{});

    // A sign-in's answer empties the date: the new user may be tracked the same day.
    qor::Objects::AppServicesAuth auth;
    auth.token = "t";
    Store::SaveUserData(auth, qor::Objects::AppServicesUser{});
    EXPECT_EQ(Store::Ud.ReturningUserTrackedDate, "");
    // A date that cannot be read does not block tracking. Day 3 reaches the first mark only.
    Store::Ud.ReturningUserTrackedDate = "not a date";
    EXPECT_EQ(Returning(Status(3, 0)), (Calls{"User_Returned_Three"}));

    SignIn(L::Guest);
    Store::Ud.ReturningUserTrackedDate.clear();
    // For a registered user 9 and 75 would send two return and two reactivation events; a guest
    // gets none.
    EXPECT_EQ(Returning(Status(9, 75)), Calls{});
}

TEST_F(UserStatus, AccountEventsCarryTheirProperties)
{
    settings->appCblCode = "CBL-9";
    UserFlow::TrackUserSignIn("Modal");
    UserFlow::TrackUserRegister();
    UserFlow::TrackUserUpgrade("FullReg");
    UserFlow::TrackSignInFail("bad");
    UserFlow::TrackRegFail("worse");
    UserFlow::TrackViewRegAndSignIn("MiniReg", "HB");
    // Each queued event becomes one line of name and properties, so names, values and order are
    // compared together. An event without parameters is written with an empty set.
    Calls seen;
    for (const auto& call : qor::Tracker::TrackingEventQueue())
        seen.push_back(call.EventName + " " + engine::sdk::PropertiesText(call.Parameters.value_or(Qor::Properties{})));
    // A failed sign-in is given its error only, yet carries Method: Modal. The screen view is the
    // one event here without the CBL code.
    EXPECT_EQ(seen, (Calls{"SignIn {Method: Modal, CBL: CBL-9}", "Register_Account {CBL: CBL-9}",
                           "Upgrade_Account {RegType: FullReg, CBL: CBL-9}",
                           "Signin_Fail {Error: bad, Method: Modal, CBL: CBL-9}", "Registration_Fail {Error: worse, CBL: CBL-9}",
                           "View_RegistrationSIgnIn_Screen {ScreenType: MiniReg, Source: HB}"}));
    EXPECT_EQ(qor::Tracker::TrackingEventQueue()[1].TrackersList(), Qor::AllTrackers);
}

// --- log-out ------------------------------------------------------------------------------------------

TEST_F(UserStartup, LogOutDropsTheSignedInIdentityAtOnceAndGoesOnAsANewGuest)
{
    // Restored from the file, the old identity is marked by "stored-token" in whatever follows.
    StoreUser("old-gmt", "Full", kFuture);
    UserFlow::RetrieveUser();
    ASSERT_TRUE(Settle());
    fake.ClearRequests();
    calls.clear();

    UserFlow::LogOut();
    // These checks come before Settle: token, ticket and stored Gmt must be gone when LogOut
    // returns, so that no later step can use them.
    EXPECT_TRUE(Comm::AppServicesAccessToken.empty());
    EXPECT_TRUE(qor::QorUserService::AuthTicket.empty());
    EXPECT_TRUE(Store::Ud.Gmt.empty());
    // The user is replaced by one without an account, not set to null, so there is a current user
    // even before the guest call answers.
    ASSERT_NE(qor::QorUserService::User, nullptr);
    EXPECT_TRUE(qor::QorUserService::User->Gmt.empty());
    EXPECT_TRUE(engine::sdk::LocalCustomerEngagement::Instance().Calls().Contains("Logout"));
    ASSERT_TRUE(Settle());
    for (const auto& request : fake.Requests())
        EXPECT_NE(request.Header("Authentication"), "stored-token") << request.path;
    // Two spaces after Guest: one stands before the empty Gmt, the other begins the suffix.
    EXPECT_EQ(calls, (Calls{"loading", "loaded Guest  after analytics"}));
    Store::LoadUserData();
    // Read back from the file, which must now hold the new guest and not the old account.
    EXPECT_EQ(Store::Ud.Oat, "fake-guest-oat");

    // A failed guest call is reported and leaves the player signed out.
    int failures = 0;
    Qor::ConnectionFail += [&](const std::string&, const std::string&, bool) { ++failures; };
    fake.Fail("POST", kGuest, FakeAppServices::Failure::ServerError);
    fake.SetUser(FakeNavigationEndpoints::DefaultGuestUser()); // what a token without an account names
    UserFlow::LogOut();
    ASSERT_TRUE(Settle());
    EXPECT_GE(failures, 1);
    EXPECT_TRUE(qor::QorUserService::User->Gmt.empty());
    EXPECT_FALSE(Qor::UserLoading());
}

} // namespace
