#include "engine/net/HttpClient.h"

#include "engine/core/AsciiCase.h"
#include "engine/core/Runtime.h"
#include "engine/net/CurlLibrary.h"
#include "engine/time/Clock.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <deque>
#include <exception>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine
{

namespace
{

// The library, for code that runs once a transfer was made (which loaded it).
const CurlLibrary& Curl()
{
    return CurlLibrary::Loaded();
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Without blanks at either end. A plain loop: find_first_not_of with a set makes one search of the
// set per character, and every header line of every answer goes through here.
std::string_view TrimView(std::string_view text)
{
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && IsBlank(text[first]))
    {
        ++first;
    }
    while (last > first && IsBlank(text[last - 1]))
    {
        --last;
    }
    return text.substr(first, last - first);
}

// Scheme, host and port: a redirect that changes any of them leaves the origin that the caller's
// secrets were meant for.
struct Origin
{
    std::string scheme;
    std::string host;
    std::string port;

    bool operator==(const Origin&) const = default;
};

std::optional<Origin> ParseOrigin(const std::string& url)
{
    CURLU* parsed = Curl().url();
    if (parsed == nullptr)
    {
        return std::nullopt;
    }
    std::optional<Origin> origin;
    if (Curl().urlSet(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK)
    {
        auto part = [&](CURLUPart which, unsigned flags) {
            char* value = nullptr;
            std::string text;
            if (Curl().urlGet(parsed, which, &value, flags) == CURLUE_OK && value != nullptr)
            {
                text = value;
            }
            Curl().free(value);
            return text;
        };
        origin = Origin{ToLowerAscii(part(CURLUPART_SCHEME, 0)), ToLowerAscii(part(CURLUPART_HOST, 0)),
                        part(CURLUPART_PORT, CURLU_DEFAULT_PORT)};
    }
    Curl().urlCleanup(parsed);
    return origin;
}

bool IsRedirectStatus(long status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// Line breaks sort below every printable character: one comparison per character finds the few
// candidates (header texts are short, so this beats a library search per character kind).
bool IsLineBreak(char c)
{
    return static_cast<unsigned char>(c) <= '\r' && (c == '\r' || c == '\n');
}

bool HasLineBreak(std::string_view text)
{
    return std::any_of(text.begin(), text.end(), IsLineBreak);
}

// A name curl can send as it is: not empty, on one line, without the colon that would end it early.
bool IsValidHeaderName(std::string_view name)
{
    return !name.empty() && std::none_of(name.begin(), name.end(), [](char c) { return c == ':' || IsLineBreak(c); });
}

// For each byte: itself in lower case when it is a letter, digit, "-", "." or "_" (all a plain host
// name may hold), else 0.
constexpr std::array<char, 256> kPlainHostLower = [] {
    std::array<char, 256> table{};
    for (int c = 0; c < 256; ++c)
    {
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_')
        {
            table[c] = static_cast<char>(c);
        }
        else if (c >= 'A' && c <= 'Z')
        {
            table[c] = static_cast<char>(c - 'A' + 'a');
        }
    }
    return table;
}();

// Writes "host:port" of an http or https URL as curl matches it against the connect-to table (host in
// lower case, the scheme's port when none is written) to `key`. False when the URL is anything less
// plain (another scheme, an IPv6 literal, an encoded or non-ASCII host, a trailing dot): the caller
// then hands curl the whole table and lets it decide.
bool ConnectKeyOf(std::string_view url, std::string& key)
{
    std::string_view defaultPort;
    std::size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string_view::npos)
    {
        return false;
    }
    std::string_view scheme = url.substr(0, schemeEnd);
    if (EqualsIgnoringAsciiCase(scheme, "https"))
    {
        defaultPort = "443";
    }
    else if (EqualsIgnoringAsciiCase(scheme, "http"))
    {
        defaultPort = "80";
    }
    else
    {
        return false;
    }
    std::string_view authority = url.substr(schemeEnd + 3);
    // Three memchr scans, where find_first_of("/?#") makes one call per character.
    authority = authority.substr(0, std::min({authority.find('/'), authority.find('?'), authority.find('#')}));
    if (std::size_t at = authority.find('@'); at != std::string_view::npos)
    {
        authority = authority.substr(at + 1);
    }
    std::string_view host = authority;
    std::string_view port = defaultPort;
    if (std::size_t colon = authority.find(':'); colon != std::string_view::npos)
    {
        host = authority.substr(0, colon);
        std::string_view written = authority.substr(colon + 1);
        if (!written.empty())
        {
            if (written.size() > 5 || written.find_first_not_of("0123456789") != std::string_view::npos)
            {
                return false;
            }
            // curl reads the number, so "0443" is port 443.
            port = written.substr(std::min(written.find_first_not_of('0'), written.size() - 1));
        }
    }
    if (host.empty() || host.back() == '.')
    {
        return false;
    }
    // Written in place into room made once, rather than appended character by character.
    key.resize(host.size() + 1 + port.size());
    char* out = key.data();
    for (char c : host)
    {
        const char lowered = kPlainHostLower[static_cast<unsigned char>(c)];
        if (lowered == 0)
        {
            return false;
        }
        *out++ = lowered;
    }
    *out++ = ':';
    port.copy(out, port.size());
    return true;
}

// Text lines built for one of curl's lists; the strings keep their room from one request to the next.
class Lines
{
public:
    void Clear() { _count = 0; }
    std::string& Next()
    {
        if (_count == _lines.size())
        {
            _lines.emplace_back();
        }
        std::string& line = _lines[_count++];
        line.clear();
        return line;
    }
    std::size_t Count() const { return _count; }
    const std::string& operator[](std::size_t i) const { return _lines[i]; }

private:
    std::vector<std::string> _lines;
    std::size_t _count = 0;
};

} // namespace

// Per origin (scheme, host and port), the transfer that holds its connection and those waiting for it,
// in order.
struct OriginQueue
{
    struct Waiting
    {
        std::uint64_t id = 0;
        std::uint64_t since = 0; // the poll count when it began to wait
    };
    std::uint64_t holder = 0;
    std::deque<Waiting> waiting;
    // "host:port" as curl matches it against the connect-to table: the origin's key without its
    // scheme (a view into the key, which the map keeps in place).
    std::string_view connectKey;
};

struct Transfer;

// How long curl keeps a resolved address by default, in seconds.
constexpr long kCurlDnsCacheSeconds = 60;

// A curl easy handle with what curl's callbacks reach through it, and the per-request options it was
// last given: handles are reused, and a request sets only the options that differ from its
// predecessor's. The callbacks, the private pointer and the error buffer point here, once per handle.
struct EasyHandle
{
    CURL* curl = nullptr;
    // The settings generation the handle was made under.
    std::uint64_t settingsGeneration = 0;
    // The transfer it serves; null while it is spare.
    Transfer* transfer = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    // The lists last handed to curl (owned here: curl does not copy them).
    curl_slist* headerList = nullptr;
    curl_slist* connectTo = nullptr;
    // The options last set; a fresh handle has curl's defaults.
    std::string url;
    // `url` as curl's parser read it, handed to curl in place of the text (null until a URL parsed).
    CURLU* parsedUrl = nullptr;
    long timeout = 0;
    long connectTimeout = -1; // curl's default is not 0: always set on the first request
    long dnsCacheTimeout = kCurlDnsCacheSeconds;
    enum class Body
    {
        Default, // as curl made it: a GET without a body
        None,
        Fields
    };
    Body body = Body::Default;
    const char* customVerb = nullptr;

    EasyHandle() = default;
    EasyHandle(const EasyHandle&) = delete;
    EasyHandle& operator=(const EasyHandle&) = delete;
    ~EasyHandle()
    {
        // Made only once the library was loaded.
        if (curl == nullptr && headerList == nullptr && connectTo == nullptr && parsedUrl == nullptr)
        {
            return;
        }
        const CurlLibrary& library = Curl();
        if (curl != nullptr)
        {
            library.easyCleanup(curl);
        }
        library.slistFreeAll(headerList);
        library.slistFreeAll(connectTo);
        library.urlCleanup(parsedUrl);
    }
};

// One request from Send to its callback. It survives redirects: each hop takes an easy handle anew.
struct Transfer
{
    std::uint64_t id = 0;
    HttpRequest request;
    IHttpClient::Callback callback;
    HttpResponse response;

    std::unique_ptr<EasyHandle> easy;
    // CURLOPT_POSTFIELDS does not copy: the bytes must live as long as the easy handle.
    std::string postBody;
    std::string statusLine;
    int redirects = 0;
    // The origin whose connection this transfer holds or waits for; none when the URL is too unusual
    // to tell (it then goes out at once).
    OriginQueue* origin = nullptr;
    std::size_t maxBodyBytes = 0;
    bool bodyTooLarge = false;
    // Set when a callback could not keep what curl handed it (memory ran out): the transfer stops.
    std::string callbackError;
};

class HttpClient::Impl final : public HttpRequestHandle::Owner
{
public:
    // curl is loaded at the first request, not here: a client made at start-up does not wait for the
    // library, which a preload may still be bringing in.
    explicit Impl(Settings settings) : _settings(std::move(settings)) {}

    ~Impl() override
    {
        CancelAll();
        DropSpareEasy();
        if (_multi != nullptr)
        {
            Curl().multiCleanup(_multi);
        }
    }

    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    std::uint64_t Send(HttpRequest request, Callback callback)
    {
        const std::uint64_t id = ++_lastId;
        Transfer& t = _transfers.try_emplace(id).first->second;
        t.id = id;
        t.request = std::move(request);
        t.callback = std::move(callback);

        if (WaitsForOrigin(t))
        {
            return t.id;
        }
        StartOrFail(t);
        return t.id;
    }

    int Poll()
    {
        if (_polling || _multi == nullptr)
        {
            return 0;
        }
        struct PollingGuard
        {
            bool& flag;
            explicit PollingGuard(bool& f) : flag(f) { flag = true; }
            ~PollingGuard() { flag = false; }
        } guard(_polling);

        // With no transfer running in curl and none added since its last perform there is nothing to
        // advance (a transfer that finished within Send only has its message to collect below).
        if (_running > 0 || _unperformed)
        {
            Curl().multiPerform(_multi, &_running);
        }
        _unperformed = false;
        ++_polls;

        // Drain first, then touch the handles: removing handles while curl_multi_info_read walks its
        // queue is allowed, but user code must not run until curl is out of the picture.
        // Scratch lists kept between polls (a poll never runs inside another).
        std::vector<std::pair<CURL*, CURLcode>>& done = _doneScratch;
        done.clear();
        int left = 0;
        while (CURLMsg* message = Curl().multiInfoRead(_multi, &left))
        {
            if (message->msg == CURLMSG_DONE)
            {
                done.emplace_back(message->easy_handle, message->data.result);
            }
        }

        std::vector<std::uint64_t>& ready = _readyScratch;
        ready.clear();
        ready.swap(_ready);
        for (auto [easy, code] : done)
        {
            EasyHandle* handle = nullptr;
            Curl().easyGetinfo(easy, CURLINFO_PRIVATE, reinterpret_cast<char**>(&handle));
            Transfer* t = handle != nullptr ? handle->transfer : nullptr;
            if (t == nullptr)
            {
                // Not one of ours any more (never the case while transfers own their handles).
                Curl().multiRemoveHandle(_multi, easy);
                continue;
            }
            if (Complete(*t, code))
            {
                ready.push_back(t->id);
                ReleaseOrigin(*t);
            }
        }
        StopWaitingTooLong();
        // Transfers that waited for a connection freed above go out now, not at the next poll.
        if (_unperformed)
        {
            Curl().multiPerform(_multi, &_running);
            _unperformed = false;
        }

        // Look each transfer up again: an earlier callback may have cancelled a later one.
        int ran = 0;
        for (std::uint64_t id : ready)
        {
            auto it = _transfers.find(id);
            if (it == _transfers.end())
            {
                continue;
            }
            // Out of the map before its callback runs (which may send, cancel or poll); the answer goes
            // to the callback straight from the transfer, which goes with it.
            auto node = _transfers.extract(it);
            Callback callback = std::move(node.mapped().callback);
            if (callback)
            {
                ++ran;
                callback(std::move(node.mapped().response));
            }
        }
        return ran;
    }

    void CancelRequest(std::uint64_t id) override
    {
        auto it = _transfers.find(id);
        if (it != _transfers.end())
        {
            auto node = _transfers.extract(it);
            ReleaseEasy(node.mapped());
            ReleaseOrigin(node.mapped());
        }
    }

    bool IsRequestPending(std::uint64_t id) const override { return _transfers.count(id) != 0; }

    void CancelAll()
    {
        auto transfers = std::move(_transfers);
        _transfers.clear();
        _ready.clear();
        _origins.clear();
        _lastOriginUrl.clear();
        _lastOrigin = nullptr;
        for (auto& [id, t] : transfers)
        {
            ReleaseEasy(t);
        }
    }

    std::size_t PendingCount() const { return _transfers.size(); }

    bool Wait(int milliseconds)
    {
        if (_multi == nullptr || _transfers.empty() || milliseconds <= 0)
        {
            return false;
        }
        // Nothing to wait for when an answer is already in for the next Poll (often the case on a fast
        // server: the exchange can finish within Send), nor when a transfer was added that curl has not
        // started: true at once.
        if (!_ready.empty() || _running == 0 || _unperformed)
        {
            return true;
        }
        int events = 0;
        // curl also wakes for its own timers (time-outs, connection steps) within the time given.
        if (Curl().multiPoll(_multi, nullptr, 0, milliseconds, &events) != CURLM_OK)
        {
            return false;
        }
        return events > 0;
    }

    const Settings& GetSettings() const { return _settings; }

    // Later requests use the new settings; spare handles made under the old ones are dropped.
    Settings& ChangeSettings()
    {
        StopWaiting();
        ++_settingsGeneration;
        DropSpareEasy();
        return _settings;
    }

    void AddConnectTo(const std::string& host, int port, const std::string& targetHost, int targetPort)
    {
        StopWaiting();
        std::string key = ToLowerAscii(host) + ":" + std::to_string(port);
        std::string entry = key + ":" + targetHost + ":" + std::to_string(targetPort);
        for (auto& [existingKey, existingEntry] : _connectTo)
        {
            if (existingKey == key)
            {
                existingEntry = std::move(entry);
                return;
            }
        }
        _connectTo.emplace_back(std::move(key), std::move(entry));
    }

    void ClearConnectTo()
    {
        StopWaiting();
        _connectTo.clear();
    }

private:
    // curl's callbacks are called from C frames: nothing may unwind through them. A callback that
    // throws stops its transfer instead (returning a short count), which then fails as a transfer
    // error.
    template <class Work> static size_t Guarded(Transfer& t, Work&& work)
    {
        try
        {
            return work();
        }
        catch (const std::exception& e)
        {
            t.callbackError = e.what();
        }
        catch (...)
        {
            t.callbackError = "unknown exception";
        }
        return 0;
    }

    static size_t OnBody(char* data, size_t size, size_t count, void* user)
    {
        Transfer* t = static_cast<EasyHandle*>(user)->transfer;
        size_t length = size * count;
        if (t == nullptr)
        {
            return 0;
        }
        if (t->response.body.size() + length > t->maxBodyBytes)
        {
            t->bodyTooLarge = true;
            return 0; // makes curl stop with CURLE_WRITE_ERROR
        }
        return Guarded(*t, [&]
                       {
                           t->response.body.insert(t->response.body.end(), data, data + length);
                           return length;
                       });
    }

    static size_t OnHeader(char* data, size_t size, size_t count, void* user)
    {
        Transfer* t = static_cast<EasyHandle*>(user)->transfer;
        size_t length = size * count;
        if (t == nullptr)
        {
            return 0;
        }
        return Guarded(*t, [&]
                       {
                           std::string_view line = TrimView(std::string_view(data, length));
                           if (line.starts_with("HTTP/"))
                           {
                               // A new status line starts a new header block (an interim 1xx answer came before).
                               t->statusLine.assign(line);
                               t->response.headers = HttpHeaders();
                               // Room for a usual answer's headers, kept under 1 KiB: a larger block makes
                               // the heap consolidate its small free blocks first.
                               t->response.headers.Reserve(8);
                           }
                           else if (auto colon = line.find(':'); colon != std::string_view::npos)
                           {
                               t->response.headers.Add(TrimView(line.substr(0, colon)),
                                                       TrimView(line.substr(colon + 1)));
                           }
                           return length;
                       });
    }

    // Failures found before anything is sent are still reported from Poll, never from inside Send,
    // so callers see one calling order whatever went wrong.
    void StartOrFail(Transfer& t)
    {
        std::string error = Start(t);
        if (!error.empty())
        {
            Fail(t, HttpResponse::Outcome::ConnectionError, std::move(error));
            _ready.push_back(t.id);
            ReleaseOrigin(t);
        }
    }

    // HTTP/1.1 carries one exchange at a time on a connection: a request to an origin whose
    // connection is busy waits for it to come free instead of paying for a second TCP and TLS
    // handshake, for a few polls at most (about a tenth of a second at one poll a frame, the time
    // a new connection takes on a mobile network): behind a long download or a slow answer it then
    // opens its own. True when `t` waits; otherwise it now holds its origin.
    bool WaitsForOrigin(Transfer& t)
    {
        std::string_view url = t.request.url;
        t.origin = nullptr;
        OriginQueue* origin = url == _lastOriginUrl ? _lastOrigin : nullptr;
        if (origin == nullptr)
        {
            if (!ConnectKeyOf(url, _connectKey))
            {
                return false;
            }
            // ConnectKeyOf takes only http and https URLs.
            const std::string_view scheme =
                EqualsIgnoringAsciiCase(url.substr(0, 5), "https") ? "https://" : "http://";
            _originKey.assign(scheme);
            _originKey += _connectKey;
            // Entries stay for the client's life (a game talks to a handful of hosts), so that a
            // request to a known origin allocates nothing here.
            auto found = _origins.find(_originKey);
            if (found == _origins.end())
            {
                found = _origins.emplace(_originKey, OriginQueue{}).first;
                found->second.connectKey = std::string_view(found->first).substr(scheme.size());
            }
            origin = &found->second;
            // The next request to the same URL (a call made again) skips the reading above.
            _lastOriginUrl.assign(url);
            _lastOrigin = origin;
        }
        OriginQueue& queue = *origin;
        t.origin = &queue;
        if (queue.holder == 0)
        {
            queue.holder = t.id;
            return false;
        }
        queue.waiting.push_back({t.id, _polls});
        return true;
    }

    // Waiting transfers that have waited their polls go out on connections of their own.
    void StopWaitingTooLong() { StopWaiting(kOriginWaitPolls); }

    // Transfers that have waited at least `polls` polls (every waiting one by default: a request goes
    // out under the settings and routes of the moment it was sent, so they start before those change).
    void StopWaiting(std::uint64_t polls = 0)
    {
        for (auto& [origin, queue] : _origins)
        {
            while (!queue.waiting.empty() && _polls - queue.waiting.front().since >= polls)
            {
                std::uint64_t id = queue.waiting.front().id;
                queue.waiting.pop_front();
                auto found = _transfers.find(id);
                if (found != _transfers.end())
                {
                    found->second.origin = nullptr;
                    _startScratch.push_back(id);
                }
            }
        }
        // Started after the walk: a start that fails releases nothing, but keeps the map untouched.
        for (std::uint64_t id : _startScratch)
        {
            auto found = _transfers.find(id);
            if (found != _transfers.end())
            {
                StartOrFail(found->second);
            }
        }
        _startScratch.clear();
    }

    // `t` is done with its origin (answered, failed or cancelled): the next transfer waiting for it
    // starts.
    void ReleaseOrigin(Transfer& t)
    {
        if (t.origin == nullptr)
        {
            return;
        }
        OriginQueue& queue = *t.origin;
        t.origin = nullptr;
        if (queue.holder != t.id)
        {
            std::erase_if(queue.waiting, [&](const OriginQueue::Waiting& w) { return w.id == t.id; });
            return;
        }
        queue.holder = 0;
        while (!queue.waiting.empty())
        {
            std::uint64_t next = queue.waiting.front().id;
            queue.waiting.pop_front();
            auto found = _transfers.find(next);
            if (found == _transfers.end())
            {
                continue;
            }
            queue.holder = next;
            // May fail at once and release the origin again, which starts the one after it.
            StartOrFail(found->second);
            return;
        }
    }

    // Takes an easy handle for the transfer's current request, sets the options that differ from the
    // handle's last request and hands it to the multi handle. Returns an error text when that was
    // impossible.
    std::string Start(Transfer& t)
    {
        const HttpRequest& request = t.request;
        using Method = HttpRequest::Method;
        bool sendsBody = request.body.has_value() || request.method == Method::Post || request.method == Method::Put;
        // No "Expect: 100-continue" round trip (curl only asks for one before a body), and no form
        // content type guessed for a body.
        const bool blankExpect = sendsBody && !request.headers.Contains("Expect");
        const bool blankContentType = sendsBody && !request.headers.Contains("Content-Type");

        if (_multi == nullptr)
        {
            std::string error;
            const CurlLibrary* curl = CurlLibrary::Load(&error);
            if (curl == nullptr)
            {
                return error;
            }
            _multi = curl->multiInit();
            if (_multi == nullptr)
            {
                return "could not create a transfer";
            }
        }
        t.easy = TakeEasy();
        if (t.easy == nullptr)
        {
            return "could not create a transfer";
        }
        EasyHandle& h = *t.easy;
        // The list a handle holds was built from headers that passed these checks, so the same
        // headers again need none.
        const bool sameHeaders = HeaderListMatches(h.headerList, request.headers, blankExpect, blankContentType);
        if (!sameHeaders)
        {
            for (const HttpHeader& header : request.headers)
            {
                if (!IsValidHeaderName(header.name) || HasLineBreak(header.value))
                {
                    GiveBackEasy(std::move(t.easy));
                    return "invalid header \"" + header.name + "\"";
                }
            }
        }
        CURL* e = h.curl;
        h.transfer = &t;
        h.errorBuffer[0] = '\0';
        t.maxBodyBytes = _settings.maxBodyBytes;
        t.bodyTooLarge = false;
        t.callbackError.clear();
        t.statusLine.clear();
        t.response.body.clear();
        t.response.headers = HttpHeaders();

        // The URL goes to curl parsed as well as in text: given only the text, curl parses it again at
        // every transfer, while a parsed URL it only copies, so the same URL on the same handle is
        // parsed once. curl goes on reporting the text of a handle's first URL as the effective one
        // unless the text is set too: it is the text curl makes of its own parse, as it would from the
        // text alone. Parsed with the flags curl uses for the text; a URL that does not parse goes as
        // text only, for curl's own error.
        if (h.url != request.url)
        {
            if (h.parsedUrl == nullptr)
            {
                h.parsedUrl = Curl().url();
            }
            char* text = nullptr;
            if (h.parsedUrl != nullptr &&
                Curl().urlSet(h.parsedUrl, CURLUPART_URL, request.url.c_str(),
                              CURLU_GUESS_SCHEME | CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK &&
                Curl().urlGet(h.parsedUrl, CURLUPART_URL, &text, 0) == CURLUE_OK)
            {
                Curl().easySetopt(e, CURLOPT_URL, text);
                Curl().easySetopt(e, CURLOPT_CURLU, h.parsedUrl);
            }
            else
            {
                // A parsed URL would take precedence over the text.
                Curl().easySetopt(e, CURLOPT_CURLU, static_cast<CURLU*>(nullptr));
                Curl().easySetopt(e, CURLOPT_URL, request.url.c_str());
            }
            Curl().free(text);
            h.url = request.url;
        }

        long total = request.timeoutSeconds > 0 ? request.timeoutSeconds : 0L;
        long connect = _settings.connectTimeoutSeconds > 0 ? _settings.connectTimeoutSeconds : 0L;
        if (total > 0 && (connect == 0 || connect > total))
        {
            connect = total;
        }
        if (h.timeout != total)
        {
            Curl().easySetopt(e, CURLOPT_TIMEOUT, total);
            h.timeout = total;
        }
        if (h.connectTimeout != connect)
        {
            Curl().easySetopt(e, CURLOPT_CONNECTTIMEOUT, connect);
            h.connectTimeout = connect;
        }

        // At the end of every transfer curl sweeps its DNS cache for stale entries, walking every slot
        // of the multi handle's table. One sweep a minute is enough: the first transfer a minute or
        // more after the last sweep keeps curl's lifetime, so it sweeps and looks its own host up again
        // when the address has aged past it; the others take the cache as it stands. An address is then
        // used for at most two minutes instead of one.
        const long dnsCacheTimeout = DnsSweepDue() ? kCurlDnsCacheSeconds : -1L;
        if (h.dnsCacheTimeout != dnsCacheTimeout)
        {
            Curl().easySetopt(e, CURLOPT_DNS_CACHE_TIMEOUT, dnsCacheTimeout);
            h.dnsCacheTimeout = dnsCacheTimeout;
        }

        // curl walks its connect-to list for every transfer, formatting the host for each entry: hand
        // it only the entry for this host and port when the URL is plain enough to know which that is.
        // The origin knows it for the URL the transfer was sent with.
        std::string_view connectKey;
        bool connectKeyKnown = true;
        if (t.origin != nullptr && t.redirects == 0)
        {
            connectKey = t.origin->connectKey;
        }
        else if (!_connectTo.empty())
        {
            connectKeyKnown = ConnectKeyOf(request.url, _connectKey);
            connectKey = _connectKey;
        }
        // Compared in place first: the handle usually holds the entries already.
        auto applies = [&](const std::string& key) { return !connectKeyKnown || key == connectKey; };
        const curl_slist* held = h.connectTo;
        bool sameRoutes = true;
        for (const auto& [key, entry] : _connectTo)
        {
            if (applies(key))
            {
                if (held == nullptr || entry != held->data)
                {
                    sameRoutes = false;
                    break;
                }
                held = held->next;
            }
        }
        if (!sameRoutes || held != nullptr)
        {
            _lines.Clear();
            for (const auto& [key, entry] : _connectTo)
            {
                if (applies(key))
                {
                    _lines.Next().assign(entry);
                }
            }
            ReplaceList(h.connectTo, _lines);
            Curl().easySetopt(e, CURLOPT_CONNECT_TO, h.connectTo);
        }

        // POST and PUT always carry a body (possibly empty) so that Content-Length is sent; the body goes
        // out in one piece with its length, never chunked. The handle may come from an earlier request:
        // the method options are set anew unless that request left them as this one needs them.
        if (sendsBody)
        {
            t.postBody = request.body.value_or(std::string());
            Curl().easySetopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.postBody.size()));
            Curl().easySetopt(e, CURLOPT_POSTFIELDS, t.postBody.data());
            h.body = EasyHandle::Body::Fields;
        }
        else if (h.body == EasyHandle::Body::Fields)
        {
            // Clearing the body makes curl think of a POST; HTTPGET then puts it back to a GET.
            Curl().easySetopt(e, CURLOPT_POSTFIELDS, static_cast<char*>(nullptr));
            Curl().easySetopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(-1));
            Curl().easySetopt(e, CURLOPT_HTTPGET, 1L);
            h.body = EasyHandle::Body::None;
        }
        bool customVerb = request.method != Method::Post && !(request.method == Method::Get && !sendsBody);
        const char* verb = customVerb ? HttpRequest::MethodName(request.method) : nullptr;
        if (h.customVerb != verb)
        {
            Curl().easySetopt(e, CURLOPT_CUSTOMREQUEST, verb);
            h.customVerb = verb;
        }

        if (!sameHeaders)
        {
            _lines.Clear();
            for (const HttpHeader& header : request.headers)
            {
                // "Name;" is curl's way of sending a header with an empty value.
                std::string& line = _lines.Next();
                line.assign(header.name);
                if (header.value.empty())
                {
                    line += ';';
                }
                else
                {
                    line += ": ";
                    line += header.value;
                }
            }
            if (blankExpect)
            {
                _lines.Next().assign("Expect:");
            }
            if (blankContentType)
            {
                _lines.Next().assign("Content-Type:");
            }
            ReplaceList(h.headerList, _lines);
            Curl().easySetopt(e, CURLOPT_HTTPHEADER, h.headerList);
        }

        if (Curl().multiAddHandle(_multi, e) != CURLM_OK)
        {
            ReleaseEasy(t);
            return "could not start the transfer";
        }
        // On its way now rather than at the next frame's poll (curl only starts the exchange here;
        // completions are still reported by Poll).
        if (!_polling)
        {
            Curl().multiPerform(_multi, &_running);
        }
        else
        {
            _unperformed = true;
        }
        return {};
    }

    // True once a minute of the clock (or when the clock went back): the transfer then lets curl
    // sweep its DNS cache.
    bool DnsSweepDue()
    {
        const DateTime now = Clock::Current().UtcNow();
        const TimeSpan lifetime = TimeSpan::FromSeconds(kCurlDnsCacheSeconds);
        if (_lastDnsSweep && now >= *_lastDnsSweep && now - *_lastDnsSweep < lifetime)
        {
            return false;
        }
        _lastDnsSweep = now;
        return true;
    }

    // Called when curl is done with the transfer's current hop. Returns true when the transfer has its
    // final response; false when it went on to a redirect target.
    bool Complete(Transfer& t, CURLcode code)
    {
        long status = 0;
        Curl().easyGetinfo(t.easy->curl, CURLINFO_RESPONSE_CODE, &status);
        char* effectiveUrl = nullptr;
        Curl().easyGetinfo(t.easy->curl, CURLINFO_EFFECTIVE_URL, &effectiveUrl);
        t.response.statusCode = status;

        if (code == CURLE_OK && t.request.followRedirects && IsRedirectStatus(status))
        {
            char* location = nullptr;
            Curl().easyGetinfo(t.easy->curl, CURLINFO_REDIRECT_URL, &location);
            if (location != nullptr && *location != '\0')
            {
                t.response.url = effectiveUrl != nullptr ? effectiveUrl : t.request.url;
                std::string next = location;
                std::string error = Redirect(t, next, status);
                if (error.empty())
                {
                    return false;
                }
                ReleaseEasy(t);
                Fail(t, HttpResponse::Outcome::ConnectionError, std::move(error));
                return true;
            }
        }

        // The final answer: the request's URL is not needed any more, and is usually the one that
        // answered.
        if (effectiveUrl == nullptr || t.request.url == effectiveUrl)
        {
            t.response.url = std::move(t.request.url);
        }
        else
        {
            t.response.url = effectiveUrl;
        }

        if (code == CURLE_OK)
        {
            if (status >= 400)
            {
                t.response.outcome = HttpResponse::Outcome::ProtocolError;
                t.response.error = t.statusLine.empty() ? "HTTP status " + std::to_string(status) : t.statusLine;
            }
            else
            {
                t.response.outcome = HttpResponse::Outcome::Success;
                t.response.error.clear();
            }
        }
        else if (code == CURLE_WRITE_ERROR && t.bodyTooLarge)
        {
            t.response.outcome = HttpResponse::Outcome::DataProcessingError;
            t.response.error = "response body larger than " + std::to_string(t.maxBodyBytes) + " bytes";
        }
        else if (!t.callbackError.empty())
        {
            t.response.outcome = HttpResponse::Outcome::ConnectionError;
            t.response.error = "the answer could not be kept: " + t.callbackError;
        }
        else
        {
            t.response.outcome = code == CURLE_BAD_CONTENT_ENCODING ? HttpResponse::Outcome::DataProcessingError
                                                                    : HttpResponse::Outcome::ConnectionError;
            std::string text = Curl().easyStrerror(code);
            std::string_view detail = TrimView(t.easy->errorBuffer);
            if (!detail.empty())
            {
                text += ": ";
                text += detail;
            }
            t.response.error = std::move(text);
        }
        ReleaseEasy(t);
        return true;
    }

    // Re-issues the transfer toward `next`. Secret headers stay behind when the origin changes.
    std::string Redirect(Transfer& t, const std::string& next, long status)
    {
        if (++t.redirects > _settings.maxRedirects)
        {
            return "too many redirects (more than " + std::to_string(_settings.maxRedirects) + ")";
        }
        std::optional<Origin> to = ParseOrigin(next);
        if (!to || (to->scheme != "http" && to->scheme != "https"))
        {
            return "redirect to an unsupported location: " + next;
        }
        std::optional<Origin> from = ParseOrigin(t.request.url);
        if (!from || !(*from == *to))
        {
            HttpHeaders kept;
            for (const HttpHeader& header : t.request.headers)
            {
                if (!t.request.IsSecretHeader(header.name))
                {
                    kept.Add(header.name, header.value);
                }
            }
            t.request.headers = std::move(kept);
        }
        using Method = HttpRequest::Method;
        // As browsers do: 303 turns anything into a GET, 301 and 302 turn a POST into a GET; 307 and 308
        // repeat the request as it was.
        if ((status == 303 && t.request.method != Method::Get) ||
            ((status == 301 || status == 302) && t.request.method == Method::Post))
        {
            t.request.method = Method::Get;
            t.request.body.reset();
            t.request.headers.Remove("Content-Type");
        }
        t.request.url = next;
        ReleaseEasy(t);
        return Start(t);
    }

    void Fail(Transfer& t, HttpResponse::Outcome outcome, std::string error)
    {
        t.response.outcome = outcome;
        t.response.error = std::move(error);
        if (t.response.url.empty())
        {
            t.response.url = t.request.url;
        }
    }

    void ReleaseEasy(Transfer& t)
    {
        if (t.easy != nullptr)
        {
            Curl().multiRemoveHandle(_multi, t.easy->curl);
            // Nothing of this transfer may be written to once it is gone.
            t.easy->transfer = nullptr;
            GiveBackEasy(std::move(t.easy));
        }
    }

    // True when `list` holds exactly the lines Start would build for `headers` (and the blanked
    // headers after them): requests to one host usually carry the same headers, and the list they
    // were last sent with is then kept as it is. Only a name with a colon could make other headers
    // give the same lines (by moving the border between name and value): such a name never matches.
    static bool HeaderListMatches(const curl_slist* list, const HttpHeaders& headers, bool blankExpect,
                                  bool blankContentType)
    {
        const curl_slist* item = list;
        for (const HttpHeader& header : headers)
        {
            if (item == nullptr || header.name.find(':') != std::string::npos)
            {
                return false;
            }
            // "Name: value", or "Name;" for an empty value.
            const std::string& name = header.name;
            const std::string& value = header.value;
            const std::size_t length = value.empty() ? name.size() + 1 : name.size() + 2 + value.size();
            const char* line = item->data;
            if (std::strlen(line) != length || std::memcmp(line, name.data(), name.size()) != 0)
            {
                return false;
            }
            const char* rest = line + name.size();
            bool same = value.empty() ? rest[0] == ';'
                                      : rest[0] == ':' && rest[1] == ' ' &&
                                            std::memcmp(rest + 2, value.data(), value.size()) == 0;
            if (!same)
            {
                return false;
            }
            item = item->next;
        }
        for (auto [wanted, text] : {std::pair{blankExpect, "Expect:"}, std::pair{blankContentType, "Content-Type:"}})
        {
            if (!wanted)
            {
                continue;
            }
            if (item == nullptr || std::strcmp(item->data, text) != 0)
            {
                return false;
            }
            item = item->next;
        }
        return item == nullptr;
    }

    // Makes `list` hold exactly `lines` (curl does not copy the list it is given).
    static void ReplaceList(curl_slist*& list, const Lines& lines)
    {
        Curl().slistFreeAll(list);
        list = nullptr;
        for (std::size_t j = 0; j < lines.Count(); ++j)
        {
            curl_slist* longer = Curl().slistAppend(list, lines[j].c_str());
            if (longer == nullptr)
            {
                break; // out of memory: curl gets the lines made so far
            }
            list = longer;
        }
    }

    // Easy handles are kept for the next transfers, with the options that are the same for every
    // request of one set of settings; Start sets the others as each request needs them. Handles made
    // under older settings are not kept. Their connections stay in the multi handle's cache either way.
    static constexpr size_t kSpareEasyHandles = 8;

    std::unique_ptr<EasyHandle> TakeEasy()
    {
        if (!_spareEasy.empty())
        {
            std::unique_ptr<EasyHandle> spare = std::move(_spareEasy.back());
            _spareEasy.pop_back();
            return spare;
        }
        auto handle = std::make_unique<EasyHandle>();
        CURL* easy = Curl().easyInit();
        if (easy == nullptr)
        {
            return nullptr;
        }
        handle->curl = easy;
        handle->settingsGeneration = _settingsGeneration;
        Curl().easySetopt(easy, CURLOPT_NOSIGNAL, 1L);
        Curl().easySetopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
        Curl().easySetopt(easy, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
        // Redirects are handled here, not by curl, so that secret headers never cross to another host.
        Curl().easySetopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
        Curl().easySetopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        Curl().easySetopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!_settings.caFile.empty())
        {
            // The file replaces the system store: no CA folder beside it. With the file as the only
            // source, curl builds the certificate store once and keeps it in the multi handle for
            // every later connection, instead of reading the file at each handshake.
            Curl().easySetopt(easy, CURLOPT_CAINFO, _settings.caFile.c_str());
            Curl().easySetopt(easy, CURLOPT_CAPATH, static_cast<char*>(nullptr));
        }
        if (!_settings.userAgent.empty())
        {
            Curl().easySetopt(easy, CURLOPT_USERAGENT, _settings.userAgent.c_str());
        }
        Curl().easySetopt(easy, CURLOPT_WRITEFUNCTION, &Impl::OnBody);
        Curl().easySetopt(easy, CURLOPT_HEADERFUNCTION, &Impl::OnHeader);
        // The transfer served is found through the handle: these stay for the handle's life.
        EasyHandle* self = handle.get();
        Curl().easySetopt(easy, CURLOPT_PRIVATE, self);
        Curl().easySetopt(easy, CURLOPT_WRITEDATA, self);
        Curl().easySetopt(easy, CURLOPT_HEADERDATA, self);
        Curl().easySetopt(easy, CURLOPT_ERRORBUFFER, self->errorBuffer);
        return handle;
    }

    void GiveBackEasy(std::unique_ptr<EasyHandle> spare)
    {
        if (_spareEasy.size() >= kSpareEasyHandles || spare->settingsGeneration != _settingsGeneration)
        {
            return;
        }
        _spareEasy.push_back(std::move(spare));
    }

    void DropSpareEasy() { _spareEasy.clear(); }

    Settings _settings;
    CURLM* _multi = nullptr;
    std::vector<std::unique_ptr<EasyHandle>> _spareEasy;
    std::uint64_t _settingsGeneration = 0;
    // Scratch for building the lines of curl's lists and the connect-to key.
    Lines _lines;
    std::string _connectKey;
    std::vector<std::pair<CURL*, CURLcode>> _doneScratch;
    std::vector<std::uint64_t> _readyScratch;
    // Node-based: curl's callbacks and the origin queues reach transfers by address.
    std::unordered_map<std::uint64_t, Transfer> _transfers;
    // Transfers that finished outside curl (failed to start); reported by the next Poll.
    std::vector<std::uint64_t> _ready;
    std::vector<std::pair<std::string, std::string>> _connectTo;
    static constexpr std::uint64_t kOriginWaitPolls = 6;
    // Node-based: transfers point at their origin's entry, which a rehash does not move.
    std::unordered_map<std::string, OriginQueue> _origins;
    std::string _originKey;
    // The URL whose origin was last looked up, and that origin.
    std::string _lastOriginUrl;
    OriginQueue* _lastOrigin = nullptr;
    std::vector<std::uint64_t> _startScratch;
    std::uint64_t _polls = 0;
    std::optional<DateTime> _lastDnsSweep;
    std::uint64_t _lastId = 0;
    bool _polling = false;
    // Transfers still running in curl after its last perform; a transfer added since then (during a
    // poll, when curl is not driven) is unperformed.
    int _running = 0;
    bool _unperformed = false;
};

