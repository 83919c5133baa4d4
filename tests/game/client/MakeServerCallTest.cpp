/*
 * Pins down how the game client turns a verb, a URL and a body into a request and how the outcome
 * gets back to the caller. The tests mostly go through the fixture's Call, whose result tells
 * whether the call finished and which callback ran, and then look at the requests the fake
 * recorded. Much of the behaviour hangs on shared static state: the environment, the list of own
 * hosts, the cached access data and the time limit. Tests that count requests or expect a certain
 * token therefore clear that state at the right moment. One test replaces the HTTP client with a
 * scripted one to produce outcomes directly.
 */
#include "ClientFixture.h"

#include "game/data/UserStatusResponse.h"
#include "game/shell/Scenes.h"

#include "framework/core/Communication.h"
#include "framework/core/QorDataManager.h"

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/json/Record.h"

#include <gmock/gmock.h>

namespace gameclient::testing
{
namespace
{

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using ErrorType = Controller::ErrorController::ErrorType;

class MakeServerCallTest : public ClientFixture
{
protected:
    std::string StatusUrl() const { return Url(Role::AppServices, FakeGameEndpoints::kUserStatusPath); }

    // The error scene, for failures without an error callback.
    Controller::ErrorController* LoadErrorScreen()
    {
        Controller::Scenes::RegisterAll();
        // A scene that does not load gives null, which the calling test asserts on before it uses
        // the screen.
        if (engine::Runtime::Current().LoadScene(Controller::Scenes::Error) == nullptr)
            return nullptr;
        // The scene gets one frame to run before its controller is asked for.
        engine::Runtime::Current().Step(1.0f / 60);
        return Controller::ErrorController::GetErrorController();
    }
};

TEST_F(MakeServerCallTest, OwnHostGetsTheHeadersInOrderWithTheFreshAccessData)
{
    CallResult result = Call("GET", StatusUrl());
    ASSERT_TRUE(result.finished);
    ASSERT_TRUE(result.success);
    EXPECT_FALSE(result.error);
    Responses::UserStatusResponse status;
    ASSERT_TRUE(engine::json::FromJson(*result.success, status));
    EXPECT_EQ(status.level_url, Url(Role::Assets, "/vorbalina/levels/1.json"));

    // The access data came first: the token request precedes the game's request.
    std::vector<RecordedRequest> all = fake.Requests();
    // Exactly two requests: one for the token and one for the status. A second token fetch or a
    // repeated call would show up here.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].path, "/v1/auth/token");
    const RecordedRequest& request = all[1];
    EXPECT_EQ(request.path, FakeGameEndpoints::kUserStatusPath);
    // ElementsAre checks names, order and number, so an added or moved header fails as well.
    EXPECT_THAT(ClientHeaderNames(request), ElementsAre("Content-Type", "X-Forwarded-For", "Platform",
                                                        "Authentication", "App-Id", "App-Platform"));
    EXPECT_EQ(request.Header("Content-Type"), "application/json");
    // The name list above proves that the header is sent; this line proves that its value is
    // empty.
    EXPECT_EQ(request.Header("X-Forwarded-For"), "");
    EXPECT_EQ(request.Header("Platform"), "android");
    EXPECT_EQ(request.Header("Authentication"), FakeAppServices::TokenNumber(1));
    EXPECT_EQ(request.Header("App-Id"), qor::Utils::QorDataManager::GetAppId());
    // Rules out that the comparison above passed only because both sides were empty.
    EXPECT_FALSE(request.Header("App-Id").empty());
    EXPECT_EQ(request.Header("App-Platform"), "test-client-Dev/321");
    EXPECT_TRUE(GameClient::HasAppServicesData());
}

TEST_F(MakeServerCallTest, WithoutATokenTheAccessHeaderStillGoesEmpty)
{
    fake.Fail("POST", "/v1/auth/token", FakeAppServices::Failure::ServerError);
    CallResult result = Call("GET", StatusUrl());
    // Only the end of the call is asserted, not its success; what matters here is the request that
    // was sent.
    ASSERT_TRUE(result.finished);
    const auto request = fake.LastRequestTo("GET", FakeGameEndpoints::kUserStatusPath);
    // The failed token fetch does not stop the game's request. It goes out with the same six
    // headers, and only the value of the access header is missing.
    ASSERT_TRUE(request);
    EXPECT_THAT(ClientHeaderNames(*request), ElementsAre("Content-Type", "X-Forwarded-For", "Platform",
                                                         "Authentication", "App-Id", "App-Platform"));
    EXPECT_EQ(request->Header("Authentication"), "");
}

TEST_F(MakeServerCallTest, VerbsDecideTheBodyAndAnUnknownVerbSendsNothing)
{
    // The route takes any verb and sends the method back, so the answer itself shows which verb
    // arrived.
    fake.Route("*", "/vorbalina/echo",
               [](const RecordedRequest& r) { return Reply::Json(200, "{\"m\":\"" + r.method + "\"}"); });
    struct Case
    {
        const char* verb;
        bool hasBody;
    };
    // Each verb is given the same payload. POST and PUT send it, while GET and PATCH drop it and
    // arrive with an empty body.
    for (Case c : {Case{"GET", false}, Case{"PATCH", false}, Case{"POST", true}, Case{"PUT", true}})
    {
        SCOPED_TRACE(c.verb);
        fake.ClearRequests();
        CallResult result = Call(c.verb, Url(Role::AppServices, "/vorbalina/echo"), "{\"a\":1}");
        ASSERT_TRUE(result.success);
        EXPECT_EQ(*result.success, std::string("{\"m\":\"") + c.verb + "\"}");
        std::optional<RecordedRequest> sent = fake.LastRequestTo(c.verb, "/vorbalina/echo");
        ASSERT_TRUE(sent);
        EXPECT_EQ(sent->body, c.hasBody ? "{\"a\":1}" : "");
    }

    // Not even the access data is fetched for a verb the client does not speak.
    GameClient::ClearAppServicesData();
    fake.ClearRequests();
    // The lower-case "get" is in the list because verbs are compared with their case: it counts as
    // unknown although "GET" is spoken.
    for (const char* verb : {"DELETE", "get", "HEAD", ""})
    {
        CallResult result = Call(verb, Url(Role::AppServices, "/vorbalina/echo"), "{}");
        // The call still comes to an end, so a caller waiting for it is not left hanging, but
        // neither callback runs.
        EXPECT_TRUE(result.finished);
        EXPECT_FALSE(result.success);
        EXPECT_FALSE(result.error);
    }
    EXPECT_TRUE(fake.Requests().empty());
    // The access data was cleared before the loop, so a fetch by one of these calls would have set
    // it again.
    EXPECT_FALSE(GameClient::HasAppServicesData());
}

TEST_F(MakeServerCallTest, AccessHeadersGoOnlyToTheOwnHostsOfTheCurrentEnvironment)
{
    // The fake answers by path, whatever the host, so the foreign and other-environment URLs below
    // get a 200 too and only the headers differ.
    fake.RoutePrefix("GET", "/data/", [](const RecordedRequest&) { return Reply::Json(200, "{}"); });
    struct Case
    {
        std::string url;
        bool access;
    };
    const std::vector<Case> cases{
        {Url(Role::AppServices, "/data/a"), true},
        {Url(Role::Assets, "/data/b"), true},
        {Url(Role::StaticContent, "/data/c"), true},
        // Another environment's host, and a host the maker does not own.
        {Url(Role::AppServices, "/data/d", qor::Qor::Environment::Qa), false},
        {Url(Role::Assets, "/data/e", qor::Qor::Environment::Prod), false},
        {Foreign("/data/f"), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.url);
        fake.ClearRequests();
        CallResult result = Call("GET", c.url);
        ASSERT_TRUE(result.success);
        // Cuts the URL down to its path, as the fake records it: the first case becomes "/data/a".
        std::vector<RecordedRequest> sent = fake.RequestsTo("GET", c.url.substr(c.url.find("/data/")));
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(HasAccessHeaders(sent[0]), c.access);
        // Platform goes to foreign hosts as well; only the access headers are held back.
        EXPECT_EQ(sent[0].Header("Platform"), "android");
    }
}

TEST_F(MakeServerCallTest, HostsNamedByAnAnswerOrARedirectGetNoAccessHeaders)
{
    // A user status whose level data lives elsewhere: the caller follows the named URL as it is.
    const std::string elsewhere = Foreign("/vorbalina/levels/1.json");
    fake.Route("GET", FakeGameEndpoints::kUserStatusPath,
               [elsewhere](const RecordedRequest&)
               {
                   Responses::UserStatusResponse status;
                   status.level_url = elsewhere;
                   return Reply::Json(200, engine::json::ToJson(status));
               });
    // The first hop is on an own host and the target is not, so one call has to send the access
    // headers and then leave them out.
    fake.Route("GET", "/vorbalina/moved", Reply::Redirect(302, Foreign("/vorbalina/levels/2.json")));

    CallResult status = Call("GET", StatusUrl());
    ASSERT_TRUE(status.success);
    Responses::UserStatusResponse parsed;
    ASSERT_TRUE(engine::json::FromJson(*status.success, parsed));
    ASSERT_TRUE(Call("GET", parsed.level_url).success);
    ASSERT_TRUE(Call("GET", Url(Role::AppServices, "/vorbalina/moved")).success);

    std::optional<RecordedRequest> named = fake.LastRequestTo("GET", "/vorbalina/levels/1.json");
    std::optional<RecordedRequest> moved = fake.LastRequestTo("GET", "/vorbalina/moved");
    std::optional<RecordedRequest> redirected = fake.LastRequestTo("GET", "/vorbalina/levels/2.json");
    // All three requests have to be there before they are dereferenced. That the second levels
    // file was asked for also proves that the redirect was followed.
    ASSERT_TRUE(named && moved && redirected);
    EXPECT_FALSE(HasAccessHeaders(*named));
    // The own host still gets its headers although its answer points elsewhere; the decision is
    // made for each hop.
    EXPECT_TRUE(HasAccessHeaders(*moved));
    EXPECT_FALSE(HasAccessHeaders(*redirected));
}

TEST_F(MakeServerCallTest, OwnHostCheckRestsOnTheParsedHost)
{
    const std::string appServices = Host(Role::AppServices);
    struct Case
    {
        std::string url;
        bool own;
    };
    // A URL counts as own when its scheme is https, its port is 443 or left out, and its whole
    // host, in either case, is on the list. So ":443" passes and ":8443" does not. The host's name
    // inside a longer host, before an "@", in the path or in the query does not count, and neither
    // does the bare environment base. A leading space or an empty string gives false.
    const std::vector<Case> cases{
        {"https://" + appServices + "/x", true},
        {"https://" + appServices + ":443/x", true},
        {"https://APP-SERVICES.DEV.VORBALINA.TEST/x", true},
        {"https://" + Host(Role::Promo) + "/x", true},
        {"http://" + appServices + "/x", false},
        {"https://" + appServices + ":8443/x", false},
        {"https://" + appServices + ".evil.example/x", false},
        {"https://" + appServices + "@evil.example/x", false},
        {"https://user@" + appServices + "/x", false},
        {"https://evil.example/" + appServices, false},
        {"https://evil.example/?h=" + appServices, false},
        {"https://dev.vorbalina.test/x", false},
        {"https://" + appServices + "\\@evil.example/x", false},
        {" https://" + appServices + "/x", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameClient::IsOwnHostUrl(c.url), c.own) << c.url;

    // With the game's settings on Prod, the production hosts are the own ones.
    UseGameEnvironment(IComponentSettings::Environment::Prod);
    EXPECT_TRUE(
        GameClient::IsOwnHostUrl("https://" + Host(Role::AppServices, qor::Qor::Environment::Prod) + "/x"));
    // The Dev host was an own one in the table above and stops being one as soon as the
    // environment changes.
    EXPECT_FALSE(GameClient::IsOwnHostUrl("https://" + appServices + "/x"));

    // Without hosts nothing is the maker's.
    qor::Utils::AppServicesHosts::Set({});
    // The settings are still on Prod here, so it is the empty host list alone that turns the
    // answer to false.
    EXPECT_FALSE(GameClient::IsOwnHostUrl("https://app-services.vorbalina.test/x"));
}

TEST_F(MakeServerCallTest, EnvironmentBaseFollowsTheGameSettingsAndTheHub)
{
    EXPECT_EQ(GameClient::GetEnvironmentBase(), "dev.vorbalina.test");
    // Each {0} is replaced, not just the first one.
    EXPECT_EQ(GameClient::GetEnvironmentUrl("https://a.{0}/p/{0}"),
              "https://a.dev.vorbalina.test/p/dev.vorbalina.test");
    qor::Qor::SetEnvironment(qor::Qor::Environment::Stg);
    // Setting the framework's environment is enough to move the base from dev to stg.
    EXPECT_EQ(GameClient::GetEnvironmentBase(), "stg.vorbalina.test");
    UseGameEnvironment(IComponentSettings::Environment::Prod);
    // Production has no prefix: the base is the plain domain.
    EXPECT_EQ(GameClient::GetEnvironmentBase(), "vorbalina.test");
    EXPECT_EQ(GameClient::GetEnvironmentUrl("no placeholder"), "no placeholder");
}

TEST_F(MakeServerCallTest, FailuresReachOnlyTheErrorCallbackWithTheBody)
{
    const std::string path = FakeGameEndpoints::kLootPath;
    struct Case
    {
        FakeAppServices::Failure failure;
        std::string body;
    };
    // Each kind of failure has a body of its own, so the comparison below shows that the callback
    // gets the server's text unchanged and not a general message.
    for (const Case& c : {Case{FakeAppServices::Failure::NotFound, FakeAppServices::kNotFoundBody},
                          Case{FakeAppServices::Failure::ServerError, FakeAppServices::kServerErrorBody},
                          Case{FakeAppServices::Failure::GeoBlocked, FakeAppServices::kGeoBlockedBody}})
    {
        SCOPED_TRACE(c.body);
        fake.Fail("GET", path, c.failure, 1);
        CallResult result = Call("GET", Url(Role::AppServices, path));
        ASSERT_TRUE(result.finished);
        EXPECT_FALSE(result.success);
        ASSERT_TRUE(result.error);
        EXPECT_EQ(*result.error, c.body);
    }

    // No answer at all: an empty body.
    fake.RefuseConnections(true);
    // With the connection refused there is no body to pass on, yet the error callback still runs,
    // so it has to cope with an empty string.
    CallResult refused = Call("GET", Url(Role::AppServices, path));
    EXPECT_FALSE(refused.success);
    ASSERT_TRUE(refused.error);
    EXPECT_EQ(*refused.error, "");
    // Taken back so that the next case fails by its time limit and not by a refused connection.
    fake.RefuseConnections(false);

    // The limit of a call.
    GameClient::RequestTimeoutSeconds = 1;
    // The answer is held back for 2500 ms while the call may take 1 second, so the client gives up
    // first.
    fake.timeOutDelay = std::chrono::milliseconds(2500);
    fake.Fail("GET", path, FakeAppServices::Failure::TimeOut, 1);
    CallResult late = Call("GET", Url(Role::AppServices, path));
    EXPECT_FALSE(late.success);
    EXPECT_TRUE(late.error);
}

// Answers every request on the next frame with a fixed response.
class ScriptedClient final : public engine::IHttpClient
{
public:
    // Set this before the call; Send hands out whatever it holds at that moment.
    engine::HttpResponse answer;
    // Kept in the order of sending, so a test can look at the requests after the calls are over.
    std::vector<engine::HttpRequest> sent;

    engine::HttpRequestHandle Send(engine::HttpRequest request, Callback callback) override
    {
        sent.push_back(std::move(request));
        // The answer is copied into the posted function, so changing the member later does not
        // alter a reply that is still waiting. Posting it also keeps the callback from running
        // inside Send, before the caller has its handle.
        engine::MainThread::Post([callback = std::move(callback), answer = answer] { callback(answer); });
        return {};
    }
};

TEST_F(MakeServerCallTest, UnprocessableAnswersAndNonSuccessStatusesTakeTheErrorPath)
{
    ScriptedClient client;
    GameClient::SetHttpClient(&client);
    struct Case
    {
        engine::HttpResponse::Outcome outcome;
        long status;
        bool success;
    };
    // Outcome and status both have to be good. A 200 whose answer could not be processed fails,
    // 304 and 100 fail although the transfer succeeded, and 204 passes.
    for (Case c : {Case{engine::HttpResponse::Outcome::DataProcessingError, 200, false},
                   Case{engine::HttpResponse::Outcome::Success, 304, false},
                   Case{engine::HttpResponse::Outcome::Success, 100, false},
                   Case{engine::HttpResponse::Outcome::Success, 204, true}})
    {
        SCOPED_TRACE(c.status);
        // Starts from an empty response, so nothing from the previous case is left in it.
        client.answer = {};
        client.answer.outcome = c.outcome;
        client.answer.statusCode = c.status;
        client.answer.error = c.outcome == engine::HttpResponse::Outcome::Success ? "" : "answer too large";
        std::string body = "{\"k\":1}";
        client.answer.body.assign(body.begin(), body.end());
        CallResult result = Call("GET", StatusUrl());
        ASSERT_TRUE(result.finished);
        // Together with the next line this demands exactly one callback: a call may not report
        // both success and error, nor neither.
        EXPECT_EQ(result.success.has_value(), c.success);
        EXPECT_EQ(result.error.has_value(), !c.success);
    }
    ASSERT_FALSE(client.sent.empty());
    // The failure test lowers RequestTimeoutSeconds to 1, so this holds only if the limit is back
    // at 20 when this test runs.
    EXPECT_EQ(client.sent[0].timeoutSeconds, 20);
    EXPECT_TRUE(client.sent[0].followRedirects);
    for (const char* name : {"Authentication", "App-Id", "App-Platform"})
        EXPECT_TRUE(client.sent[0].IsSecretHeader(name)) << name;
    // The scripted client is a local variable, so the game client has to let go of it before the
    // test ends.
    GameClient::SetHttpClient(nullptr);
}

TEST_F(MakeServerCallTest, WithoutErrorCallbackFailuresShowTheErrorScreen)
{
    Controller::ErrorController* screen = LoadErrorScreen();
    ASSERT_NE(screen, nullptr);
    const std::string path = FakeGameEndpoints::kLootPath;
    struct Case
    {
        engine::Network::Reach reach;
        FakeAppServices::Failure failure;
        ErrorType shown;
    };
    // The first two cases fail with the same server error and differ only in reachability, so it
    // is the network state and not the status that selects InternetDown over Generic.
    for (Case c :
         {Case{engine::Network::Reach::NotReachable, FakeAppServices::Failure::ServerError,
               ErrorType::InternetDown},
          Case{engine::Network::Reach::ViaCarrier, FakeAppServices::Failure::ServerError, ErrorType::Generic},
          // The game client never reports geo-blocking.
          Case{engine::Network::Reach::ViaLocalArea, FakeAppServices::Failure::GeoBlocked,
               ErrorType::Generic}})
    {
        // Hidden before each case; otherwise the screen left from the previous one would satisfy
        // the check below.
        screen->HideScreen();
        engine::Network::SetReachability(c.reach);
        fake.Fail("GET", path, c.failure, 1);
        // The last argument leaves out the error callback, which sends the failure to the screen.
        CallResult result = Call("GET", Url(Role::AppServices, path), {}, false);
        ASSERT_TRUE(result.finished);
        EXPECT_FALSE(result.success);
        EXPECT_TRUE(screen->IsShown());
        EXPECT_EQ(screen->CurrentType(), c.shown);
    }
    // Every such failure shows the screen, not only the first one.
    EXPECT_EQ(qor::Qor::ConnectionFail.Count(), 1);
}

TEST_F(MakeServerCallTest, LogsMaskUserKeysTokensAndTickets)
{
    fake.Route(
        "GET", "/vorbalina/secrets",
        Reply::Json(200, R"({"token":"tok-123","rf":{"ticket":"tick-456"},"prize_box_token":"box-789"})"));
    fake.Route("GET", "/vorbalina/broken", Reply::Json(500, R"({"access_token":"tok-500"})"));
    // The capture has to exist before the calls, since it is their log lines that are examined.
    engine::LogCapture log;
    // Two query values are user keys and one is ordinary; the page number has to come through
    // unmasked.
    ASSERT_TRUE(
        Call("GET", Url(Role::AppServices, "/vorbalina/secrets?gmt=user-gmt&emh=user-emh&page=2")).success);
    ASSERT_TRUE(Call("GET", Url(Role::AppServices, "/vorbalina/broken?e=user-e")).error);

    std::string all;
    for (const auto& line : log.Lines())
        all += line.text + "\n";
    // The bodies and queries above hold these values in plain text, so finding one in the log
    // means that it was written without its mask.
    for (const char* secret : {"tok-123", "tick-456", "box-789", "tok-500", "user-gmt", "user-emh",
                               "user-e\n", "fake-token-1", "test-secret"})
        EXPECT_THAT(all, Not(HasSubstr(secret)));
    // Only values are replaced. Key names, the nested ticket's place and the rest of the URL stay
    // readable in the log.
    EXPECT_THAT(all,
                HasSubstr("[QOR Framework] " +
                          Url(Role::AppServices, "/vorbalina/secrets?gmt=***&emh=***&page=2") +
                          R"( response: {"token":"***","rf":{"ticket":"***"},"prize_box_token":"***"})"));
    // The error path writes its own line, so its URL is checked separately.
    EXPECT_THAT(all, HasSubstr(Url(Role::AppServices, "/vorbalina/broken?e=***") + " error: "));
}

TEST_F(MakeServerCallTest, EveryRequestCarriesTheNewestAccessData)
{
    ASSERT_TRUE(Call("GET", StatusUrl()).success);
    EXPECT_EQ(fake.LastRequestTo("GET", FakeGameEndpoints::kUserStatusPath)->Header("Authentication"),
              FakeAppServices::TokenNumber(1));

    // Another user: the framework holds a new token and the framework host drops the game's copy.
    qor::Utils::Communication::AppServicesAccessToken.clear();
    // The framework and the game each hold a copy of the token. Both are dropped, and the next
    // call has to fetch token 2.
    GameClient::ClearAppServicesData();
    EXPECT_FALSE(GameClient::HasAppServicesData());
    fake.ClearRequests();
    ASSERT_TRUE(Call("GET", StatusUrl()).success);
    std::vector<RecordedRequest> all = fake.Requests();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].path, "/v1/auth/token");
    EXPECT_EQ(all[1].Header("Authentication"), FakeAppServices::TokenNumber(2));

    // An expired token is renewed before the request goes out.
    fake.SetTokenExpiry("1/1/2000 12:00:00 AM");
    // Dropping the framework's token makes the next call fetch one that carries the past expiry
    // date.
    qor::Utils::Communication::AppServicesAccessToken.clear();
    ASSERT_TRUE(Call("GET", StatusUrl()).success);
    // Nothing is cleared between these two calls. Token 3 was already expired when it arrived, so
    // the second call fetches token 4.
    ASSERT_TRUE(Call("GET", StatusUrl()).success);
    std::vector<RecordedRequest> status = fake.RequestsTo("GET", FakeGameEndpoints::kUserStatusPath);
    // Counted since the last ClearRequests: index 0 is the call with token 2, and the two calls
    // just made are 1 and 2.
    ASSERT_EQ(status.size(), 3u);
    EXPECT_EQ(status[1].Header("Authentication"), FakeAppServices::TokenNumber(3));
    EXPECT_EQ(status[2].Header("Authentication"), FakeAppServices::TokenNumber(4));
}

} // namespace
} // namespace gameclient::testing
