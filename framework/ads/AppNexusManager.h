#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <string>

namespace qor::Objects::Controllers::AppNexus
{

// The receiver half of the ad-exchange bridge: the persistent object "[AppNexus Manager]" whose
// methods the plug-in calls by name with one text; each raises the static event of the same name
// with the prefix On. An event without handlers is simply not raised. Main thread only.
class AppNexusManager final : public engine::Component
{
public:
    static constexpr const char* kObjectName = "[AppNexus Manager]";
    static constexpr const char* kTimeoutError = "Ad Request Timed Out, Terminated Manually";

    using PlacementEvent = engine::Event<const std::string&>;
    using FailureEvent = engine::Event<const std::string&, const std::string&>;

    static inline PlacementEvent OnDidReceiveAd;
    static inline PlacementEvent OnFailedToDisplayAd;
    static inline PlacementEvent OnDidCloseAd;
    static inline PlacementEvent OnAndroidRequest;
    static inline PlacementEvent OnAndroidAdLoaded;
    static inline PlacementEvent OnAdWasClicked;
    static inline PlacementEvent OnAdWillClose;
    static inline PlacementEvent OnAdWillPresent;
    static inline PlacementEvent OnAdDidPresent;
    static inline PlacementEvent OnAdShownPresent;
    static inline PlacementEvent OnAdWillLeaveApplication;
    // (placement id, error)
    static inline FailureEvent OnRequestFailed;
    static inline FailureEvent OnAndroidRequestFailed;

    // The receiver; creates its object (kept across scenes) and registers its methods with the bridge
    // on first use.
    static AppNexusManager* GetInstance();
    void Init();
    void AndroidRequest(const std::string& placementId);

    // The receivers the plug-in calls.
    void DidReceiveAd(const std::string& placementId);
    void FailedToDisplayAd(const std::string& placementId);
    void DidCloseAd(const std::string& placementId);
    // "id::error"; the id alone reports the time-out error; more parts are dropped.
    void RequestFailed(const std::string& text);
    // "id::error[::...]": the first two parts; the id alone reports the time-out error.
    void AndroidRequestFailed(const std::string& text);
    void AndroidAdLoaded(const std::string& placementId);
    void AdWasClicked(const std::string& placementId);
    void AdWillClose(const std::string& placementId);
    void AdWillPresent(const std::string& placementId);
    void AdDidPresent(const std::string& placementId);
    void AdShownPresent(const std::string& placementId);
    void AdWillLeaveApplication(const std::string& placementId);

    static void ResetStatics();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void RegisterReceivers();

    static inline AppNexusManager* _instance = nullptr;
};

} // namespace qor::Objects::Controllers::AppNexus
