/*
 * Sends HTTPS requests to the app-services API and fetches images, as coroutine tasks that share a
 * static access token, device record and texture map. MakeServerCall is the centre: it builds the
 * request, adds identity headers for app-services hosts only and hands the outcome to the success
 * or the error path. When a token or device record is wanted it first awaits the method that
 * fetches it, and that method calls MakeServerCall again with flags that keep the nesting finite.
 * DownloadTexture goes its own way: memory first, then the cache file, then the network.
 */
#include "framework/core/Communication.h"

#include "framework/core/LogMasking.h"
#include "framework/core/QorDataManager.h"
#include "framework/core/QorSettings.h"
#include "framework/core/QorUserService.h"
#include "framework/core/Tracker.h"
#include "framework/core/TextureCache.h"
#include "framework/core/UrlParts.h"
#include "framework/records/GetAppServicesAccessTokenPayload.h"
#include "framework/records/GetAppServicesAccessTokenResponse.h"
#include "framework/records/LocalUserData.h"
#include "framework/records/QorUser.h"

#include "engine/core/StaticState.h"
#include "engine/culture/Culture.h"
#include "engine/image/Texture.h"
#include "engine/io/Files.h"
#include "engine/json/Record.h"
#include "engine/net/HttpClient.h"

#include <optional>

