/*
 * Plays a consent service inside the fake server, picking requests by path shape first and by Host
 * header second. The status call returns a stored body, which the setters replace under the mutex;
 * the reject call returns a fixed empty object and leaves the stored status as it was. A test that
 * expects a rejection to show up afterwards has to call SetStatus itself.
 */
#include "tests/support/framework/FakeConsentEndpoints.h"

#include "tests/support/framework/FakeAppServices.h"

#include "engine/json/Value.h"

#include <algorithm>
#include <cctype>

namespace qor::testsupport
{
namespace
{

// Drops the port and lowers the case, so "Consent.Test:8443" compares equal to "consent.test".
std::string HostOnly(std::string host)
{
    const std::size_t colon = host.find(':');
    if (colon != std::string::npos)
        host.erase(colon);
    std::transform(host.begin(), host.end(), host.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return host;
}

// "<prefix><one segment>/<call>".
bool IsCall(std::string_view path, std::string_view call)
{
    const std::string_view prefix = FakeConsentEndpoints::kPrefix;
    if (!path.starts_with(prefix))
        return false;
    const std::string_view rest = path.substr(prefix.size());
    const std::size_t slash = rest.find('/');
    // With the prefix removed, "42/consent-status" has its first slash at 2 and matches.
    // "/consent-status" is refused for its empty id, and "a/b/consent-status" because the text
    // after the first slash is "b/consent-status".
    return slash != std::string_view::npos && slash > 0 && rest.substr(slash + 1) == call;
}

std::string StatusBody(const std::string& uuid, bool rejectedAll, bool consentedAll)
{
    engine::json::Value consent = engine::json::Value::EmptyObject();
    consent.Set("ccpaUUID", uuid);
    consent.Set("consentedAll", consentedAll);
    consent.Set("rejectedAll", rejectedAll);
    // Rejection wins when both flags are true, although both booleans still go out as given.
    consent.Set("status", rejectedAll ? "rejectedAll" : (consentedAll ? "consentedAll" : "rejectedNone"));
    engine::json::Value body = engine::json::Value::EmptyObject();
    body.Set("userConsent", consent);
    return body.Dump();
}

} // namespace

FakeConsentEndpoints::FakeConsentEndpoints(FakeAppServices& fake) : _body(StatusBody("fake-ccpa-uuid", false, false))
{
    // The property id varies, so these routes use a predicate instead of a fixed path.
    fake.RouteMatching("GET", [](std::string_view path) { return IsCall(path, "consent-status"); },
                       [this](const RecordedRequest& request)
                       {
                           if (HostOnly(request.Header("Host")) != kConsentHost)
                               return Reply::Text(404, "not the consent host");
                           std::lock_guard lock(_mutex);
                           return Reply::Json(200, _body);
                       });
    fake.RouteMatching("POST", [](std::string_view path) { return IsCall(path, "reject-all"); },
                       [](const RecordedRequest& request)
                       {
                           if (HostOnly(request.Header("Host")) != kConsentHost)
                               return Reply::Text(404, "not the consent host");
                           return Reply::Json(200, "{}");
                       });
}

void FakeConsentEndpoints::SetStatus(std::string uuid, bool rejectedAll, bool consentedAll)
{
    SetStatusBody(StatusBody(uuid, rejectedAll, consentedAll));
}

void FakeConsentEndpoints::SetStatusBody(std::string body)
{
    std::lock_guard lock(_mutex);
    _body = std::move(body);
}

} // namespace qor::testsupport
