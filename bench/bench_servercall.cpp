// One authenticated request round trip through the framework's client (a task, polled by the frame
// loop) beside the same request made with bare libcurl on one reused handle, against the loopback
// fake server. The interesting figure is the ratio of the two times.
#include "engine/core/Runtime.h"
#include "engine/net/HttpClient.h"
#include "framework/core/Communication.h"
#include "framework/core/Qor.h"
#include "tests/support/framework/FakeAppServices.h"
#include "tests/support/framework/FrameworkTestScope.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <string>

namespace
{

constexpr const char* kPath = "/v1/bench";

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

void BM_MakeServerCall(benchmark::State& state)
{
    Loopback loopback;
    auto& runtime = engine::Runtime::Current();
    for (auto _ : state)
    {
        bool done = false;
        auto onAnswer = [&done](const std::string&) { done = true; };
        auto onError = [&done](const std::string&) { done = true; };
        runtime.StartTask(qor::Utils::Communication::MakeServerCall("GET", loopback.url, "", true, false,
                                                                   onAnswer, onError));
        while (!done)
            runtime.Step(0.0f);
    }
}
BENCHMARK(BM_MakeServerCall)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

size_t Discard(char*, size_t size, size_t count, void*) { return size * count; }

void BM_BareCurl(benchmark::State& state)
{
    Loopback loopback;
    const auto& server = loopback.fake.Server();
    CURL* curl = curl_easy_init();
    const std::string host = loopback.fake.Hosts().HostName(qor::Utils::AppServicesHosts::Role::AppServices,
                                                           qor::Qor::Env);
    curl_slist* connectTo =
        curl_slist_append(nullptr, (host + ":443:127.0.0.1:" + std::to_string(server.Port())).c_str());
    curl_slist* headers = nullptr;
    for (const char* h : {"Content-Type: application/json", "X-Forwarded-For: ", "Qor-Framework-Version: 4.2.0",
                          "Platform: android", "App-Id: bench", "App-Platform: bench/1", "Authentication: bench-token"})
        headers = curl_slist_append(headers, h);
    curl_easy_setopt(curl, CURLOPT_URL, loopback.url.c_str());
    curl_easy_setopt(curl, CURLOPT_CONNECT_TO, connectTo);
    curl_easy_setopt(curl, CURLOPT_CAINFO, server.CaFile().c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Discard);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 20L);
    for (auto _ : state)
        if (curl_easy_perform(curl) != CURLE_OK)
            state.SkipWithError("bare request failed");
    curl_slist_free_all(headers);
    curl_slist_free_all(connectTo);
    curl_easy_cleanup(curl);
}
BENCHMARK(BM_BareCurl)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

} // namespace
