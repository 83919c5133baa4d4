/*
 * Receives the native plug-in's callbacks as texts and raises them as static events that other
 * code subscribes to. GetInstance creates one persistent object and registers a receiver per
 * callback name with the Java bridge, so it must have run before the plug-in answers. Most
 * receivers pass the placement id straight on; the two request failures first split their text
 * into placement and error. The events are static, so subscriptions do not depend on the
 * component, and ResetStatics clears them together with the instance pointer.
 */
#include "framework/ads/AppNexusManager.h"

#include "framework/core/Qor.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/StaticState.h"
#include "engine/sdk/Services.h"

#include <vector>

namespace qor::Objects::Controllers::AppNexus
{

VOR_REGISTER_STATICS("qor::Objects::Controllers::AppNexus::AppNexusManager", engine::StaticState::Layer::Framework,
                     &AppNexusManager::ResetStatics)

namespace
{
// Cuts the text at each "::" and keeps empty pieces, so "123::" gives "123" and "". The result
// holds at least one part, even for empty text, which is why callers may read parts[0] unchecked.
std::vector<std::string> SplitAtSeparator(const std::string& text)
{
    static const std::string separator = "::";
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, start))
    {
        parts.push_back(text.substr(start, at - start));
        start = at + separator.size();
    }
    // The rest after the last separator, or the whole text when there was none.
    parts.push_back(text.substr(start));
    return parts;
}
} // namespace

void AppNexusManager::ResetStatics()
{
    _instance = nullptr;
    // Assigning null drops all subscribers; whoever needs the events after a reset must subscribe
    // again.
    for (PlacementEvent* event : {&OnDidReceiveAd, &OnFailedToDisplayAd, &OnDidCloseAd, &OnAndroidRequest,
                                  &OnAndroidAdLoaded, &OnAdWasClicked, &OnAdWillClose, &OnAdWillPresent,
                                  &OnAdDidPresent, &OnAdShownPresent, &OnAdWillLeaveApplication})
        *event = nullptr;
    OnRequestFailed = nullptr;
    OnAndroidRequestFailed = nullptr;
}

AppNexusManager* AppNexusManager::GetInstance()
{
    if (!_instance)
    {
        auto* object = engine::Object::Create(kObjectName);
        engine::Runtime::Current().DontDestroyOnLoad(object);
        // The pointer is set before the receivers are registered, and later calls return it
        // without registering again.
        _instance = object->AddComponent<AppNexusManager>();
        _instance->RegisterReceivers();
    }
    return _instance;
}

void AppNexusManager::RegisterReceivers()
{
    using Receiver = void (AppNexusManager::*)(const std::string&);
    // The names are the method names the plug-in calls, so they must match its spelling exactly.
    // The table is static because it holds only member pointers; the instance is bound below.
    static const std::pair<const char*, Receiver> receivers[] = {
        {"DidReceiveAd", &AppNexusManager::DidReceiveAd},
        {"FailedToDisplayAd", &AppNexusManager::FailedToDisplayAd},
        {"DidCloseAd", &AppNexusManager::DidCloseAd},
        {"RequestFailed", &AppNexusManager::RequestFailed},
        {"AndroidRequestFailed", &AppNexusManager::AndroidRequestFailed},
        {"AndroidAdLoaded", &AppNexusManager::AndroidAdLoaded},
        {"AdWasClicked", &AppNexusManager::AdWasClicked},
        {"AdWillClose", &AppNexusManager::AdWillClose},
        {"AdWillPresent", &AppNexusManager::AdWillPresent},
        {"AdDidPresent", &AppNexusManager::AdDidPresent},
        {"AdShownPresent", &AppNexusManager::AdShownPresent},
        {"AdWillLeaveApplication", &AppNexusManager::AdWillLeaveApplication},
    };
    auto& registry = engine::sdk::Services::JavaBridge().receivers;
    for (const auto& [method, receiver] : receivers)
        registry.Register(kObjectName, method,
                          [this, receiver = receiver](const std::string& text) { (this->*receiver)(text); });
}

void AppNexusManager::Start()
{
    // Also covers a component that was added to some object without GetInstance, which makes its
    // own object persistent.
    engine::Runtime::Current().DontDestroyOnLoad(&GetObject());
}

void AppNexusManager::OnDestroy()
{
    // Receivers are registered under the shared object name, so a second component being destroyed
    // must not remove those of the current instance.
    if (_instance != this)
        return;
    _instance = nullptr;
    engine::sdk::Services::JavaBridge().receivers.Unregister(kObjectName);
}

void AppNexusManager::Init()
{
    Qor::Log("Init: " + GetObject().Name(), Qor::DebugLevel::Debug);
}

// Called from C++ through AppNexus::RequestBannerAd, not by the plug-in, so it has no entry in the
// receiver table. Subscribers run before it returns.
void AppNexusManager::AndroidRequest(const std::string& placementId)
{
    OnAndroidRequest.Invoke(placementId);
}

void AppNexusManager::DidReceiveAd(const std::string& placementId)
{
    Qor::Log("OnDidReceiveAd is called" + placementId, Qor::DebugLevel::Debug);
    OnDidReceiveAd.Invoke(placementId);
}

void AppNexusManager::FailedToDisplayAd(const std::string& placementId)
{
    OnFailedToDisplayAd.Invoke(placementId);
}

void AppNexusManager::DidCloseAd(const std::string& placementId)
{
    OnDidCloseAd.Invoke(placementId);
}

// Text without a separator is taken as the placement alone and reported with kTimeoutError;
// "123::no fill" gives placement "123" and error "no fill". Text with more than two parts raises
// no event.
void AppNexusManager::RequestFailed(const std::string& text)
{
    Qor::Log("RequestFailed: " + text, Qor::DebugLevel::Debug);
    const auto parts = SplitAtSeparator(text);
    if (parts.size() == 1)
        OnRequestFailed.Invoke(text, kTimeoutError);
    else if (parts.size() == 2)
        OnRequestFailed.Invoke(parts[0], parts[1]);
}

void AppNexusManager::AndroidRequestFailed(const std::string& text)
{
    Qor::Log("AndroidRequestFailed: " + text, Qor::DebugLevel::Debug);
    const auto parts = SplitAtSeparator(text);
    if (parts.size() == 1)
        OnAndroidRequestFailed.Invoke(text, kTimeoutError);
    else
        OnAndroidRequestFailed.Invoke(parts[0], parts[1]);
}

void AppNexusManager::AndroidAdLoaded(const std::string& placementId)
{
    OnAndroidAdLoaded.Invoke(placementId);
}

void AppNexusManager::AdWasClicked(const std::string& placementId)
{
    OnAdWasClicked.Invoke(placementId);
}

void AppNexusManager::AdWillClose(const std::string& placementId)
{
    OnAdWillClose.Invoke(placementId);
}

void AppNexusManager::AdWillPresent(const std::string& placementId)
{
    OnAdWillPresent.Invoke(placementId);
}

void AppNexusManager::AdDidPresent(const std::string& placementId)
{
    OnAdDidPresent.Invoke(placementId);
}

void AppNexusManager::AdShownPresent(const std::string& placementId)
{
    engine::Log::Info("AppNexus AdShownPresent: " + placementId);
    OnAdShownPresent.Invoke(placementId);
}

void AppNexusManager::AdWillLeaveApplication(const std::string& placementId)
{
    OnAdWillLeaveApplication.Invoke(placementId);
}

} // namespace qor::Objects::Controllers::AppNexus
