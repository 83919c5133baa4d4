#pragma once

#include "framework/core/AppServicesHosts.h"

#include "game/data/ConfigResponse.h"
#include "game/data/DailyChallengeData.h"
#include "game/data/LevelDataResponse.h"
#include "game/data/UserStatusResponse.h"

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qor::testsupport
{

class FakeAppServices;

// The game's section of the fake app-services table: the game server's endpoints and the data URLs
// its answers name, answering with the game's own records (::Responses::..., ::Objects::...).
//
// - GET  assets host "/vorbalina/config/app.json"        ::Responses::ConfigResponse
// - GET  "/vorbalina/v2/user/status"                      ::Responses::UserStatusResponse, naming the
//        level data, the three speed rounds and their art on the assets host of the caller's
//        environment
// - POST "/vorbalina/v1/game/complete", "/vorbalina/v2/game/complete"   ::Responses::GameEndResponse
// - PUT  "/v1/game/reward"                                 ::Responses::GameRewardResponse (400 without
//        a reward token)
// - GET / POST "/vorbalina/v1/loot"                        balances; a POST sets the new totals
// - GET  "/vorbalina/levels/<n>.json"                      ::Responses::LevelDataResponse of level n
// - GET  "/vorbalina/speedrounds/<mode>.json"              ::Objects::DailyChallengeData of the mode
// - GET  "/vorbalina/art/..."                              a PNG, ImageWidth(query) pixels wide
// - GET  "/vorbalina/music/..."                            an MPEG audio clip (AudioBytes)
//
// The routes are the fake's own (Route / RoutePrefix), so tests replace or fail them the usual way.
// Handlers run on the server's thread; the answer data here is guarded by its own mutex.
class FakeGameEndpoints
{
public:
    static constexpr const char* kConfigPath = "/vorbalina/config/app.json";
    static constexpr const char* kUserStatusPath = "/vorbalina/v2/user/status";
    static constexpr const char* kLevelCompletePath = "/vorbalina/v1/game/complete";
    static constexpr const char* kSpeedRoundCompletePath = "/vorbalina/v2/game/complete";
    static constexpr const char* kRewardPath = "/v1/game/reward";
    static constexpr const char* kLootPath = "/vorbalina/v1/loot";
    static constexpr const char* kLevelDataPrefix = "/vorbalina/levels/";
    static constexpr const char* kSpeedRoundDataPrefix = "/vorbalina/speedrounds/";
    static constexpr const char* kArtPrefix = "/vorbalina/art/";
    static constexpr const char* kMusicPrefix = "/vorbalina/music/";

    // The start and end of the day that the speed rounds cover (2024-03-15 UTC, epoch seconds).
    static constexpr std::int64_t kRoundsStart = 1710460800;
    static constexpr std::int64_t kRoundsEnd = kRoundsStart + 86400;

    // Installs the routes into the fake's table (called once by the fake itself).
    explicit FakeGameEndpoints(FakeAppServices& fake);
    FakeGameEndpoints(const FakeGameEndpoints&) = delete;
    FakeGameEndpoints& operator=(const FakeGameEndpoints&) = delete;

    // --- what the routes answer -------------------------------------------------------------------
    // The configuration (default: DefaultConfig; "{assets}" in its image URLs becomes the assets host).
    void SetConfig(::Responses::ConfigResponse config);
    // The level and puzzle of the user status (default 1 and 1).
    void SetLevel(int level, int game);
    // The hint and shuffle balances (default 3 and 3); POST "/vorbalina/v1/loot" sets them too.
    void SetLoot(int hints, int shuffles);
    int Hints() const;
    int Shuffles() const;
    // The token balance that game-end answers start from and raise (default 100).
    int TokenBalance() const;
    // The `server_time` text of the user status.
    void SetServerTime(std::string serverTime);
    // What GET "/vorbalina/levels/<n>.json" answers for level n on `assetsHost` (default: LevelData).
    // Runs on the server's thread, outside this class's lock: it must be safe to call from there.
    using LevelSource = std::function<::Responses::LevelDataResponse(int level, const std::string& assetsHost)>;
    void SetLevelSource(LevelSource source);
    // What the user status and the speed-round game-end answer list as the day's rounds, and what
    // GET "/vorbalina/speedrounds/<name>.json" answers (none: 404), in place of SpeedRounds and
    // SpeedRoundData. Both run on the server's thread, outside this class's lock.
    using RoundsSource = std::function<std::vector<::Objects::UserSpeedRoundData>(const std::string& assetsHost)>;
    using RoundDataSource =
        std::function<std::optional<::Objects::DailyChallengeData>(const std::string& name, const std::string& assetsHost)>;
    void SetSpeedRoundSources(RoundsSource rounds, RoundDataSource data);

    // --- the records, for tests that want to compare --------------------------------------------
    static ::Responses::ConfigResponse DefaultConfig();
    // Level `level` with 10 puzzles; its art and music on `assetsHost`.
    static ::Responses::LevelDataResponse LevelData(int level, const std::string& assetsHost);
    static ::Objects::DailyChallengeData SpeedRoundData(const std::string& mode,
                                                        const std::string& assetsHost);
    // The three rounds of the day ("rush", "crossword", "mystery"), data on `assetsHost`.
    static std::vector<::Objects::UserSpeedRoundData> SpeedRounds(const std::string& assetsHost);
    // The day's rounds as the routes answer them (the source, or SpeedRounds).
    std::vector<::Objects::UserSpeedRoundData> DayRounds(const std::string& assetsHost) const;

    // The width of the PNG an art URL answers: the query's "w=<n>" (1 to 64) or 4.
    static int ImageWidth(std::string_view query);
    static std::vector<std::uint8_t> ImageBytes(int width);
    // One MPEG-1 layer III frame (128 kbit/s, 44.1 kHz) of silence.
    static std::vector<std::uint8_t> AudioBytes();

private:
    // The assets host of the environment whose app-services or assets host `requestHost` is; the
    // request's own host for anything else.
    std::string AssetsHostFor(const std::string& requestHost) const;

    const Utils::AppServicesHosts _hosts;

    mutable std::mutex _mutex;
    ::Responses::ConfigResponse _config;
    int _level = 1;
    int _game = 1;
    int _hints = 3;
    int _shuffles = 3;
    int _tokens = 100;
    int _gamesPlayed = 0;
    std::string _serverTime = "3/15/2024 12:00:00 PM";
    LevelSource _levelSource;
    RoundsSource _roundsSource;
    RoundDataSource _roundDataSource;
};

} // namespace qor::testsupport