namespace qor::Utils
{
namespace
{

using engine::HttpRequest;
using engine::HttpResponse;

// The four verbs of the app-services API, matched exactly.
std::optional<HttpRequest::Method> ParseVerb(std::string_view verb)
{
    if (verb == "GET")
        return HttpRequest::Method::Get;
    if (verb == "PATCH")
        return HttpRequest::Method::Patch;
    if (verb == "POST")
        return HttpRequest::Method::Post;
    if (verb == "PUT")
        return HttpRequest::Method::Put;
    return std::nullopt;
}

// Headers that identify the app, the user or the device: only for the app-services host, and never
// carried along a redirect to another host ("Authentication" is one of the client's own secrets).
const std::vector<std::string>& AppServicesSecretHeaders()
{
    static const std::vector<std::string> kNames{"App-Id", "App-Platform", "user_agent_id", "device_type"};
    return kNames;
}

// "<client id>/<build number>" for the App-Platform header (no client id without credentials).
std::string AppPlatform()
{
    std::string text;
    for (const auto& entry : QorSettings::Instance().appServicesEnvironments)
    {
        if (entry.name == Qor::Env)
        {
            text = entry.clientId;
            break;
        }
    }
    // With client id "abc" and build "42" the result is "abc/42"; when no entry matches Qor::Env,
    // `text` is still empty here and the result is "/42".
    text += '/';
    text += Qor::BuildNo;
    return text;
}

void Debug(const std::string& message) { Qor::Log(message, Qor::DebugLevel::Debug); }

// The "<url> response: <body>" line of an answer, masked; built only when it is written.
void LogResponse(std::string_view url, std::string_view body)
{
    if (!Qor::IsLogged(Qor::DebugLevel::Debug))
        return;
    std::string line;
    // The 16 extra characters cover the 11 of " response: "; masking may change the lengths, so
    // this is an estimate that only saves regrowth.
    line.reserve(url.size() + body.size() + 16);
    AppendUrlForLog(line, url);
    line += " response: ";
    AppendMaskedSecrets(line, body);
    Debug(line);
}

// The error path of a server call: logged, then the caller's error callback or ConnectionFail.
void ReportFailure(const std::string& url, const std::string& description, const HttpResponse* response,
                   const Communication::ResponseCallback& error)
{
    std::string message = MaskUrlForLog(url) + " error: " + description;
    Debug(message);
    std::string body = response != nullptr ? response->Text() : std::string{};
    bool geoBlocked = false;
    if (response != nullptr)
    {
        const std::string* value = response->headers.Find("IsGeoBlocked");
        // Only the exact text "true" counts; a missing header or "True" leaves the flag false.
        geoBlocked = value != nullptr && *value == "true";
    }
    // The callback gets the body alone, which is "" when there is no response, as for a refused
    // URL. The geo flag goes only to ConnectionFail.
    if (error)
        error(body);
    else
        Qor::ConnectionFail(message, body, geoBlocked);
}

} // namespace

// --- hosts ------------------------------------------------------------------------------------------

std::string Communication::GetEnvironmentBase() { return AppServicesHosts::Current().EnvironmentBase(Qor::Env); }

std::string Communication::GetEnvironmentUrl(std::string_view url)
{
    std::string out;
    std::string base = GetEnvironmentBase();
    std::size_t start = 0;
    // Searches the source text, never the output, so a "{0}" inside the base would not be expanded
    // again. For "a{0}b" the match is at 1: "a" and the base are appended, `start` becomes 4, and
    // the line after the loop adds "b".
    for (std::size_t at = url.find("{0}"); at != std::string_view::npos; at = url.find("{0}", start))
    {
        out.append(url.substr(start, at - start));
        out += base;
        start = at + 3;
    }
    out.append(url.substr(start));
    return out;
}

std::string Communication::HostUrl(AppServicesHosts::Role role, std::string_view path)
{
    return GetEnvironmentUrl(AppServicesHosts::Current().UrlTemplate(role, path));
}

bool Communication::IsAppServicesUrl(std::string_view url)
{
    std::optional<UrlView> parts = UrlView::Parse(url);
    return parts && IsAppServicesUrl(*parts);
}

bool Communication::IsAppServicesUrl(const UrlParts& parts)
{
    // Copies just the fields the check reads. The view borrows the text of `parts`, which is
    // enough because it ends with this call.
    UrlView view;
    view.scheme = parts.scheme;
    view.userInfo = parts.userInfo;
    view.host = parts.host;
    view.port = parts.port;
    return IsAppServicesUrl(view);
}

bool Communication::IsAppServicesUrl(const UrlView& parts)
{
    // User info is refused outright, since a host name written before an "@" is not the host the
    // request would go to.
    if (!parts.SchemeIs("https") || !parts.userInfo.empty())
        return false;
    // -1 and 443 both count as the default port; any other explicit port fails, even on a matching
    // host.
    if (parts.port != -1 && parts.port != 443)
        return false;
    return AppServicesHosts::Current().IsHostOf(AppServicesHosts::Role::AppServices, parts.host);
}

bool Communication::HoldsValidAccessToken()
{
    // Both sides are local time (see ReadExpiry). A token is still valid at the very moment of its
    // expiry and expired just after; an unreadable expiry was stored as MinValue and so fails
    // here.
    return !AppServicesAccessToken.empty() && !(_appServicesAccessTokenExpiration < engine::DateTime::Now());
}

engine::IHttpClient& Communication::HttpClient()
{
    // The override is a plain pointer that is not deleted here: whoever sets it keeps the object
    // alive for as long as it is set.
    return _client != nullptr ? *_client : static_cast<engine::IHttpClient&>(engine::HttpClient::Shared());
}

// --- requests ---------------------------------------------------------------------------------------

engine::Task<void> Communication::MakeServerCall(std::string method, std::string url, std::string json,
                                                 bool sendAccessCode, bool sendDeviceData, ResponseCallback request,
                                                 ResponseCallback error, TextPairs customHeaders)
{
    std::optional<HttpRequest::Method> verb = ParseVerb(method);
    if (!verb)
        co_return;

    // No plain-HTTP path: the API and its hosts are HTTPS only. (Views into `url`, which stays as it
    // is while they are used.)
    std::optional<UrlView> parts = UrlView::Parse(url);
    if (!parts || !parts->SchemeIs("https"))
    {
        ReportFailure(url, "refused: not an https URL", nullptr, error);
        co_return;
    }

    // `url` is not moved into the request: `parts` still views it, and the log and failure lines
    // below need it.
    HttpRequest outgoing(*verb, url);
    bool hasBody = *verb == HttpRequest::Method::Post || *verb == HttpRequest::Method::Put;
    if (hasBody)
        outgoing.body = json;
    outgoing.timeoutSeconds = RequestTimeoutSeconds;
    outgoing.followRedirects = true;
    outgoing.secretHeaders = AppServicesSecretHeaders();
    // The common headers, the app's, the token and the device's (two more than the usual eight).
    outgoing.headers.Reserve(10 + customHeaders.size());
    // Into an empty list: nothing to replace.
    outgoing.headers.Add("Content-Type", "application/json");
    outgoing.headers.Add("X-Forwarded-For", "");
    outgoing.headers.Add("Qor-Framework-Version", Qor::QorFrameworkVersion);
    outgoing.headers.Add("Platform", "android");
    if (!hasBody)
    {
        // Set replaces a header of the same name, so a caller can override the common ones above.
        // The app headers are set later and win on an app-services host.
        for (const auto& [name, value] : customHeaders)
            outgoing.headers.Set(name, value);
    }

    // For any other host both flags are ignored: no token or device record is fetched, and none is
    // sent.
    if (IsAppServicesUrl(*parts))
    {
        outgoing.headers.Set("App-Id", QorDataManager::GetAppId());
        outgoing.headers.Set("App-Platform", AppPlatform());
        // A token still valid is used as it is (the token call would return at once).
        if (sendAccessCode && !HoldsValidAccessToken())
        {
            // Copies of the stored values; the token call sends them only when both are non-empty.
            std::string gmt = QorDataManager::Ud.Gmt;
            std::string emh = QorDataManager::Ud.Emh;
            UserCallback makeCurrent = [](Qor::UserPtr user) { QorUserService::User = std::move(user); };
            engine::Task<void> tokenStep =
                GetAppServicesAccessToken(std::move(gmt), std::move(emh), std::move(makeCurrent), false);
            // This runs MakeServerCall a second time with both flags false, so the nesting ends
            // there. A failed token call does not stop the outer request, which goes on to the
            // next check.
            co_await tokenStep;
        }
        if (sendAccessCode && !AppServicesAccessToken.empty())
            outgoing.headers.Set("Authentication", AppServicesAccessToken);
        if (sendDeviceData)
        {
            // Comes after the token step so that the device call, which also wants a token, finds
            // the one just fetched. If sendAccessCode is false, the device call may still get a
            // token, but this request does not carry it.
            engine::Task<void> deviceStep = GetAppServicesDeviceData();
            co_await deviceStep;
            if (AppServicesDeviceData)
            {
                outgoing.headers.Set("user_agent_id", std::to_string(AppServicesDeviceData->UserAgentId));
                outgoing.headers.Set("device_type", AppServicesDeviceData->DeviceType);
            }
        }
    }

    // Sent from this task's own frame (no child task): the handle lives here, so stopping the task
    // cancels the request and its callback never runs.
    engine::Future<HttpResponse> answer;
    auto onAnswer = answer.Setter();
    engine::HttpRequestHandle handle = HttpClient().Send(std::move(outgoing), std::move(onAnswer));
    HttpResponse response = co_await answer;

    if (response.outcome != HttpResponse::Outcome::Success)
    {
        // Connection and protocol errors, and an answer that could not be handled: never the
        // success callback.
        ReportFailure(url, response.error, &response, error);
        co_return;
    }
    std::string text = response.Text();
    LogResponse(url, text);
    // Calling an empty std::function would throw, hence the test. An empty body still counts as
    // success and reaches the callback as "".
    if (request)
        request(text);
}

engine::Task<std::string> Communication::ServerCallText(std::string method, std::string url, std::string json,
                                                       bool sendAccessCode, bool sendDeviceData)
{
    // The string is shared because the callback moves into the child task while this frame reads
    // the result. After a failure the callback has not run and the text stays "", the same as an
    // empty successful answer.
    auto kept = std::make_shared<std::string>();
    ResponseCallback keep = [kept](const std::string& text) { *kept = text; };
    engine::Task<void> call = MakeServerCall(std::move(method), std::move(url), std::move(json), sendAccessCode,
                                             sendDeviceData, std::move(keep));
    co_await call;
    co_return std::move(*kept);
}

std::string Communication::AppendQueryParameters(std::string baseUrl, const TextPairs& queryParams)
{
    for (const auto& [key, value] : queryParams)
    {
        // Tested again for each entry against the growing text, so the first "?" switches the rest
        // to "&": "p" with a=1 and b=2 becomes "p?a=1&b=2", and "p?x=0" becomes "p?x=0&a=1&b=2".
        baseUrl += baseUrl.find('?') == std::string::npos ? '?' : '&';
        baseUrl += PercentEncode(key);
        baseUrl += '=';
        baseUrl += PercentEncode(value);
    }
    return baseUrl;
}

// --- access token and device data --------------------------------------------------------------------

engine::Task<void> Communication::GetAppServicesAccessToken(std::string gmt, std::string emh, UserCallback request,
                                                            bool flushToken)
{
    // Looked up before the held token is considered, so without credentials even `flushToken`
    // sends nothing.
    std::optional<QorSettings::AppServicesAccess> access =
        QorSettings::Instance().GetAppServicesAccessByName(Qor::Env);
    if (!access)
        co_return;
    if (!flushToken && HoldsValidAccessToken())
        co_return;

    QorDataManager::GetAppId();

    std::string body;
    // One missing value is enough to send the client credentials alone; the two are never sent
    // singly.
    if (gmt.empty() || emh.empty())
    {
        Payloads::GetAppServicesAccessTokenPayload payload;
        payload.client_id = access->clientId;
        payload.client_secret = access->clientSecret;
        body = engine::json::ToJson(payload);
    }
    else
    {
        Payloads::GetAppServicesAccessTokenPayloadWithAuth payload;
        payload.client_id = access->clientId;
        payload.client_secret = access->clientSecret;
        payload.gmt = gmt;
        payload.emh = emh;
        payload.tracking_token = Tracker::EmailHubCampaignInfo::TextOf(Tracker::emailHubCampaignInfo.TrackingToken);
        body = engine::json::ToJson(payload);
    }

    auto kept = std::make_shared<std::string>();
    ResponseCallback keep = [kept](const std::string& text) { *kept = text; };
    // Both flags must stay false: asking for a token or device data here would lead back into this
    // method before a token is held.
    engine::Task<void> call =
        MakeServerCall("POST", AppServicesUrl("/v1/auth/token"), std::move(body), false, false, std::move(keep));
    co_await call;

    if (kept->empty())
        co_return;
    Responses::GetAppServicesAccessTokenResponse answer;
    // An unreadable answer or one without a token ends here quietly, leaving the held token and
    // the stored user as they were.
    if (!engine::json::FromJson(*kept, answer) || !answer.auth || answer.auth->token.empty())
        co_return;

    // The token is set before the user is saved and the callback runs, so code started from the
    // callback already finds it.
    SetAuthTokenData(*answer.auth);
    Qor::IsConnected = true;
    QorDataManager::SaveUserData(*answer.auth, answer.user ? *answer.user : Objects::AppServicesUser{});
    // Built from Ud after the save, so that the user includes what the answer brought.
    if (request)
        request(std::make_shared<Objects::QorUser>(QorDataManager::Ud));
}

void Communication::SetAuthTokenData(const Objects::AppServicesAuth& auth)
{
    // Token and expiry change together because HoldsValidAccessToken reads both; a new token
    // beside an old expiry would be judged by the wrong time.
    AppServicesAccessToken = auth.token;
    _appServicesAccessTokenExpiration = ReadExpiry(auth.expires_at);
}

engine::DateTime Communication::ReadExpiry(std::string_view expiresAt)
{
    std::optional<engine::DateTime> expiry = engine::Culture::Current().TryParseDateTime(expiresAt);
    // A text with "Z" or an offset names an instant (parsed as UTC): compare it in local time. A text
    // without a zone is local time already.
    if (!expiry)
        return engine::DateTime::MinValue();
    // ToLocalTime shifts the clock value: "10:00Z" on a device at UTC+2 becomes 12:00.
    if (expiry->GetKind() == engine::DateTime::Kind::Utc)
        return expiry->ToLocalTime();
    // WithKind only labels the value: "10:00" without a zone stays 10:00.
    return expiry->WithKind(engine::DateTime::Kind::Local);
}

engine::Task<void> Communication::GetAppServicesDeviceData()
{
    if (AppServicesDeviceData)
        co_return;
    auto kept = std::make_shared<std::string>();
    ResponseCallback keep = [kept](const std::string& text) { *kept = text; };
    // Wants a token but must not ask for device data, or the call would come straight back here
    // while the record is still null.
    engine::Task<void> call = MakeServerCall("GET", AppServicesUrl("/v1/device"), {}, true, false, std::move(keep));
    co_await call;
    if (kept->empty())
        co_return;
    auto device = std::make_shared<DeviceData>();
    // Parsed into a fresh object and published only when that succeeds. After a failure the
    // pointer stays null, so the next call fetches again.
    if (engine::json::FromJson(*kept, *device))
        AppServicesDeviceData = std::move(device);
}

// --- textures ---------------------------------------------------------------------------------------

engine::Task<void> Communication::DownloadTexture(std::string imageUrl, TextureCallback texture,
                                                  std::string prependToFileName)
{
    if (imageUrl.empty())
        co_return;
    // The normalised form serves as memory key, texture name and source of the file path; the raw
    // text would miss images already held under another spelling.
    std::string url = TextureCache::NormaliseUrl(imageUrl);
    // Without a path the disk cache is skipped for reading and writing alike. The prefix affects
    // only the file path, not the memory key.
    std::optional<std::string> cacheFile =
        TextureCache::CacheFilePath(engine::Files::PersistentDataPath(), url, prependToFileName);

    if (auto cached = DownloadedTextures.find(url); cached != DownloadedTextures.end())
    {
        if (texture)
            texture(cached->second);
        co_return;
    }

    if (cacheFile && engine::Files::IsFile(*cacheFile))
    {
        // Without a callback the call only fills the disk cache, so an existing file is enough and
        // is not checked for damage.
        if (!texture)
            co_return;
        engine::Files::ReadResult file = engine::Files::ReadBytes(*cacheFile);
        std::optional<engine::Texture> decoded;
        if (file.IsOk())
            decoded = engine::Texture::Decode(file.bytes);
        if (decoded)
        {
            decoded->SetName(url);
            auto shared = std::make_shared<engine::Texture>(std::move(*decoded));
            // Nothing has been awaited since the lookup above, so plain assignment replaces no
            // texture that another task stored meanwhile.
            DownloadedTextures[url] = shared;
            texture(shared);
            co_return;
        }
        // A damaged cache file is fetched again and replaced below.
        Debug(MaskUrlForLog(url) + " cached image unreadable, downloading it again");
    }

    HttpRequest download = engine::IHttpClient::DownloadRequest(url);
    // The sender's own date form, not an HTTP date: the server treats it as an opaque stamp.
    download.headers.Set("If-Modified-Since", engine::Culture::Invariant().Format(engine::DateTime::Now(), "G"));
    engine::Future<HttpResponse> answer;
    auto onAnswer = answer.Setter();
    // The handle is not read again but has to live until the await returns, as in MakeServerCall.
    engine::HttpRequestHandle handle = HttpClient().DownloadTexture(std::move(download), std::move(onAnswer));
    HttpResponse response = co_await answer;

    if (response.outcome != HttpResponse::Outcome::Success || !response.texture)
    {
        // Image failures are only logged: no ConnectionFail, and `texture` is not called.
        Debug(MaskUrlForLog(url) + " error: " + response.error);
        co_return;
    }
    if (cacheFile)
    {
        // The body is moved away here and must not be read afterwards; the texture itself is still
        // needed below.
        std::vector<std::uint8_t> png = response.texture->PngFrom(std::move(response.body));
        // Written atomically because a later call takes any existing file as cached. A failed
        // write is logged, and the image is still delivered.
        const engine::Files::Result written = engine::Files::WriteBytes(
            *cacheFile, png, engine::Files::Durability::Atomic, engine::Files::MissingFolder::Create);
        if (!written)
            Debug(MaskUrlForLog(url) + " could not be cached: " + written.error);
    }
    if (texture)
    {
        // Another download of the same URL may have finished during the await. try_emplace keeps
        // the entry that came first, so later callers share one texture instead of replacing it.
        auto [entry, added] = DownloadedTextures.try_emplace(url, response.texture);
        texture(entry->second);
    }
}

// Repeats the starting values from the header, the 20 seconds included, so a new static or a
// changed default must be entered here too. Clearing the map drops only its own references;
// textures held elsewhere live on.
void Communication::ResetStatics()
{
    AppServicesAccessToken.clear();
    _appServicesAccessTokenExpiration = engine::DateTime::MinValue();
    AppServicesDeviceData.reset();
    DownloadedTextures.clear();
    RequestTimeoutSeconds = 20;
    _client = nullptr;
}
VOR_REGISTER_STATICS("qor::Utils::Communication", engine::StaticState::Layer::Framework,
                     &Communication::ResetStatics)

} // namespace qor::Utils
