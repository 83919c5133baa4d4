#pragma once

#include "engine/net/HttpRequest.h"
#include "engine/net/HttpRequestHandle.h"
#include "engine/net/HttpResponse.h"

#include <functional>
#include <string>

namespace engine
{

// The seam between callers and the network: code that sends requests takes an IHttpClient& so that
// tests can hand it a double. Callbacks run on the main thread, never inside Send itself.
class IHttpClient
{
public:
    using Callback = std::function<void(HttpResponse)>;

    virtual ~IHttpClient() = default;

    // Starts the request. The callback runs exactly once, later, unless the handle is cancelled or
    // destroyed first.
    virtual HttpRequestHandle Send(HttpRequest request, Callback callback) = 0;

    // A GET that follows redirects, with a limit suited to downloads (60 s).
    static HttpRequest DownloadRequest(std::string url);

    HttpRequestHandle DownloadBytes(std::string url, Callback callback);
    HttpRequestHandle DownloadBytes(HttpRequest request, Callback callback);

    // Writes the body to `path` on success, atomically (temporary file beside it, then rename), creating
    // missing folders. An error status writes nothing. `response.filePath` names the file written.
    HttpRequestHandle DownloadFile(std::string url, std::string path, Callback callback);
    HttpRequestHandle DownloadFile(HttpRequest request, std::string path, Callback callback);

    // Decodes the body as an image into `response.texture`; undecodable bytes give DataProcessingError.
    HttpRequestHandle DownloadTexture(std::string url, Callback callback);
    HttpRequestHandle DownloadTexture(HttpRequest request, Callback callback);
};

} // namespace engine
