#pragma once

#include "framework/core/Qor.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qor
{

// The framework's settings of the build: client credentials per server environment, SDK ids, promo
// business units, the default registration form, art and skins of the framework's screens and the log
// level. Shipped as a JSON asset with the app (assets/framework/QorSettings.json), loaded on first use
// and kept for the run; nothing writes it.
//
// Holds secrets (client secrets, SDK keys): never log this object or any of its credentials.
//
// Images and skins are asset names; an empty skin means the screen's own built-in default.
class QorSettings
{
public:
    struct AppServicesAccess
    {
        Qor::Environment name = Qor::Environment::Dev;
        std::string clientId;
        std::string clientSecret;

        template <class V> void Fields(V& v)
        {
            v("name", name);
            v("clientId", clientId);
            v("clientSecret", clientSecret);
        }
    };

    std::string qorAppName;
    std::string appCblCode;
    Qor::DebugLevel logLevel = Qor::DebugLevel::None;
    bool moengageAndroid = false;
    bool moengageIOS = false;
    std::string moengageApiKey;
    std::string moengageDataCenter = "DATA_CENTER_02";
    // The ad-mediation SDK's key. Never log it.
    std::string maxSdkKey;
    bool apsEnableTestAds = false;
    bool apsEnableLogging = false;
    std::string apsAndroidId;
    std::string apsAndroidInterstitialVideoId;
    std::string apsAndroidRewardedVideoId;
    std::string apsAppleId;
    std::string apsAppleInterstitialVideoId;
    std::string apsAppleRewardedVideoId;
    std::string primaryPromoBusinessUnitID;
    std::string promoBusinessUnitIDs;
    std::vector<AppServicesAccess> appServicesEnvironments = DefaultEnvironments();
    Qor::UserRegLevels defaultRegSignUp = Qor::UserRegLevels::Guest;
    std::vector<std::string> experienceCodesBlocked{"QORNXP"};
    std::string userFlowBackground;
    std::string userFlowLogo;
    std::string userFlowCorners;
    std::string theme;
    std::string prizeSwivelSkin;
    std::string prizeFooterSkin;
    std::string howItWorksSkin;
    std::string dailyRewardsContainerSkin;
    std::string dailyRewardsSkin;
    std::string maxEntriesSkin;
    std::string prizeRevealSkin;
    std::string welcomeEntriesSkin;
    std::string entriesPanelSkin;
    std::string moreWinnersSkin;
    std::string fixedRewardSkin;
    std::string productControllerSkin;
    std::string prizeBoxSkin;
    std::string transactionPopupSkin;
    std::string propName;
    std::string propId;
    // The consent platform's host name (no scheme, port or path); its calls go only there.
    std::string consentHost;
    // The host of the outside ad-preferences page (no scheme, port or path).
    std::string adPreferencesHost;
    // The key of the enciphered local files (15 letters and digits). Never log it.
    std::string localFileKey;
    // The Blowfish key of enciphered link logins ("encsso"): 42 hexadecimal characters (21 bytes),
    // shared with the service that builds the links. Never log it.
    std::string autoLoginKey;

    template <class V> void Fields(V& v)
    {
        v("qorAppName", qorAppName);
        v("appCblCode", appCblCode);
        v("logLevel", logLevel);
        v("moengageAndroid", moengageAndroid);
        v("moengageIOS", moengageIOS);
        v("moengageApiKey", moengageApiKey);
        v("moengageDataCenter", moengageDataCenter);
        v("maxSdkKey", maxSdkKey);
        v("apsEnableTestAds", apsEnableTestAds);
        v("apsEnableLogging", apsEnableLogging);
        v("apsAndroidId", apsAndroidId);
        v("apsAndroidInterstitialVideoId", apsAndroidInterstitialVideoId);
        v("apsAndroidRewardedVideoId", apsAndroidRewardedVideoId);
        v("apsAppleId", apsAppleId);
        v("apsAppleInterstitialVideoId", apsAppleInterstitialVideoId);
        v("apsAppleRewardedVideoId", apsAppleRewardedVideoId);
        v("primaryPromoBusinessUnitID", primaryPromoBusinessUnitID);
        v("promoBusinessUnitIDs", promoBusinessUnitIDs);
        v("appServicesEnvironments", appServicesEnvironments);
        v("defaultRegSignUp", defaultRegSignUp);
        v("experienceCodesBlocked", experienceCodesBlocked);
        v("userFlowBackground", userFlowBackground);
        v("userFlowLogo", userFlowLogo);
        v("userFlowCorners", userFlowCorners);
        v("theme", theme);
        v("prizeSwivelSkin", prizeSwivelSkin);
        v("prizeFooterSkin", prizeFooterSkin);
        v("howItWorksSkin", howItWorksSkin);
        v("dailyRewardsContainerSkin", dailyRewardsContainerSkin);
        v("dailyRewardsSkin", dailyRewardsSkin);
        v("maxEntriesSkin", maxEntriesSkin);
        v("prizeRevealSkin", prizeRevealSkin);
        v("welcomeEntriesSkin", welcomeEntriesSkin);
        v("entriesPanelSkin", entriesPanelSkin);
        v("moreWinnersSkin", moreWinnersSkin);
        v("fixedRewardSkin", fixedRewardSkin);
        v("productControllerSkin", productControllerSkin);
        v("prizeBoxSkin", prizeBoxSkin);
        v("transactionPopupSkin", transactionPopupSkin);
        v("propName", propName);
        v("propId", propId);
        v("consentHost", consentHost);
        v("adPreferencesHost", adPreferencesHost);
        v("localFileKey", localFileKey);
        v("autoLoginKey", autoLoginKey);
    }

    // The loaded settings. Loads on first use: the asset named "QOR" ("QOR.json" in the resource
    // folder), else the first settings asset of the folder (a file name ending in "QorSettings.json"),
    // else a settings object with the code defaults. An environment list that does not hold exactly
    // four entries is replaced by four empty ones, Dev, Qa, Stg and Prod.
    static QorSettings& Instance();

    // The first credentials entry for that environment, or none.
    std::optional<AppServicesAccess> GetAppServicesAccessByName(Qor::Environment accessName) const;

    // The folder of the built-in resources the settings are loaded from; none (built-in defaults)
    // until the executable sets it.
    static void SetResourceFolder(std::string folder);
    static const std::string& ResourceFolder();
    // Uses the given settings instead of loading (tests build them in code with dummy values).
    static void SetInstance(std::shared_ptr<QorSettings> settings);
    // Takes the settings that the start-up check has just read from `path`, for the loader to use
    // when it reads that file, instead of parsing it a second time.
    static void KeepParsed(std::string path, QorSettings settings);
    // Forgets the loaded settings and the resource folder (tests).
    static void ResetStatics();

    static std::vector<AppServicesAccess> DefaultEnvironments();

private:
    static std::shared_ptr<QorSettings> Load();
    static inline std::shared_ptr<QorSettings> _instance;
};

} // namespace qor
