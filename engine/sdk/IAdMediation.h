#pragma once

#include "engine/sdk/Event.h"
#include "engine/sdk/Value.h"

#include <string>
#include <vector>

namespace engine::sdk
{

// What the mediation SDK reports about one ad.
struct AdInfo
{
    std::string adUnitIdentifier;
    std::string adFormat;
    std::string networkName;
    std::string networkPlacement;
    std::string placement;
    std::string creativeIdentifier;
    double revenue = 0.0;
    std::string revenuePrecision;
    std::string dspName;
};

struct AdError
{
    int code = 0;
    std::string message;
};

struct AdReward
{
    std::string label;
    int amount = 0;
};

// Audience data handed to the SDK for ad targeting; empty fields are not sent.
struct AdTargeting
{
    int yearOfBirth = 0;
    std::string gender;
    std::string email;
    std::vector<std::string> keywords;
    std::vector<std::string> interests;
};

struct MediatedNetwork
{
    std::string name;
    std::string sdkVersion;
};

// What the SDK reports when it has finished initialising (callers may ignore it).
struct MediationConfiguration
{
    std::string countryCode;
    bool testMode = false;
};

// The ad-mediation SDK: interstitial and rewarded ads by ad-unit id. Callbacks arrive on the main
// thread through the events below (subscribe with Add).
class IAdMediation
{
public:
    enum class Format
    {
        Interstitial,
        Rewarded
    };

    // The callbacks of one ad format. rewardReceived is raised for rewarded ads only.
    struct FormatEvents
    {
        Event<const std::string&, const AdInfo&> loaded;
        Event<const std::string&, const AdError&> loadFailed;
        Event<const std::string&, const AdInfo&> displayed;
        Event<const std::string&, const AdError&, const AdInfo&> displayFailed;
        Event<const std::string&, const AdInfo&> clicked;
        Event<const std::string&, const AdInfo&> hidden;
        Event<const std::string&, const AdReward&, const AdInfo&> rewardReceived;
        Event<const std::string&, const AdInfo&> revenuePaid;
    };

    virtual ~IAdMediation() = default;

    virtual void SetSdkKey(std::string sdkKey) = 0;
    virtual void SetUserId(std::string userId) = 0;
    virtual void SetExtraParameter(std::string key, std::string value) = 0;
    virtual void SetTargeting(AdTargeting targeting) = 0;
    virtual void SetDoNotSell(bool doNotSell) = 0;
    virtual void SetAgeRestrictedUser(bool restricted) = 0;
    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;

    virtual void Load(Format format, std::string adUnitId) = 0;
    virtual bool IsReady(Format format, const std::string& adUnitId) const = 0;
    virtual void Show(Format format, std::string adUnitId, std::string placement) = 0;
    // A per-ad-unit extra parameter for the next load (header-bid results travel this way).
    virtual void SetLocalExtraParameter(Format format, std::string adUnitId, std::string key,
                                        std::string value) = 0;

    virtual void ShowMediationDebugger() = 0;
    virtual std::vector<MediatedNetwork> AvailableNetworks() const = 0;

    FormatEvents& Events(Format format) { return format == Format::Interstitial ? interstitial : rewarded; }

    static const char* FormatName(Format format)
    {
        return format == Format::Interstitial ? "Interstitial" : "Rewarded";
    }

    Event<const MediationConfiguration&> initialized;
    FormatEvents interstitial;
    FormatEvents rewarded;
};

} // namespace engine::sdk
