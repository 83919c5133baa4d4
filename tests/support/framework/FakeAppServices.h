#pragma once

#include "framework/core/AppServicesHosts.h"
#include "tests/support/engine/TestServer.h"

#include "engine/json/Value.h"
#include "engine/net/HttpClient.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace qor::testsupport
{

class FakeAppPrizeEndpoints;
class FakeConsentEndpoints;
class FakeDailyPrizeEndpoints;
class FakeExchangeEndpoints;
class FakeGameEndpoints;
class FakeNavigationEndpoints;
class FakePromoEndpoints;

using engine::testsupport::RecordedRequest;
using engine::testsupport::Reply;

// The maker's services on loopback, for framework and game tests: ONE HTTPS server that answers
// under the real host names of every role and environment of the test hosts, with ONE endpoint
// table (method + path -> handler). The framework's endpoints have default routes that answer with
// well-formed records; tests and later features add or replace routes (Route, RoutePrefix).
//
// Every request is recorded with its headers (in arrival order, "Host" among them) and body.
// Failures on demand, per route: 404 with a body, 500, a time-out (the answer is held back longer
// than the client waits), a malformed body, a 403 with "IsGeoBlocked: true"; and refused
// connections for every host.
//
// Handlers run on the server's thread. The table and the answer data are guarded here; a handler a
// test adds must only touch data that is safe to share (or guard it itself).
class FakeAppServices
{
public:
    using Handler = std::function<Reply(const RecordedRequest&)>;

    enum class Failure
    {
        None,
        NotFound,    // 404 with kNotFoundBody
        ServerError, // 500 with kServerErrorBody
        TimeOut,     // the normal answer, after timeOutDelay
        Malformed,   // 200 with kMalformedBody (JSON cut short)
        GeoBlocked   // 403 with the header "IsGeoBlocked: true" and kGeoBlockedBody
    };

    static constexpr const char* kNotFoundBody = "{\"code\":404,\"title\":\"not found\"}";
    static constexpr const char* kServerErrorBody = "{\"code\":500,\"title\":\"server error\"}";
    static constexpr const char* kMalformedBody = "{\"auth\":{\"token\":\"cut";
    static constexpr const char* kGeoBlockedBody = "{\"code\":403,\"title\":\"region\"}";
    static constexpr const char* kTokenPrefix = "fake-token-";
    static constexpr const char* kTicketPrefix = "fake-ticket-";

    // The test hosts: a made-up production domain and labels; `caFile` is the server's own CA.
    static Utils::AppServicesHosts TestHosts(const std::string& caFile);

    // Starts the server, installs TestHosts as the hosts in use and routes `client` (the shared one
    // that the frame loop polls, unless told otherwise) to it.
    explicit FakeAppServices(engine::HttpClient& client = engine::HttpClient::Shared());
    // Stops every transfer of the client, removes its routes and puts its settings back.
    ~FakeAppServices();
    FakeAppServices(const FakeAppServices&) = delete;
    FakeAppServices& operator=(const FakeAppServices&) = delete;

    bool IsRunning() const;
    const std::string& Error() const;
    engine::testsupport::TestServer& Server() { return *_server; }
    const Utils::AppServicesHosts& Hosts() const { return _hosts; }

    // --- the endpoint table ----------------------------------------------------------------------
    // Exact path (without query); replaces an earlier route of the same method and path. Method "*"
    // matches any method.
    void Route(std::string method, std::string path, Handler handler);
    void Route(std::string method, std::string path, Reply reply);
    // Every path that begins with `prefix` and has no exact route; the longest prefix wins.
    void RoutePrefix(std::string method, std::string prefix, Handler handler);
    // Every path that `matches` accepts and has no exact route (checked before the prefixes, in the
    // order added).
    using PathMatcher = std::function<bool(std::string_view path)>;
    void RouteMatching(std::string method, PathMatcher matches, Handler handler);
    void Unroute(const std::string& method, const std::string& path);

    // --- failures --------------------------------------------------------------------------------
    // The route fails this way for the next `times` requests (negative: until cleared).
    void Fail(std::string method, std::string path, Failure failure, int times = -1);
    void ClearFailures();
    std::chrono::milliseconds timeOutDelay{2500};
    // Every answer waits at least this long (a slow server); set from any thread.
    std::atomic<long> answerDelayMs{0};
    // Connections to every host are refused (routed to a closed port) until called with false.
    void RefuseConnections(bool refuse);

    // --- what came in ----------------------------------------------------------------------------
    std::vector<RecordedRequest> Requests() const;
    std::vector<RecordedRequest> RequestsTo(std::string_view method, std::string_view path) const;
    std::optional<RecordedRequest> LastRequestTo(std::string_view method, std::string_view path) const;
    std::size_t CountOf(std::string_view method, std::string_view path) const;
    void ClearRequests();
    // The requests that found no route (answered 404 "no route"), in arrival order.
    std::vector<RecordedRequest> Unrouted() const;

    // --- what the default routes answer ----------------------------------------------------------
    // The "user" record of token, guest, sign-in and registration answers.
    void SetUser(engine::json::Value user);
    engine::json::Value User() const;
    // The "expires_at" text of issued tokens (default: far in the future, current-culture form).
    void SetTokenExpiry(std::string expiresAt);
    // The device record of GET "/v1/device".
    void SetDevice(engine::json::Value device);
    // Tokens are "fake-token-1", "fake-token-2", ... in the order they were issued.
    int TokensIssued() const;
    static std::string TokenNumber(int n) { return kTokenPrefix + std::to_string(n); }

    static engine::json::Value DefaultUser();
    static engine::json::Value DefaultDevice();
    // A token answer (the next "fake-token-<n>") with `user`, or the user of SetUser without one;
    // with the sign-in ticket when asked. Safe on the server's thread.
    Reply TokenAnswer(bool withTicket, std::optional<engine::json::Value> user = std::nullopt);

    // --- the game's section of the table (FakeGameEndpoints.h); set up only when IsRunning() ------
    FakeGameEndpoints& Game() { return *_game; }
    // The navigation bar's and the account flow's section (FakeNavigationEndpoints.h).
    FakeNavigationEndpoints& Navigation() { return *_navigation; }
    // The daily prize's section (FakeDailyPrizeEndpoints.h).
    FakeDailyPrizeEndpoints& DailyPrize() { return *_dailyPrize; }
    // The prize API v2's section (FakeAppPrizeEndpoints.h).
    FakeAppPrizeEndpoints& AppPrize() { return *_appPrize; }
    // The token exchange's feeds (FakeExchangeEndpoints.h).
    FakeExchangeEndpoints& Exchange() { return *_exchange; }
    // --- the promo service's section (FakePromoEndpoints.h); set up only when IsRunning() --------
    FakePromoEndpoints& Promo() { return *_promo; }
    // --- the consent platform's section (FakeConsentEndpoints.h), under its own host name ----------
    FakeConsentEndpoints& Consent() { return *_consent; }

private:
    struct FailureRule
    {
        Failure failure = Failure::None;
        int remaining = -1;
    };

    Reply Dispatch(const RecordedRequest& request);
    void InstallDefaultRoutes();

    engine::HttpClient& _client;
    // The client's settings before the server's CA was trusted; put back at the end.
    engine::HttpClient::Settings _previousSettings;
    std::unique_ptr<engine::testsupport::TestServer> _server;
    Utils::AppServicesHosts _hosts;
    std::vector<std::string> _hostNames;

    mutable std::mutex _mutex;
    std::map<std::string, Handler> _exact;  // "METHOD path"
    std::map<std::string, Handler> _prefix; // "METHOD path"
    std::vector<std::tuple<std::string, PathMatcher, Handler>> _matching;
    std::vector<RecordedRequest> _unrouted;
    std::map<std::string, FailureRule> _failures;
    engine::json::Value _user;
    engine::json::Value _device;
    std::string _tokenExpiry;
    int _tokensIssued = 0;
    // The game's routes and answer data; destroyed after the server has stopped.
    std::unique_ptr<FakeGameEndpoints> _game;
    std::unique_ptr<FakeNavigationEndpoints> _navigation;
    std::unique_ptr<FakeDailyPrizeEndpoints> _dailyPrize;
    std::unique_ptr<FakeAppPrizeEndpoints> _appPrize;
    std::unique_ptr<FakeExchangeEndpoints> _exchange;
    std::unique_ptr<FakePromoEndpoints> _promo;
    std::unique_ptr<FakeConsentEndpoints> _consent;
};

} // namespace qor::testsupport
