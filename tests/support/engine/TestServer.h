#pragma once

#include "engine/net/HttpClient.h"
#include "engine/net/HttpHeaders.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::testsupport
{

// One request as the server read it off the wire (headers in the order they arrived).
struct RecordedRequest
{
    std::string method;
    std::string path;
    // The part after "?", without it; empty when there was none.
    std::string query;
    HttpHeaders headers;
    std::string body;

    std::string Header(std::string_view name) const { return headers.Get(name); }
    bool HasHeader(std::string_view name) const { return headers.Contains(name); }
};

// What the server does with one request.
struct Reply
{
    enum class Kind
    {
        // A normal answer.
        Answer,
        // Close the connection without writing a byte.
        Drop,
        // Announce the whole body's length, send only its first half, then close.
        Truncate,
        // Write `raw` verbatim (any garbage), then close.
        Raw
    };

    Kind kind = Kind::Answer;
    int status = 200;
    // Sent in this order; Content-Length is added unless given here.
    HttpHeaders headers;
    std::string body;
    std::string raw;
    // Waited out on the server thread before answering (cut short when the server stops).
    std::chrono::milliseconds delay{0};

    static Reply Text(int status, std::string body, std::string contentType = "text/plain");
    static Reply Json(int status, std::string body);
    static Reply Bytes(int status, const std::vector<std::uint8_t>& bytes,
                       std::string contentType = "application/octet-stream");
    static Reply Redirect(int status, std::string location);
    static Reply Dropped();
    static Reply Truncated(int status, std::string body);
    static Reply RawBytes(std::string bytes);

    Reply& After(std::chrono::milliseconds wait)
    {
        delay = wait;
        return *this;
    }
    Reply& WithHeader(std::string name, std::string value)
    {
        headers.Add(std::move(name), std::move(value));
        return *this;
    }
};

// A loopback HTTP/1.1 server on 127.0.0.1 with an ephemeral port, running on its own threads, for
// tests only. In HTTPS mode it makes a throw-away self-signed certificate at start whose names cover
// the host names given plus "localhost" and 127.0.0.1, and writes it to a temporary PEM file that a
// client can trust as its CA file (Connect does that and routes the host names here).
//
// It speaks HTTP itself rather than through a library so that it can record headers in the order
// they arrived and misbehave on purpose (drops, truncated bodies, garbage).
//
// Answers are scripted per method and exact path (without query); method "*" matches any method.
// Unscripted requests get 404 "no route". Handlers run on a server thread: they must only touch
// data that is safe to share. Every request is recorded before it is answered.
class TestServer
{
public:
    enum class Mode
    {
        Https,
        Http
    };
    using Handler = std::function<Reply(const RecordedRequest&)>;

    explicit TestServer(std::vector<std::string> hostNames = {}, Mode mode = Mode::Https);
    ~TestServer();
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    // False when the socket or the certificate could not be set up (the reason is in Error()).
    bool IsRunning() const;
    const std::string& Error() const;

    Mode GetMode() const;
    int Port() const;
    // "https://127.0.0.1:<port>" (or http).
    std::string Origin() const;
    // Origin() followed by `pathAndQuery` ("/v1/device?x=1").
    std::string Url(std::string_view pathAndQuery) const;
    // "https://<host>" + path: the form to use for a host routed here by Connect.
    std::string HostUrl(std::string_view host, std::string_view pathAndQuery) const;
    // The certificate's PEM file (empty in HTTP mode).
    const std::string& CaFile() const;
    // Trusts this server's certificate and routes each host name's default port (443, or 80 in HTTP
    // mode) to this server.
    void Connect(HttpClient& client) const;

    void On(std::string method, std::string path, Reply reply);
    void On(std::string method, std::string path, Handler handler);
    void SetFallback(Handler handler);

    std::vector<RecordedRequest> Requests() const;
    std::size_t RequestCount() const;
    std::optional<RecordedRequest> LastRequest() const;
    void ClearRequests();
    // Connections accepted so far.
    std::size_t ConnectionCount() const;

private:
    struct State;
    std::unique_ptr<State> _state;
};

} // namespace engine::testsupport
