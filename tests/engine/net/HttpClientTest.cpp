/*
 * Runs an HttpClient against a TestServer on the loopback address and compares both ends: what the
 * callback received and what the server recorded. A test usually registers replies with server.On,
 * sends a request, pumps the client until the callback has stored its result, then looks at
 * server.LastRequest or the counts. Callbacks run while the client is polled, so nothing is
 * reported until a test pumps. Destroying a request handle cancels its request, which is why
 * handles stay in named variables while pumping. Loops over tables share one client on purpose of
 * order: each row may expose state left by the row before.
 */
#include "LoopbackFixture.h"

#include "engine/time/ManualClock.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <iterator>
#include <set>

namespace engine::testsupport
{
namespace
{

using Method = HttpRequest::Method;
using Outcome = HttpResponse::Outcome;
using namespace std::chrono_literals;

// Adds nothing to the fixture; the separate type gives these tests their own suite name.
class HttpClientTest : public LoopbackFixture
{
};

TEST_F(HttpClientTest, SendsHeadersInTheGivenOrderWithALengthAndKeepsTheHostName)
{
    // The reply is registered under the bare path. The server matches without the query and
    // records the two apart, so "?x=1" shows up in seen.query and not in seen.path.
    server.On("POST", "/v1/auth/token", Reply::Json(200, R"({"ok":true})").WithHeader("X-Answer", "1"));
    HttpRequest request(Method::Post, ApiUrl("/v1/auth/token?x=1"));
    // The header with an empty value is the hard case here: libcurl takes "Name:" with nothing
    // after it as an order to leave the header out, and sends a blank one only when it is written
    // as "Name;".
    request.headers = {{"Content-Type", "application/json"},
                       {"X-Forwarded-For", ""},
                       {"Qor-Framework-Version", "4.2.0"},
                       {"Platform", "android"},
                       {"App-Id", "install-1"}};
    request.body = R"({"client_id":"c"})";

    HttpResponse response = SendAndWait(request);

    EXPECT_EQ(response.outcome, Outcome::Success) << response.error;
    EXPECT_EQ(response.statusCode, 200);
    EXPECT_EQ(response.Text(), R"({"ok":true})");
    EXPECT_EQ(response.headers.Get("x-answer"), "1");
    // An ASSERT, because the next line dereferences LastRequest and needs a recorded request to be
    // there.
    ASSERT_EQ(server.RequestCount(), 1u);
    RecordedRequest seen = *server.LastRequest();
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.path, "/v1/auth/token");
    EXPECT_EQ(seen.query, "x=1");
    EXPECT_EQ(seen.body, R"({"client_id":"c"})");
    EXPECT_EQ(seen.Header("Host"), kApiHost);
    // The body {"client_id":"c"} is 17 bytes long: 11 for the quoted key, 3 for the quoted value,
    // and 3 for the braces and the colon.
    EXPECT_EQ(seen.Header("Content-Length"), "17");
    // A length that is known up front rules out chunked encoding. libcurl can also add "Expect:
    // 100-continue" to a request with a body and hold the body back until the server agrees, so
    // its absence is checked too.
    EXPECT_FALSE(seen.HasHeader("Transfer-Encoding"));
    EXPECT_FALSE(seen.HasHeader("Expect"));
    EXPECT_TRUE(seen.HasHeader("X-Forwarded-For"));
    EXPECT_EQ(seen.Header("X-Forwarded-For"), "");

