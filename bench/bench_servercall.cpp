// One authenticated request round trip through the framework's client (a task, stepped by the frame
// loop, which waits in the HTTP client while nothing else is due) beside the same request made with
// bare libcurl on one reused handle, against the loopback fake server. The two alternate round by
// round so that both see the same machine; the last line gives the ratio of their medians.
#include "engine/core/Runtime.h"
#include "engine/net/HttpClient.h"
#include "framework/core/Communication.h"
#include "framework/core/Qor.h"
#include "tests/support/framework/FakeAppServices.h"
#include "tests/support/framework/FrameworkTestScope.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace
{

constexpr const char* kPath = "/v1/bench";
using Clock = std::chrono::steady_clock;

struct Loopback
{
    qor::testsupport::FrameworkTestScope scope;
    qor::testsupport::FakeAppServices fake;
    std::string url;

    Loopback()
    {
        fake.Route("GET", kPath, engine::testsupport::Reply::Json(200, R"({"ok":true,"n":1})"));
        qor::Utils::Communication::AppServicesAccessToken = "bench-token";
        qor::Qor::IsConnected = true;
        url = qor::Utils::Communication::AppServicesUrl(kPath);
    }
};

size_t Discard(char*, size_t size, size_t count, void*) { return size * count; }

// One request through the framework's client, stepped by the frame loop, which waits in the HTTP client
// while nothing else is due.
void FrameworkGet(Loopback& loopback)
{
    auto& runtime = engine::Runtime::Current();
    auto& client = engine::HttpClient::Shared();
    bool done = false;
    auto onAnswer = [&done](const std::string&) { done = true; };
    auto onError = [&done](const std::string&) { done = true; };
    runtime.StartTask(
        qor::Utils::Communication::MakeServerCall("GET", loopback.url, "", true, false, onAnswer, onError));
    while (!done)
    {
        runtime.Step(0.0f);
        if (!done)
            client.Wait(16);
    }
}

// The bare side: one handle, set up once, as a hand-written client would, sending the same header lines
// as the framework's request (as the server received them).
class BareCurl
{
public:
    BareCurl(Loopback& loopback, const engine::HttpHeaders& sent)
    {
        const auto& server = loopback.fake.Server();
        const std::string host =
            loopback.fake.Hosts().HostName(qor::Utils::AppServicesHosts::Role::AppServices, qor::Qor::Env);
        _connectTo = curl_slist_append(nullptr, (host + ":443:127.0.0.1:" + std::to_string(server.Port())).c_str());
        for (const auto& [name, value] : sent)
        {
            // curl writes Host, Accept and Content-Length itself.
            if (name == "Host" || name == "Accept" || name == "Content-Length")
                continue;
            const std::string line = value.empty() ? name + ";" : name + ": " + value;
            _headers = curl_slist_append(_headers, line.c_str());
        }
        _curl = curl_easy_init();
        curl_easy_setopt(_curl, CURLOPT_URL, loopback.url.c_str());
        curl_easy_setopt(_curl, CURLOPT_CONNECT_TO, _connectTo);
        curl_easy_setopt(_curl, CURLOPT_CAINFO, server.CaFile().c_str());
        curl_easy_setopt(_curl, CURLOPT_HTTPHEADER, _headers);
        curl_easy_setopt(_curl, CURLOPT_WRITEFUNCTION, Discard);
        curl_easy_setopt(_curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(_curl, CURLOPT_TIMEOUT, 20L);
    }
    ~BareCurl()
    {
        curl_easy_cleanup(_curl);
        curl_slist_free_all(_headers);
        curl_slist_free_all(_connectTo);
    }
    bool Get() { return curl_easy_perform(_curl) == CURLE_OK; }

private:
    CURL* _curl = nullptr;
    curl_slist* _headers = nullptr;
    curl_slist* _connectTo = nullptr;
};

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::nth_element(values.begin(), values.begin() + static_cast<long>(values.size() / 2), values.end());
    return values[values.size() / 2];
}

double g_ratio = 0;

void BM_ServerCallBesideBareCurl(benchmark::State& state)
{
    Loopback loopback;
    // A first call fetches nothing new but shows which headers the framework sends.
    FrameworkGet(loopback);
    const std::optional<qor::testsupport::RecordedRequest> sent = loopback.fake.LastRequestTo("GET", kPath);
    if (!sent)
    {
        state.SkipWithError("the framework's request did not arrive");
        return;
    }
    BareCurl bare(loopback, sent->headers);
    std::vector<double> framework, curl;
    for (auto _ : state)
    {
        const auto a = Clock::now();
        FrameworkGet(loopback);
        const auto b = Clock::now();
        if (!bare.Get())
            state.SkipWithError("bare request failed");
        const auto c = Clock::now();
        const double seconds = std::chrono::duration<double>(b - a).count();
        framework.push_back(seconds);
        curl.push_back(std::chrono::duration<double>(c - b).count());
        state.SetIterationTime(seconds);
    }
    const double f = Median(framework), b = Median(curl);
    g_ratio = b > 0 ? f / b : 0;
    state.counters["framework_us"] = f * 1e6;
    state.counters["bare_curl_us"] = b * 1e6;
    state.counters["ratio"] = g_ratio;
}
BENCHMARK(BM_ServerCallBesideBareCurl)->Unit(benchmark::kMicrosecond)->UseManualTime()->MinTime(2.0);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("framework call / bare libcurl (medians): %.3f\n", g_ratio);
    return 0;
}
