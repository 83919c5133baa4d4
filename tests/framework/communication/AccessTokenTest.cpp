/*
 * Follows the access token through its life: requested, stored with its expiry, sent with calls,
 * renewed and, on failure, done without. A good answer updates the token held by Communication,
 * merges the user into QorDataManager::Ud and invokes the user callback, while a call that wants
 * authentication runs the token step first by itself. The fake service records requests and
 * numbers its tokens, so the tests can tell a reused token from a new one. The last test treats
 * the device record in the same way.
 */
#include "CommunicationFixture.h"

#include "framework/core/QorDataManager.h"
#include "framework/core/QorUserService.h"
#include "framework/core/Tracker.h"
#include "framework/records/AppServicesData.h"
#include "framework/records/QorUser.h"

#include "engine/culture/Culture.h"

#include <gmock/gmock.h>

namespace qor::testing
{
namespace
{

using testsupport::RecordedRequest;
using testsupport::Reply;
using Utils::QorDataManager;

class AccessTokenTest : public CommunicationFixture
{
protected:
    // Gains one entry per callback, so its size also tells how often the callback ran.
    std::vector<Qor::UserPtr> users;

    void SetUp() override
    {
        CommunicationFixture::SetUp();
        // A neutral endpoint for ordinary calls, so that tests can look at the headers without any
        // effect from the answer.
        fake.Route("GET", "/v1/thing", Reply::Json(200, "{}"));
    }

    // Without flush, a token that is still valid is kept and no request is sent. Tests that need a
    // second request pass true.
    bool GetToken(std::string gmt, std::string emh, bool flush = false)
    {
        Communication::UserCallback onUser = [this](Qor::UserPtr user) { users.push_back(std::move(user)); };
        return Run(Communication::GetAppServicesAccessToken(std::move(gmt), std::move(emh), std::move(onUser), flush));
    }