    // The server also records headers this test did not set, such as Host, so the others are
    // filtered out before the order is compared. The set only answers whether a name belongs to
    // the test; its own sorting plays no part, since the order is taken from seen.headers.
    std::set<std::string> ours = {"Content-Type", "X-Forwarded-For", "Qor-Framework-Version", "Platform", "App-Id"};
    std::vector<std::string> order;
    for (const HttpHeader& header : seen.headers)
    {
        if (ours.count(header.name) != 0)
        {
            order.push_back(header.name);
        }
    }
    EXPECT_THAT(order, ::testing::ElementsAre("Content-Type", "X-Forwarded-For", "Qor-Framework-Version",
                                              "Platform", "App-Id"));
}

// One row of the table below: the method and optional body to send, and the verb and length the
// server must then see.
struct MethodCase
{
    Method method;
    std::optional<std::string> body;
    const char* expectedMethod;
    const char* expectedLength; // nullptr: no Content-Length expected
};

TEST_F(HttpClientTest, EachMethodGoesOutWithItsVerbAndBody)
{
    // "*" stands for any method, so one registration answers every row.
    server.On("*", "/m", Reply::Text(200, "fine"));
    // A POST without a body still announces a length of 0, while a PATCH or DELETE without one
    // sends no length at all. The other lengths are byte counts: {"a":1} is 7, "x" is 1 and {} is
    // 2. A GET follows rows that had a body or a length, so a verb, body or length left on the
    // handle would show up there.
    const MethodCase cases[] = {
        {Method::Get, std::nullopt, "GET", nullptr},
        {Method::Post, std::nullopt, "POST", "0"},
        {Method::Put, std::string("{\"a\":1}"), "PUT", "7"},
        // Requests one after another may share a transfer handle: nothing of the last one may stay.
        {Method::Get, std::nullopt, "GET", nullptr},
        {Method::Patch, std::nullopt, "PATCH", nullptr},
        {Method::Delete, std::string("x"), "DELETE", "1"},
        {Method::Delete, std::nullopt, "DELETE", nullptr},
        {Method::Post, std::string("{}"), "POST", "2"},
        {Method::Get, std::nullopt, "GET", nullptr},
    };
    for (const MethodCase& c : cases)
    {
        SCOPED_TRACE(c.expectedMethod);
        // Forgets the earlier rows, so that the count of 1 and LastRequest below speak of this row
        // alone.
        server.ClearRequests();
        HttpRequest request(c.method, ApiUrl("/m"));
        request.body = c.body;
        HttpResponse response = SendAndWait(request);
        EXPECT_EQ(response.outcome, Outcome::Success) << response.error;
        ASSERT_EQ(server.RequestCount(), 1u);
        RecordedRequest seen = *server.LastRequest();
        EXPECT_EQ(seen.method, c.expectedMethod);
        // A missing body is recorded as an empty string, so the body alone cannot tell "no body"
        // from "empty body"; the length check that follows can.
        EXPECT_EQ(seen.body, c.body.value_or(""));
        if (c.expectedLength != nullptr)
        {
            EXPECT_EQ(seen.Header("Content-Length"), c.expectedLength);
        }
        else
        {
            EXPECT_FALSE(seen.HasHeader("Content-Length"));
        }
    }
}

// The rows run in order on one client, and each differs from its neighbour in a single respect or
// not at all. A header list, host or user agent carried over from the previous request would
// therefore fail the row in which it changes.
TEST_F(HttpClientTest, EachRequestCarriesItsOwnHeadersHostAndSettings)
{
    server.On("GET", "/h", Reply::Text(200, "fine"));
    struct Case
    {
        const char* label;
        std::string url;
        HttpHeaders headers;
        const char* userAgent; // nullptr: the settings are left as they are
        const char* expectedHost;
    };
    // The row with ":443" expects a Host without the port, because 443 is the default port of
    // https. The new user agent comes last since the settings stay changed on the client once they
    // are set.
    const Case cases[] = {
        {"first", ApiUrl("/h"), {{"X-Step", "1"}, {"Authentication", "a"}}, nullptr, kApiHost},
        {"same headers again", ApiUrl("/h"), {{"X-Step", "1"}, {"Authentication", "a"}}, nullptr, kApiHost},
        {"one value changed", ApiUrl("/h"), {{"X-Step", "2"}, {"Authentication", "a"}}, nullptr, kApiHost},
        {"one header fewer", ApiUrl("/h"), {{"X-Step", "3"}}, nullptr, kApiHost},
        {"the other host", CdnUrl("/h"), {{"X-Step", "4"}}, nullptr, kCdnHost},
        // Routed like the host in lower case; the Host line keeps what the URL says.
        {"host in capitals with its port", "https://API.vorbalina.test:443/h", {{"X-Step", "5"}}, nullptr,
         "API.vorbalina.test"},
        {"new user agent", ApiUrl("/h"), {{"X-Step", "6"}}, "vorbalina-test/2", kApiHost},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        if (c.userAgent != nullptr)
        {
            // Settings are read, changed in one field and written back whole, so the other fields
            // keep their values.
            HttpClient::Settings settings = client.GetSettings();
            settings.userAgent = c.userAgent;
            client.SetSettings(settings);
        }
        server.ClearRequests();
        HttpRequest request = Get(c.url);
        request.headers = c.headers;

        HttpResponse response = SendAndWait(request);

        EXPECT_EQ(response.outcome, Outcome::Success) << response.error;
        ASSERT_EQ(server.RequestCount(), 1u);
        RecordedRequest seen = *server.LastRequest();
        EXPECT_EQ(seen.Header("Host"), c.expectedHost);
        EXPECT_EQ(seen.Header("X-Step"), c.headers.Get("X-Step"));
        // Compares presence in both directions. In "one header fewer" the row has no
        // Authentication, so one remembered from the three rows before it would fail here.
        EXPECT_EQ(seen.HasHeader("Authentication"), c.headers.Contains("Authentication"));
        if (c.userAgent != nullptr)
        {
            EXPECT_EQ(seen.Header("User-Agent"), c.userAgent);
        }
    }
}

// A 404 is a complete exchange, so status, body and headers are all filled in, unlike a
// ConnectionError where no usable answer arrived. The error text has to name the status code.
TEST_F(HttpClientTest, ErrorStatusIsAProtocolErrorThatKeepsBodyAndHeaders)
{
    server.On("GET", "/v1/device", Reply::Text(404, "missing").WithHeader("IsGeoBlocked", "true"));

    HttpResponse response = SendAndWait(Get(ApiUrl("/v1/device")));

    EXPECT_EQ(response.outcome, Outcome::ProtocolError);
    EXPECT_TRUE(response.IsNetworkOrHttpError());
    EXPECT_EQ(response.statusCode, 404);
    EXPECT_EQ(response.Text(), "missing");
    EXPECT_THAT(response.error, ::testing::HasSubstr("404"));
    EXPECT_EQ(response.headers.Get("isgeoblocked"), "true");
}

TEST_F(HttpClientTest, ServerSlowerThanTheTimeOutGivesConnectionError)
{
    // The answer is held back for 3 s against a limit of 1 s, so the limit runs out well before
    // the reply is due.
    server.On("GET", "/slow", Reply::Text(200, "late").After(3s));
    HttpRequest request = Get(ApiUrl("/slow"));
    request.timeoutSeconds = 1;

    HttpResponse response = SendAndWait(request);

    EXPECT_EQ(response.outcome, Outcome::ConnectionError);
    // HasSubstr is case-sensitive: the error text has to contain the word in exactly this
    // spelling.
    EXPECT_THAT(response.error, ::testing::HasSubstr("Timeout"));
}

// Requests sent together to one origin take turns on its connection rather than opening one each;
// behind an answer that is slow to come, or a cancelled request, the next one still goes out.
TEST_F(HttpClientTest, RequestsToABusyOriginWaitForItsConnectionButNotForASlowAnswer)
{
    server.On("GET", "/a", Reply::Text(200, "a"));
    server.On("GET", "/b", Reply::Text(200, "b"));
    server.On("GET", "/slow", Reply::Text(200, "late").After(2s));
    std::vector<std::string> answers;
    // Appends each body as its callback runs, so the vector shows the order in which requests
    // finished. It is captured by reference and declared before the handles, so it outlives them.
    auto keep = [&](HttpResponse response) { answers.push_back(response.Text()); };
    HttpRequestHandle first = client.Send(Get(ApiUrl("/a")), keep);
    HttpRequestHandle second = client.Send(Get(ApiUrl("/b")), keep);
    HttpRequestHandle other = client.Send(Get(CdnUrl("/a")), keep);
    ASSERT_TRUE(PumpUntil(client, [&] { return answers.size() == 3; }));
    EXPECT_EQ(server.ConnectionCount(), 2u) << "one connection per host";
    // Two of the three answers are "a", one from each host, and find takes the earliest. The check
    // holds wherever the other host's answer falls, because /a goes before /b on the connection
    // they share.
    EXPECT_LT(std::find(answers.begin(), answers.end(), "a"), std::find(answers.begin(), answers.end(), "b"));

    answers.clear();
    HttpRequestHandle cancelled = client.Send(Get(ApiUrl("/a")), keep);
    HttpRequestHandle waiting = client.Send(Get(ApiUrl("/b")), keep);
    // Cancelled before the client is pumped, while the second request may be waiting behind it.
    // The single answer "b" shows both that the waiting request got its turn and that the
    // cancelled one was not called back.
    cancelled.Cancel();
    ASSERT_TRUE(PumpUntil(client, [&] { return answers.size() == 1; }));
    EXPECT_EQ(answers, std::vector<std::string>{"b"});

    answers.clear();
    // Taken as a baseline, because connections opened by the steps above are already in the count.
    const std::size_t connections = server.ConnectionCount();
    bool slowAnswered = false;
    // Sent first so that it takes the connection that is already open; the quick request then has
    // to open another. With 2 connections before, 3 are expected after.
    HttpRequestHandle slow = client.Send(Get(ApiUrl("/slow")), [&](HttpResponse) { slowAnswered = true; });
    HttpRequestHandle quick = client.Send(Get(ApiUrl("/a")), keep);
    ASSERT_TRUE(PumpUntil(client, [&] { return answers.size() == 1; }));
    EXPECT_FALSE(slowAnswered) << "the quick request did not wait for the slow answer";
    EXPECT_EQ(server.ConnectionCount(), connections + 1) << "the slow one kept its connection";

    // A request that waits still goes out under the settings of the moment it was sent.
    answers.clear();
    // Also drops the record of the slow request, whose handle is still alive and whose answer may
    // still be due. Without this the count of 2 below would be wrong.
    server.ClearRequests();
    HttpClient::Settings settings = client.GetSettings();
    settings.userAgent = "before";
    client.SetSettings(settings);
    HttpRequestHandle one = client.Send(Get(ApiUrl("/a")), keep);
    HttpRequestHandle two = client.Send(Get(ApiUrl("/b")), keep);
    // Replaced after both sends but before the client is pumped again. If the user agent were read
    // only when a transfer starts, a request that had to wait would carry "after".
    settings.userAgent = "after";
    client.SetSettings(settings);
    ASSERT_TRUE(PumpUntil(client, [&] { return answers.size() == 2; }));
    ASSERT_EQ(server.Requests().size(), 2u);
    for (const RecordedRequest& request : server.Requests())
        EXPECT_EQ(request.Header("User-Agent"), "before") << request.path;
}

// One request at a time, so every step reuses the handle of the one before: a URL that does not parse
// fails alone, and each other request reaches its own path and reports its own URL as curl writes it.
TEST_F(HttpClientTest, EachUrlOnAReusedHandleReachesItsPathAndOneThatDoesNotParseFailsAlone)
{
    server.On("GET", "/h", Reply::Text(200, "h"));
    server.On("GET", "/other", Reply::Text(200, "other"));
    // The root path needs its own reply, since a URL that ends after the host name is requested as
    // "/".
    server.On("GET", "/", Reply::Text(200, "root"));
    // One request and its expected result. The answered URL is kept apart from the one sent
    // because the two can differ: ApiUrl("") comes back with a slash at its end.
    struct Step
    {
        std::string url;
        const char* path; // nullptr: the request fails without reaching the server
        const char* query;
        std::string answeredUrl;
    };
    const Step steps[] = {
        {ApiUrl("/h?n=1"), "/h", "n=1", ApiUrl("/h?n=1")},
        {ApiUrl("/h?n=1"), "/h", "n=1", ApiUrl("/h?n=1")},
        {"https://", nullptr, nullptr, ""},
        {ApiUrl("/h?n=1"), "/h", "n=1", ApiUrl("/h?n=1")},
        {ApiUrl("/other"), "/other", "", ApiUrl("/other")},
        {ApiUrl(""), "/", "", ApiUrl("/")},
        {ApiUrl("/h?n=2"), "/h", "n=2", ApiUrl("/h?n=2")},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.url);
        server.ClearRequests();
        HttpResponse response = SendAndWait(Get(step.url));
        // Such a step leaves no recorded request, so it has to skip the checks that dereference
        // LastRequest.
        if (step.path == nullptr)
        {
            EXPECT_EQ(response.outcome, Outcome::ConnectionError);
            EXPECT_FALSE(response.error.empty());
            EXPECT_EQ(server.RequestCount(), 0u);
            continue;
        }
        EXPECT_EQ(response.outcome, Outcome::Success) << response.error;
        EXPECT_EQ(response.url, step.answeredUrl);
        ASSERT_EQ(server.RequestCount(), 1u);
        EXPECT_EQ(server.LastRequest()->path, step.path);
        EXPECT_EQ(server.LastRequest()->query, step.query);
    }
}

