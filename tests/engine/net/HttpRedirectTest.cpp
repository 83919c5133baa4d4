/*
 * Checks what a request becomes when the server answers with a redirect. Each test registers the
 * redirect, sends one request and reads the server's record, where entry 0 is the original request
 * and entry 1 the follow-up. The follow-up's host decides whether secret headers go along, and the
 * status code decides whether method and body do. Following is off unless the request asks for it,
 * and a limit in the client's settings ends a loop.
 */
#include "LoopbackFixture.h"

#include <gmock/gmock.h>

namespace engine::testsupport
{
namespace
{

using Method = HttpRequest::Method;
using Outcome = HttpResponse::Outcome;

class HttpRedirectTest : public LoopbackFixture
{
protected:
    // Gives the request one header of each kind: Platform is ordinary, Authentication counts as
    // secret without being listed, and X-Session is secret only because the request names it. The
    // header list is replaced, so headers set earlier are lost.
    static HttpRequest WithSecrets(HttpRequest request)
    {
        request.followRedirects = true;
        request.headers = {{"Platform", "android"}, {"Authentication", "token-1"}, {"X-Session", "s-1"}};
        request.secretHeaders = {"X-Session"};
        return request;
    }
};

TEST_F(HttpRedirectTest, SecretsStayBehindWhenTheRedirectLeavesTheHost)
{
    server.On("GET", "/start", Reply::Redirect(302, CdnUrl("/landing")));
    server.On("GET", "/landing", Reply::Text(200, "landed"));

    HttpResponse response = SendAndWait(WithSecrets(Get(ApiUrl("/start"))));

    EXPECT_EQ(response.outcome, Outcome::Success) << response.error;
    EXPECT_EQ(response.Text(), "landed");
    EXPECT_EQ(response.url, CdnUrl("/landing"));
    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].Header("Authentication"), "token-1");
    // Proves that the second request went to the other host, without which the missing secrets
    // would mean nothing.
    EXPECT_EQ(requests[1].Header("Host"), kCdnHost);
    EXPECT_FALSE(requests[1].HasHeader("Authentication"));
    EXPECT_FALSE(requests[1].HasHeader("X-Session"));
    EXPECT_EQ(requests[1].Header("Platform"), "android");
}

TEST_F(HttpRedirectTest, SecretsFollowARedirectOnTheSameHostAnd307KeepsMethodAndBody)
{
    // The location is a bare path, so it is resolved against the URL that was asked for and stays
    // on the same host. That is why both secrets are expected again.
    server.On("POST", "/start", Reply::Redirect(307, "/again"));
    server.On("POST", "/again", Reply::Text(200, "posted"));
    HttpRequest request = WithSecrets(HttpRequest(Method::Post, ApiUrl("/start")));
    request.body = "payload";

    HttpResponse response = SendAndWait(request);

    EXPECT_EQ(response.outcome, Outcome::Success) << response.error;
    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].method, "POST");
    EXPECT_EQ(requests[1].path, "/again");
    EXPECT_EQ(requests[1].body, "payload");
    EXPECT_EQ(requests[1].Header("Authentication"), "token-1");
    EXPECT_EQ(requests[1].Header("X-Session"), "s-1");
}

TEST_F(HttpRedirectTest, SeeOtherTurnsAPostIntoAGetWithoutBody)
{
    // Status 303 tells the client to fetch the result with GET, so the reply for /result is
    // registered for GET alone and the body "a=1" must not be sent again.
    server.On("POST", "/form", Reply::Redirect(303, "/result"));
    server.On("GET", "/result", Reply::Text(200, "ok"));
    HttpRequest request(Method::Post, ApiUrl("/form"));
    request.followRedirects = true;
    request.body = "a=1";

    HttpResponse response = SendAndWait(request);

    EXPECT_EQ(response.outcome, Outcome::Success) << response.error;
    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].method, "GET");
    EXPECT_EQ(requests[1].body, "");
}

TEST_F(HttpRedirectTest, WithoutFollowingTheRedirectItselfIsTheAnswer)
{
    server.On("GET", "/start", Reply::Redirect(302, CdnUrl("/landing")));

    HttpResponse response = SendAndWait(Get(ApiUrl("/start")));

    // A redirect that is not followed is no error: the caller gets Success with status 302 and has
    // to read Location itself.
    EXPECT_EQ(response.outcome, Outcome::Success);
    EXPECT_EQ(response.statusCode, 302);
    EXPECT_EQ(response.headers.Get("Location"), CdnUrl("/landing"));
    EXPECT_EQ(server.RequestCount(), 1u);
}

TEST_F(HttpRedirectTest, EndlessRedirectsStopWithConnectionError)
{
    server.On("GET", "/loop", Reply::Redirect(302, "/loop"));
    HttpRequest request = Get(ApiUrl("/loop"));
    request.followRedirects = true;

    HttpResponse response = SendAndWait(request);

    EXPECT_EQ(response.outcome, Outcome::ConnectionError);
    EXPECT_THAT(response.error, ::testing::HasSubstr("redirects"));
    // The first request is not a redirect, so it comes on top of the limit: with a limit of 5 the
    // server would see 6 requests.
    EXPECT_EQ(server.RequestCount(), static_cast<std::size_t>(client.GetSettings().maxRedirects + 1));
}

} // namespace
} // namespace engine::testsupport
