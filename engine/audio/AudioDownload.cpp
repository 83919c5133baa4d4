/*
 * Starts a download through the given HTTP client; its response handler builds a clip from the
 * body on success and passes response and clip to the callback, if set.
 */
#include "engine/audio/AudioDownload.h"

namespace engine::audio
{

HttpRequestHandle DownloadAudioClip(IHttpClient& client, std::string url, AudioClipCallback callback)
{
    return client.DownloadBytes(url, [url, callback = std::move(callback)](HttpResponse response) {
        std::shared_ptr<AudioClip> clip;
        if (response.Succeeded())
            clip = AudioClip::FromBytes(url, std::span<const std::uint8_t>(response.body));
        if (callback)
            callback(response, std::move(clip));
    });
}

} // namespace engine::audio
