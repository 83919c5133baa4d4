/*
 * Fetches game-server answers, images and audio clips as coroutines over a shared or injected HTTP
 * client. A server call first refreshes the static access data through the framework, then builds
 * its request, adds the access headers if the URL passes the own-host test, and hands the answer
 * to one callback. A download looks in the static memory map, then at the cache file, then on the
 * network, and writes a fetched file before it fills the map. The maps and the access data are
 * plain statics without locks, so the callers share one thread.
 */
#include "game/data/Communication.h"


#include "game/data/CacheFiles.h"

#include "framework/core/AppServicesHosts.h"
#include "framework/core/LogMasking.h"
#include "framework/core/Qor.h"
#include "framework/core/UrlParts.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/StaticState.h"
#include "engine/culture/Culture.h"
#include "engine/image/Texture.h"
#include "engine/io/Files.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpTask.h"
#include "engine/time/DateTime.h"

#include <algorithm>
#include <span>

namespace Utils
{
namespace
{

using engine::HttpRequest;
using engine::HttpResponse;
using Hosts = qor::Utils::AppServicesHosts;

// IsOwnHostUrl tests against this list, so adding a role here also sends the access headers to
// that role's host.
constexpr Hosts::Role kOwnRoles[] = {Hosts::Role::AppServices, Hosts::Role::Assets, Hosts::Role::Promo,
                                     Hosts::Role::StaticContent};

// The four verbs of the game server, matched exactly.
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
    // Lower-case "get" or "DELETE" ends up here, and MakeServerCall then returns without calling
    // either callback.
    return std::nullopt;
}

// The environment whose hosts the game talks to: Prod when the game's settings say so, else the
// framework's (the framework host hands the same setting to the hub at start-up).
qor::Qor::Environment CurrentEnvironment()
{
    if (IComponentSettings::Instance().serverEnvironment == Communication::Environment::Prod)
        return qor::Qor::Environment::Prod;
    return qor::Qor::Env;
}

void Debug(const std::string& message)
{
    qor::Qor::Log(message, qor::Qor::DebugLevel::Debug);
}

std::string LoggedUrl(std::string_view url)
{
    return qor::Utils::MaskUrlForLog(url);
}

// Error statuses and unprocessable answers are failures even when the HTTP layer delivered them
// as "done": only a 2xx answer is a success.
bool IsSuccess(const HttpResponse& response)
{
    // With the outcome Success, 200 and 204 pass while 304 and 404 fail.
    return response.outcome == HttpResponse::Outcome::Success && response.statusCode >= 200 &&
           response.statusCode < 300;
}

// The HTTP layer's own error text comes first; without one the status stands in, so a plain 404
// reads "HTTP 404".
std::string FailureText(const HttpResponse& response)
{
    if (!response.error.empty())
        return response.error;
    return "HTTP " + std::to_string(response.statusCode);
}

// The value both clients send; an opaque stamp for the server, not an HTTP date.
std::string IfModifiedSinceNow()
{
    return engine::Culture::Invariant().Format(engine::DateTime::Now(), "MM/dd/yyyy HH:mm:ss");
}

HttpRequest DownloadRequest(const std::string& url)
{
    HttpRequest request = engine::IHttpClient::DownloadRequest(url);
    // The access headers are not added here: MakeServerCall alone sets them, so this request goes
    // out without them even to one of our own hosts.
    request.headers.Set("If-Modified-Since", IfModifiedSinceNow());
    return request;
}

// Writes a cache file and notes it in the cache index. False (logged) when the folder or the file
// cannot be written.
bool WriteCacheFile(const std::string& path, std::span<const std::uint8_t> bytes, const std::string& url,
                    const std::string& prefix)
{
    // The write is atomic because the downloads take any file found at this path for a cached
    // copy. Missing folders are created, since the path contains folders for the URL's host and
    // its own folders.
    const engine::Files::Result written = engine::Files::WriteBytes(
        path, bytes, engine::Files::Durability::Atomic, engine::Files::MissingFolder::Create);
    if (!written)
    {
        engine::Log::Error(LoggedUrl(url) + " could not be cached: " + written.error);
        return false;
    }
    // Recorded after the write has succeeded, so the index gains no entry for a failed one. The
    // result is not needed: an unrecorded file still serves later downloads, and pruning leaves it
    // alone.
    CacheFiles::RecordWritten(path, url, prefix);
    return true;
}

} // namespace

