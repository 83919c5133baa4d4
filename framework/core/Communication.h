#pragma once

#include "framework/core/AppServicesHosts.h"
#include "framework/core/Qor.h"
#include "framework/records/AppServicesAuth.h"
#include "framework/records/GetAppServicesDeviceResponse.h"

#include "engine/core/Task.h"
#include "engine/time/DateTime.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine
{
class IHttpClient;
class Texture;
} // namespace engine

namespace qor::Utils
{

struct UrlParts;
struct UrlView;

// The framework's HTTP client for the app-services API and its sibling hosts, with what it needs
// besides the request itself: the access token, the device identity and the texture cache.
//
// Every request goes out over HTTPS with normal certificate checks, the common headers, a 20-second
// limit and no retries. The app identity, the token and the device headers go only to a URL whose
// parsed host IS an app-services host, and none of them follows a redirect to another host. Only a
// successful outcome reaches the success callback; everything else takes the error path. Logged
// answers have their tokens and tickets masked, logged URLs their user ids; request bodies are
// never logged.
//
// Main thread only. The state is static; ResetStatics puts it back (tests).
class Communication final
{
public:
    Communication() = delete;

    using ResponseCallback = std::function<void(const std::string&)>;
    using UserCallback = std::function<void(Qor::UserPtr)>;
    using TextureCallback = std::function<void(std::shared_ptr<engine::Texture>)>;
    // An ordered text-to-text dictionary (entries apply in this order).
    using TextPairs = std::vector<std::pair<std::string, std::string>>;
    using DeviceData = Responses::GetAppServicesDeviceResponse;

    // --- state --------------------------------------------------------------------------------------
    // The current access token; empty until the first token call. Never log it.
    static inline std::string AppServicesAccessToken;
    // The device identity of this run; null until fetched, never cleared.
    static inline std::shared_ptr<DeviceData> AppServicesDeviceData;
    // Decoded images by normalised URL.
    static inline std::map<std::string, std::shared_ptr<engine::Texture>> DownloadedTextures;
    // The limit of every server call, in whole seconds. Only tests change it.
    static inline int RequestTimeoutSeconds = 20;

    static engine::DateTime AccessTokenExpiration() { return _appServicesAccessTokenExpiration; }

    // --- hosts --------------------------------------------------------------------------------------
    // The base domain of qor::Qor::Env.
    static std::string GetEnvironmentBase();
    // `url` with every "{0}" replaced by GetEnvironmentBase().
    static std::string GetEnvironmentUrl(std::string_view url);
    // The full URL of `path` ("/v1/device") on a host of the current environment.
    static std::string HostUrl(AppServicesHosts::Role role, std::string_view path);
    static std::string AppServicesUrl(std::string_view path) { return HostUrl(AppServicesHosts::Role::AppServices, path); }
    // True when the URL is https, names no user info and its parsed host is exactly the app-services
    // host of one of the four environments, on the default port.
    static bool IsAppServicesUrl(std::string_view url);
    static bool IsAppServicesUrl(const UrlParts& parts);
    static bool IsAppServicesUrl(const UrlView& parts);

    // --- requests -----------------------------------------------------------------------------------
    // One request (see the class comment). `method` is "GET", "PATCH", "POST" or "PUT", exactly; any
    // other verb sends nothing and calls nothing. `json` is the body of POST and PUT only;
    // `customHeaders` apply to GET and PATCH only. The callback that applies runs before the task
    // ends; without an error callback a failure raises qor::Qor::ConnectionFail.
    static engine::Task<void> MakeServerCall(std::string method, std::string url, std::string json,
                                             bool sendAccessCode, bool sendDeviceData, ResponseCallback request,
                                             ResponseCallback error = {}, TextPairs customHeaders = {});

    // MakeServerCall without an error callback (a failure raises ConnectionFail): the response text,
    // or "" after a failure.
    static engine::Task<std::string> ServerCallText(std::string method, std::string url, std::string json,
                                                    bool sendAccessCode, bool sendDeviceData);

    // `baseUrl` with each entry appended as key=value (both percent-encoded), the first behind "?"
    // unless the URL already has one, every other behind "&".
    static std::string AppendQueryParameters(std::string baseUrl, const TextPairs& queryParams);

    // --- access token and device data ----------------------------------------------------------------
    // Gets a token unless a valid one is held (or `flushToken` forces it), merges the answer into the
    // stored user record and calls `request` with the user built from it. Nothing when the settings
    // hold no credentials for the environment; a failure raises ConnectionFail and calls nothing.
    static engine::Task<void> GetAppServicesAccessToken(std::string gmt, std::string emh, UserCallback request = {},
                                                        bool flushToken = false);
    // Keeps `auth.token` and its expiry (`expires_at` read in the current culture as local time; an
    // unreadable expiry counts as expired, so the next call asks again).
    static void SetAuthTokenData(const Objects::AppServicesAuth& auth);
    // An expiry text as SetAuthTokenData reads it, in local time; MinValue when unreadable.
    static engine::DateTime ReadExpiry(std::string_view expiresAt);
    // Fetches the device record once per run.
    static engine::Task<void> GetAppServicesDeviceData();

    // --- textures -----------------------------------------------------------------------------------
    // The image at `imageUrl`, from memory, from the cache folder or downloaded (then written there).
    // `texture` is called only on success; without it nothing is decoded from disk and the memory
    // cache is not filled.
    static engine::Task<void> DownloadTexture(std::string imageUrl, TextureCallback texture = {},
                                              std::string prependToFileName = {});

    // --- seams --------------------------------------------------------------------------------------
    // The client requests go through; null means engine::HttpClient::Shared() (tests hand a double).
    static void SetHttpClient(engine::IHttpClient* client) { _client = client; }
    static engine::IHttpClient& HttpClient();
    // Back to a fresh process: no token, no device data, no textures, the shared client, 20 s.
    static void ResetStatics();

private:
    // A token is held and has not expired.
    static bool HoldsValidAccessToken();

    static inline engine::DateTime _appServicesAccessTokenExpiration;
    static inline engine::IHttpClient* _client = nullptr;
};

} // namespace qor::Utils
