#include "framework/attribution/QorAppsFlyerManager.h"

#include "framework/core/Qor.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/StaticState.h"
#include "engine/sdk/Services.h"

namespace qor
{

void QorAppsFlyerManager::ResetStatics()
{
    Instance = nullptr;
}
VOR_REGISTER_STATICS("qor::QorAppsFlyerManager", engine::StaticState::Layer::Framework,
                     &QorAppsFlyerManager::ResetStatics)

QorAppsFlyerManager* QorAppsFlyerManager::GetInstance()
{
    if (!Instance)
    {
        auto* object = engine::Object::Create("[QorAppsFlyer]");
        engine::Runtime::Current().DontDestroyOnLoad(object);
        Instance = object->AddComponent<QorAppsFlyerManager>();
    }
    return Instance;
}

void QorAppsFlyerManager::Awake()
{
    if (!Instance)
        Instance = this;
}

void QorAppsFlyerManager::OnDestroy()
{
    StopListening();
    if (Instance == this)
        Instance = nullptr;
}

void QorAppsFlyerManager::ListenToConversionData()
{
    StopListening();
    auto& sdk = engine::sdk::Services::Attribution();
    _listenedSdk = &sdk;
    // The boot waits for this event; the data itself is read by the conversion-data handling.
    engine::Handle<QorAppsFlyerManager> self(this);
    _conversionReceivedId = sdk.conversionDataReceived.Add([self](const std::string&) {
        if (self)
            self->ConversionDataFinished();
    });
    _conversionFailedId = sdk.conversionDataFailed.Add([self](const std::string&) {
        if (self)
            self->ConversionDataFinished();
    });
}

void QorAppsFlyerManager::StopListening()
{
    // Only from the SDK we subscribed to, and only while it is still the current one.
    if (_listenedSdk && _listenedSdk == &engine::sdk::Services::Attribution())
    {
        _listenedSdk->conversionDataReceived.Remove(_conversionReceivedId);
        _listenedSdk->conversionDataFailed.Remove(_conversionFailedId);
    }
    _listenedSdk = nullptr;
    _conversionReceivedId = _conversionFailedId = 0;
}

void QorAppsFlyerManager::Initialize(const std::string& devKey, const std::string& appId, bool debugMode)
{
    // The manager's object receives the SDK's callbacks, so it must exist before the SDK starts.
    GetInstance()->ListenToConversionData();
    auto& sdk = engine::sdk::Services::Attribution();
    sdk.SetDebug(debugMode);
    sdk.Initialize(devKey, appId);
    sdk.Start();
}

void QorAppsFlyerManager::ConversionDataFinished()
{
    Qor::ConversionDataFinishedEvent.Invoke();
}

} // namespace qor
