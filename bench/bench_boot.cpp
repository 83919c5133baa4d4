// The app's start-up against the loopback sandbox: wall time from starting the game's executable
// (headless, "--fast --until-lobby": frames stepped as fast as they come, the run stops when the lobby is
// first initialised) to its "lobby initialized" line, beside the same sequence of HTTPS requests
// made with bare libcurl on one handle from a fresh process (bare_curl_replay), timed from its start
// to its exit; the "ratio" counter compares their medians. Each app run gets a fresh data folder, so
// it is a first start, and reports its peak resident memory (counter peak_MiB).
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

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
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
#ifndef VOR_REPLAY_EXE
#error "VOR_REPLAY_EXE names the bare libcurl replay program"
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
        _fake->Game().SetLevelSource(
            [this](int level, const std::string& assetsHost)
            {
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
    double seconds = 0; // start of the process to its lobby line
    long peakKiB = 0;   // the child's peak resident set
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
        // The game finds its assets beside its executable, from any working folder.
        execl(VOR_GAME_EXE, VOR_GAME_EXE, "--sandbox-port", port.c_str(), "--ca-file", ca.c_str(), "--data",
              data.Path().c_str(), "--fast", "--until-lobby", static_cast<char*>(nullptr));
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

// One app boot's requests, read back from the server after a run of the game.
std::vector<RecordedRequest> BootRequests(LoopbackSandbox& sandbox)
{
    sandbox.Fake().ClearRequests();
    if (!RunApp(sandbox).ok)
        return {};
    return sandbox.Fake().Requests();
}

// The replay file of bare_curl_replay: the server, then each request with the headers the app sent.
bool WriteReplay(const std::string& path, LoopbackSandbox& sandbox,
                 const std::vector<RecordedRequest>& requests)
{
    std::ofstream out(path, std::ios::binary);
    out << sandbox.Port() << " " << sandbox.CaFile() << "\n";
    for (const RecordedRequest& request : requests)
    {
        std::vector<std::string> headers;
        for (const auto& [name, value] : request.headers)
            if (name != "Host" && name != "Content-Length" && name != "Accept" && name != "Accept-Encoding")
                headers.push_back(name + ": " + value);
        out << request.method << " https://" << request.Header("Host") << request.path
            << (request.query.empty() ? "" : "?" + request.query) << " " << headers.size() << " "
            << request.body.size() << "\n";
        for (const std::string& header : headers)
            out << header << "\n";
        out << request.body << "\n";
    }
    out << "\n";
    return static_cast<bool>(out);
}

// The same requests from a fresh process over bare libcurl: seconds from its start to its exit, or
// nothing when it failed.
std::optional<double> RunBare(const std::string& replay)
{
    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0)
    {
        execl(VOR_REPLAY_EXE, VOR_REPLAY_EXE, replay.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Each iteration is one app start (the iteration time) and one bare replay right after it, so that
// both see the same machine load; the counters give the medians and their ratio.
void BM_BootToLobby(benchmark::State& state)
{
    LoopbackSandbox& sandbox = LoopbackSandbox::Shared();
    if (!sandbox.Error().empty())
    {
        state.SkipWithError(sandbox.Error().c_str());
        return;
    }
    const std::vector<RecordedRequest> requests = BootRequests(sandbox);
    engine::TempFolder folder;
    const std::string replay = folder.Path() + "/requests";
    if (requests.empty() || !WriteReplay(replay, sandbox, requests))
    {
        state.SkipWithError("no requests to replay");
        return;
    }
    long peak = 0;
    std::vector<double> app;
    std::vector<double> bare;
    for (auto _ : state)
    {
        const AppRun run = RunApp(sandbox);
        if (!run.ok)
        {
            state.SkipWithError(run.error.c_str());
            return;
        }
        state.SetIterationTime(run.seconds);
        app.push_back(run.seconds);
        peak = std::max(peak, run.peakKiB);
        const std::optional<double> bareSeconds = RunBare(replay);
        if (!bareSeconds)
        {
            state.SkipWithError("the bare replay failed");
            return;
        }
        bare.push_back(*bareSeconds);
    }
    state.counters["app_median_ms"] = Median(app) * 1000;
    state.counters["bare_median_ms"] = Median(bare) * 1000;
    state.counters["ratio"] = Median(app) / Median(bare);
    state.counters["peak_MiB"] = static_cast<double>(peak) / 1024.0;
    state.counters["requests"] = static_cast<double>(requests.size());
}
BENCHMARK(BM_BootToLobby)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(21);

} // namespace
