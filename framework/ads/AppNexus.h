#pragma once

#include <string>
#include <vector>

namespace qor::Objects::Controllers::AppNexus
{

// The static half of the bridge to the maker's native ad-exchange plug-in (class
// "com.qor.QorAppNexus", reached through the platform's Java bridge). Every plug-in method takes
// texts and returns nothing; the plug-in answers through the receiver AppNexusManager.
class AppNexus final
{
public:
    AppNexus() = delete;

    static constexpr const char* kPluginClass = "com.qor.QorAppNexus";

    // Tells the plug-in the name of the object that receives its callbacks.
    static void InitBridge(const std::string& gameObjectName);
    // The exchange's targeting data. The account id is masked in the log line.
    static void UpdateUserData(const std::string& gmt, const std::string& age, const std::string& gender,
                               const std::string& segment);
    // Shows the exchange's ad for a placement (despite the name, the exchange's interstitial). A
    // placement that is not a 32-bit whole number makes no plug-in call: an error line and the hub's
    // AdFailedEvent instead.
    static void ShowBannerAd(const std::string& placementId);
    // A 32-bit whole number in decimal, with an optional sign and blanks around it: what ShowBannerAd
    // passes on.
    static bool IsPlacementNumber(const std::string& placementId);
    // Raises AppNexusManager::OnAndroidRequest before it returns; calls no plug-in method.
    static void RequestBannerAd(const std::string& placementId);

    // True once the plug-in class object has been made (first plug-in call).
    static bool ClassCreated() { return _clsAppNexus; }

    static void ResetStatics();

private:
    static void Call(const char* method, std::vector<std::string> args);

    static inline bool _clsAppNexus = false;
};

} // namespace qor::Objects::Controllers::AppNexus
