// The app's start-up against the loopback sandbox: wall time from starting the game's executable
// (headless, "--until-lobby": frames stepped as fast as they come, the run stops when the lobby is
// first initialised) to its "lobby initialized" line, beside the same sequence of HTTPS requests
// made with bare libcurl on one reused handle. Each app run gets a fresh data folder, so it is a
// first start. The app runs also report their peak resident memory (counter peak_MiB).
//
// The server is the sandbox's composition, in this process: the fake app-services table with levels
// from the puzzle maker, so that the requests the app made can be read back and replayed.
#include "app/sandbox/PuzzleGenerator.h"
#include "app/sandbox/WordList.h"
#include "tests/support/framework/FakeAppServices.h"
#include "tests/support/framework/FakeGameEndpoints.h"

#include "engine/io/TempFolder.h"
#include "engine/net/HttpClient.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#ifndef VOR_GAME_EXE
#error "VOR_GAME_EXE names the game's executable"
#endif
#ifndef VOR_SOURCE_DIR
#error "VOR_SOURCE_DIR names the folder the game runs in (for its assets)"
#endif

namespace
{

using qor::testsupport::FakeAppServices;
using qor::testsupport::FakeGameEndpoints;
using qor::testsupport::RecordedRequest;
using Clock = std::chrono::steady_clock;

// The loopback sandbox, made once for the whole benchmark run.
class LoopbackSandbox
{
public:
    LoopbackSandbox()
        : _words(Sandbox::WordList::Load()), _fake(std::make_unique<FakeAppServices>(_routedClient))
    {
        if (!_words)
        {
            _error = "no word list at " + std::string(Sandbox::WordList::DebianPath);
            return;
        }
        if (!_fake->IsRunning())
        {
            _error = "the server did not start: " + _fake->Error();
            return;
        }
        _generator = std::make_unique<Sandbox::PuzzleGenerator>(*_words, 42);
        _fake->Game().SetLevelSource([this](int level, const std::string& assetsHost) {
            std::lock_guard lock(_mutex);
            auto key = std::make_pair(level, assetsHost);
            auto found = _levels.find(key);
            if (found == _levels.end())
            {
                std::string art = "https://" + assetsHost + FakeGameEndpoints::kArtPrefix;
                art.pop_back();
                found = _levels.emplace(key, _generator->Level(level, art)).first;
            }
            return found->second;
        });
    }
    ~LoopbackSandbox() { _fake.reset(); } // its threads call the level source: stop them first

    const std::string& Error() const { return _error; }
    FakeAppServices& Fake() { return *_fake; }
    int Port() { return _fake->Server().Port(); }
    const std::string& CaFile() { return _fake->Server().CaFile(); }