TEST_F(HttpClientTest, RefusedConnectionGivesConnectionError)
{
    int port = 0;
    {
        // This server exists only to be given a port number. It is destroyed at the end of the
        // inner scope, before the request is sent, so that the connection meets a port with no
        // listener.
        TestServer closed({}, TestServer::Mode::Http);
        port = closed.Port();
    }
    HttpResponse response = SendAndWait(Get("http://127.0.0.1:" + std::to_string(port) + "/"));

    EXPECT_EQ(response.outcome, Outcome::ConnectionError);
    EXPECT_FALSE(response.error.empty());
}

TEST_F(HttpClientTest, CertificateProblemsGiveConnectionError)
{
    server.On("GET", "/x", Reply::Text(200, "secret"));

    // Not trusted: a client that knows the route but not the certificate.
    HttpClient untrusting;
    // Sends connections for this host name and port to the loopback server while the URL keeps its
    // name. The certificate is not handed over, so the handshake is what fails and not the lookup
    // of the name.
    untrusting.AddConnectTo(kApiHost, 443, "127.0.0.1", server.Port());
    std::optional<HttpResponse> result;
    // SendAndWait takes no client, so the request is sent and pumped by hand for this separate
    // one.
    auto handle = untrusting.Send(Get(ApiUrl("/x")), [&](HttpResponse r) { result = std::move(r); });
    ASSERT_TRUE(PumpUntil(untrusting, [&] { return result.has_value(); }));
    EXPECT_EQ(result->outcome, Outcome::ConnectionError);

    // Trusted certificate, but a name it does not cover: TLS checks the name of the URL, not the address.
    client.AddConnectTo("other.vorbalina.test", 443, "127.0.0.1", server.Port());
    HttpResponse wrongName = SendAndWait(Get("https://other.vorbalina.test/x"));
    EXPECT_EQ(wrongName.outcome, Outcome::ConnectionError);

    // TLS is set up before any HTTP is written, so after two failed handshakes the server must
    // have seen no request at all.
    EXPECT_EQ(server.RequestCount(), 0u);
}

