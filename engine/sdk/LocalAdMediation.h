#pragma once

#include "engine/sdk/IAdMediation.h"
#include "engine/sdk/StandIn.h"

#include <deque>
#include <map>
#include <optional>
#include <utility>

namespace engine::sdk
{

// Local stand-in of the ad-mediation SDK. Loads and shows stay pending until the test (or, with
// auto-completion on, the next frame) completes them; by default every load succeeds and every
// show of a ready ad plays to the end: displayed, revenue paid, the reward (rewarded ads), hidden.
class LocalAdMediation final : public IAdMediation, public StandIn
{
public:
    enum class AdState
    {
        Idle,
        Loading,
        Ready,
        Showing
    };

    struct LoadOutcome
    {
        bool success = true;
        AdError error;
    };

    static LocalAdMediation& Instance();

    LocalAdMediation();
    ~LocalAdMediation();

    // IAdMediation
    void SetSdkKey(std::string sdkKey) override;
    void SetUserId(std::string userId) override;
    void SetExtraParameter(std::string key, std::string value) override;
    void SetTargeting(AdTargeting targeting) override;
    void SetDoNotSell(bool doNotSell) override;
    void SetAgeRestrictedUser(bool restricted) override;
    void Initialize() override;
    bool IsInitialized() const override { return _initialized; }
    void Load(Format format, std::string adUnitId) override;
    bool IsReady(Format format, const std::string& adUnitId) const override;
    void Show(Format format, std::string adUnitId, std::string placement) override;
    void SetLocalExtraParameter(Format format, std::string adUnitId, std::string key,
                                std::string value) override;
    void ShowMediationDebugger() override;
    std::vector<MediatedNetwork> AvailableNetworks() const override;

    // Scripting. Outcomes queued here are used by the next loads, in order; then loads succeed.
    void QueueLoadOutcome(LoadOutcome outcome);
    void FailNextLoad(int code = -1, std::string message = "No fill");
    void SetReward(AdReward reward) { _reward = std::move(reward); }
    void SetRevenue(double revenue) { _revenue = revenue; }
    void SetNetworkName(std::string name) { _networkName = std::move(name); }
    void SetAvailableNetworks(std::vector<MediatedNetwork> networks) { _networks = std::move(networks); }

    // Finishes Initialize: marks the SDK initialised and raises `initialized`. Returns false when
    // Initialize has not been called.
    bool CompleteInitialization();
    // Finishes a pending load with the next outcome (loaded or load failed). False when none pends.
    bool CompleteLoad(Format format, const std::string& adUnitId);
    // Plays a pending show: a ready ad raises displayed, revenuePaid, rewardReceived (rewarded) and
    // hidden; an ad that was not ready raises displayFailed. False when no show pends for the unit.
    bool CompleteShow(Format format, const std::string& adUnitId);

    // Raise one callback directly, with the ad info the stand-in would report (or the given one).
    // Loaded marks the unit ready; load failed, hidden and display failed make it idle again.
    void FireLoaded(Format format, const std::string& adUnitId, std::optional<AdInfo> info = std::nullopt);
    void FireLoadFailed(Format format, const std::string& adUnitId, AdError error);
    void FireDisplayed(Format format, const std::string& adUnitId, std::optional<AdInfo> info = std::nullopt);
    void FireDisplayFailed(Format format, const std::string& adUnitId, AdError error,
                           std::optional<AdInfo> info = std::nullopt);
    void FireClicked(Format format, const std::string& adUnitId, std::optional<AdInfo> info = std::nullopt);
    void FireHidden(Format format, const std::string& adUnitId, std::optional<AdInfo> info = std::nullopt);
    void FireRewardReceived(const std::string& adUnitId, std::optional<AdReward> reward = std::nullopt,
                            std::optional<AdInfo> info = std::nullopt);
    void FireRevenuePaid(Format format, const std::string& adUnitId,
                         std::optional<AdInfo> info = std::nullopt);

    // Inspection.
    AdState State(Format format, const std::string& adUnitId) const;
    // The ad info the stand-in reports for a unit (placement of its latest show).
    AdInfo MakeAdInfo(Format format, const std::string& adUnitId) const;
    const std::string& SdkKey() const { return _sdkKey; }
    const std::string& UserId() const { return _userId; }
    const StringPairs& ExtraParameters() const { return _extraParameters; }
    const AdTargeting& Targeting() const { return _targeting; }
    bool DoNotSell() const { return _doNotSell; }
    bool AgeRestrictedUser() const { return _ageRestricted; }
    // Empty when never set.
    std::string LocalExtraParameter(Format format, const std::string& adUnitId, const std::string& key) const;

    // Back to a fresh SDK: state, script, log and event handlers cleared.
    void RestoreDefaults();

private:
    struct Unit
    {
        AdState state = AdState::Idle;
        bool showPending = false;
        bool showWhileReady = false;
        std::string placement;
        StringPairs localExtras;
    };

    using UnitKey = std::pair<Format, std::string>;

    Unit& UnitFor(Format format, const std::string& adUnitId) { return _units[UnitKey{format, adUnitId}]; }
    const Unit* FindUnit(Format format, const std::string& adUnitId) const;
    Unit* FindUnit(Format format, const std::string& adUnitId);

    std::string _sdkKey;
    std::string _userId;
    StringPairs _extraParameters;
    AdTargeting _targeting;
    bool _doNotSell = false;
    bool _ageRestricted = false;
    bool _initializeCalled = false;
    bool _initialized = false;
    std::map<UnitKey, Unit> _units;
    std::deque<LoadOutcome> _loadOutcomes;
    AdReward _reward;
    double _revenue = 0.0;
    std::string _networkName;
    std::vector<MediatedNetwork> _networks;
};

} // namespace engine::sdk
