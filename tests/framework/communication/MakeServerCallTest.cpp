/*
 * Sends requests through Communication::MakeServerCall and checks both ends: what the fake server
 * recorded and which callback or event the caller got. The fixture's Call helper runs one request
 * to its end and returns the success or error text; without an error callback, failures land in
 * `connectionFails` instead. The URL's host and the two flags decide which headers go out and
 * whether a token or device request comes first. The last test swaps in a client that does not
 * answer, to look at the request object itself.
 */
#include "CommunicationFixture.h"

#include "framework/core/QorDataManager.h"

#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"

#include <gmock/gmock.h>

namespace qor::testing
{
namespace
{

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using testsupport::RecordedRequest;
using testsupport::Reply;

class MakeServerCallTest : public CommunicationFixture
{
protected:
    void SetUp() override
    {
        CommunicationFixture::SetUp();
        // Appears after the slash in the App-Platform header, as in test-client-Prod/1.2.3.
        Qor::BuildNo = "1.2.3";
        fake.Route("GET", "/v1/thing", Reply::Json(200, R"({"ok":true})"));
        // Takes any verb and returns the body it received, so the reply text shows what was really
        // sent.
        fake.Route("*", "/v1/echo", [](const RecordedRequest& r) { return Reply::Json(200, r.body); });
        fake.Route("GET", "/config/app.json", Reply::Json(200, R"({"cfg":1})"));
        fake.Route("POST", "/config/app.json", Reply::Json(200, R"({"cfg":1})"));
    }
};

TEST_F(MakeServerCallTest, AuthenticatedGetCarriesEveryHeaderInOrder)
{
    // Both flags are set, so the token and the device data must be fetched before the call itself.
    // The JSON text is dropped because the verb is GET.
    CallResult result = Call("GET", Api("/v1/thing"), "ignored", true, true);
    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.success, R"({"ok":true})");
    EXPECT_FALSE(result.error);

    std::optional<RecordedRequest> request = fake.LastRequestTo("GET", "/v1/thing");
    ASSERT_TRUE(request);
    EXPECT_THAT(FrameworkHeaderNames(*request),
                ElementsAre("Content-Type", "X-Forwarded-For", "Qor-Framework-Version", "Platform", "App-Id",
                            "App-Platform", "Authentication", "user_agent_id", "device_type"));
    EXPECT_EQ(request->Header("Content-Type"), "application/json");
    // The header is sent with an empty value, so its presence is checked apart from its content.
    EXPECT_TRUE(request->HasHeader("X-Forwarded-For"));
    EXPECT_EQ(request->Header("X-Forwarded-For"), "");
    EXPECT_EQ(request->Header("Qor-Framework-Version"), "4.2.0");
    EXPECT_EQ(request->Header("Platform"), "android");
    EXPECT_EQ(request->Header("App-Id"), Utils::QorDataManager::GetAppId());
    EXPECT_FALSE(request->Header("App-Id").empty());
    EXPECT_EQ(request->Header("App-Platform"), "test-client-Prod/1.2.3");
    EXPECT_EQ(request->Header("Authentication"), FakeAppServices::TokenNumber(1));
    // This is 2^53 + 1, which a double cannot hold exactly. An id that passed through floating
    // point on its way into the header would end in 2.
    EXPECT_EQ(request->Header("user_agent_id"), "9007199254740993");
    EXPECT_EQ(request->Header("device_type"), "Mobile");
    EXPECT_EQ(request->body, "");
    // One token request, one device request (itself authenticated), then the call.
    EXPECT_EQ(fake.CountOf("POST", "/v1/auth/token"), 1u);
    ASSERT_EQ(fake.CountOf("GET", "/v1/device"), 1u);
    EXPECT_EQ(fake.LastRequestTo("GET", "/v1/device")->Header("Authentication"), FakeAppServices::TokenNumber(1));
    // The device request is sent while no device data is held yet, so it carries the token but no
    // user_agent_id.
    EXPECT_FALSE(fake.LastRequestTo("GET", "/v1/device")->HasHeader("user_agent_id"));