    // The placeholder makes a comparison fail readably when no token request was made. If a later
    // step sends nothing, this still returns the previous body, so tests about reuse count tokens
    // instead.
    std::string TokenBody() const
    {
        std::optional<RecordedRequest> request = fake.LastRequestTo("POST", "/v1/auth/token");
        return request ? request->body : std::string("<none>");
    }
};

TEST_F(AccessTokenTest, AnonymousTokenIsKeptMergedAndHandedBackAsAUser)
{
    ASSERT_TRUE(GetToken("", ""));
    // The comparison is on exact text, so field order counts. An anonymous request leaves out gmt
    // and emh entirely but still sends tracking_token, empty.
    EXPECT_EQ(TokenBody(), R"({"client_id":"test-client-Prod","client_secret":"test-secret-Prod","tracking_token":""})");
    EXPECT_EQ(Communication::AppServicesAccessToken, FakeAppServices::TokenNumber(1));
    EXPECT_TRUE(Qor::IsConnected);
    EXPECT_EQ(QorDataManager::Ud.Gmt, "fake-gmt");
    EXPECT_EQ(QorDataManager::Ud.AuthToken, FakeAppServices::TokenNumber(1));
    ASSERT_EQ(users.size(), 1u);
    ASSERT_TRUE(users[0]);
    EXPECT_EQ(users[0]->Gmt, "fake-gmt");
    EXPECT_EQ(users[0]->FirstName, "Ann");
    EXPECT_EQ(users[0]->RegLevel, Qor::UserRegLevels::FULL_REG_GOLD);

    // The token request carries the app identity but no token of its own.
    std::optional<RecordedRequest> request = fake.LastRequestTo("POST", "/v1/auth/token");
    EXPECT_EQ(request->Header("App-Id"), QorDataManager::GetAppId());
    // The client id stands before the slash; without credentials just the slash remains, as a
    // later test shows.
    EXPECT_EQ(request->Header("App-Platform"), "test-client-Prod/");
    EXPECT_FALSE(request->HasHeader("Authentication"));
}

TEST_F(AccessTokenTest, PayloadNamesTheUserOnlyWhenBothIdsAreKnown)
{
    // Set before the first request, yet the campaign token appears only in the third body: it is
    // sent only when both ids are.
    Tracker::emailHubCampaignInfo.TrackingToken = "camp-1";
    GetToken("g1", "");
    EXPECT_EQ(TokenBody(), R"({"client_id":"test-client-Prod","client_secret":"test-secret-Prod","tracking_token":""})");
    // Flush is needed from here on, because the token from the first request would otherwise
    // satisfy the call and leave the old body in place.
    GetToken("", "e1", true);
    EXPECT_EQ(TokenBody(), R"({"client_id":"test-client-Prod","client_secret":"test-secret-Prod","tracking_token":""})");
    GetToken("g1", "e1", true);
    EXPECT_EQ(TokenBody(), R"({"client_id":"test-client-Prod","client_secret":"test-secret-Prod",)"
                           R"("gmt":"g1","emh":"e1","tracking_token":"camp-1"})");
    Qor::Env = Qor::Environment::Qa;
    // The credentials and the host both follow the environment at the time of the request, not at
    // startup.
    GetToken("g1", "e1", true);
    EXPECT_THAT(TokenBody(), ::testing::HasSubstr(R"("client_id":"test-client-Qa")"));
    EXPECT_EQ(fake.LastRequestTo("POST", "/v1/auth/token")->Header("Host"), "app-services.qa.vorbalina.test");
}

TEST_F(AccessTokenTest, HeldTokenLastsUntilItsExpiryHasPassed)
{
    engine::DateTime expiry(2024, 3, 15, 12, 30, 0);
    // Formatted in the current culture and without a zone, so it is read back as local time and
    // must equal the original value.
    fake.SetTokenExpiry(engine::Culture::Current().Format(expiry, "G"));
    GetToken("", "");
    ASSERT_EQ(fake.TokensIssued(), 1);
    EXPECT_EQ(Communication::AccessTokenExpiration(), expiry);

    // The boundary is inclusive: at 12:30:00 exactly the token is kept, and one tick later it is
    // replaced.
    scope.Clock().SetLocalNow(expiry);
    GetToken("", "");
    EXPECT_EQ(fake.TokensIssued(), 1) << "a token expiring exactly now is still valid";
    EXPECT_EQ(users.size(), 1u) << "no callback without a request";

    scope.Clock().Advance(engine::TimeSpan::FromTicks(1));
    GetToken("", "");
    EXPECT_EQ(fake.TokensIssued(), 2);
    EXPECT_EQ(Communication::AppServicesAccessToken, FakeAppServices::TokenNumber(2));
}

TEST_F(AccessTokenTest, AnExpiryWithAZoneIsThatInstantAndOneWithoutIsLocalTime)
{
    // At five hours behind UTC, 17:30Z is 12:30 local. 17:30+02:00 is 15:30 UTC and so 10:30
    // local. Text without a zone is taken as local already and stays 17:30.
    scope.Clock().SetUtcOffset(engine::TimeSpan::FromHours(-5));
    Objects::AppServicesAuth auth;
    auth.token = "t";
    auth.expires_at = "2024-03-15T17:30:00Z";
    Communication::SetAuthTokenData(auth);
    EXPECT_EQ(Communication::AccessTokenExpiration(), engine::DateTime(2024, 3, 15, 12, 30, 0));
    auth.expires_at = "2024-03-15T17:30:00+02:00";
    Communication::SetAuthTokenData(auth);
    EXPECT_EQ(Communication::AccessTokenExpiration(), engine::DateTime(2024, 3, 15, 10, 30, 0));
    auth.expires_at = "2024-03-15T17:30:00";
    Communication::SetAuthTokenData(auth);
    EXPECT_EQ(Communication::AccessTokenExpiration(), engine::DateTime(2024, 3, 15, 17, 30, 0));
}

TEST_F(AccessTokenTest, FlushForcesANewTokenAndMergesTheUserAgain)
{
    GetToken("", "");
    engine::json::Value user = FakeAppServices::DefaultUser();
    // Changes the name on the server only. The new name can reach Ud solely through another token
    // answer, which the flush forces although a token is already held.
    user.Set("first_name", "Bea");
    fake.SetUser(user);
    GetToken("fake-gmt", "fake-emh", true);
    EXPECT_EQ(fake.TokensIssued(), 2);
    EXPECT_EQ(QorDataManager::Ud.FirstName, "Bea");
    ASSERT_EQ(users.size(), 2u);
    EXPECT_EQ(users[1]->FirstName, "Bea");
}

TEST_F(AccessTokenTest, WithoutCredentialsNoTokenIsAskedAndCallsGoOutWithoutIt)
{
    // Missing credentials are not an error for the call itself: the token step is skipped, and the
    // request goes out without the Authentication header.
    testsupport::FrameworkTestScope::RemoveCredentials(Qor::Env);
    GetToken("", "");
    EXPECT_EQ(fake.CountOf("POST", "/v1/auth/token"), 0u);
    EXPECT_TRUE(users.empty());

    CallResult result = Call("GET", Api("/v1/thing"), {}, true);
    EXPECT_TRUE(result.success);
    EXPECT_EQ(fake.CountOf("POST", "/v1/auth/token"), 0u);
    std::optional<RecordedRequest> request = fake.LastRequestTo("GET", "/v1/thing");
    EXPECT_FALSE(request->HasHeader("Authentication"));
    EXPECT_EQ(request->Header("App-Platform"), "/");
}

TEST_F(AccessTokenTest, AuthenticatedCallWithoutStoredUserGetsAnAnonymousTokenAndSetsTheUser)
{
    // No explicit token request comes first. The call fetches one itself and sends the bare token
    // as the header value, with no scheme word before it.
    CallResult result = Call("GET", Api("/v1/thing"), {}, true);
    EXPECT_TRUE(result.success);
    EXPECT_THAT(TokenBody(), ::testing::HasSubstr(R"("tracking_token":"")"));
    EXPECT_THAT(TokenBody(), ::testing::Not(::testing::HasSubstr("gmt")));
    EXPECT_EQ(fake.LastRequestTo("GET", "/v1/thing")->Header("Authentication"), FakeAppServices::TokenNumber(1));
    ASSERT_TRUE(QorUserService::User);
    EXPECT_EQ(QorUserService::User->Gmt, "fake-gmt");

    // The stored user's ids go into the next token request.
    Communication::ResetStatics();
    // The reset dropped the held token but not QorUserService::User, so this call needs a new
    // token and can now name the user.
    Call("GET", Api("/v1/thing"), {}, true);
    EXPECT_THAT(TokenBody(), ::testing::HasSubstr(R"("gmt":"fake-gmt","emh":"fake-emh")"));
}

TEST_F(AccessTokenTest, FailedOrUnusableAnswersStoreNothingAndCallNothing)
{
    // The flag tells whether a connection failure is reported. An answer that arrives but cannot
    // be parsed stores nothing either, yet does not count as a connection failure.
    const std::pair<FakeAppServices::Failure, bool> failures[] = {{FakeAppServices::Failure::ServerError, true},
                                                                  {FakeAppServices::Failure::NotFound, true},
                                                                  {FakeAppServices::Failure::Malformed, false}};
    for (const auto& [failure, raises] : failures)
    {
        connectionFails.clear();
        fake.Fail("POST", "/v1/auth/token", failure);
        GetToken("", "");
        EXPECT_TRUE(Communication::AppServicesAccessToken.empty());
        EXPECT_FALSE(Qor::IsConnected);
        EXPECT_TRUE(users.empty());
        EXPECT_EQ(connectionFails.size(), raises ? 1u : 0u);
    }
    // The next two answers are valid JSON but lack a usable token: one has no auth part, the other
    // an empty token. The first also carries a user with gmt "x", which must not be merged without
    // a token; the empty Ud.Gmt below proves it.
    fake.ClearFailures();
    fake.Route("POST", "/v1/auth/token", Reply::Json(200, R"({"user":{"gmt":"x"}})"));
    GetToken("", "");
    fake.Route("POST", "/v1/auth/token", Reply::Json(200, R"({"auth":{"token":""}})"));
    GetToken("", "");
    EXPECT_TRUE(Communication::AppServicesAccessToken.empty());
    EXPECT_TRUE(users.empty());
    EXPECT_TRUE(QorDataManager::Ud.Gmt.empty());

    // A failed token step does not stop the call: it goes out with the token held (none here).
    fake.Fail("POST", "/v1/auth/token", FakeAppServices::Failure::ServerError);
    connectionFails.clear();
    CallResult result = Call("GET", Api("/v1/thing"), {}, true);
    EXPECT_TRUE(result.success);
    EXPECT_FALSE(fake.LastRequestTo("GET", "/v1/thing")->HasHeader("Authentication"));
    // The one failure comes from the token step; the call after it succeeded and added none.
    EXPECT_EQ(connectionFails.size(), 1u);
}

TEST_F(AccessTokenTest, ExpiryThatDoesNotReadCountsAsExpired)
{
    fake.SetTokenExpiry("soon-ish");
    GetToken("", "");
    EXPECT_EQ(Communication::AppServicesAccessToken, FakeAppServices::TokenNumber(1));
    // The token was stored and could be used, but with an unreadable expiry it is never treated as
    // still valid, so this second request issues number 2.
    GetToken("", "");
    EXPECT_EQ(fake.TokensIssued(), 2);
}

TEST_F(AccessTokenTest, DeviceDataIsFetchedOnceAndAFailureIsRetriedLater)
{
    // The final argument limits the failure to one request, so the next attempt gets a proper
    // answer.
    fake.Fail("GET", "/v1/device", FakeAppServices::Failure::ServerError, 1);
    Run(Communication::GetAppServicesDeviceData());
    EXPECT_FALSE(Communication::AppServicesDeviceData);
    EXPECT_EQ(connectionFails.size(), 1u);

    // The last flag asks for device data before the call. Authentication for the call itself is
    // off, yet the device request still carries a token.
    CallResult result = Call("GET", Api("/v1/thing"), {}, false, true);
    EXPECT_TRUE(result.success);
    ASSERT_TRUE(Communication::AppServicesDeviceData);
    // This id is 2^53 + 1, which a double cannot hold; read as one it would become
    // 9007199254740992. It must be parsed as an integer.
    EXPECT_EQ(Communication::AppServicesDeviceData->UserAgentId, 9007199254740993);
    EXPECT_EQ(Communication::AppServicesDeviceData->DisplayHeightPixel, "2400");
    std::optional<RecordedRequest> device = fake.LastRequestTo("GET", "/v1/device");
    EXPECT_TRUE(device->HasHeader("Authentication"));

    Run(Communication::GetAppServicesDeviceData());
    Call("GET", Api("/v1/thing"), {}, false, true);
    // One failed and one successful request. The two later demands are served from the record
    // already held.
    EXPECT_EQ(fake.CountOf("GET", "/v1/device"), 2u);

    // The hub hands out the token and the device record that this client holds.
    EXPECT_EQ(Qor::GetAppServicesData().accessToken, Communication::AppServicesAccessToken);
    EXPECT_EQ(Qor::GetDeviceAnalyzerData(), Communication::AppServicesDeviceData);
}

} // namespace
} // namespace qor::testing