TEST_F(HttpClientTest, BrokenAnswersGiveConnectionError)
{
    // None of these gives a complete HTTP response. A status of 200 is not enough for success: the
    // truncated answer has one, but its body does not arrive whole.
    server.On("GET", "/drop", Reply::Dropped());
    server.On("GET", "/truncated", Reply::Truncated(200, std::string(1000, 'a')));
    server.On("GET", "/garbage", Reply::RawBytes("this is not http\r\n\r\n"));
    for (const char* path : {"/drop", "/truncated", "/garbage"})
    {
        SCOPED_TRACE(path);
        HttpResponse response = SendAndWait(Get(ApiUrl(path)));
        EXPECT_EQ(response.outcome, Outcome::ConnectionError) << response.error;
    }
}

TEST_F(HttpClientTest, BodyOverTheLimitIsADataProcessingError)
{
    HttpClient::Settings settings = client.GetSettings();
    // The body below has 100 bytes against this limit of 10. The limit is set before the request
    // is sent because a request goes out under the settings of that moment.
    settings.maxBodyBytes = 10;
    client.SetSettings(settings);
    server.On("GET", "/big", Reply::Text(200, std::string(100, 'b')));

    HttpResponse response = SendAndWait(Get(ApiUrl("/big")));

    // The server answered properly and the client gave the body up, so this is not reported as a
    // ConnectionError.
    EXPECT_EQ(response.outcome, Outcome::DataProcessingError);
}

