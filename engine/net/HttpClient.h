#pragma once

#include "engine/net/IHttpClient.h"

#include <cstddef>
#include <memory>
#include <string>

namespace engine
{

// The engine's HTTP client. Transfers advance only inside Poll(), which the frame loop calls once per
// frame on the main thread; Poll never blocks. Callbacks run from Poll after every finished transfer
// has been taken out of the transfer engine, so a callback may send, cancel or poll freely.
//
// Certificates are checked normally (against the system store, or the CA file when one is set).
// The connect-to table sends a host:port to another address while the request, the Host header and
// the certificate check keep the real host name (how tests reach a loopback server under a real name).
class HttpClient final : public IHttpClient
{
public:
    struct Settings
    {
        // PEM file of trusted certificate authorities; empty for the system store.
        std::string caFile;
        // Limit for establishing the connection (TCP and TLS), never longer than the request's limit.
        int connectTimeoutSeconds = 10;
        int maxRedirects = 10;
        // Bodies larger than this fail with DataProcessingError.
        std::size_t maxBodyBytes = 256u * 1024u * 1024u;
        std::string userAgent;
    };

    HttpClient();
    explicit HttpClient(Settings settings);
    // Stops every transfer; no callback runs afterwards.
    ~HttpClient() override;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The process-wide client that the frame loop polls.
    static HttpClient& Shared();

    // Begins loading the transfer library on a helper thread, so that a program that calls this first
    // thing has it ready by its first request instead of paying for the load at its start. Without it
    // the first request loads the library. Nothing else runs on that thread.
    static void PreloadLibrary();

    HttpRequestHandle Send(HttpRequest request, Callback callback) override;

    // Advances every transfer once without waiting and runs the callbacks of those that finished.
    // Returns how many callbacks ran. A nested call from inside a callback does nothing.
    int Poll();

    // Blocks for at most `milliseconds` until a transfer has something to read or write (or curl has
    // work due), so that a frame loop with nothing else to do need not spin. Returns at once when no
    // request is out. True when it woke for a transfer, which the next Poll then advances.
    bool Wait(int milliseconds);

    // Requests whose callback is still to come.
    std::size_t PendingCount() const;
    // Stops every transfer without calling back.
    void CancelAll();

    // Setting changes apply to requests sent afterwards.
    const Settings& GetSettings() const;
    void SetSettings(Settings settings);
    void SetCaFile(std::string path);

    // Connections for host:port go to targetHost:targetPort instead (names are not changed in the
    // request). A later entry for the same host:port replaces the earlier one.
    void AddConnectTo(const std::string& host, int port, const std::string& targetHost, int targetPort);
    void ClearConnectTo();

private:
    class Impl;
    std::shared_ptr<Impl> _impl;
};

} // namespace engine
