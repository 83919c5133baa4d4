#pragma once

#include "engine/sdk/IAttribution.h"
#include "engine/sdk/StandIn.h"

#include <optional>
#include <utility>
#include <vector>

namespace engine::sdk
{

// Local stand-in of the attribution SDK. Start delivers the scripted conversion data when the test
// (or, with auto-completion on, the next frame) completes it. The default conversion data reports a
// repeat launch without campaign: this stand-in cannot know whether the app was installed just now,
// and the receiver treats an install that it never recorded as an install anyway.
class LocalAttribution final : public IAttribution, public StandIn
{
public:
    struct SentEvent
    {
        std::string name;
        StringPairs values;
    };

    static constexpr const char* DefaultConversionData = "{\"is_first_launch\":false}";

    static LocalAttribution& Instance();

    LocalAttribution();

    void SetDebug(bool on) override;
    void Initialize(std::string developerKey, std::string appId) override;
    void Start() override;
    void SendEvent(std::string eventName, StringPairs values) override;
    std::string GetAttributionId() const override;
    void SetCustomerUserId(std::string userId) override;

    // Scripting: what the next start reports.
    void SetConversionData(std::string json)
    {
        _conversionJson = std::move(json);
        _conversionError.reset();
    }
    void SetConversionData(const Properties& data) { SetConversionData(PropertiesJson(data)); }
    void FailConversion(std::string error) { _conversionError = std::move(error); }
    void SetAttributionId(std::string id) { _attributionId = std::move(id); }

    // Delivers the scripted conversion outcome of a started SDK; false when Start is not pending.
    bool CompleteStart();

    void FireConversionData(const std::string& json);
    void FireConversionData(const Properties& data) { FireConversionData(PropertiesJson(data)); }
    void FireConversionDataFailed(const std::string& error);
    void FireAppOpenAttribution(const std::string& json);
    void FireAppOpenAttribution(const Properties& data) { FireAppOpenAttribution(PropertiesJson(data)); }
    void FireAppOpenAttributionFailed(const std::string& error);
    void FireDeepLink(const DeepLinkResult& result);

    // Inspection.
    const std::vector<SentEvent>& SentEvents() const { return _events; }
    const std::string& DeveloperKey() const { return _developerKey; }
    const std::string& AppId() const { return _appId; }
    bool Debug() const { return _debug; }
    bool Started() const { return _started; }
    const std::string& CustomerUserId() const { return _customerUserId; }

    void RestoreDefaults();

private:
    std::string _developerKey;
    std::string _appId;
    std::string _customerUserId;
    std::string _attributionId;
    std::string _conversionJson;
    std::optional<std::string> _conversionError;
    std::vector<SentEvent> _events;
    bool _debug = false;
    bool _started = false;
    bool _startPending = false;
    bool _initialized = false;
};

} // namespace engine::sdk