TEST_F(HttpClientTest, DestroyingTheHandleOfARequestInFlightMeansItsCallbackNeverRuns)
{
    server.On("GET", "/slow", Reply::Text(200, "late").After(300ms));
    server.On("GET", "/fast", Reply::Text(200, "quick"));
    bool slowCalled = false;
    {
        HttpRequestHandle slow = client.Send(Get(ApiUrl("/slow")), [&](HttpResponse) { slowCalled = true; });
        // Waits until the server has the request, so that the handle is destroyed with a transfer
        // under way and not with one that is merely queued.
        ASSERT_TRUE(PumpUntil(client, [&] { return server.RequestCount() == 1; }));
        EXPECT_TRUE(slow.IsPending());
    }
    // The handle's destructor removes the request at once; no further pumping is needed for the
    // count to drop.
    EXPECT_EQ(client.PendingCount(), 0u);

    // The client stays usable, and the cancelled answer never surfaces, even after it would have come.
    HttpResponse fast = SendAndWait(Get(ApiUrl("/fast")));
    EXPECT_EQ(fast.Text(), "quick");
    PumpFor(client, 40);
    EXPECT_FALSE(slowCalled);
}

TEST_F(HttpClientTest, CallbacksNeverRunInsideSendAndACallbackMayCancelAnotherFinishedRequest)
{
    // Both requests fail before anything is sent and are reported by the same Poll.
    HttpRequest bad = Get(ApiUrl("/x"));
    // A value with a line break would put a header line of its own, "Injected: 1", into the
    // request, so the client refuses it before connecting. That makes a request that has failed by
    // the next Poll without any server.
    bad.headers.Add("X-Bad", "line\r\nInjected: 1");
    int calls = 0;
    // Declared ahead of the first request because its callback captures this handle by reference,
    // though it is filled in only by the second Send. That works only because no callback runs
    // inside Send: otherwise Cancel would act on an empty handle.
    HttpRequestHandle second;
    HttpRequestHandle first = client.Send(bad, [&](HttpResponse response) {
        ++calls;
        EXPECT_EQ(response.outcome, Outcome::ConnectionError);
        second.Cancel();
    });
    second = client.Send(bad, [&](HttpResponse) { ++calls; });
    EXPECT_EQ(calls, 0);

    // One Poll has both failures to report. The first callback cancels the second request, so Poll
    // has to cope with a finished request disappearing while it is still reporting, and the count
    // stops at 1.
    client.Poll();

    EXPECT_EQ(calls, 1);
    EXPECT_EQ(client.PendingCount(), 0u);
    EXPECT_FALSE(first.IsPending());
}

