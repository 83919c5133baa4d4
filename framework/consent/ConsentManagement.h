#pragma once

#include "engine/core/Component.h"
#include "engine/core/Task.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine::sdk
{
class IWebView;
struct WebViewMessage;
} // namespace engine::sdk

namespace qor
{

// Do-not-sell consent. The outside consent platform holds the player's choice, keyed by the account
// id and a consent uuid that it issues; the stored user record mirrors it (`DoNotSell`, `Ccpauuid`)
// for the ad code. After every user load the check asks the platform for the status and keeps the
// uuid, and tells it to reject all for a registered user who chose do-not-sell and is not recorded
// so yet. The do-not-sell page opens in an in-app web view and reports the choice back as a message.
//
// Calls go only to the consent host of the settings (`QorSettings::consentHost`), over https, with
// the common headers only: no access token, no device data, never the e-mail hash.
//
// It lives on the account flow's object. Nothing is kept between calls but the open page.
class ConsentManagement final : public engine::Component
{
public:
    static inline ConsentManagement* Instance = nullptr;

    static constexpr std::string_view kConsentPathPrefix = "/ccpa/ccpa/consent/";

    // Starts a consent check on this component (after each user load; a new load starts a new check
    // even while an older one waits).
    void CheckConsent();
    // The consent check: status, stored uuid, reject-all when due.
    engine::Task<void> GetConsentStatus();
    // Opens the do-not-sell page (the bar's button and the forms' privacy link).
    static void OpenWebView();

    // "https://<consent host>/ccpa/ccpa/consent/<property id>/<call>?authId=...&ccpaUUID=...", or
    // nothing when the settings name no usable host.
    static std::optional<std::string> ConsentUrl(std::string_view call, const std::string& authId,
                                                 const std::string& uuid);
    // The do-not-sell page's address for the stored user.
    static std::string PageUrl(const std::string& doNotSellUrl);
    // The page's message: the choice it carries, then the bar refreshed and the page closed.
    static void OnPageMessage(const engine::sdk::WebViewMessage& message);
    // The open do-not-sell page, or null.
    static std::shared_ptr<engine::sdk::IWebView> WebView() { return _webView; }

    static void ResetStatics();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // The opted-out-of-sale flag of an IAB US privacy string ("1YYN": third character); nothing when
    // the text is too short or the character is not "Y", "N" or "-".
    static std::optional<bool> OptedOutOfSale(const std::string& usp);
    // Hands a changed do-not-sell choice to the current user and the ad SDKs.
    static void ApplyDoNotSell(bool doNotSell);
    static void ClosePage();

    static inline std::shared_ptr<engine::sdk::IWebView> _webView;
};

} // namespace qor
