/*
 * Runs one loopback HTTPS server under many host names and answers its requests from tables keyed
 * by method and path, whichever host was asked. The constructor gathers the names, starts the
 * server and, only if it runs, points the client at it and fills the tables. Requests then reach
 * Dispatch on the server's thread, which picks a failure rule and a handler under _mutex, releases
 * it and only then calls the handler, so handlers can lock it again. The destructor detaches the
 * client first, then stops the server while the tables still exist.
 */
#include "tests/support/framework/FakeAppServices.h"
#include "tests/support/framework/FakeAppPrizeEndpoints.h"
#include "tests/support/framework/FakeConsentEndpoints.h"
#include "tests/support/framework/FakeDailyPrizeEndpoints.h"
#include "tests/support/framework/FakeGameEndpoints.h"
#include "tests/support/framework/FakeNavigationEndpoints.h"
#include "tests/support/framework/FakeExchangeEndpoints.h"
#include "tests/support/framework/FakePromoEndpoints.h"

#include "engine/culture/Culture.h"
#include "engine/time/DateTime.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

namespace qor::testsupport
{
namespace
{

using engine::json::Value;
using Role = Utils::AppServicesHosts::Role;

// The constructor crosses these two lists, giving 5 roles times 4 environments, or 20 host names.
// A role or environment left out here gets no name on the server.
constexpr Role kRoles[] = {Role::AppServices, Role::Assets, Role::Promo, Role::StaticContent, Role::MidTier};
constexpr Qor::Environment kEnvironments[] = {Qor::Environment::Dev, Qor::Environment::Qa, Qor::Environment::Stg,
                                              Qor::Environment::Prod};

// Joins both parts with one space, as in "GET /v1/device". Dispatch splits prefix keys at the
// first space, so a method must not contain one.
std::string Key(std::string_view method, std::string_view path)
{
    std::string key(method);
    key += ' ';
    key += path;
    return key;
}

// A loopback port that nobody listens on: bound, read back and closed again.
int ClosedPort()
{
    // Port 1 is the fallback answer whenever the socket calls fail.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return 1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 asks the system to pick a free port, which getsockname then reads back in network
    // byte order. The socket never listens, and closing it frees the port again.
    address.sin_port = 0;
    int port = 1;
    socklen_t length = sizeof(address);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}

// Lets the records below be written as brace lists. The members are copied into the object because
// the elements of an initializer_list are const.
Value Object(std::initializer_list<std::pair<const char*, Value>> members)
{
    Value object = Value::EmptyObject();
    for (const auto& [key, value] : members)
        object.Set(key, value);
    return object;
}

Value OkEmpty() { return Value::EmptyObject(); }

} // namespace

// Called twice by the constructor: first with an empty path, just to work out the host names, and
// then with the CA file that exists once the server does.
Utils::AppServicesHosts FakeAppServices::TestHosts(const std::string& caFile)
{
    Utils::AppServicesHosts hosts;
    hosts.productionDomain = "vorbalina.test";
    hosts.appServicesLabel = "app-services";
    hosts.assetsLabel = "app-services-assets";
    hosts.promoLabel = "promo";
    hosts.staticContentLabel = "static-content";
    hosts.midTierLabel = "mid-tier-assets";
    hosts.webDomain = "www.vorbalina.test";
    hosts.caFile = caFile;
    return hosts;
}

Value FakeAppServices::DefaultUser()
{
    return Object({{"reg_level", "Full"},
                   {"first_name", "Ann"},
                   {"last_name", "Lee"},
                   {"oat", "fake-oat"},
                   {"gmt", "fake-gmt"},
                   {"emh", "fake-emh"},
                   {"dns", false},
                   {"dob", "01/02/1990"},
                   {"age", 35},
                   {"gender", "f"},
                   {"city", "Springfield"},
                   {"state", "IL"},
                   {"subscriptions", ""},
                   {"segments", "a,b"},
                   {"is_test", false},
                   {"address_id", "fake-address"},
                   {"experience", "QORXP"}});
}

Value FakeAppServices::DefaultDevice()
{
    // The id is 2^53 + 1, the first positive whole number that a double cannot hold. Code that
    // reads it through a double gets 9007199254740992, so the loss shows in a comparison.
    return Object({{"UserAgentId", std::int64_t{9007199254740993}},
                   {"DeviceType", "Mobile"},
                   {"ScreenType", "Phone"},
                   {"DeviceName", "Fake Phone"},
                   {"OperatingSystemName", "Android"},
                   {"OperatingSystemVersion", "14"},
                   {"BrowserName", "App"},
                   {"BrowserVersion", "1"},
                   {"DisplayWidthPixel", "1080"},
                   {"DisplayHeightPixel", "2400"}});
}

// The client's settings are copied in the initializer list, before Connect can change them, so
// that the destructor can put them back.
FakeAppServices::FakeAppServices(engine::HttpClient& client) : _client(client), _previousSettings(client.GetSettings())
{
    Utils::AppServicesHosts names = TestHosts({});
    for (Qor::Environment env : kEnvironments)
    {
        for (Role role : kRoles)
            _hostNames.push_back(names.HostName(role, env));
    }
    // The outside consent platform answers here too, under its own name.
    _hostNames.push_back(FakeConsentEndpoints::kConsentHost);
    _server = std::make_unique<engine::testsupport::TestServer>(_hostNames);
    _hosts = TestHosts(_server->CaFile());
    _user = DefaultUser();
    _device = DefaultDevice();
    _tokenExpiry = engine::Culture::Current().Format(engine::DateTime(2099, 12, 31, 23, 59, 59), "G");
    // Without a running server the client and the hosts in use stay as they were, and the section
    // pointers stay null, so accessors such as Game() must not be used then.
    if (!_server->IsRunning())
        return;
    Utils::AppServicesHosts::Set(_hosts);
    _server->Connect(_client);
    _server->SetFallback(
        [this](const RecordedRequest& request)
        {
            Reply reply = Dispatch(request);
            // The longer delay wins; they are not added. With answerDelayMs at 100, a time-out
            // reply of 2500 ms still takes 2500; with 3000 it takes 3000.
            reply.delay = std::max(reply.delay, std::chrono::milliseconds(answerDelayMs.load()));
            return reply;
        });
    InstallDefaultRoutes();
}

// Members are destroyed in reverse order of declaration, which would take the routes and their
// sections before _server, declared ahead of them. The explicit reset turns that order round.
FakeAppServices::~FakeAppServices()
{
    _client.CancelAll();
    _client.ClearConnectTo();
    _client.SetSettings(_previousSettings);
    // Stop the server (and its threads, which call Dispatch) before the table goes.
    _server.reset();
}

bool FakeAppServices::IsRunning() const { return _server->IsRunning(); }
const std::string& FakeAppServices::Error() const { return _server->Error(); }

void FakeAppServices::Route(std::string method, std::string path, Handler handler)
{
    std::lock_guard lock(_mutex);
    _exact[Key(method, path)] = std::move(handler);
}

void FakeAppServices::Route(std::string method, std::string path, Reply reply)
{
    // Wraps the fixed reply in a handler that returns a fresh copy for each request.
    Route(std::move(method), std::move(path), [reply](const RecordedRequest&) { return reply; });
}

void FakeAppServices::RoutePrefix(std::string method, std::string prefix, Handler handler)
{
    std::lock_guard lock(_mutex);
    _prefix[Key(method, prefix)] = std::move(handler);
}

void FakeAppServices::RouteMatching(std::string method, PathMatcher matches, Handler handler)
{
    std::lock_guard lock(_mutex);
    // Matchers are appended, not replaced: when two accept the same path, the one added first
    // answers. Unroute does not remove them.
    _matching.emplace_back(std::move(method), std::move(matches), std::move(handler));
}

void FakeAppServices::Unroute(const std::string& method, const std::string& path)
{
    std::lock_guard lock(_mutex);
    // The same key is dropped from both tables, so a prefix route is removed by naming its prefix.
    // A key that is absent is ignored.
    _exact.erase(Key(method, path));
    _prefix.erase(Key(method, path));
}

void FakeAppServices::Fail(std::string method, std::string path, Failure failure, int times)
{
    std::lock_guard lock(_mutex);
    // Replaces an earlier rule for the same key, including its count. The path is compared whole
    // with the request's path, even when a prefix route serves it. A count of 0 makes the rule
    // inactive.
    _failures[Key(method, path)] = FailureRule{failure, times};
}

void FakeAppServices::ClearFailures()
{
    std::lock_guard lock(_mutex);
    _failures.clear();
}

void FakeAppServices::RefuseConnections(bool refuse)
{
    // The server keeps running throughout; only the client's routing changes, so calling with
    // false just connects the client to it again.
    if (!refuse)
    {
        _server->Connect(_client);
        return;
    }
    int port = ClosedPort();
    for (const std::string& host : _hostNames)
        _client.AddConnectTo(host, 443, "127.0.0.1", port);
}

std::vector<RecordedRequest> FakeAppServices::Requests() const { return _server->Requests(); }

std::vector<RecordedRequest> FakeAppServices::RequestsTo(std::string_view method, std::string_view path) const
{
    std::vector<RecordedRequest> matching;
    for (RecordedRequest& request : _server->Requests())
    {
        // Here "*" stands for any recorded method, while the path must match in full.
        if ((method == "*" || request.method == method) && request.path == path)
            matching.push_back(std::move(request));
    }
    return matching;
}

std::optional<RecordedRequest> FakeAppServices::LastRequestTo(std::string_view method, std::string_view path) const
{
    std::vector<RecordedRequest> matching = RequestsTo(method, path);
    if (matching.empty())
        return std::nullopt;
    return std::move(matching.back());
}

std::size_t FakeAppServices::CountOf(std::string_view method, std::string_view path) const
{
    return RequestsTo(method, path).size();
}

void FakeAppServices::ClearRequests()
{
    // Recorded requests live in the server and unrouted ones here, so both are cleared. Routes,
    // failure rules and the token count stay.
    _server->ClearRequests();
    std::lock_guard lock(_mutex);
    _unrouted.clear();
}

std::vector<RecordedRequest> FakeAppServices::Unrouted() const
{
    std::lock_guard lock(_mutex);
    return _unrouted;
}

void FakeAppServices::SetUser(Value user)
{
    std::lock_guard lock(_mutex);
    _user = std::move(user);
}

Value FakeAppServices::User() const
{
    std::lock_guard lock(_mutex);
    return _user;
}

void FakeAppServices::SetTokenExpiry(std::string expiresAt)
{
    std::lock_guard lock(_mutex);
    _tokenExpiry = std::move(expiresAt);
}

void FakeAppServices::SetDevice(Value device)
{
    std::lock_guard lock(_mutex);
    _device = std::move(device);
}

int FakeAppServices::TokensIssued() const
{
    std::lock_guard lock(_mutex);
    return _tokensIssued;
}

Reply FakeAppServices::Dispatch(const RecordedRequest& request)
{
    // Both are copied out under the lock, so a test may replace or remove the route while this
    // request is still being answered.
    Handler handler;
    FailureRule rule;
    {
        std::lock_guard lock(_mutex);
        // A rule for the request's own method comes before one for "*". A used-up rule is passed
        // over, so the "*" rule can still apply.
        for (const std::string& key : {Key(request.method, request.path), Key("*", request.path)})
        {
            auto failing = _failures.find(key);
            if (failing != _failures.end() && failing->second.remaining != 0)
            {
                // The rule is copied before its count drops. With Fail(..., 2) the count goes 2,
                // 1, 0: two requests fail and the third is answered normally. A negative count is
                // left alone and so never runs out.
                rule = failing->second;
                if (failing->second.remaining > 0)
                    --failing->second.remaining;
                break;
            }
        }
        for (const std::string& key : {Key(request.method, request.path), Key("*", request.path)})
        {
            auto exact = _exact.find(key);
            if (exact != _exact.end())
            {
                handler = exact->second;
                break;
            }
        }
        for (const auto& [method, matches, matchingHandler] : _matching)
        {
            if (handler)
                break;
            // The matcher runs while _mutex is held, and that mutex is not recursive, so a matcher
            // must not call back into this object's locking methods.
            if ((method == "*" || method == request.method) && matches(request.path))
                handler = matchingHandler;
        }
        if (!handler)
        {
            std::size_t best = 0;
            for (const auto& [key, prefixHandler] : _prefix)
            {
                std::size_t space = key.find(' ');
                std::string_view method = std::string_view(key).substr(0, space);
                std::string_view prefix = std::string_view(key).substr(space + 1);
                bool methodMatches = method == "*" || method == request.method;
                // The longest prefix wins, whatever its method. On equal length the later key wins
                // because of >=, and since '*' sorts before letters in the map, "GET /v1/" beats
                // "* /v1/".
                if (methodMatches && request.path.compare(0, prefix.size(), prefix) == 0 && prefix.size() >= best)
                {
                    best = prefix.size();
                    handler = prefixHandler;
                }
            }
        }
    }

    // The lock is released by now, as the handlers called below may take it themselves, as
    // TokenAnswer does. The fixed failure answers skip the handler, so a failed sign-in issues no
    // token.
    switch (rule.failure)
    {
    case Failure::None:
        break;
    case Failure::NotFound:
        return Reply::Json(404, kNotFoundBody);
    case Failure::ServerError:
        return Reply::Json(500, kServerErrorBody);
    case Failure::Malformed:
        return Reply::Json(200, kMalformedBody);
    case Failure::GeoBlocked:
        return Reply::Json(403, kGeoBlockedBody).WithHeader("IsGeoBlocked", "true");
    case Failure::TimeOut:
        // The handler still runs here, so its side effects, such as counting a token, happen even
        // if the client has stopped waiting. A path without a route gets an empty object after the
        // delay.
        return (handler ? handler(request) : Reply::Json(200, "{}")).After(timeOutDelay);
    }
    if (!handler)
    {
        std::lock_guard lock(_mutex);
        // Only requests without both a handler and an active failure rule get here; a failing path
        // that has no route is not listed as unrouted.
        _unrouted.push_back(request);
        return Reply::Text(404, "no route");
    }
    return handler(request);
}

Reply FakeAppServices::TokenAnswer(bool withTicket, std::optional<Value> user)
{
    std::lock_guard lock(_mutex);
    // Counting first makes the first token "fake-token-1". A ticket in the same answer takes the
    // same number, "fake-ticket-1", so ticket numbers skip the answers that had none.
    ++_tokensIssued;
    Value answer = Value::EmptyObject();
    answer.Set("auth", Object({{"type", "Bearer"},
                               {"token", TokenNumber(_tokensIssued)},
                               {"expires_at", Value(_tokenExpiry)}}));
    if (withTicket)
    {
        answer.Set("rf", Object({{"ticket", Value(kTicketPrefix + std::to_string(_tokensIssued))},
                                 {"expires_at", Value(_tokenExpiry)}}));
    }
    // A user passed in serves this answer only; the stored one is not changed.
    answer.Set("user", user ? *user : _user);
    return Reply::Json(200, answer.Dump());
}

void FakeAppServices::InstallDefaultRoutes()
{
    // The two answers differ only in the sign-in ticket: token leaves out "rf", login includes it.
    auto token = [this](const RecordedRequest&) { return TokenAnswer(false); };
    auto login = [this](const RecordedRequest&) { return TokenAnswer(true); };
    auto empty = [](const RecordedRequest&) { return Reply::Json(200, OkEmpty().Dump()); };

    // Access token, guest account and device (auth records).
    Route("POST", "/v1/auth/token", token);
    Route("POST", "/v1/user/guest", token);
    Route("GET", "/v1/device", [this](const RecordedRequest&) {
        // The record is read at request time, so a later SetDevice takes effect without a new
        // route.
        std::lock_guard lock(_mutex);
        return Reply::Json(200, _device.Dump());
    });

    // Sign-in, registration and upgrades share the sign-in answer (account records).
    Route("POST", "/v1/auth/validateticket", login);
    Route("POST", "/v1/auth/login", login);
    Route("POST", "/v1/user/account", login);
    Route("PUT", "/v1/user/account", login);
    Route("POST", "/v1/user/register", login);
    Route("PUT", "/v1/user/name", login);
    Route("PUT", "/v1/user/password/add", login);
    Route("POST", "/v1/user/password/set", empty);
    Route("POST", "/v1/user/password/reset", empty);
    Route("POST", "/v1/email/verify", empty);
    Route("POST", "/v1/event/fire/vantrel", empty);


    // The game server's endpoints and data URLs, and the navigation bar's and account flow's records:
    // their own sections, in their own files.
    _game = std::make_unique<FakeGameEndpoints>(*this);
    _navigation = std::make_unique<FakeNavigationEndpoints>(*this);
    _dailyPrize = std::make_unique<FakeDailyPrizeEndpoints>(*this);
    _appPrize = std::make_unique<FakeAppPrizeEndpoints>(*this);
    _exchange = std::make_unique<FakeExchangeEndpoints>(*this);
    // The promo service's routes: their own file too.
    _promo = std::make_unique<FakePromoEndpoints>(*this);
    // The consent platform's routes, answered under its host name only.
    _consent = std::make_unique<FakeConsentEndpoints>(*this);
}

} // namespace qor::testsupport