TEST_F(HttpClientTest, DestroyingTheClientDropsItsRequestsWithoutCallingBack)
{
    server.On("GET", "/slow", Reply::Text(200, "late").After(200ms));
    bool called = false;
    // Declared outside the inner scope so that it outlives the client it came from.
    HttpRequestHandle handle;
    {
        HttpClient local;
        // A client made by the test has to be connected to the server first; the fixture's own
        // client plays no part here.
        server.Connect(local);
        handle = local.Send(Get(ApiUrl("/slow")), [&](HttpResponse) { called = true; });
        PumpUntil(local, [&] { return server.RequestCount() == 1; });
    }
    EXPECT_FALSE(handle.IsPending());
    handle.Cancel(); // harmless after the client is gone
    EXPECT_FALSE(called);
}

TEST_F(HttpClientTest, DetachedRequestStillRunsItsCallback)
{
    server.On("GET", "/x", Reply::Text(200, "done"));
    std::string text;
    // The returned handle is a temporary that dies at the end of this statement, which would
    // cancel the request. Detach gives up that tie, so the callback still runs. Non-empty text is
    // the sign of completion, so the reply must have a body.
    client.Send(Get(ApiUrl("/x")), [&](HttpResponse r) { text = r.Text(); }).Detach();
    EXPECT_TRUE(PumpUntil(client, [&] { return !text.empty(); }));
    EXPECT_EQ(text, "done");
}

