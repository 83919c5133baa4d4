#pragma once

#include "engine/net/HttpClient.h"
#include "tests/support/engine/Pump.h"
#include "tests/support/engine/TestServer.h"

#include <gtest/gtest.h>

#include <optional>

namespace engine::testsupport
{

// An HTTPS loopback server reachable under two real-looking host names, and a client routed to it.
// The server is declared first so that it outlives the client.
class LoopbackFixture : public ::testing::Test
{
protected:
    static constexpr const char* kApiHost = "api.vorbalina.test";
    static constexpr const char* kCdnHost = "cdn.vorbalina.test";

    TestServer server{{kApiHost, kCdnHost}};
    HttpClient client;

    void SetUp() override
    {
        ASSERT_TRUE(server.IsRunning()) << server.Error();
        server.Connect(client);
    }

    std::string ApiUrl(std::string_view path) const { return server.HostUrl(kApiHost, path); }
    std::string CdnUrl(std::string_view path) const { return server.HostUrl(kCdnHost, path); }

    // Sends and pumps until the callback ran; a response with error "no callback" when it never did.
    HttpResponse SendAndWait(HttpRequest request, IHttpClient* through = nullptr)
    {
        std::optional<HttpResponse> result;
        IHttpClient& sender = through != nullptr ? *through : client;
        HttpRequestHandle handle = sender.Send(std::move(request), [&](HttpResponse r) { result = std::move(r); });
        PumpUntil(client, [&] { return result.has_value(); });
        if (!result)
        {
            HttpResponse none;
            none.error = "no callback";
            return none;
        }
        return std::move(*result);
    }

    static HttpRequest Get(std::string url)
    {
        return HttpRequest(HttpRequest::Method::Get, std::move(url));
    }
};

} // namespace engine::testsupport
