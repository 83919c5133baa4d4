#pragma once

#include "game/data/IComponentSettings.h"

#include "framework/records/AppServicesData.h"

#include "engine/core/Task.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine
{
class IHttpClient;
class Texture;
namespace audio
{
class AudioClip;
}
} // namespace engine

namespace Utils
{

// The game's own HTTP client: every call to the game server and every download of level data,
// speed-round data, art and music. It sits beside the framework's client and shares its hosts, but
// it is smaller: before each request it obtains the framework's access data through the hub, it
// sends a short fixed set of headers, and a failure without an error callback goes to the game's
// error screen.
//
// Safety rules that callers may rely on:
// - "Authentication", "App-Id" and "App-Platform" go only to the maker's own hosts of the current
//   environment (the parsed host of an https URL on the default port, matched exactly), never to a
//   host that a server answer names, and none of them follows a redirect to another host.
// - Only a successful answer with a 2xx status reaches the success callback; connection errors,
//   error statuses and answers the HTTP layer could not process take the error path.
// - Logged URLs and answers have their user keys, tokens and tickets masked; the access data is
//   never logged.
// - Cache files live below the persistent data folder at escaped paths (see Utils::CacheFiles):
//   two URLs that differ only in their query never share a file.
//
// Main thread only. The state is static; ResetStatics puts it back (tests).
class Communication final
{
public:
    Communication() = delete;

    // The game settings' server environment: Dev 0, Qa 1, Stg 2, Prod 3.
    using Environment = IComponentSettings::Environment;
    using ResponseCallback = std::function<void(const std::string&)>;
    using TextureCallback = std::function<void(std::shared_ptr<engine::Texture>)>;
    using AudioClipCallback = std::function<void(std::shared_ptr<engine::audio::AudioClip>)>;

    // --- state --------------------------------------------------------------------------------------
    // Decoded images and clips by normalised https URL (query included); entries are never removed.
    static inline std::map<std::string, std::shared_ptr<engine::Texture>> DownloadedTextures;
    static inline std::map<std::string, std::shared_ptr<engine::audio::AudioClip>> DownloadedAudioClips;
    // The limit of every server call, in whole seconds. Only tests change it.
    static inline int RequestTimeoutSeconds = 20;

    // --- hosts --------------------------------------------------------------------------------------
    // The production domain when the game settings say Prod, else the base domain of the framework's
    // environment (qor::Qor::Env), e.g. "dev." followed by the production domain.
    static std::string GetEnvironmentBase();
    // `urlTemplate` with every "{0}" replaced by GetEnvironmentBase().
    static std::string GetEnvironmentUrl(std::string_view urlTemplate);
    // True when `url` may carry the access headers: https, no user info, the default port and a host
    // that is exactly one of the maker's hosts (app-services, assets, promo, static content) of the
    // environment GetEnvironmentBase names.
    static bool IsOwnHostUrl(std::string_view url);

    // --- requests -----------------------------------------------------------------------------------
    // One request. `method` is "GET", "PATCH", "POST" or "PUT", exactly; any other verb sends nothing
    // and calls nothing. `payload` is the body of POST and PUT (ignored for GET and PATCH). On success
    // `request` gets the body; on failure `error` gets the body (empty when none), or, without an error
    // callback, the error screen shows (InternetDown when offline, else Generic; never GeoBlocked).
    static engine::Task<void> MakeServerCall(std::string method, std::string url, std::string payload,
                                             ResponseCallback request = {}, ResponseCallback error = {});

    // The hub's callback of the first step of every request.
    static void LoadAppServicesData(const qor::Objects::AppServicesData& data);
    // Forgets the access data (another user was loaded); the next request fetches it again.
    static void ClearAppServicesData();
    static bool HasAppServicesData() { return _appServicesData.has_value(); }

    // --- downloads ----------------------------------------------------------------------------------
    // The image at `imageUrl` (a missing scheme or plain http becomes https) from memory, from its
    // cache file or downloaded (then written there as PNG). `texture` is called only on success;
    // without it nothing is decoded from disk and the memory cache is not filled.
    static engine::Task<void> DownloadTexture(std::string imageUrl, TextureCallback texture = {},
                                              std::string prependToFileName = {});
    // The same for an audio clip; the cache file keeps the downloaded bytes unchanged.
    static engine::Task<void> DownloadAudio(std::string audioUrl, AudioClipCallback audioClip = {},
                                            std::string prependToFileName = {});
    // True when `imagePath`, a cache file this client wrote without a prefix, stands for an image in
    // the memory cache. Prefixed copies and unknown files count as not loaded.
    static bool IsTextureLoaded(const std::string& imagePath);

    // Sends `body` with `method` to `path` on the environment's app-services host (MakeServerCall, as
    // a task of the runtime) and calls `onDone` once with the answer's text, or with the empty text
    // when the call failed: both callbacks answer, so a failure shows no error screen.
    static void SendToAppServices(const std::string& method, const std::string& path, const std::string& body,
                                  std::function<void(std::string responseText)> onDone);

    // --- seams --------------------------------------------------------------------------------------
    // The client requests go through; null means engine::HttpClient::Shared() (tests hand a double).
    static void SetHttpClient(engine::IHttpClient* client) { _client = client; }
    static engine::IHttpClient& HttpClient();
    // Where a failed call without its own error callback is reported: the shell's error screen
    // plugs itself in when the program is loaded (this layer knows nothing of the screens).
    using ConnectionErrorSink = void (*)(const std::string& message, const std::string& body, bool isGeoBlocked);
    static void SetConnectionErrorSink(ConnectionErrorSink sink) { _connectionErrorSink = sink; }
    // Back to a fresh process: no access data, empty caches, the shared client, 20 s.
    static void ResetStatics();

private:
    // Wiring fixed when the program is loaded, not state of a run: no reset clears it.
    static inline ConnectionErrorSink _connectionErrorSink = nullptr;
    // Never log it: it carries the access token.
    static inline std::optional<qor::Objects::AppServicesData> _appServicesData;
    static inline engine::IHttpClient* _client = nullptr;
};

} // namespace Utils
