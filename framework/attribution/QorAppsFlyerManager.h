#pragma once

#include "engine/core/Component.h"
#include "engine/sdk/IAttribution.h"
#include "engine/sdk/Value.h"

#include <string>

namespace qor
{

// The attribution manager: starts the attribution SDK and turns install conversion data, deep links
// and link logins into the hub's events and state. (Conversion-data handling comes with its own code.)
class QorAppsFlyerManager final : public engine::Component
{
public:
    static inline QorAppsFlyerManager* Instance = nullptr;
    // The manager; creates the persistent object "[QorAppsFlyer]" with it on first use.
    static QorAppsFlyerManager* GetInstance();

    // Sets the SDK's debug flag, initialises it with the developer key and store app id, and starts it.
    static void Initialize(const std::string& devKey, const std::string& appId, bool debugMode);

    // The install's conversion data kept for the run.
    engine::sdk::Properties SessionPromoData;

    // Conversion data processed (or failed): raises the hub's ConversionDataFinishedEvent.
    void ConversionDataFinished();

    static void ResetStatics();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ListenToConversionData();
    void StopListening();

    engine::sdk::IAttribution* _listenedSdk = nullptr;
    int _conversionReceivedId = 0;
    int _conversionFailedId = 0;
};

} // namespace qor