    static LoopbackSandbox& Shared()
    {
        static LoopbackSandbox sandbox;
        return sandbox;
    }

private:
    std::optional<Sandbox::WordList> _words;
    std::unique_ptr<Sandbox::PuzzleGenerator> _generator;
    std::mutex _mutex;
    std::map<std::pair<int, std::string>, Responses::LevelDataResponse> _levels;
    std::string _error;
    engine::HttpClient _routedClient;
    std::unique_ptr<FakeAppServices> _fake;
};

struct AppRun
{
    bool ok = false;
    std::string error;
    double seconds = 0;     // start of the process to its lobby line
    long peakKiB = 0;       // the child's peak resident set
};

// Starts the game in the repository folder (its assets) on a fresh data folder and waits for its
// lobby line.
AppRun RunApp(LoopbackSandbox& sandbox)
{
    AppRun run;
    engine::TempFolder data;
    const std::string port = std::to_string(sandbox.Port());
    const std::string ca = sandbox.CaFile();
    int out[2];
    if (pipe(out) != 0)
    {
        run.error = "no pipe";
        return run;
    }
    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0)
    {
        dup2(out[1], STDOUT_FILENO);
        std::FILE* devNull = std::fopen("/dev/null", "w");
        if (devNull)
            dup2(fileno(devNull), STDERR_FILENO);
        close(out[0]);
        close(out[1]);
        if (chdir(VOR_SOURCE_DIR) != 0)
            _exit(126);
        execl(VOR_GAME_EXE, VOR_GAME_EXE, "--sandbox-port", port.c_str(), "--ca-file", ca.c_str(), "--data",
              data.Path().c_str(), "--until-lobby", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    std::string text;
    char buffer[4096];
    for (;;)
    {
        const ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n <= 0)
            break;
        text.append(buffer, static_cast<std::size_t>(n));
        if (text.find("lobby initialized") != std::string::npos)
        {
            run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
            run.ok = true;
            break;
        }
    }
    // Drained so that the child never blocks on a full pipe while it shuts down.
    while (read(out[0], buffer, sizeof buffer) > 0)
    {
    }
    close(out[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    run.peakKiB = usage.ru_maxrss;
    if (!run.ok)
        run.error = "the game stopped without reaching the lobby (status " + std::to_string(status) + ")";
    return run;
}

void BM_BootToLobby(benchmark::State& state)
{
    LoopbackSandbox& sandbox = LoopbackSandbox::Shared();
    if (!sandbox.Error().empty())
    {
        state.SkipWithError(sandbox.Error().c_str());
        return;
    }
    sandbox.Fake().ClearRequests();
    long peak = 0;
    for (auto _ : state)
    {
        const AppRun run = RunApp(sandbox);
        if (!run.ok)
        {
            state.SkipWithError(run.error.c_str());
            return;
        }
        state.SetIterationTime(run.seconds);
        peak = std::max(peak, run.peakKiB);
    }
    state.counters["peak_MiB"] = static_cast<double>(peak) / 1024.0;
    state.counters["requests"] = static_cast<double>(sandbox.Fake().Requests().size()) /
                                 static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
}
BENCHMARK(BM_BootToLobby)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

size_t Collect(char* data, size_t size, size_t count, void* sink)
{
    static_cast<std::string*>(sink)->append(data, size * count);
    return size * count;
}

// One app boot's requests, read back from the server after a run of the game.
std::vector<RecordedRequest> BootRequests(LoopbackSandbox& sandbox)
{
    sandbox.Fake().ClearRequests();
    if (!RunApp(sandbox).ok)
        return {};
    return sandbox.Fake().Requests();
}

void BM_BareCurlBootSequence(benchmark::State& state)
{
    LoopbackSandbox& sandbox = LoopbackSandbox::Shared();
    if (!sandbox.Error().empty())
    {
        state.SkipWithError(sandbox.Error().c_str());
        return;
    }
    const std::vector<RecordedRequest> requests = BootRequests(sandbox);
    if (requests.empty())
    {
        state.SkipWithError("no requests to replay");
        return;
    }
    // Every host the app reached goes to the server, as the app's own routes do.
    curl_slist* connectTo = nullptr;
    std::vector<std::string> hosts;
    for (const RecordedRequest& request : requests)
    {
        const std::string host = request.Header("Host");
        if (std::find(hosts.begin(), hosts.end(), host) != hosts.end())
            continue;
        hosts.push_back(host);
        connectTo = curl_slist_append(connectTo,
                                      (host + ":443:127.0.0.1:" + std::to_string(sandbox.Port())).c_str());
    }
    struct Prepared
    {
        std::string url;
        std::string method;
        std::string body;
        curl_slist* headers = nullptr;
    };
    std::vector<Prepared> prepared;
    for (const RecordedRequest& request : requests)
    {
        Prepared p;
        p.url = "https://" + request.Header("Host") + request.path + (request.query.empty() ? "" : "?" + request.query);
        p.method = request.method;
        p.body = request.body;
        for (const auto& [name, value] : request.headers)
        {
            if (name == "Host" || name == "Content-Length" || name == "Accept" || name == "Accept-Encoding")
                continue;
            p.headers = curl_slist_append(p.headers, (name + ": " + value).c_str());
        }
        prepared.push_back(std::move(p));
    }

    CURL* curl = curl_easy_init();
    std::string sink;
    curl_easy_setopt(curl, CURLOPT_CONNECT_TO, connectTo);
    curl_easy_setopt(curl, CURLOPT_CAINFO, sandbox.CaFile().c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 20L);
    for (auto _ : state)
    {
        for (const Prepared& p : prepared)
        {
            sink.clear();
            curl_easy_setopt(curl, CURLOPT_URL, p.url.c_str());
            curl_easy_setopt(curl, CURLOPT_HTTPHEADER, p.headers);
            if (p.method == "GET")
            {
                curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
                curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, nullptr);
            }
            else
            {
                curl_easy_setopt(curl, CURLOPT_POSTFIELDS, p.body.c_str());
                curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(p.body.size()));
                curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, p.method.c_str());
            }
            if (curl_easy_perform(curl) != CURLE_OK)
            {
                state.SkipWithError(("bare request failed: " + p.method + " " + p.url).c_str());
                break;
            }
        }
    }
    state.counters["requests"] = static_cast<double>(prepared.size());
    for (Prepared& p : prepared)
        curl_slist_free_all(p.headers);
    curl_slist_free_all(connectTo);
    curl_easy_cleanup(curl);
}
BENCHMARK(BM_BareCurlBootSequence)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace
