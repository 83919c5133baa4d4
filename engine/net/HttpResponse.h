#pragma once

#include "engine/net/HttpHeaders.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine
{

class Texture;

// What came back for one request. Headers and body are filled whenever the server answered, including
// for error statuses, so a caller can read an error body.
struct HttpResponse
{
    enum class Outcome
    {
        Success,
        // No usable answer: refused, DNS, TLS, time-out, dropped connection, too many redirects.
        ConnectionError,
        // The server answered with a status of 400 or more.
        ProtocolError,
        // The answer arrived but could not be handled: too large, undecodable image, file not writable.
        DataProcessingError
    };

    Outcome outcome = Outcome::ConnectionError;
    std::string error;
    long statusCode = 0;
    HttpHeaders headers;
    std::vector<std::uint8_t> body;
    // The URL that finally answered (differs from the request's after redirects).
    std::string url;

    // Results of the download helpers: the decoded image (DownloadTexture) and the written file
    // (DownloadFile). Empty otherwise and on failure.
    std::shared_ptr<Texture> texture;
    std::string filePath;

    bool Succeeded() const { return outcome == Outcome::Success; }
    // Connection or protocol error: the two outcomes callers treat as "the request failed".
    bool IsNetworkOrHttpError() const
    {
        return outcome == Outcome::ConnectionError || outcome == Outcome::ProtocolError;
    }
    std::string Text() const { return std::string(body.begin(), body.end()); }

    static const char* OutcomeName(Outcome outcome);
};

} // namespace engine