// --- hosts ------------------------------------------------------------------------------------------

std::string Communication::GetEnvironmentBase()
{
    return Hosts::Current().EnvironmentBase(CurrentEnvironment());
}

// With the template "x{0}/y" the placeholder is found at 1: "x" and the base are appended, the
// search resumes at 4, and the tail "/y" follows. The search runs over the template and not the
// output, so text inside the base is not replaced again. A template without a placeholder comes
// back unchanged.
std::string Communication::GetEnvironmentUrl(std::string_view urlTemplate)
{
    std::string out;
    std::string base = GetEnvironmentBase();
    std::size_t start = 0;
    for (std::size_t at = urlTemplate.find("{0}"); at != std::string_view::npos;
         at = urlTemplate.find("{0}", start))
    {
        out.append(urlTemplate.substr(start, at - start));
        out += base;
        start = at + 3;
    }
    out.append(urlTemplate.substr(start));
    return out;
}

bool Communication::IsOwnHostUrl(std::string_view url)
{
    std::optional<qor::Utils::UrlParts> parts = qor::Utils::UrlParts::Parse(url);
    if (!parts || parts->scheme != "https" || !parts->userInfo.empty())
        return false;
    // -1 means the URL names no port, which for https amounts to 443.
    if (parts->port != -1 && parts->port != 443)
        return false;
    const Hosts& hosts = Hosts::Current();
    // No production domain: nothing is ours, so no request can carry the token by accident.
    if (hosts.productionDomain.empty())
        return false;
    const qor::Qor::Environment env = CurrentEnvironment();
    // Hosts are compared whole, so a longer name that merely ends in one of ours does not match. A
    // role without a label is skipped before its host name is built.
    return std::any_of(std::begin(kOwnRoles), std::end(kOwnRoles),
                       [&](Hosts::Role role)
                       { return !hosts.Label(role).empty() && parts->host == hosts.HostName(role, env); });
}

engine::IHttpClient& Communication::HttpClient()
{
    // Looked up for each request, so SetHttpClient takes effect from the next one. The pointer is
    // not owned here: whoever sets it keeps the client alive.
    return _client != nullptr ? *_client : static_cast<engine::IHttpClient&>(engine::HttpClient::Shared());
}

// --- requests ---------------------------------------------------------------------------------------

engine::Task<void> Communication::MakeServerCall(std::string method, std::string url, std::string payload,
                                                 ResponseCallback request, ResponseCallback error)
{
    // An unknown verb sends nothing at all, not even the token request.
    std::optional<HttpRequest::Method> verb = ParseVerb(method);
    if (!verb)
        co_return;

    // Runs before every request so that each one carries the newest token.
    std::function<void(const qor::Objects::AppServicesData&)> load = &Communication::LoadAppServicesData;
    // LoadAppServicesData goes along as the callback that stores the data in _appServicesData. The
    // headers below read that field, so this step has to be finished before the request is built.
    engine::Task<void> accessStep = qor::Qor::GetAppServicesDataCo(std::move(load));
    co_await accessStep;

    HttpRequest outgoing(*verb, url);
    if (*verb == HttpRequest::Method::Post || *verb == HttpRequest::Method::Put)
        outgoing.body = std::move(payload);
    outgoing.timeoutSeconds = RequestTimeoutSeconds;
    // Level and art URLs may redirect; the access headers never follow to another host.
    outgoing.followRedirects = true;
    // Keep these names the same as the three set below: a header added there but not here would
    // not be marked as secret for redirects.
    outgoing.secretHeaders = {"Authentication", "App-Id", "App-Platform"};
    outgoing.headers.Set("Content-Type", "application/json");
    outgoing.headers.Set("X-Forwarded-For", "");
    outgoing.headers.Set("Platform", "android");
    if (IsOwnHostUrl(url))
    {
        // The three go on every request to our hosts, empty when there is no value yet.
        const qor::Objects::AppServicesData data = _appServicesData.value_or(qor::Objects::AppServicesData{});
        outgoing.headers.Set("Authentication", data.accessToken);
        outgoing.headers.Set("App-Id", data.appId);
        outgoing.headers.Set("App-Platform", data.appPlatform);
    }

    engine::Task<HttpResponse> fetch = engine::Fetch(HttpClient(), std::move(outgoing));
    HttpResponse response = co_await fetch;

    if (!IsSuccess(response))
    {
        // Masking applies to this message, which goes to the log and the error screen; the body
        // handed on below is the raw answer.
        std::string message =
            LoggedUrl(url) + " error: " + qor::Utils::MaskSecretsInText(FailureText(response));
        Debug(message);
        std::string body = response.Text();
        // One of the three branches runs: the caller's own callback keeps the failure away from
        // the error screen, and the log is the last resort when no screen is plugged in.
        if (error)
            error(body);
        else if (_connectionErrorSink)
            _connectionErrorSink(message, body, false);
        else
            engine::Log::Warning("Communication: no error screen for: " + message);
        co_return;
    }
    std::string text = response.Text();
    Debug(LoggedUrl(url) + " response: " + qor::Utils::MaskSecretsInText(text));
    if (request)
        request(text);
}