HttpClient::HttpClient() : HttpClient(Settings{}) {}

HttpClient::HttpClient(Settings settings) : _impl(std::make_shared<Impl>(std::move(settings))) {}

HttpClient::~HttpClient()
{
    _impl->CancelAll();
}

HttpClient& HttpClient::Shared()
{
    static HttpClient& shared = [] () -> HttpClient& {
        static HttpClient client;
        // The shared client is driven by the frame loop: one poll per frame, before Update, so that
        // answers reach tasks in the same frame. A runtime reset drops every request in flight.
        Runtime::AddServiceHook(Runtime::Phase::BeforeUpdate, [](float, float) { client.Poll(); });
        Runtime::AddResetHook([] { client.CancelAll(); });
        return client;
    }();
    return shared;
}

void HttpClient::PreloadLibrary()
{
    CurlLibrary::Preload();
}

HttpRequestHandle HttpClient::Send(HttpRequest request, Callback callback)
{
    std::uint64_t id = _impl->Send(std::move(request), std::move(callback));
    return HttpRequestHandle(std::weak_ptr<HttpRequestHandle::Owner>(_impl), id);
}

int HttpClient::Poll()
{
    // Kept alive for the whole poll: a callback may destroy this client.
    std::shared_ptr<Impl> impl = _impl;
    return impl->Poll();
}

bool HttpClient::Wait(int milliseconds)
{
    return _impl->Wait(milliseconds);
}

std::size_t HttpClient::PendingCount() const
{
    return _impl->PendingCount();
}

void HttpClient::CancelAll()
{
    _impl->CancelAll();
}

const HttpClient::Settings& HttpClient::GetSettings() const
{
    return _impl->GetSettings();
}

void HttpClient::SetSettings(Settings settings)
{
    _impl->ChangeSettings() = std::move(settings);
}

void HttpClient::SetCaFile(std::string path)
{
    _impl->ChangeSettings().caFile = std::move(path);
}

void HttpClient::AddConnectTo(const std::string& host, int port, const std::string& targetHost, int targetPort)
{
    _impl->AddConnectTo(host, port, targetHost, targetPort);
}

void HttpClient::ClearConnectTo()
{
    _impl->ClearConnectTo();
}

} // namespace engine
