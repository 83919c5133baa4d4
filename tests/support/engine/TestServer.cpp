/*
 * Runs a small scripted HTTP/1.1 server on blocking sockets, with one accept thread and one thread
 * per connection. Set-up makes the certificate and the listening socket; AcceptLoop then hands
 * each accepted socket to Serve, which reads a request, records it, asks Dispatch for a Reply and
 * writes that out as its kind demands. Tests call the public methods from their own thread, so
 * routes, recorded requests and the stop flag are shared under one mutex. Stop wakes the blocked
 * threads, joins them, and then releases the descriptors and the TLS context they used.
 */
#include "tests/support/engine/TestServer.h"

#include "tests/support/engine/SelfSignedCertificate.h"

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <thread>

namespace engine::testsupport
{

Reply Reply::Text(int status, std::string body, std::string contentType)
{
    Reply reply;
    reply.status = status;
    reply.body = std::move(body);
    reply.headers.Add("Content-Type", std::move(contentType));
    return reply;
}

Reply Reply::Json(int status, std::string body)
{
    return Text(status, std::move(body), "application/json");
}

Reply Reply::Bytes(int status, const std::vector<std::uint8_t>& bytes, std::string contentType)
{
    // Built from an iterator range, so zero bytes inside the data are kept.
    return Text(status, std::string(bytes.begin(), bytes.end()), std::move(contentType));
}

Reply Reply::Redirect(int status, std::string location)
{
    Reply reply;
    reply.status = status;
    reply.headers.Add("Location", std::move(location));
    return reply;
}

Reply Reply::Dropped()
{
    Reply reply;
    reply.kind = Kind::Drop;
    return reply;
}

// Stores the whole body; the cut is made in Serve, which needs the full length for the announced
// Content-Length.
Reply Reply::Truncated(int status, std::string body)
{
    Reply reply = Text(status, std::move(body));
    reply.kind = Kind::Truncate;
    return reply;
}

Reply Reply::RawBytes(std::string bytes)
{
    Reply reply;
    reply.kind = Kind::Raw;
    reply.raw = std::move(bytes);
    return reply;
}

namespace
{

// A status missing from this table still gets a valid status line, with the word "Status" as its
// reason.
const char* ReasonPhrase(int status)
{
    switch (status)
    {
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 303: return "See Other";
    case 304: return "Not Modified";
    case 307: return "Temporary Redirect";
    case 308: return "Permanent Redirect";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 409: return "Conflict";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

// Strips spaces and tabs at both ends; text made up of nothing else becomes an empty string.
std::string Trim(std::string_view text)
{
    auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
    {
        return {};
    }
    auto last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

// The two kinds of connection behind one interface. Blocking I/O: a stopping server unblocks it by
// shutting the socket down from another thread.
struct Connection
{
    int fd = -1;
    // Null for plain HTTP; otherwise reads and writes go through TLS on the same descriptor.
    SSL* ssl = nullptr;

    // Returns the number of bytes read. Zero or a negative value means the peer closed or the read
    // failed, and the callers treat both as the end of the connection.
    long Read(char* buffer, std::size_t size)
    {
        if (ssl != nullptr)
        {
            return SSL_read(ssl, buffer, static_cast<int>(size));
        }
        return static_cast<long>(recv(fd, buffer, size, 0));
    }

    // A single send may take just part of the data, so the loop drops what was written and goes on
    // with the rest. Empty data succeeds without a write.
    bool WriteAll(std::string_view data)
    {
        while (!data.empty())
        {
            long written = ssl != nullptr ? SSL_write(ssl, data.data(), static_cast<int>(data.size()))
                                          : static_cast<long>(send(fd, data.data(), data.size(), MSG_NOSIGNAL));
            if (written <= 0)
            {
                return false;
            }
            data.remove_prefix(static_cast<std::size_t>(written));
        }
        return true;
    }
};

} // namespace

// What the server's threads share. The set-up fields, such as mode, port and context, are written
// before the accept thread starts, so threads read them without a lock. The mutex guards what
// changes while the server runs: the stop flag, routes, fallback, requests, open sockets and the
// connection count.
struct TestServer::State
{
    Mode mode = Mode::Https;
    std::vector<std::string> hostNames;
    std::string error;
    std::string caFile;
    int port = 0;
    int listenFd = -1;
    // A pipe used to end AcceptLoop: poll watches the read end next to the listening socket, and
    // Stop writes one byte to the other end.
    int wakeRead = -1;
    int wakeWrite = -1;
    SSL_CTX* context = nullptr;

    mutable std::mutex mutex;
    std::condition_variable stopSignal;
    bool stopping = false;
    std::map<std::string, Handler> routes; // "METHOD path"
    Handler fallback;
    std::vector<RecordedRequest> requests;
    // Descriptors of connections still being served, kept so that Stop can shut them down and
    // unblock their threads.
    std::set<int> openSockets;
    std::vector<std::thread> connectionThreads;
    std::thread acceptThread;
    std::size_t acceptedConnections = 0; // under `mutex`

    // Makes the certificate, writes it to the file that clients load as their CA, and loads it
    // with its key into the TLS context. On failure it returns false with the reason in error;
    // whatever was already created is left for Stop to release.
    bool SetUpTls()
    {
        SelfSignedCertificate certificate = SelfSignedCertificate::Make(hostNames);
        if (!certificate.Ok())
        {
            error = certificate.error;
            return false;
        }
        static std::atomic<int> fileCounter{0};
        // The process id keeps parallel test processes apart and the counter keeps servers within
        // one process apart.
        std::filesystem::path path = std::filesystem::temp_directory_path() /
                                     ("vor-loopback-" + std::to_string(getpid()) + "-" +
                                      std::to_string(++fileCounter) + ".pem");
        {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out << certificate.certificatePem;
            if (!out)
            {
                error = "cannot write " + path.string();
                return false;
            }
        }
        // Set once the file has been written, so Stop removes it even if the TLS steps below fail.
        caFile = path.string();

        context = SSL_CTX_new(TLS_server_method());
        // These BIOs read straight from the certificate's strings without copying them, so the
        // strings must outlive them.
        BIO* certBio = BIO_new_mem_buf(certificate.certificatePem.data(),
                                       static_cast<int>(certificate.certificatePem.size()));
        BIO* keyBio = BIO_new_mem_buf(certificate.privateKeyPem.data(),
                                      static_cast<int>(certificate.privateKeyPem.size()));
        X509* cert = PEM_read_bio_X509(certBio, nullptr, nullptr, nullptr);
        EVP_PKEY* key = PEM_read_bio_PrivateKey(keyBio, nullptr, nullptr, nullptr);
        bool ok = context != nullptr && cert != nullptr && key != nullptr &&
                  SSL_CTX_use_certificate(context, cert) == 1 && SSL_CTX_use_PrivateKey(context, key) == 1;
        // The context holds its own references to the certificate and key, so the local ones are
        // released whether or not loading worked. The free functions accept null.
        X509_free(cert);
        EVP_PKEY_free(key);
        BIO_free(certBio);
        BIO_free(keyBio);
        if (!ok)
        {
            error = "cannot set up TLS";
        }
        return ok;
    }

    bool SetUpSocket()
    {
        listenFd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (listenFd < 0)
        {
            error = "socket failed";
            return false;
        }
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the kernel pick a free port; getsockname below reads back which one it
        // chose. Clients can connect as soon as listen succeeds, because the kernel queues them
        // until AcceptLoop takes them.
        address.sin_port = 0;
        socklen_t length = sizeof(address);
        if (bind(listenFd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
            listen(listenFd, 64) != 0 ||
            getsockname(listenFd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        {
            error = std::string("cannot listen: ") + std::strerror(errno);
            return false;
        }
        port = ntohs(address.sin_port);
        int pipeFds[2];
        if (pipe2(pipeFds, O_CLOEXEC) != 0)
        {
            error = "pipe failed";
            return false;
        }
        wakeRead = pipeFds[0];
        wakeWrite = pipeFds[1];
        return true;
    }

    void AcceptLoop()
    {
        for (;;)
        {
            // Waits without a timeout, so the loop sleeps until a client connects or Stop writes
            // to the pipe.
            pollfd fds[2] = {{listenFd, POLLIN, 0}, {wakeRead, POLLIN, 0}};
            if (poll(fds, 2, -1) < 0)
            {
                if (errno == EINTR)
                {
                    continue;
                }
                return;
            }
            // The wake pipe is checked before the listening socket, so a stop wins over a client
            // that is waiting at the same moment.
            if (fds[1].revents != 0)
            {
                return;
            }
            if ((fds[0].revents & POLLIN) == 0)
            {
                continue;
            }
            int fd = accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0)
            {
                continue;
            }
            // Small writes (TLS session tickets, then the answer) must not wait for the client's
            // delayed acknowledgement.
            const int noDelay = 1;
            setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
            std::lock_guard lock(mutex);
            // The lock covers this check, the insert and the start of the thread. Either Stop has
            // already set the flag and the socket is closed here, or the socket is in the set by
            // the time Stop walks it.
            if (stopping)
            {
                close(fd);
                return;
            }
            openSockets.insert(fd);
            ++acceptedConnections;
            // A finished thread stays in the list until Stop joins it.
            connectionThreads.emplace_back([this, fd] { Serve(fd); });
        }
    }

    // Looks for the exact method first, then "*", then the fallback. With just "* /a" and "POST
    // /a" scripted, a GET of /a misses "GET /a" and takes "* /a".
    Reply Dispatch(const RecordedRequest& request)
    {
        Handler handler;
        {
            std::lock_guard lock(mutex);
            auto it = routes.find(request.method + " " + request.path);
            if (it == routes.end())
            {
                it = routes.find("* " + request.path);
            }
            // Copies the handler so that it runs without the lock. A handler may therefore call On
            // or Requests itself, which would deadlock if the mutex were still held.
            handler = it != routes.end() ? it->second : fallback;
        }
        if (!handler)
        {
            return Reply::Text(404, "no route");
        }
        // An exception leaving a thread's function would end the whole test process, so it becomes
        // a 500 answer that the test can see.
        try
        {
            return handler(request);
        }
        catch (const std::exception& e)
        {
            return Reply::Text(500, std::string("handler threw: ") + e.what());
        }
        catch (...)
        {
            return Reply::Text(500, "handler threw");
        }
    }

    // Reads up to the blank line that ends a request head. `buffer` keeps bytes read past it.
    static bool ReadHead(Connection& connection, std::string& buffer, std::string& head)
    {
        char chunk[4096];
        for (;;)
        {
            // Searches before reading, because the bytes left over from the previous request may
            // already hold a complete head.
            auto end = buffer.find("\r\n\r\n");
            if (end != std::string::npos)
            {
                // The head is stored without its closing blank line, so its last header line has
                // no line ending.
                head = buffer.substr(0, end);
                buffer.erase(0, end + 4);
                return true;
            }
            // Gives up on a head that has passed 256 KiB without a blank line. The check comes
            // before each read, so the buffer can exceed the limit by at most one chunk.
            if (buffer.size() > 256 * 1024)
            {
                return false;
            }
            long got = connection.Read(chunk, sizeof(chunk));
            if (got <= 0)
            {
                return false;
            }
            buffer.append(chunk, static_cast<std::size_t>(got));
        }
    }

    // Takes exactly length bytes and leaves the rest for the next request. With length 5 and
    // "helloGET" in the buffer, the body is "hello" and "GET" stays. A length of 0 gives an empty
    // body without touching the socket.
    static bool ReadBody(Connection& connection, std::string& buffer, std::size_t length, std::string& body)
    {
        char chunk[16384];
        while (buffer.size() < length)
        {
            long got = connection.Read(chunk, sizeof(chunk));
            if (got <= 0)
            {
                return false;
            }
            buffer.append(chunk, static_cast<std::size_t>(got));
        }
        body = buffer.substr(0, length);
        buffer.erase(0, length);
        return true;
    }

    // Splits "GET /v1/device?x=1 HTTP/1.1" into method "GET", path "/v1/device" and query "x=1".
    // Returns false for a request line with fewer than two spaces or a header line without a
    // colon, which Serve answers with 400.
    static bool ParseHead(const std::string& head, RecordedRequest& request)
    {
        std::size_t lineEnd = head.find("\r\n");
        std::string_view requestLine = std::string_view(head).substr(0, lineEnd);
        auto firstSpace = requestLine.find(' ');
        // Searching from the end finds the space before the version, so a stray space inside the
        // target stays part of it.
        auto secondSpace = requestLine.rfind(' ');
        if (firstSpace == std::string_view::npos || secondSpace == firstSpace)
        {
            return false;
        }
        request.method = std::string(requestLine.substr(0, firstSpace));
        std::string target(requestLine.substr(firstSpace + 1, secondSpace - firstSpace - 1));
        auto question = target.find('?');
        // Without a "?", question is npos and substr returns the whole target.
        request.path = target.substr(0, question);
        request.query = question == std::string::npos ? std::string() : target.substr(question + 1);

        std::size_t position = lineEnd == std::string::npos ? head.size() : lineEnd + 2;
        while (position < head.size())
        {
            std::size_t end = head.find("\r\n", position);
            if (end == std::string::npos)
            {
                end = head.size();
            }
            std::string_view line = std::string_view(head).substr(position, end - position);
            auto colon = line.find(':');
            if (colon == std::string_view::npos)
            {
                return false;
            }
            request.headers.Add(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
            // After the last line this lies past the end of the head, which ends the loop.
            position = end + 2;
        }
        return true;
    }

    // Takes the length to announce as a separate argument and uses it unless the reply has its own
    // Content-Length, so a scripted reply can announce a length that differs from its body.
    static std::string ResponseHead(const Reply& reply, std::size_t bodyLength)
    {
        std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " " + ReasonPhrase(reply.status) + "\r\n";
        for (const HttpHeader& header : reply.headers)
        {
            head += header.name + ": " + header.value + "\r\n";
        }
        if (!reply.headers.Contains("Content-Length"))
        {
            head += "Content-Length: " + std::to_string(bodyLength) + "\r\n";
        }
        return head + "\r\n";
    }

    // Answers requests on one connection until it closes, the script says otherwise, or the server stops.
    void Serve(int fd)
    {
        Connection connection{fd, nullptr};
        // False means the connection ends abruptly: the request loop is left or never entered, and
        // no TLS closing message is sent.
        bool closeCleanly = true;
        if (mode == Mode::Https)
        {
            connection.ssl = SSL_new(context);
            SSL_set_fd(connection.ssl, fd);
            if (SSL_accept(connection.ssl) <= 0)
            {
                // Typically a client that does not trust the certificate: it has hung up already.
                closeCleanly = false;
            }
        }

        // Lives outside the loop so that bytes read past one request are there for the next one on
        // the same connection.
        std::string buffer;
        while (closeCleanly)
        {
            std::string head;
            if (!ReadHead(connection, buffer, head))
            {
                break;
            }
            RecordedRequest request;
            if (!ParseHead(head, request))
            {
                Reply bad = Reply::Text(400, "bad request head");
                connection.WriteAll(ResponseHead(bad, bad.body.size()) + bad.body);
                break;
            }
            if (request.headers.Contains("Transfer-Encoding"))
            {
                // The client under test must never send chunked bodies; make that loud.
                Reply refused = Reply::Text(501, "chunked request bodies are not accepted");
                connection.WriteAll(ResponseHead(refused, refused.body.size()) + refused.body);
                break;
            }
            std::size_t length = 0;
            try
            {
                // A missing header means no body. A value that stoull rejects throws, and the
                // connection then closes without an answer.
                length = request.headers.Contains("Content-Length")
                             ? static_cast<std::size_t>(std::stoull(request.Header("Content-Length")))
                             : 0;
            }
            catch (...)
            {
                break;
            }
            if (!ReadBody(connection, buffer, length, request.body))
            {
                break;
            }
            {
                // Recorded before Dispatch, so a handler already finds its own request in
                // Requests(). Requests turned away above are not recorded.
                std::lock_guard lock(mutex);
                requests.push_back(request);
            }

            Reply reply = Dispatch(request);
            if (reply.delay.count() > 0)
            {
                // The wait gives up the mutex while it sleeps, so other connections carry on. It
                // returns true when the server is stopping, and the reply is then not sent.
                std::unique_lock lock(mutex);
                if (stopSignal.wait_for(lock, reply.delay, [this] { return stopping; }))
                {
                    break;
                }
            }

            // Stays false for the misbehaving kinds, so a connection can be reused just after a
            // normal answer.
            bool keepOpen = false;
            switch (reply.kind)
            {
            case Reply::Kind::Drop:
                closeCleanly = false;
                break;
            case Reply::Kind::Raw:
                // Leaves closeCleanly true, so over HTTPS the raw bytes are still followed by a
                // proper TLS close.
                connection.WriteAll(reply.raw);
                break;
            case Reply::Kind::Truncate:
                // An 11-byte body is announced as 11 bytes but only the first 5 are sent, since
                // the half is rounded down.
                connection.WriteAll(ResponseHead(reply, reply.body.size()) +
                                    reply.body.substr(0, reply.body.size() / 2));
                closeCleanly = false;
                break;
            case Reply::Kind::Answer:
                // The connection stays open if the answer was written in full and the client did
                // not send "Connection: close".
                keepOpen = connection.WriteAll(ResponseHead(reply, reply.body.size()) + reply.body) &&
                           !HttpHeaders::NamesEqual(request.Header("Connection"), "close");
                break;
            }
            if (!keepOpen)
            {
                break;
            }
        }

        if (connection.ssl != nullptr)
        {
            if (closeCleanly)
            {
                SSL_shutdown(connection.ssl);
            }
            // Freeing the SSL object does not close the descriptor given to SSL_set_fd; that
            // happens below.
            SSL_free(connection.ssl);
        }
        {
            // Leave the set before closing so that Stop never shuts down a reused descriptor number.
            std::lock_guard lock(mutex);
            openSockets.erase(fd);
        }
        close(fd);
    }

    // Ends the server in a fixed order: set the flag, unblock the threads, join them, then release
    // what they were using. It also copes with a server whose set-up failed, since each resource
    // is checked before it is released. A handler that is still running is waited for.
    void Stop()
    {
        {
            std::lock_guard lock(mutex);
            // Set under the lock so that a thread about to wait out a delay cannot miss it.
            stopping = true;
            for (int fd : openSockets)
            {
                // Makes blocked reads and writes on the socket return. The descriptor itself is
                // closed by the thread that serves it.
                shutdown(fd, SHUT_RDWR);
            }
        }
        stopSignal.notify_all();
        if (wakeWrite >= 0)
        {
            char wake = 1;
            [[maybe_unused]] auto ignored = write(wakeWrite, &wake, 1);
        }
        if (acceptThread.joinable())
        {
            acceptThread.join();
        }
        // The accept thread is gone, so the list no longer grows.
        for (std::thread& thread : connectionThreads)
        {
            // Joined without holding the mutex, because a finishing thread needs it to leave
            // openSockets.
            thread.join();
        }
        connectionThreads.clear();
        // Closed after the joins, so that no thread is still polling or accepting on these
        // descriptors.
        for (int fd : {listenFd, wakeRead, wakeWrite})
        {
            if (fd >= 0)
            {
                close(fd);
            }
        }
        listenFd = wakeRead = wakeWrite = -1;
        if (context != nullptr)
        {
            SSL_CTX_free(context);
            context = nullptr;
        }
        if (!caFile.empty())
        {
            // The error code overload keeps a failed removal from throwing during destruction.
            std::error_code ignored;
            std::filesystem::remove(caFile, ignored);
        }
    }
};

TestServer::TestServer(std::vector<std::string> hostNames, Mode mode) : _state(std::make_unique<State>())
{
    // A peer that hangs up mid-write must not kill the test process.
    std::signal(SIGPIPE, SIG_IGN);
    _state->mode = mode;
    _state->hostNames = std::move(hostNames);
    // HTTP mode skips the certificate. The accept thread starts only if the set-up steps
    // succeeded, and IsRunning relies on that.
    if ((mode == Mode::Http || _state->SetUpTls()) && _state->SetUpSocket())
    {
        _state->acceptThread = std::thread([state = _state.get()] { state->AcceptLoop(); });
    }
}

// Stop joins the threads before the state is destroyed, which is what lets them hold a plain
// pointer to it.
TestServer::~TestServer()
{
    _state->Stop();
}

bool TestServer::IsRunning() const
{
    // The accept thread exists only after a successful set-up and is joined only in Stop, so a
    // joinable thread serves as the success flag.
    return _state->acceptThread.joinable();
}

const std::string& TestServer::Error() const
{
    return _state->error;
}

TestServer::Mode TestServer::GetMode() const
{
    return _state->mode;
}

int TestServer::Port() const
{
    return _state->port;
}

std::string TestServer::Origin() const
{
    return std::string(_state->mode == Mode::Https ? "https" : "http") + "://127.0.0.1:" + std::to_string(Port());
}

std::string TestServer::Url(std::string_view pathAndQuery) const
{
    return Origin() + std::string(pathAndQuery);
}

std::string TestServer::HostUrl(std::string_view host, std::string_view pathAndQuery) const
{
    return std::string(_state->mode == Mode::Https ? "https://" : "http://") + std::string(host) +
           std::string(pathAndQuery);
}

const std::string& TestServer::CaFile() const
{
    return _state->caFile;
}

void TestServer::Connect(HttpClient& client) const
{
    if (_state->mode == Mode::Https)
    {
        client.SetCaFile(_state->caFile);
    }
    int defaultPort = _state->mode == Mode::Https ? 443 : 80;
    for (const std::string& host : _state->hostNames)
    {
        client.AddConnectTo(host, defaultPort, "127.0.0.1", Port());
    }
}

void TestServer::On(std::string method, std::string path, Reply reply)
{
    // Wraps the fixed reply in a handler that returns a copy each time, so one script answers
    // repeated requests.
    On(std::move(method), std::move(path), Handler([reply = std::move(reply)](const RecordedRequest&) { return reply; }));
}

void TestServer::On(std::string method, std::string path, Handler handler)
{
    std::lock_guard lock(_state->mutex);
    // Scripting the same method and path again replaces the earlier entry, even while the server
    // is running.
    _state->routes[method + " " + path] = std::move(handler);
}

void TestServer::SetFallback(Handler handler)
{
    std::lock_guard lock(_state->mutex);
    _state->fallback = std::move(handler);
}

// Returns a copy, so the caller can go through it while connection threads keep adding requests.
std::vector<RecordedRequest> TestServer::Requests() const
{
    std::lock_guard lock(_state->mutex);
    return _state->requests;
}

std::size_t TestServer::RequestCount() const
{
    std::lock_guard lock(_state->mutex);
    return _state->requests.size();
}

// The newest request in recording order across connections, or nullopt when none has been recorded
// since the start or the last ClearRequests.
std::optional<RecordedRequest> TestServer::LastRequest() const
{
    std::lock_guard lock(_state->mutex);
    if (_state->requests.empty())
    {
        return std::nullopt;
    }
    return _state->requests.back();
}

// Counts accepted sockets, including those whose TLS handshake then fails. Compared with
// RequestCount it shows whether a client reused its connection.
std::size_t TestServer::ConnectionCount() const
{
    std::lock_guard lock(_state->mutex);
    return _state->acceptedConnections;
}

// Leaves the routes and the connection count as they are.
void TestServer::ClearRequests()
{
    std::lock_guard lock(_state->mutex);
    _state->requests.clear();
}

} // namespace engine::testsupport