void Communication::LoadAppServicesData(const qor::Objects::AppServicesData& data)
{
    // Replaces the previous data as a whole, so requests that overlap use whatever was stored
    // last.
    _appServicesData = data;
}

void Communication::ClearAppServicesData()
{
    _appServicesData.reset();
}

// --- downloads --------------------------------------------------------------------------------------

engine::Task<void> Communication::DownloadTexture(std::string imageUrl, TextureCallback texture,
                                                  std::string prependToFileName)
{
    if (imageUrl.empty())
        co_return;
    const std::string url = CacheFiles::NormaliseUrl(imageUrl);
    const std::optional<std::string> cacheFile = CacheFiles::FilePathFor(url, prependToFileName);

    // The prefix is not part of the key, so calls for one image with different prefixes share one
    // decoded image.
    if (auto cached = DownloadedTextures.find(url); cached != DownloadedTextures.end())
    {
        if (texture)
            texture(cached->second);
        co_return;
    }

    if (cacheFile && engine::Files::IsFile(*cacheFile))
    {
        // Without a callback the caller just wants the file on disk, so its presence is enough and
        // its content is not checked.
        if (!texture)
            co_return;
        engine::Files::ReadResult file = engine::Files::ReadBytes(*cacheFile);
        std::optional<engine::Texture> decoded;
        if (file.IsOk())
            decoded = engine::Texture::Decode(file.bytes);
        if (decoded)
        {
            decoded->SetName(url);
            auto [entry, added] =
                DownloadedTextures.try_emplace(url, std::make_shared<engine::Texture>(std::move(*decoded)));
            texture(entry->second);
            co_return;
        }
        // A damaged cache file is fetched again and replaced below.
        engine::Log::Warning(LoggedUrl(url) + " cached image unreadable, downloading it again");
    }

    // Downloads run side by side: the cache index is saved once the last of them is done.
    const CacheFiles::IndexSaveHold indexHold;
    // Turns the client's callback into something the coroutine can await: the setter goes to the
    // client, and the await below resumes with the response passed to it.
    engine::Future<HttpResponse> answer;
    auto onAnswer = answer.Setter();
    engine::HttpRequestHandle handle =
        HttpClient().DownloadTexture(DownloadRequest(url), std::move(onAnswer));
    HttpResponse response = co_await answer;

    // A 2xx answer without a decoded image also counts as a failure; it leaves both caches
    // untouched and the callback uncalled.
    if (!IsSuccess(response) || !response.texture)
    {
        engine::Log::Error(LoggedUrl(url) + " error: " + FailureText(response));
        co_return;
    }
    if (cacheFile)
    {
        // The body is moved away here, so nothing below may read response.body.
        std::vector<std::uint8_t> png = response.texture->PngFrom(std::move(response.body));
        // A failed write ends the download without calling back or filling the memory cache. A URL
        // that has no cache file skips this block and lives in memory alone.
        if (!WriteCacheFile(*cacheFile, png, url, prependToFileName))
            co_return;
    }
    if (texture)
    {
        response.texture->SetName(url);
        // Another download of the same URL may have finished during the await. try_emplace then
        // keeps the earlier image, and both callers receive that same object.
        auto [entry, added] = DownloadedTextures.try_emplace(url, response.texture);
        texture(entry->second);
    }
}

