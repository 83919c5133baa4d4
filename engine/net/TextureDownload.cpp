#include "engine/net/IHttpClient.h"

#include "engine/image/Texture.h"

namespace engine
{

// Kept apart from the other downloads: it is the only part of the network area that needs the image
// decoders.
HttpRequestHandle IHttpClient::DownloadTexture(std::string url, Callback callback)
{
    return DownloadTexture(DownloadRequest(std::move(url)), std::move(callback));
}

HttpRequestHandle IHttpClient::DownloadTexture(HttpRequest request, Callback callback)
{
    auto onResponse = [name = request.url, callback = std::move(callback)](HttpResponse response) {
        if (response.Succeeded())
        {
            std::optional<Texture> texture = Texture::Decode(response.body);
            if (texture)
            {
                // Named after the URL asked for, not the one a redirect ended on: callers key caches by it.
                texture->SetName(name);
                response.texture = std::make_shared<Texture>(std::move(*texture));
            }
            else
            {
                response.outcome = HttpResponse::Outcome::DataProcessingError;
                response.error = "the answer is not an image that can be decoded";
            }
        }
        if (callback)
        {
            callback(std::move(response));
        }
    };
    return Send(std::move(request), std::move(onResponse));
}

} // namespace engine