    // With a valid token and the device held, the next call costs one request.
    fake.ClearRequests();
    Call("GET", Api("/v1/thing"), {}, true, true);
    EXPECT_EQ(fake.Requests().size(), 1u);
}

TEST_F(MakeServerCallTest, OtherHostsGetOnlyTheCommonHeadersWhateverTheFlags)
{
    // Both flags are true, yet the host outranks them: no app header is added, and no token or
    // device request is spent on a call that could not use the result.
    CallResult result = Call("POST", Assets("/config/app.json"), "{}", true, true);
    EXPECT_EQ(result.success, R"({"cfg":1})");
    std::optional<RecordedRequest> request = fake.LastRequestTo("POST", "/config/app.json");
    ASSERT_TRUE(request);
    EXPECT_THAT(FrameworkHeaderNames(*request),
                ElementsAre("Content-Type", "X-Forwarded-For", "Qor-Framework-Version", "Platform"));
    EXPECT_EQ(fake.CountOf("POST", "/v1/auth/token"), 0u);
    EXPECT_EQ(fake.CountOf("GET", "/v1/device"), 0u);
}

TEST_F(MakeServerCallTest, VerbDecidesTheBodyAndUnknownVerbsDoNothing)
{
    // The accented letter checks that UTF-8 text passes both ways unchanged.
    EXPECT_EQ(Call("POST", Api("/v1/echo"), R"({"a":"é"})").success, R"({"a":"é"})");
    EXPECT_EQ(Call("PUT", Api("/v1/echo"), R"({"b":2})").success, R"({"b":2})");
    // PATCH and GET drop the JSON they are given, so the echo route answers with an empty text,
    // which still counts as success.
    EXPECT_EQ(Call("PATCH", Api("/v1/echo"), R"({"c":3})").success, "");
    EXPECT_EQ(fake.LastRequestTo("PATCH", "/v1/echo")->body, "");
    EXPECT_EQ(Call("GET", Api("/v1/echo"), R"({"d":4})").success, "");

    fake.ClearRequests();
    // Verbs are matched by exact case, so "get" and "Post" are as unknown as DELETE. The task
    // still ends, but neither callback runs.
    for (const char* verb : {"get", "Post", "DELETE", "HEAD", ""})
    {
        CallResult result = Call(verb, Api("/v1/echo"), "{}", true, true, true);
        EXPECT_TRUE(result.finished) << verb;
        EXPECT_FALSE(result.success) << verb;
        EXPECT_FALSE(result.error) << verb;
    }
    // Gives a request that was started late some frames to arrive before the list is checked. Even
    // with both flags set, an unknown verb must not fetch a token.
    testsupport::RunFrames(5);
    EXPECT_TRUE(fake.Requests().empty());
    EXPECT_TRUE(connectionFails.empty());
}

TEST_F(MakeServerCallTest, CustomHeadersApplyToGetAndPatchOnlyAndReplaceCommonValues)
{
    // One entry clashes with a header the framework sets itself and one is new, so both replacing
    // and adding are covered.
    Communication::TextPairs headers{{"Platform", "tv"}, {"X-Extra", "1"}};
    Call("GET", Api("/v1/echo"), {}, false, false, true, headers);
    std::optional<RecordedRequest> get = fake.LastRequestTo("GET", "/v1/echo");
    ASSERT_TRUE(get);
    EXPECT_EQ(get->Header("Platform"), "tv");
    EXPECT_EQ(get->Header("X-Extra"), "1");

    Call("PATCH", Api("/v1/echo"), {}, false, false, true, headers);
    EXPECT_EQ(fake.LastRequestTo("PATCH", "/v1/echo")->Header("X-Extra"), "1");

    // POST takes the same list but ignores it: Platform keeps its usual value and X-Extra is
    // missing.
    Call("POST", Api("/v1/echo"), "{}", false, false, true, headers);
    std::optional<RecordedRequest> post = fake.LastRequestTo("POST", "/v1/echo");
    ASSERT_TRUE(post);
    EXPECT_EQ(post->Header("Platform"), "android");
    EXPECT_FALSE(post->HasHeader("X-Extra"));
}

TEST_F(MakeServerCallTest, ErrorStatusesGoToTheErrorCallbackOrToConnectionFail)
{
    // The failure stays in force for later calls to this path, so it serves both the handled and
    // the unhandled call below.
    fake.Fail("GET", "/v1/thing", FakeAppServices::Failure::NotFound);
    CallResult handled = Call("GET", Api("/v1/thing"));
    EXPECT_FALSE(handled.success);
    EXPECT_EQ(handled.error, FakeAppServices::kNotFoundBody);
    EXPECT_TRUE(connectionFails.empty());

    // Without an error callback the same failure raises ConnectionFail once. With one, as above,
    // the event stays silent, so a failure is reported in one place.
    CallResult unhandled = Call("GET", Api("/v1/thing"), {}, false, false, false);
    EXPECT_FALSE(unhandled.success);
    ASSERT_EQ(connectionFails.size(), 1u);
    const auto& [message, body, geoBlocked] = connectionFails[0];
    EXPECT_THAT(message, ::testing::StartsWith(Api("/v1/thing") + " error: "));
    // Some text has to follow the "error: " part; its wording is left open.
    EXPECT_GT(message.size(), (Api("/v1/thing") + " error: ").size());
    EXPECT_EQ(body, FakeAppServices::kNotFoundBody);
    EXPECT_FALSE(geoBlocked);

    fake.Fail("GET", "/v1/thing", FakeAppServices::Failure::ServerError);
    EXPECT_EQ(Call("GET", Api("/v1/thing")).error, FakeAppServices::kServerErrorBody);
}

TEST_F(MakeServerCallTest, GeoBlockIsTheExactHeaderValueTrue)
{
    fake.Fail("GET", "/v1/thing", FakeAppServices::Failure::GeoBlocked);
    Call("GET", Api("/v1/thing"), {}, false, false, false);
    // A failure set for a path wins over its route, so it has to be cleared before the new reply
    // below can be seen.
    fake.ClearFailures();
    // The status is again 403, but the value is written with a capital T. The comparison is exact,
    // so this one is not reported as a geo block.
    fake.Route("GET", "/v1/thing", Reply::Json(403, "{}").WithHeader("IsGeoBlocked", "True"));
    Call("GET", Api("/v1/thing"), {}, false, false, false);
    ASSERT_EQ(connectionFails.size(), 2u);
    EXPECT_TRUE(std::get<2>(connectionFails[0]));
    EXPECT_EQ(std::get<1>(connectionFails[0]), FakeAppServices::kGeoBlockedBody);
    EXPECT_FALSE(std::get<2>(connectionFails[1]));
}

TEST_F(MakeServerCallTest, EveryOutcomeButSuccessTakesTheErrorPath)
{
    // Refused connection.
    fake.RefuseConnections(true);
    CallResult refused = Call("GET", Api("/v1/thing"));
    EXPECT_FALSE(refused.success);
    // No response arrived, so the error callback gets an empty text instead of a body.
    EXPECT_EQ(refused.error, "");
    fake.RefuseConnections(false);

    // A dropped connection.
    fake.Route("GET", "/v1/drop", Reply::Dropped());
    CallResult dropped = Call("GET", Api("/v1/drop"), {}, false, false, false);
    EXPECT_FALSE(dropped.success);
    // A count of one also shows that the refused call before it, which had an error callback, did
    // not raise the event.
    EXPECT_EQ(connectionFails.size(), 1u);

    // An answer the client cannot handle (data-processing error) is not a success either.
    engine::HttpClient::Settings settings = engine::HttpClient::Shared().GetSettings();
    engine::HttpClient::Settings small = settings;
    // The reply {"ok":true} is 11 bytes long, well over a limit of 4.
    small.maxBodyBytes = 4;
    engine::HttpClient::Shared().SetSettings(small);
    CallResult tooLarge = Call("GET", Api("/v1/thing"));
    engine::HttpClient::Shared().SetSettings(settings);
    EXPECT_FALSE(tooLarge.success);
    EXPECT_TRUE(tooLarge.error);

    // Plain HTTP is refused before anything is sent.
    fake.ClearRequests();
    // Access is asked for here, yet not even a token request goes out, because the scheme is
    // checked first.
    CallResult plain = Call("GET", "http://app-services.vorbalina.test/v1/thing", {}, true);
    EXPECT_FALSE(plain.success);
    EXPECT_EQ(plain.error, "");
    EXPECT_TRUE(fake.Requests().empty());
}

TEST_F(MakeServerCallTest, TimeOutTakesTheErrorPath)
{
    // The client gives up after 1 second while the fake holds its answer for 2.5 seconds, so the
    // timeout comes first. Raising one value means checking that the delay still exceeds the
    // timeout.
    Communication::RequestTimeoutSeconds = 1;
    fake.timeOutDelay = std::chrono::milliseconds(2500);
    fake.Fail("GET", "/v1/thing", FakeAppServices::Failure::TimeOut);
    CallResult result = Call("GET", Api("/v1/thing"));
    EXPECT_TRUE(result.finished);
    EXPECT_FALSE(result.success);
    EXPECT_EQ(result.error, "");
}

TEST_F(MakeServerCallTest, MalformedBodyOfASuccessStillReachesTheCaller)
{
    fake.Fail("GET", "/v1/thing", FakeAppServices::Failure::Malformed);
    // MakeServerCall hands the body over as plain text without parsing it, so a success status
    // with broken JSON is still a success. Callers have to handle text that does not parse.
    EXPECT_EQ(Call("GET", Api("/v1/thing")).success, FakeAppServices::kMalformedBody);
}

TEST_F(MakeServerCallTest, NoAppServicesHeaderFollowsARedirectToAnotherHost)
{
    // One redirect leaves for the Assets host and the other stays on the app-services host, to
    // compare what happens to the headers in each case.
    fake.Route("GET", "/v1/moved", Reply::Redirect(302, Assets("/landing")));
    fake.Route("GET", "/v1/moved-here", Reply::Redirect(302, Api("/v1/thing")));
    fake.Route("GET", "/landing", Reply::Json(200, R"({"landed":1})"));

    CallResult result = Call("GET", Api("/v1/moved"), {}, true, true);
    EXPECT_EQ(result.success, R"({"landed":1})");
    std::optional<RecordedRequest> first = fake.LastRequestTo("GET", "/v1/moved");
    std::optional<RecordedRequest> landed = fake.LastRequestTo("GET", "/landing");
    ASSERT_TRUE(first && landed);
    EXPECT_TRUE(first->HasHeader("Authentication"));
    EXPECT_TRUE(first->HasHeader("user_agent_id"));
    // The common headers still travel to the new host; the app, token and device headers are taken
    // off on the way.
    EXPECT_THAT(FrameworkHeaderNames(*landed),
                ElementsAre("Content-Type", "X-Forwarded-For", "Qor-Framework-Version", "Platform"));

    // Within the same host the headers stay.
    Call("GET", Api("/v1/moved-here"), {}, true, false);
    // Still the first token: the one fetched for the earlier call is held and used again.
    EXPECT_EQ(fake.LastRequestTo("GET", "/v1/thing")->Header("Authentication"), FakeAppServices::TokenNumber(1));
}

TEST_F(MakeServerCallTest, LogsMaskSecretsAndNeverCarryRequestBodies)
{
    // Has to exist before the calls, since the test reads back the lines it captured.
    engine::LogCapture log;
    fake.Route("GET", "/v1/secrets",
               Reply::Json(200, R"({"token":"T0P","rf":{"ticket":"TICK"},"security_token":"SEC","id_token":"IDT"})"));
    // Access is on, so a token is fetched as well, and its value must not show up in the log
    // either.
    Call("GET", Api("/v1/secrets?gmt=GMT1&emh=EMH1&e=mail%40x&page=2"), {}, true);
    Call("POST", Api("/v1/echo?gmt=GMT1"), R"({"password":"hunter2","client_secret":"S3"})");
    fake.Fail("GET", "/v1/thing", FakeAppServices::Failure::NotFound);
    Call("GET", Api("/v1/thing?emh=EMH1"), {}, false, false, false);

    std::string all;
    for (const auto& line : log.Lines())
        all += line.text + "\n";
    // These values come from replies, query strings and request bodies, plus the token itself. All
    // captured lines are joined first, so a leak in any of them is found.
    const std::vector<std::string> secrets{"T0P",     "TICK", "SEC", "IDT", "GMT1", "EMH1", "mail%40x",
                                           "hunter2", "S3",   "test-secret-Prod", FakeAppServices::TokenNumber(1)};
    for (const std::string& secret : secrets)
        EXPECT_THAT(all, Not(HasSubstr(secret))) << secret;
    // Masking keeps keys and harmless values readable: page=2 stays, while gmt, emh and e become
    // ***. The nested ticket is masked just like the token at the top level.
    EXPECT_THAT(all, HasSubstr("[QOR Framework] " + Api("/v1/secrets?gmt=***&emh=***&e=***&page=2") +
                               R"( response: {"token":"***","rf":{"ticket":"***"})"));
    EXPECT_THAT(all, HasSubstr(Api("/v1/thing?emh=***") + " error: "));
    // The ConnectionFail message carries the masked URL too.
    ASSERT_EQ(connectionFails.size(), 1u);
    EXPECT_THAT(std::get<0>(connectionFails[0]), HasSubstr("emh=***"));
}

// A client that records what it is asked to send and never answers.
class RecordingClient final : public engine::IHttpClient
{
public:
    std::vector<engine::HttpRequest> sent;
    // The callback is dropped and an empty handle returned, so a call made through this client
    // stays pending until its task is stopped.
    engine::HttpRequestHandle Send(engine::HttpRequest request, Callback) override
    {
        sent.push_back(std::move(request));
        return {};
    }
};

TEST_F(MakeServerCallTest, RequestsWaitTwentySecondsFollowRedirectsAndGuardTheAppHeaders)
{
    RecordingClient client;
    // The framework is given the address of a local object, so it has to be detached again before
    // this test returns.
    Communication::SetHttpClient(&client);
    // A held token with an expiry far ahead means no token request is needed, so the first request
    // recorded is the call itself.
    Communication::AppServicesAccessToken = "held";
    Objects::AppServicesAuth auth;
    auth.token = "held";
    auth.expires_at = "12/31/2099 11:59:59 PM";
    Communication::SetAuthTokenData(auth);

    // Started directly instead of through the Run helper, which would wait for an end that does
    // not come.
    engine::TaskHandle handle = engine::Runtime::Current().StartTask(
        Communication::MakeServerCall("GET", Api("/v1/thing"), {}, true, false, nullptr));
    engine::Runtime::Current().Step(0.016f);
    ASSERT_EQ(client.sent.size(), 1u);
    const engine::HttpRequest& request = client.sent[0];
    // The waiting time that applies when RequestTimeoutSeconds is left alone, as it is here.
    EXPECT_EQ(request.timeoutSeconds, 20);
    EXPECT_TRUE(request.followRedirects);
    EXPECT_FALSE(request.body);
    // The names are marked secret even for headers this call does not send: device is false, yet
    // user_agent_id and device_type are on the list.
    for (const char* name : {"App-Id", "App-Platform", "Authentication", "user_agent_id", "device_type"})
        EXPECT_TRUE(request.IsSecretHeader(name)) << name;
    // The task is still waiting on the client, so it is stopped before the client is detached and
    // destroyed.
    handle.Stop();
    Communication::SetHttpClient(nullptr);
}

} // namespace
} // namespace qor::testing