engine::Task<void> Communication::DownloadAudio(std::string audioUrl, AudioClipCallback audioClip,
                                                std::string prependToFileName)
{
    engine::Log::Info("DownloadAudio: " + LoggedUrl(audioUrl));
    if (audioUrl.empty())
        co_return;
    const std::string url = CacheFiles::NormaliseUrl(audioUrl);
    const std::optional<std::string> cacheFile = CacheFiles::FilePathFor(url, prependToFileName);

    if (auto cached = DownloadedAudioClips.find(url); cached != DownloadedAudioClips.end())
    {
        if (audioClip)
            audioClip(cached->second);
        co_return;
    }

    if (cacheFile && engine::Files::IsFile(*cacheFile))
    {
        if (!audioClip)
            co_return;
        engine::Files::ReadResult file = engine::Files::ReadBytes(*cacheFile);
        // An empty file is what an interrupted cache write can leave: fetched again below.
        if (file.IsOk() && !file.bytes.empty())
        {
            auto [entry, added] = DownloadedAudioClips.try_emplace(
                url, engine::audio::AudioClip::FromBytes(url, std::span<const std::uint8_t>(file.bytes)));
            audioClip(entry->second);
            co_return;
        }
        // A file that was read but is empty has no error text, so the message then ends without
        // the colon.
        engine::Log::Error(LoggedUrl(url) + " cached clip unreadable" + (file.error.empty() ? "" : ": " + file.error));
    }

    // Has to live until after WriteCacheFile below. If two downloads overlap, the first one's file
    // is just noted, and the index is saved when the second hold ends; early returns release the
    // hold too.
    const CacheFiles::IndexSaveHold indexHold;
    engine::Future<HttpResponse> answer;
    auto onAnswer = answer.Setter();
    engine::HttpRequestHandle handle = HttpClient().DownloadBytes(DownloadRequest(url), std::move(onAnswer));
    HttpResponse response = co_await answer;

    if (!IsSuccess(response))
    {
        engine::Log::Error(LoggedUrl(url) + " error: " + FailureText(response));
        co_return;
    }
    // The file gets the bytes exactly as received. They are lent rather than moved, because the
    // clip below is built from the same body.
    if (cacheFile && !WriteCacheFile(*cacheFile, response.body, url, prependToFileName))
        co_return;
    if (audioClip)
    {
        auto [entry, added] = DownloadedAudioClips.try_emplace(
            url, engine::audio::AudioClip::FromBytes(url, std::span<const std::uint8_t>(response.body)));
        audioClip(entry->second);
    }
}

bool Communication::IsTextureLoaded(const std::string& imagePath)
{
    std::string path = imagePath;
    // Backslashes become slashes before the lookup, so both spellings of a path are treated alike.
    std::replace(path.begin(), path.end(), '\\', '/');
    // File names are escaped and may carry the query, so only the cache's own index maps a file back
    // to its URL; prefixed copies map to none.
    std::optional<std::string> url = CacheFiles::UrlOf(path);
    // A file the index knows still counts as not loaded when its image was never decoded in this
    // run, for example after a download without a callback.
    return url && DownloadedTextures.count(*url) > 0;
}

// --- seams ------------------------------------------------------------------------------------------

void Communication::SendToAppServices(const std::string& method, const std::string& path, const std::string& body,
                                      std::function<void(std::string responseText)> onDone)
{
    using Hosts = qor::Utils::AppServicesHosts;
    // UrlTemplate supplies the address for the path and GetEnvironmentUrl fills in the current
    // environment. AppServices is one of the own roles, so the call can carry the access headers.
    const std::string url = GetEnvironmentUrl(Hosts::Current().UrlTemplate(Hosts::Role::AppServices, path));
    // onDone must hold a function, since it is called without a test, and method must be one of
    // the four verbs, or neither callback runs.
    auto answered = [onDone](const std::string& text) { onDone(text); };
    // The failure body is dropped, so the caller cannot tell a failed call from a successful one
    // with an empty answer.
    auto failed = [onDone](const std::string&) { onDone(std::string()); };
    // MakeServerCall takes its arguments by value, so the task keeps its own copies and this
    // function's references may end before the answer arrives.
    engine::Runtime::Current().StartTask(MakeServerCall(method, url, body, answered, failed));
}

// These values repeat the initialisers in the class, so a changed default, such as the 20 seconds,
// has to be changed in both places, and new run state needs a line here.
void Communication::ResetStatics()
{
    _appServicesData.reset();
    DownloadedTextures.clear();
    DownloadedAudioClips.clear();
    RequestTimeoutSeconds = 20;
    _client = nullptr;
}
VOR_REGISTER_STATICS("Utils::Communication", engine::StaticState::Layer::Game, &Communication::ResetStatics)

} // namespace Utils