// Only some transfers let curl sweep its cache of resolved addresses (the first a minute or more after
// the last sweep, or after the clock went back); every one of them still reaches the server.
TEST_F(HttpClientTest, RequestsGoOutWhetherOrNotTheyLetCurlSweepItsAddressCache)
{
    auto clock = std::make_shared<ManualClock>(DateTime(2030, 6, 1, 12, 0, 0, DateTime::Kind::Utc));
    // The clock is shared by the whole process. Set returns the one it replaces, which is kept so
    // that it can be put back at the end.
    const std::shared_ptr<IClock> previous = Clock::Set(clock);
    server.On("GET", "/v1/ping", Reply::Json(200, "{}"));
    // Each value moves the clock before one request. Counted from a sweep at the first step, the
    // second request is 1 s later and too early, and the third is at 1 + 59 = 60 s and due. The
    // fourth is too early again, 600 s is due, -3600 s turns the clock back, and the last is 1 s
    // after that.
    const double steps[] = {0.0, 1.0, 59.0, 1.0, 600.0, -3600.0, 1.0};
    for (double seconds : steps)
    {
        clock->Advance(TimeSpan::FromSeconds(seconds));
        HttpResponse response = SendAndWait(HttpRequest(Method::Get, ApiUrl("/v1/ping")));
        EXPECT_EQ(response.outcome, Outcome::Success) << "after " << seconds << " s: " << response.error;
    }
    EXPECT_EQ(server.RequestCount(), std::size(steps));
    // The checks above are EXPECTs, which do not leave the test on failure, so a failed request
    // still gets here and later tests get their clock back.
    Clock::Set(previous);
}

// Stands outside the fixture with its own server and client: over plain HTTP the server's own URL
// is enough, with no host routing or certificate.
TEST(HttpClientPlainTest, PlainHttpModeServesLoopbackRequests)
{
    TestServer server({}, TestServer::Mode::Http);
    ASSERT_TRUE(server.IsRunning()) << server.Error();
    server.On("GET", "/hello", Reply::Text(200, "hi"));
    HttpClient client;
    std::optional<HttpResponse> result;
    auto handle = client.Send(HttpRequest(HttpRequest::Method::Get, server.Url("/hello")),
                              [&](HttpResponse r) { result = std::move(r); });
    ASSERT_TRUE(PumpUntil(client, [&] { return result.has_value(); }));
    EXPECT_EQ(result->outcome, HttpResponse::Outcome::Success);
    EXPECT_EQ(result->Text(), "hi");
    EXPECT_EQ(result->url, server.Url("/hello"));
}

} // namespace
} // namespace engine::testsupport
