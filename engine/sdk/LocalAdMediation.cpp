/*
 * Plays the mediation SDK in memory: each ad unit, keyed by format and id, moves from Idle through
 * Loading, Ready and Showing back to Idle. Load and Show record the call and change the state;
 * with AutoComplete on they defer CompleteLoad or CompleteShow, otherwise a caller has to run
 * those. The Complete methods check that the matching request is still open, pick the outcome and
 * report it through the Fire methods, which make no such check themselves. Where a Fire method
 * changes the unit's state, it does so before raising the event.
 */
#include "engine/sdk/LocalAdMediation.h"

#include "engine/core/Log.h"

namespace engine::sdk
{

namespace
{
const char* Flag(bool on)
{
    return on ? "true" : "false";
}

std::string Joined(const std::vector<std::string>& items)
{
    std::string out;
    for (const auto& item : items)
    {
        if (!out.empty())
            out += "|";
        out += item;
    }
    return out;
}
} // namespace

LocalAdMediation& LocalAdMediation::Instance()
{
    static LocalAdMediation instance;
    return instance;
}

LocalAdMediation::LocalAdMediation() : StandIn("AdMediation")
{
    RestoreDefaults();
}

LocalAdMediation::~LocalAdMediation() = default;

void LocalAdMediation::RestoreDefaults()
{
    RestoreStandIn();
    _sdkKey.clear();
    _userId.clear();
    _extraParameters.clear();
    _targeting = AdTargeting{};
    _doNotSell = false;
    _ageRestricted = false;
    _initializeCalled = false;
    _initialized = false;
    _units.clear();
    _loadOutcomes.clear();
    _reward = AdReward{"Reward", 1};
    _revenue = 0.01;
    _networkName = "LocalNetwork";
    _networks = {MediatedNetwork{"LocalNetwork", "1.0.0"}};
    // Drops every subscriber, so code that lives on after a reset has to subscribe again. The new
    // FormatEvents also number their handlers from 1 again, while initialized goes on counting, as
    // Clear leaves its next id alone.
    initialized.Clear();
    interstitial = FormatEvents{};
    rewarded = FormatEvents{};
}

void LocalAdMediation::SetSdkKey(std::string sdkKey)
{
    // The log takes its copy first, because the move below leaves sdkKey without a dependable
    // value. The other setters that move text keep the same order.
    Record("SetSdkKey", {sdkKey});
    _sdkKey = std::move(sdkKey);
}

void LocalAdMediation::SetUserId(std::string userId)
{
    Record("SetUserId", {userId});
    _userId = std::move(userId);
}

void LocalAdMediation::SetExtraParameter(std::string key, std::string value)
{
    Record("SetExtraParameter", {key, value});
    // A known key keeps its place and only gets the new value, so a key occurs once: a=1, b=2,
    // then a=3 gives a=3, b=2.
    for (auto& pair : _extraParameters)
    {
        if (pair.first == key)
        {
            pair.second = std::move(value);
            return;
        }
    }
    _extraParameters.emplace_back(std::move(key), std::move(value));
}

void LocalAdMediation::SetTargeting(AdTargeting targeting)
{
    Record("SetTargeting", {std::to_string(targeting.yearOfBirth), targeting.gender, targeting.email,
                            Joined(targeting.keywords), Joined(targeting.interests)});
    _targeting = std::move(targeting);
}

void LocalAdMediation::SetDoNotSell(bool doNotSell)
{
    Record("SetDoNotSell", {Flag(doNotSell)});
    _doNotSell = doNotSell;
}

void LocalAdMediation::SetAgeRestrictedUser(bool restricted)
{
    Record("SetAgeRestrictedUser", {Flag(restricted)});
    _ageRestricted = restricted;
}

void LocalAdMediation::Initialize()
{
    Record("Initialize", {_sdkKey});
    if (_sdkKey.empty())
        Log::Warning("[AdMediation] Initialize without an SDK key");
    // Marks a completion as due; an empty key only causes the warning. Two calls before it runs
    // still raise initialized once, since CompleteInitialization clears the mark.
    _initializeCalled = true;
    if (AutoComplete())
        Defer([this] { CompleteInitialization(); });
}

bool LocalAdMediation::CompleteInitialization()
{
    if (!_initializeCalled)
        return false;
    // Both flags change before the raise, so a handler that calls Initialize again opens a new
    // request instead of having it wiped afterwards.
    _initializeCalled = false;
    _initialized = true;
    initialized.Raise(MediationConfiguration{"US", false});
    return true;
}

void LocalAdMediation::Load(Format format, std::string adUnitId)
{
    Record("Load", {FormatName(format), adUnitId});
    auto& unit = UnitFor(format, adUnitId);
    if (unit.state == AdState::Ready)
        return; // already holds an ad: nothing to fetch
    // A unit that is Showing may load its next ad as well. A second Load while Loading defers
    // another completion; if the first has made the unit Ready, that one returns false and uses up
    // no queued outcome.
    unit.state = AdState::Loading;
    if (AutoComplete())
        Defer([this, format, adUnitId] { CompleteLoad(format, adUnitId); });
}

bool LocalAdMediation::IsReady(Format format, const std::string& adUnitId) const
{
    const Unit* unit = FindUnit(format, adUnitId);
    return unit != nullptr && unit->state == AdState::Ready;
}

void LocalAdMediation::Show(Format format, std::string adUnitId, std::string placement)
{
    Record("Show", {FormatName(format), adUnitId, placement});
    auto& unit = UnitFor(format, adUnitId);
    unit.placement = std::move(placement);
    unit.showPending = true;
    // Readiness is judged now and not at completion: an ad that finishes loading between Show and
    // CompleteShow does not rescue the show, which then ends in displayFailed.
    unit.showWhileReady = unit.state == AdState::Ready;
    if (unit.showWhileReady)
        unit.state = AdState::Showing;
    if (AutoComplete())
        Defer([this, format, adUnitId] { CompleteShow(format, adUnitId); });
}

void LocalAdMediation::SetLocalExtraParameter(Format format, std::string adUnitId, std::string key,
                                              std::string value)
{
    Record("SetLocalExtraParameter", {FormatName(format), adUnitId, key, value});
    auto& extras = UnitFor(format, adUnitId).localExtras;
    for (auto& pair : extras)
    {
        if (pair.first == key)
        {
            pair.second = std::move(value);
            return;
        }
    }
    extras.emplace_back(std::move(key), std::move(value));
}

void LocalAdMediation::ShowMediationDebugger()
{
    Record("ShowMediationDebugger");
}

std::vector<MediatedNetwork> LocalAdMediation::AvailableNetworks() const
{
    return _networks;
}

void LocalAdMediation::QueueLoadOutcome(LoadOutcome outcome)
{
    _loadOutcomes.push_back(std::move(outcome));
}

// The one queue serves both formats and all units, so the failure goes to whichever load completes
// once the earlier outcomes are used up, not to a given ad unit.
void LocalAdMediation::FailNextLoad(int code, std::string message)
{
    QueueLoadOutcome(LoadOutcome{false, AdError{code, std::move(message)}});
}

bool LocalAdMediation::CompleteLoad(Format format, const std::string& adUnitId)
{
    const Unit* unit = FindUnit(format, adUnitId);
    if (unit == nullptr || unit->state != AdState::Loading)
        return false;
    // Taken off the queue before any event is raised, so a handler may queue further outcomes or
    // load again. With nothing queued, the default LoadOutcome decides.
    LoadOutcome outcome;
    if (!_loadOutcomes.empty())
    {
        outcome = std::move(_loadOutcomes.front());
        _loadOutcomes.pop_front();
    }
    if (outcome.success)
        FireLoaded(format, adUnitId);
    else
        FireLoadFailed(format, adUnitId, outcome.error);
    return true;
}

bool LocalAdMediation::CompleteShow(Format format, const std::string& adUnitId)
{
    Unit* unit = FindUnit(format, adUnitId);
    if (unit == nullptr || !unit->showPending)
        return false;
    // Cleared before the events, so a handler may call Show for the same unit and that request
    // stays pending for its own completion.
    unit->showPending = false;
    if (!unit->showWhileReady)
    {
        FireDisplayFailed(format, adUnitId, AdError{-1, "Ad not ready"});
        return true;
    }
    // One ad info for the whole sequence: handlers may load the unit again in between, but the
    // ad on screen stays the one that was shown. Each Fire looks the unit up afresh.
    const AdInfo info = MakeAdInfo(format, adUnitId);
    FireDisplayed(format, adUnitId, info);
    FireRevenuePaid(format, adUnitId, info);
    // An interstitial gives displayed, revenuePaid, hidden; a rewarded ad adds rewardReceived
    // before hidden, so the reward has been reported by the time the ad closes.
    if (format == Format::Rewarded)
        FireRewardReceived(adUnitId, _reward, info);
    FireHidden(format, adUnitId, info);
    return true;
}

void LocalAdMediation::FireLoaded(Format format, const std::string& adUnitId, std::optional<AdInfo> info)
{
    // Ready is set before the raise, so that a loaded handler finds IsReady true and can call Show
    // at once.
    UnitFor(format, adUnitId).state = AdState::Ready;
    const AdInfo adInfo = info ? *info : MakeAdInfo(format, adUnitId);
    Events(format).loaded.Raise(adUnitId, adInfo);
}

void LocalAdMediation::FireLoadFailed(Format format, const std::string& adUnitId, AdError error)
{
    auto& unit = UnitFor(format, adUnitId);
    // A failure ends only a running load; a Ready or Showing ad is kept.
    if (unit.state == AdState::Loading)
        unit.state = AdState::Idle;
    Events(format).loadFailed.Raise(adUnitId, error);
}

void LocalAdMediation::FireDisplayed(Format format, const std::string& adUnitId, std::optional<AdInfo> info)
{
    const AdInfo adInfo = info ? *info : MakeAdInfo(format, adUnitId);
    Events(format).displayed.Raise(adUnitId, adInfo);
}

void LocalAdMediation::FireDisplayFailed(Format format, const std::string& adUnitId, AdError error,
                                         std::optional<AdInfo> info)
{
    auto& unit = UnitFor(format, adUnitId);
    if (unit.state == AdState::Showing)
        unit.state = AdState::Idle;
    const AdInfo adInfo = info ? *info : MakeAdInfo(format, adUnitId);
    Events(format).displayFailed.Raise(adUnitId, error, adInfo);
}

void LocalAdMediation::FireClicked(Format format, const std::string& adUnitId, std::optional<AdInfo> info)
{
    const AdInfo adInfo = info ? *info : MakeAdInfo(format, adUnitId);
    Events(format).clicked.Raise(adUnitId, adInfo);
}

void LocalAdMediation::FireHidden(Format format, const std::string& adUnitId, std::optional<AdInfo> info)
{
    // Only the ad on screen goes away: a load that a handler started meanwhile keeps running.
    auto& unit = UnitFor(format, adUnitId);
    if (unit.state == AdState::Showing)
        unit.state = AdState::Idle;
    const AdInfo adInfo = info ? *info : MakeAdInfo(format, adUnitId);
    Events(format).hidden.Raise(adUnitId, adInfo);
}

void LocalAdMediation::FireRewardReceived(const std::string& adUnitId, std::optional<AdReward> reward,
                                          std::optional<AdInfo> info)
{
    const AdInfo adInfo = info ? *info : MakeAdInfo(Format::Rewarded, adUnitId);
    const AdReward adReward = reward ? *reward : _reward;
    rewarded.rewardReceived.Raise(adUnitId, adReward, adInfo);
}

void LocalAdMediation::FireRevenuePaid(Format format, const std::string& adUnitId, std::optional<AdInfo> info)
{
    const AdInfo adInfo = info ? *info : MakeAdInfo(format, adUnitId);
    Events(format).revenuePaid.Raise(adUnitId, adInfo);
}

LocalAdMediation::AdState LocalAdMediation::State(Format format, const std::string& adUnitId) const
{
    const Unit* unit = FindUnit(format, adUnitId);
    return unit == nullptr ? AdState::Idle : unit->state;
}

AdInfo LocalAdMediation::MakeAdInfo(Format format, const std::string& adUnitId) const
{
    AdInfo info;
    info.adUnitIdentifier = adUnitId;
    info.adFormat = format == Format::Interstitial ? "INTERSTITIAL" : "REWARDED";
    info.networkName = _networkName;
    info.networkPlacement = adUnitId;
    // The placement is that of the unit's latest Show, so a loaded event before the first Show
    // carries an empty one. A Show made by a handler changes it, which is why CompleteShow builds
    // its info once.
    if (const Unit* unit = FindUnit(format, adUnitId))
        info.placement = unit->placement;
    info.creativeIdentifier = "local-creative";
    info.revenue = _revenue;
    info.revenuePrecision = "exact";
    info.dspName = "";
    return info;
}

std::string LocalAdMediation::LocalExtraParameter(Format format, const std::string& adUnitId,
                                                  const std::string& key) const
{
    const Unit* unit = FindUnit(format, adUnitId);
    if (unit == nullptr)
        return {};
    const std::string* value = FindText(unit->localExtras, key);
    // An unknown unit, a missing key and a stored empty value all give empty text, so a caller
    // cannot tell them apart here.
    return value == nullptr ? std::string() : *value;
}

const LocalAdMediation::Unit* LocalAdMediation::FindUnit(Format format, const std::string& adUnitId) const
{
    // Uses find, so that a query does not create the unit. The pointer leads into _units and lasts
    // at most until RestoreDefaults clears it.
    const auto it = _units.find(UnitKey{format, adUnitId});
    return it == _units.end() ? nullptr : &it->second;
}

LocalAdMediation::Unit* LocalAdMediation::FindUnit(Format format, const std::string& adUnitId)
{
    const auto it = _units.find(UnitKey{format, adUnitId});
    return it == _units.end() ? nullptr : &it->second;
}

} // namespace engine::sdk
