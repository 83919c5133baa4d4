/*
 * Serves canned game-server answers from a small in-memory state: level position, hint and shuffle
 * balances, tokens and a games counter. The constructor installs lambdas as routes. Each request
 * then reads or changes that state under one mutex, fills a record and sends it back as JSON.
 * Status, level and round answers carry URLs built on an assets host derived from the request's
 * Host header, and those URLs lead back to the data, art and music routes installed here. Setters
 * may run between requests, and optional source callbacks replace the built-in level and round
 * data.
 */
#include "tests/support/framework/FakeGameEndpoints.h"

#include "tests/support/framework/FakeAppServices.h"

#include "game/data/AddLootPayload.h"
#include "game/data/GameEndPayload.h"
#include "game/data/GameEndResponse.h"
#include "game/data/GameRewardPayload.h"
#include "game/data/GameRewardResponse.h"
#include "game/data/LootResponses.h"

#include "engine/image/Texture.h"
#include "engine/json/Record.h"

#include <algorithm>
#include <charconv>

namespace qor::testsupport
{
namespace
{

using Role = Utils::AppServicesHosts::Role;

// AssetsHostFor searches this list. An environment left out of it is not recognised, and its
// requests get their own host back in asset URLs.
constexpr Qor::Environment kEnvironments[] = {Qor::Environment::Dev, Qor::Environment::Qa,
                                              Qor::Environment::Stg, Qor::Environment::Prod};
// Both the day's default rounds and the default round-data route read this list, so a mode added
// here is listed and served together.
constexpr const char* kModes[] = {"rush", "crossword", "mystery"};

std::string Https(const std::string& host, std::string_view path)
{
    // No slash is added between the parts, so the path has to begin with one.
    return "https://" + host + std::string(path);
}

void ReplaceAll(std::string& text, std::string_view what, std::string_view with)
{
    // The search resumes behind the inserted text, so a replacement that itself contains the
    // searched text cannot make the loop run forever.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

// The text between `prefix` and the last "." of the path ("/vorbalina/levels/12.json" gives "12").
std::string NameAfter(std::string_view path, std::string_view prefix)
{
    // The min keeps substr from throwing when the path is shorter than the prefix; the name is
    // then empty.
    std::string_view name = path.substr(std::min(prefix.size(), path.size()));
    // Only the last dot counts, so "a.b.json" gives "a.b", and a name without a dot is kept whole.
    std::size_t dot = name.rfind('.');
    return std::string(dot == std::string_view::npos ? name : name.substr(0, dot));
}

Reply BadRequest(const char* title)
{
    // The title goes into the JSON without escaping, so it must hold no quotes or backslashes.
    return Reply::Json(400, std::string("{\"code\":400,\"title\":\"") + title + "\"}");
}

} // namespace

// The handlers capture this object by pointer, so it has to live as long as the fake can still
// call its routes.
FakeGameEndpoints::FakeGameEndpoints(FakeAppServices& fake) : _hosts(fake.Hosts()), _config(DefaultConfig())
{
    fake.Route("GET", kConfigPath,
               [this](const RecordedRequest& request)
               {
                   std::string text;
                   {
                       std::lock_guard lock(_mutex);
                       text = engine::json::ToJson(_config);
                   }
                   // The placeholder is replaced in the serialized text rather than field by
                   // field, so it works wherever a config holds it, including one given to
                   // SetConfig. The stored config keeps its placeholders, so the next request can
                   // come from another environment.
                   ReplaceAll(text, "{assets}", AssetsHostFor(request.Header("Host")));
                   return Reply::Json(200, text);
               });

    fake.Route("GET", kUserStatusPath,
               [this](const RecordedRequest& request)
               {
                   const std::string assets = AssetsHostFor(request.Header("Host"));
                   ::Responses::UserStatusResponse status;
                   {
                       // The related fields are copied under one lock, so an answer cannot mix the
                       // level of one SetLevel call with the puzzle of another.
                       std::lock_guard lock(_mutex);
                       status.server_time = _serverTime;
                       status.level = _level;
                       status.game = _game;
                       status.next_level = _level + 1;
                       status.loot.hints = _hints;
                       status.loot.shuffles = _shuffles;
                   }
                   // Built from the copy in the record, because the lock has been released and
                   // _level may have changed since. Level 7 gives "L7" and a URL ending in
                   // "levels/7.json".
                   status.level_code = "L" + std::to_string(status.level);
                   status.level_url =
                       Https(assets, kLevelDataPrefix + std::to_string(status.level) + ".json");
                   status.challenge_code = "SR-20240315";
                   status.challenge_url = Https(assets, kSpeedRoundDataPrefix);
                   // DayRounds takes _mutex itself, and std::mutex is not recursive, so this call
                   // has to stay outside the locked block above.
                   status.endless = DayRounds(assets);
                   status.first_gameplay = false;
                   status.time_to_play_again = 0;
                   return Reply::Json(200, engine::json::ToJson(status));
               });

    // One factory makes the handlers of both completion routes. The returned lambda holds its own
    // copies of the object pointer and the flag, so it stays valid after this local variable is
    // gone.
    auto gameEnd = [this](bool speedRound)
    {
        return [this, speedRound](const RecordedRequest& request)
        {
            ::Payloads::GameEndPayload payload;
            // A body that cannot be read or has no code is refused before the lock, so it changes
            // neither the balance nor the progress.
            if (!engine::json::FromJson(request.body, payload) || payload.code.empty())
                return BadRequest("bad game-end body");
            ::Responses::GameEndResponse answer;
            // Score pays one token per full ten points, and a negative score pays nothing. A score
            // of 57 with 8 payload tokens earns 5 for a level game and 5 + 8 = 13 for a speed
            // round.
            const int earned = std::max(0, payload.score / 10) + (speedRound ? payload.tokens : 0);
            {
                std::lock_guard lock(_mutex);
                // Read before the addition, so the answer shows both sides of the change: 100 and
                // 113 when 13 tokens are earned from the starting balance.
                answer.previous_balance = _tokens;
                _tokens += earned;
                answer.tokens = _tokens;
                // Speed rounds only raise their own counter and leave the level position alone. A
                // level game advances _game: finishing game 10 of level 3 makes it 11, which wraps
                // to game 1 of level 4.
                if (speedRound)
                    answer.games_played = ++_gamesPlayed;
                else if (++_game > 10)
                {
                    // A finished level game moves the player on, as the real server does.
                    _game = 1;
                    ++_level;
                }
            }
            answer.tokens_earned = earned;
            answer.tokens_awarded = earned;
            // A speed round gets the entries that the caller reported, while a level game gets
            // one.
            answer.entries_awarded = speedRound ? payload.entries : 1;
            // The tokens and prize-box values from here on are the same for every game end, so a
            // test cannot tell two answers apart by them.
            answer.video_reward_token = "fake-video-reward-token";
            answer.prize_box_token = "fake-prize-box-token";
            answer.prize_box_status = 1;
            answer.prize_box_total = 3;
            answer.prize_box = ::Responses::PrizeBoxData{1, 1, 5, 1};
            answer.popup_frequency = 3;
            if (speedRound)
            {
                // The 5 matches word_goal in SpeedRoundData but is not read from it. A round
                // source with another goal does not change this check.
                answer.goal_words_found = payload.words >= 5;
                // This sits after the locked block for the same reason as in the status route:
                // DayRounds locks _mutex again.
                answer.endless = DayRounds(AssetsHostFor(request.Header("Host")));
            }
            return Reply::Json(200, engine::json::ToJson(answer));
        };
    };
    fake.Route("POST", kLevelCompletePath, gameEnd(false));
    fake.Route("POST", kSpeedRoundCompletePath, gameEnd(true));

    fake.Route("PUT", kRewardPath,
               [this](const RecordedRequest& request)
               {
                   ::Payloads::GameRewardPayload payload;
                   if (!engine::json::FromJson(request.body, payload) || payload.reward.empty())
                       return BadRequest("no reward");
                   ::Responses::GameRewardResponse answer;
                   std::lock_guard lock(_mutex);
                   answer.previous_balance = _tokens;
                   // Each accepted reward pays a fixed 10 tokens, whatever its text says. Sending
                   // the same reward twice pays twice, so 100 becomes 110 and then 120.
                   _tokens += 10;
                   answer.tokens = _tokens;
                   answer.tokens_earned = 10;
                   answer.tokens_awarded = 10;
                   answer.entries_awarded = 1;
                   answer.entries_earned = 1;
                   return Reply::Json(200, engine::json::ToJson(answer));
               });

    fake.Route("GET", kLootPath,
               [this](const RecordedRequest&)
               {
                   ::Responses::GetLootResponse answer;
                   std::lock_guard lock(_mutex);
                   answer.hints = _hints;
                   answer.shuffles = _shuffles;
                   return Reply::Json(200, engine::json::ToJson(answer));
               });
    fake.Route("POST", kLootPath,
               [this](const RecordedRequest& request)
               {
                   ::Payloads::AddLootPayload payload;
                   // Zero is accepted as a valid balance. A negative number in either field
                   // rejects the whole body, so neither balance changes.
                   if (!engine::json::FromJson(request.body, payload) || payload.hints < 0 ||
                       payload.shuffles < 0)
                       return BadRequest("bad loot body");
                   std::lock_guard lock(_mutex);
                   // The payload replaces the balances rather than adding to them: with 3 hints
                   // stored, a body of 5 leaves 5, not 8. The "awarded" fields below therefore
                   // report the new totals.
                   _hints = payload.hints;
                   _shuffles = payload.shuffles;
                   ::Responses::AddLootResponse answer;
                   answer.hints_awarded = _hints;
                   answer.shuffles_awarded = _shuffles;
                   return Reply::Json(200, engine::json::ToJson(answer));
               });

    fake.RoutePrefix("GET", kLevelDataPrefix,
                     [this](const RecordedRequest& request)
                     {
                         const std::string name = NameAfter(request.path, kLevelDataPrefix);
                         int level = 0;
                         auto [end, problem] = std::from_chars(name.data(), name.data() + name.size(), level);
                         // The whole name has to be a positive number. "12a" stops before the end,
                         // an empty name or one too large for int sets an error, and "0" and "-3"
                         // parse but fail the last test.
                         if (problem != std::errc{} || end != name.data() + name.size() || level <= 0)
                             return Reply::Text(404, "no such level");
                         LevelSource source;
                         {
                             std::lock_guard lock(_mutex);
                             // Copying the callback lets it run without the lock. It can then call
                             // members such as Hints without deadlock, and a SetLevelSource call
                             // meanwhile does not disturb it.
                             source = _levelSource;
                         }
                         const std::string assets = AssetsHostFor(request.Header("Host"));
                         return Reply::Json(200, engine::json::ToJson(source ? source(level, assets)
                                                                             : LevelData(level, assets)));
                     });

    fake.RoutePrefix("GET", kSpeedRoundDataPrefix,
                     [this](const RecordedRequest& request)
                     {
                         const std::string name = NameAfter(request.path, kSpeedRoundDataPrefix);
                         const std::string assets = AssetsHostFor(request.Header("Host"));
                         RoundDataSource source;
                         {
                             std::lock_guard lock(_mutex);
                             source = _roundDataSource;
                         }
                         if (source)
                         {
                             // With a source set, the source alone decides which names exist: the
                             // list of modes is not consulted, and an empty optional becomes a
                             // 404.
                             const auto data = source(name, assets);
                             return data ? Reply::Json(200, engine::json::ToJson(*data))
                                         : Reply::Text(404, "no such round");
                         }
                         // The comparison is by text, not by pointer, because name is a
                         // std::string.
                         if (std::find(std::begin(kModes), std::end(kModes), name) == std::end(kModes))
                             return Reply::Text(404, "no such round");
                         return Reply::Json(200, engine::json::ToJson(SpeedRoundData(name, assets)));
                     });

    // Whatever path follows the prefix gets a picture, so the art URLs in the records need no
    // matching file. Only the query changes the result, and no shared state is read, so no lock is
    // needed.
    fake.RoutePrefix("GET", kArtPrefix,
                     [](const RecordedRequest& request)
                     { return Reply::Bytes(200, ImageBytes(ImageWidth(request.query)), "image/png"); });
    fake.RoutePrefix("GET", kMusicPrefix,
                     [](const RecordedRequest&) { return Reply::Bytes(200, AudioBytes(), "audio/mpeg"); });
}

void FakeGameEndpoints::SetConfig(::Responses::ConfigResponse config)
{
    std::lock_guard lock(_mutex);
    _config = std::move(config);
}

// Values are stored as given. SetLevel(4, 10) puts the player on the last puzzle, so the next
// finished level game moves the status to level 5, game 1.
void FakeGameEndpoints::SetLevel(int level, int game)
{
    std::lock_guard lock(_mutex);
    _level = level;
    _game = game;
}

// Both balances change under one lock, so a loot request cannot see a new hint count beside an old
// shuffle count.
void FakeGameEndpoints::SetLoot(int hints, int shuffles)
{
    std::lock_guard lock(_mutex);
    _hints = hints;
    _shuffles = shuffles;
}

int FakeGameEndpoints::Hints() const
{
    std::lock_guard lock(_mutex);
    return _hints;
}

int FakeGameEndpoints::Shuffles() const
{
    std::lock_guard lock(_mutex);
    return _shuffles;
}

int FakeGameEndpoints::TokenBalance() const
{
    std::lock_guard lock(_mutex);
    return _tokens;
}

// The text is passed on without parsing, so a test can also send a time that the client cannot
// read.
void FakeGameEndpoints::SetServerTime(std::string serverTime)
{
    std::lock_guard lock(_mutex);
    _serverTime = std::move(serverTime);
}

// An empty function brings back the built-in LevelData.
void FakeGameEndpoints::SetLevelSource(LevelSource source)
{
    std::lock_guard lock(_mutex);
    _levelSource = std::move(source);
}

// Each source falls back on its own: an empty one restores its built-in data while the other stays
// in use. Names listed by a custom rounds source need a data source that knows them, unless they
// are built-in modes.
void FakeGameEndpoints::SetSpeedRoundSources(RoundsSource rounds, RoundDataSource data)
{
    std::lock_guard lock(_mutex);
    _roundsSource = std::move(rounds);
    _roundDataSource = std::move(data);
}

// Takes the lock itself, so callers must not hold _mutex. The source is copied first and called
// after the lock is released.
std::vector<::Objects::UserSpeedRoundData> FakeGameEndpoints::DayRounds(const std::string& assetsHost) const
{
    RoundsSource source;
    {
        std::lock_guard lock(_mutex);
        source = _roundsSource;
    }
    return source ? source(assetsHost) : SpeedRounds(assetsHost);
}

std::string FakeGameEndpoints::AssetsHostFor(const std::string& requestHost) const
{
    for (Qor::Environment env : kEnvironments)
    {
        // The whole text is compared, including case and any port. The app-services host maps to
        // the assets host of the same environment, and an assets host maps to itself.
        if (requestHost == _hosts.HostName(Role::AppServices, env) ||
            requestHost == _hosts.HostName(Role::Assets, env))
            return _hosts.HostName(Role::Assets, env);
    }
    return requestHost;
}

::Responses::ConfigResponse FakeGameEndpoints::DefaultConfig()
{
    ::Responses::ConfigResponse config;
    ::Responses::FirstGameplayData offer;
    offer.reward_key = "first_hints";
    offer.reward_type = "hints";
    offer.reward_amount = 3;
    // The placeholder is only filled in by the config route, so a test that calls DefaultConfig
    // directly sees it unreplaced.
    offer.reward_asset_tile = "https://{assets}/vorbalina/art/first/tile.png";
    offer.reward_asset_lobby = "https://{assets}/vorbalina/art/first/lobby.png";
    offer.reward_description = "Three free hints";
    config.firstgameplay_assets.push_back(offer);

    config.app_params.AndroidStoreUrl = "https://store.invalid/vorbalina";
    config.app_params.MinAndroidBuild = "1.0.0";
    config.app_params.gameAdIndex = {3, 6, 9};
    config.app_params.gameRewardedAdIndex = {2, 5, 8};
    config.app_params.reward_asset_reward = "https://{assets}/vorbalina/art/first/reward.png";
    config.app_params.SweepsRules = "https://{assets}/vorbalina/rules.html";
    config.app_params.SweepsFacts = "https://{assets}/vorbalina/facts.html";
    config.app_params.maxHints = 20;
    config.app_params.maxShuffles = 20;

    ::Responses::AppServicesAdConfig ads;
    ads.title = ::Responses::AppServicesAdConfig::kRewardedPayoutGroup;
    ads.RewardedAd = ::Responses::AdContainer{10, 1, 3};
    config.ad_configuration.push_back(ads);
    return config;
}

::Responses::LevelDataResponse FakeGameEndpoints::LevelData(int level, const std::string& assetsHost)
{
    ::Responses::LevelDataResponse data;
    data.level = level;
    // Ten puzzles per level match the game-end handler, which moves to the next level after game
    // 10. Change both together.
    for (int game = 1; game <= 10; ++game)
    {
        ::Objects::PuzzleData puzzle;
        puzzle.game = game;
        // Each word below can be spelled from these four letters, and "cats" and "scat" use all of
        // them.
        puzzle.content.letters = {"C", "A", "T", "S"};
        puzzle.content.theme_words = {{"cat", 0, 0}, {"act", 1, 0}, {"sat", 2, 0}};
        puzzle.content.bonus_words = {"cats", "scat"};
        data.content.push_back(std::move(puzzle));
    }
    // Level 7 gives "/vorbalina/art/level-7/", which lies under the art prefix, so the route
    // installed above answers these pictures.
    const std::string art = std::string(kArtPrefix) + "level-" + std::to_string(level) + "/";
    data.assets.background = Https(assetsHost, art + "background.png");
    data.assets.splash = Https(assetsHost, art + "splash.png");
    data.assets.lobbytile = Https(assetsHost, art + "lobbytile.png");
    data.colors.splash_gradient_top = "#112233";
    data.colors.splash_gradient_bottom = "#445566";
    data.music_assets.background =
        Https(assetsHost, std::string(kMusicPrefix) + "level-" + std::to_string(level) + ".mp3");
    return data;
}

::Objects::DailyChallengeData FakeGameEndpoints::SpeedRoundData(const std::string& mode,
                                                                const std::string& assetsHost)
{
    ::Objects::DailyChallengeData data;
    data.time = 60;
    data.end_of_game_token_multiplier = 1;
    data.end_of_game_bonus_tokens = 5;
    data.score_to_tokens_multiplier = 1;
    data.first_word_bonus_multiplier = 2;
    data.goal_words_bonus_multiplier = 2;
    // The game-end handler uses the same number, written out there, to decide whether the goal was
    // reached.
    data.word_goal = 5;
    data.word_count = 8;
    data.max_entries = 100;
    data.entries_per_word = 1;
    data.tokens_per_word = 2;
    data.time_per_word = 3;
    data.mode = mode;
    // The same form as the code in SpeedRounds, so the listed round and its data agree: "SR-rush"
    // in both.
    data.code = "SR-" + mode;
    data.content.letters = {"S", "T", "A", "R", "E"};
    data.content.theme_words = {"star", "rate", "tears", "stare", "aster"};
    // Word Rush takes its words from the bonus list: the theme words are among them.
    data.content.bonus_words = {"star", "rate", "tears", "stare", "aster", "art", "eat", "sea", "rats", "tea"};
    data.assets.background = Https(assetsHost, std::string(kArtPrefix) + "speedrounds/" + mode + ".png");
    data.colors.splash_gradient_top = "#223344";
    data.colors.splash_gradient_bottom = "#556677";
    return data;
}

std::vector<::Objects::UserSpeedRoundData> FakeGameEndpoints::SpeedRounds(const std::string& assetsHost)
{
    std::vector<::Objects::UserSpeedRoundData> rounds;
    // The value rises by 10 with each round, giving 10, 20 and 30, so tests can tell the rounds
    // apart by it.
    int tokens = 10;
    for (const char* mode : kModes)
    {
        ::Objects::UserSpeedRoundData round;
        round.name = std::string("Fake ") + mode;
        round.start_time = kRoundsStart;
        round.end_time = kRoundsEnd;
        round.token_value = tokens;
        tokens += 10;
        // The round-data route cuts this back to the mode: "/vorbalina/speedrounds/rush.json"
        // gives "rush".
        round.url = Https(assetsHost, std::string(kSpeedRoundDataPrefix) + mode + ".json");
        round.code = std::string("SR-") + mode;
        round.mode = mode;
        rounds.push_back(std::move(round));
    }
    return rounds;
}

int FakeGameEndpoints::ImageWidth(std::string_view query)
{
    std::size_t start = 0;
    // Walks the parts between "&" signs. For "a=1&w=12" the first part ends at 3, the second
    // starts at 4 and gives 12. After the last part start is one past the size, which ends the
    // loop.
    while (start <= query.size())
    {
        std::size_t end = std::min(query.find('&', start), query.size());
        std::string_view pair = query.substr(start, end - start);
        if (pair.size() > 2 && pair.substr(0, 2) == "w=")
        {
            int width = 0;
            auto [ptr, problem] = std::from_chars(pair.data() + 2, pair.data() + pair.size(), width);
            // A width with trailing text or outside 1 to 64 is skipped, not clamped, and the
            // search goes on: "w=65&w=8" gives 8.
            if (problem == std::errc{} && ptr == pair.data() + pair.size() && width >= 1 && width <= 64)
                return width;
        }
        start = end + 1;
    }
    return 4;
}

std::vector<std::uint8_t> FakeGameEndpoints::ImageBytes(int width)
{
    // Two rows of four bytes per pixel, so width 4 needs 32 bytes. The width must be at least 1,
    // because the first byte is written without a check.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * 2 * 4, 255);
    // Makes the content depend on the width as well as the size. For widths of 1 to 64 the value
    // runs from 3 to 192, so it fits a byte without wrapping.
    pixels[0] = static_cast<std::uint8_t>(width * 3);
    return engine::Texture(width, 2, pixels).EncodePng();
}

std::vector<std::uint8_t> FakeGameEndpoints::AudioBytes()
{
    // 144 * 128000 / 44100 = 417 bytes per frame without padding.
    std::vector<std::uint8_t> frame(417, 0);
    frame[0] = 0xFF;
    frame[1] = 0xFB; // MPEG-1, layer III, no CRC
    frame[2] = 0x90; // 128 kbit/s, 44.1 kHz, no padding
    frame[3] = 0x64; // joint stereo
    return frame;
}

} // namespace qor::testsupport
