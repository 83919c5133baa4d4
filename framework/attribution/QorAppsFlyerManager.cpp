#include "framework/attribution/QorAppsFlyerManager.h"

#include "framework/core/Qor.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/sdk/Services.h"

namespace qor
{

void QorAppsFlyerManager::ResetStatics()
{
    Instance = nullptr;
}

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
    if (Instance == this)
        Instance = nullptr;
}

void QorAppsFlyerManager::Initialize(const std::string& devKey, const std::string& appId, bool debugMode)
{
    // The manager's object receives the SDK's callbacks, so it must exist before the SDK starts.
    GetInstance();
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
