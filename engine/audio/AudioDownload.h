#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/net/IHttpClient.h"

#include <functional>
#include <memory>
#include <string>

namespace engine::audio
{

// Downloads a sound file and reads it into a clip named after the URL. The callback gets the response
// and the clip, which is null unless the download succeeded.
using AudioClipCallback = std::function<void(const HttpResponse&, std::shared_ptr<AudioClip>)>;
HttpRequestHandle DownloadAudioClip(IHttpClient& client, std::string url, AudioClipCallback callback);

} // namespace engine::audio
