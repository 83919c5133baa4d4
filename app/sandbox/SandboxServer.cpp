#include "app/sandbox/SandboxServer.h"

#include "tests/support/framework/FakeAppServices.h"
#include "tests/support/framework/FakeConsentEndpoints.h"
#include "tests/support/framework/FakeDailyPrizeEndpoints.h"
#include "tests/support/framework/FakeGameEndpoints.h"

#include "engine/core/Log.h"

namespace Sandbox
{

using qor::testsupport::FakeAppServices;
using qor::testsupport::FakeConsentEndpoints;
using qor::testsupport::FakeGameEndpoints;

SandboxServer::SandboxServer(Options options) : _options(std::move(options))
{
    _words = WordList::Load(_options.wordListPath);
    if (!_words)
    {
        _error = "no usable word list at " + _options.wordListPath + " (Debian package wamerican)";
        return;
    }
    _generator = std::make_unique<PuzzleGenerator>(*_words, _options.key);
    _speedRounds = std::make_unique<SpeedRoundMaker>(*_words, _options.key);
    _roundBackground = FakeGameEndpoints::ImageBytes(16);

    _fake = std::make_unique<FakeAppServices>(_routedClient);
    if (!_fake->IsRunning())
    {
        _error = "the server did not start: " + _fake->Error();
        return;
    }
    _fake->answerDelayMs = static_cast<long>(_options.answerDelay.count());
    if (!ChooseHostNames())
        return;
    _fake->Game().SetLevelSource([this](int level, const std::string& assetsHost)
                                 { return Level(level, assetsHost); });
    _fake->Game().SetSpeedRoundSources(
        [this](const std::string& assetsHost) { return SpeedRounds(assetsHost); },
        [this](const std::string& code, const std::string& assetsHost) { return SpeedRound(code, assetsHost); });
    _fake->RoutePrefix("GET", kRoundArtPrefix, [this](const qor::testsupport::RecordedRequest&)
                       { return qor::testsupport::Reply::Bytes(200, _roundBackground, "image/png"); });
    // The sandbox shows a prize: the status names the manifest.
    _fake->DailyPrize().SetStatus(qor::testsupport::FakeDailyPrizeEndpoints::StatusWithManifest());
    // A new player has no hints, so the hint button offers a rewarded ad; an interstitial follows
    // every puzzle of the first level.
    _fake->Game().SetLoot(0, 3);
    ::Responses::ConfigResponse config = FakeGameEndpoints::DefaultConfig();
    ::Responses::LevelAdRange ads;
    ads.rangeStart = 1;
    ads.rangeEnd = 1;
    ads.interstitialAds = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    config.app_params.levelAdRanges = {ads};
    _fake->Game().SetConfig(std::move(config));
}

SandboxServer::~SandboxServer()
{
    // The server threads call Level() through the fake's table: stop them while the levels exist.
    _fake.reset();
}

bool SandboxServer::ChooseHostNames()
{
    const qor::Utils::AppServicesHosts& served = _fake->Hosts();
    for (auto role : kRoles)
    {
        if (!_options.appHosts)
        {
            _hostNames.push_back(served.HostName(role, _options.environment));
            continue;
        }
        const qor::Utils::AppServicesHosts& app = *_options.appHosts;
        if (app.Label(role).empty() || app.productionDomain.empty())
            continue; // the app has no host of this role to reach
        const std::string name = app.HostName(role, _options.environment);
        // The certificate only names the fake's hosts: any other name would fail the app's check.
        if (!served.IsHostOf(role, name))
        {
            _error = "the app's host " + name + " is not one the sandbox answers for (its domain is " +
                     served.productionDomain + ")";
            _hostNames.clear();
            return false;
        }
        _hostNames.push_back(name);
    }
    if (_hostNames.empty())
    {
        _error = "the app's hosts name no host to answer for";
        return false;
    }
    // The outside consent platform's host, which the certificate names too.
    _hostNames.push_back(FakeConsentEndpoints::kConsentHost);
    return true;
}

bool SandboxServer::IsRunning() const
{
    return _error.empty() && _fake && _fake->IsRunning();
}

const std::string& SandboxServer::Error() const
{
    return _error;
}

int SandboxServer::Port() const
{
    return _fake ? _fake->Server().Port() : 0;
}

const std::string& SandboxServer::CaFile() const
{
    static const std::string kNone;
    return _fake ? _fake->Server().CaFile() : kNone;
}

const std::vector<std::string>& SandboxServer::HostNames() const
{
    return _hostNames;
}

std::string SandboxServer::StartLine() const
{
    std::string line =
        "vorbalina-sandbox port=" + std::to_string(Port()) + " ca-file=" + CaFile() + " hosts=";
    for (std::size_t i = 0; i < _hostNames.size(); ++i)
        line += (i > 0 ? "," : "") + _hostNames[i];
    return line;
}

std::size_t SandboxServer::RequestCount() const
{
    return _fake ? _fake->Server().RequestCount() : 0;
}

Responses::LevelDataResponse SandboxServer::Level(int level, const std::string& assetsHost) const
{
    // Held while a level is made: two requests for a new level make it once, and the word list is
    // read by one thread at a time.
    std::lock_guard lock(_mutex);
    const auto key = std::make_pair(level, assetsHost);
    auto found = _levels.find(key);
    if (found != _levels.end())
        return found->second;
    const std::string origin = "https://" + assetsHost;
    std::string artBase = origin + FakeGameEndpoints::kArtPrefix;
    artBase.pop_back(); // the generator adds "/level<n>/..."
    Responses::LevelDataResponse data = _generator->Level(level, artBase);
    data.music_assets.background =
        origin + FakeGameEndpoints::kMusicPrefix + "level-" + std::to_string(level) + ".mp3";
    engine::Log::Info("sandbox: made level " + std::to_string(level) + " for " + assetsHost);
    return _levels.emplace(key, std::move(data)).first->second;
}

std::vector<Objects::UserSpeedRoundData> SandboxServer::SpeedRounds(const std::string& assetsHost) const
{
    return _speedRounds->Day(_options.speedRoundDay,
                             "https://" + assetsHost + FakeGameEndpoints::kSpeedRoundDataPrefix);
}

std::optional<Objects::DailyChallengeData> SandboxServer::SpeedRound(const std::string& code,
                                                                   const std::string& assetsHost) const
{
    // The word list is read by one thread at a time.
    std::lock_guard lock(_mutex);
    return _speedRounds->Round(code, "https://" + assetsHost + kRoundArtPrefix + code + ".png");
}

} // namespace Sandbox
