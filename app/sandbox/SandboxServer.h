#pragma once

#include "app/sandbox/PuzzleGenerator.h"
#include "app/sandbox/SpeedRoundMaker.h"
#include "app/sandbox/WordList.h"

#include "framework/core/AppServicesHosts.h"
#include "framework/core/Qor.h"
#include "game/data/LevelDataResponse.h"
#include "tests/support/framework/FakeGameEndpoints.h"

#include "engine/net/HttpClient.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qor::testsupport
{
class FakeAppServices;
}

namespace Sandbox
{

// A stand-in for the maker's servers that a run of the app can talk to: one loopback HTTPS server with
// a certificate made at start, answering every endpoint the app calls from the fake app-services
// table, with levels made by PuzzleGenerator from a word list. The same key gives the same levels.
//
// The server answers under the host names of the fake's table; the app's hosts (its AppServicesHosts
// asset) must be among them, or the app's certificate check fails. Requests are answered on the
// server's threads; nothing here needs the frame loop.
class SandboxServer
{
public:
    struct Options
    {
        std::uint64_t key = 42;
        qor::Qor::Environment environment = qor::Qor::Environment::Dev;
        std::string wordListPath = WordList::DebianPath;
        // The app's hosts; none: the names the fake answers for.
        std::optional<qor::Utils::AppServicesHosts> appHosts;
        // The day whose speed rounds the user status lists (whole days since 1970-01-01 UTC): by
        // default the day of the fake's server time.
        std::int64_t speedRoundDay = qor::testsupport::FakeGameEndpoints::kRoundsStart / 86400;
        // Every answer is held back this long (a slow server).
        std::chrono::milliseconds answerDelay{0};
    };

    // Where the round backgrounds are served (one small PNG made at start).
    static constexpr const char* kRoundArtPrefix = "/vorbalina/speedround-art/";

    explicit SandboxServer(Options options);
    // Stops the server before the levels it serves go.
    ~SandboxServer();
    SandboxServer(const SandboxServer&) = delete;
    SandboxServer& operator=(const SandboxServer&) = delete;

    // False when the word list, the socket, the certificate or the app's hosts were not usable (see
    // Error()).
    bool IsRunning() const;
    const std::string& Error() const;

    int Port() const;
    // The PEM file of the server's certificate, which is its own authority; removed when it stops.
    const std::string& CaFile() const;
    // The chosen environment's app-services, assets, promo and static-content hosts.
    const std::vector<std::string>& HostNames() const;
    // "vorbalina-sandbox port=<n> ca-file=<path> hosts=<a>,<b>,<c>,<d>,<consent>": what the app needs to reach
    // it (the app's "--sandbox-port" and "--ca-file" options).
    std::string StartLine() const;
    // Requests answered so far (every one is kept: meant for runs of minutes, not days).
    std::size_t RequestCount() const;

    // Level `level` as its data URL answers it, art and music on `assetsHost`. Made once per level and
    // host, then kept; safe to call from the server's threads.
    Responses::LevelDataResponse Level(int level, const std::string& assetsHost) const;
    // The day's speed rounds and the data of one (by its code), as the routes answer them.
    std::vector<Objects::UserSpeedRoundData> SpeedRounds(const std::string& assetsHost) const;
    std::optional<Objects::DailyChallengeData> SpeedRound(const std::string& code, const std::string& assetsHost) const;

private:
    static constexpr qor::Utils::AppServicesHosts::Role kRoles[] = {
        qor::Utils::AppServicesHosts::Role::AppServices, qor::Utils::AppServicesHosts::Role::Assets,
        qor::Utils::AppServicesHosts::Role::Promo, qor::Utils::AppServicesHosts::Role::StaticContent};

    bool ChooseHostNames();

    Options _options;
    std::string _error;
    std::vector<std::string> _hostNames;
    std::optional<WordList> _words;
    std::unique_ptr<PuzzleGenerator> _generator;
    std::unique_ptr<SpeedRoundMaker> _speedRounds;
    std::vector<std::uint8_t> _roundBackground;
    mutable std::mutex _mutex;
    mutable std::map<std::pair<int, std::string>, Responses::LevelDataResponse> _levels;
    // The fake routes this client to itself; nobody sends through it. It outlives the fake, whose
    // destructor puts its settings back.
    engine::HttpClient _routedClient;
    // Last: its server threads call Level(), so it stops before everything above goes.
    std::unique_ptr<qor::testsupport::FakeAppServices> _fake;
};

} // namespace Sandbox
