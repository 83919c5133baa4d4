#pragma once

#include "engine/core/Component.h"
#include "engine/core/Task.h"
#include "engine/sdk/IAttribution.h"
#include "engine/sdk/ICustomerEngagement.h"
#include "engine/sdk/Value.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace qor
{

// The attribution and deep-link manager, on its own persistent object "[QorAppsFlyer]". It starts the
// attribution SDK and turns what arrives into the system's state:
// - conversion data (how this install came about): the install is recorded once, the campaign
//   becomes analytics super and user properties, e-mail campaign fields are copied for the
//   registration and analytics code, a link login may switch the user, the data goes to the promo
//   manager, and the game's start-up is released (ConversionDataFinishedEvent, once per outcome);
// - app-open attributions, push taps and in-app message taps (links): campaign fields, promo keys,
//   cross-promotions opened in the browser and link logins.
//
// Link data is read through the text form of its values and never percent-decoded. The link
// credentials (gmt, e, emh, encsso, tid) never reach a log line, and the user's e-mail hash and
// account id are appended only to https links of the maker's own hosts.
class QorAppsFlyerManager final : public engine::Component
{
public:
    // Text keys to values (text, boolean, number or null), in insertion order.
    using LinkData = engine::sdk::Properties;

    static inline QorAppsFlyerManager* Instance = nullptr;
    // The manager; creates the persistent object "[QorAppsFlyer]" with it on first use.
    static QorAppsFlyerManager* GetInstance();

    // Sets the SDK's debug flag, initialises it with the developer key and store app id (this manager
    // receiving its callbacks), and starts it.
    static void Initialize(const std::string& devKey, const std::string& appId, bool debugMode);

    // The install's conversion data kept for the run.
    engine::sdk::Properties SessionPromoData;

    // --- the attribution SDK's callbacks (JSON text of an object, or an error text) ----------------
    void OnConversionDataSuccess(const std::string& conversionData);
    void OnConversionDataFail(const std::string& error);
    void OnAppOpenAttribution(const std::string& attributionData);
    void OnAppOpenAttributionFailure(const std::string& error);

    // Conversion data handled: the install or repeat-launch steps (never waits).
    engine::Task<void> ConversionDataSuccessCo(LinkData conversionData);
    // Raises the hub's ConversionDataFinishedEvent.
    void ConversionDataFinished();
    // "PromoMediaSource", "PromoCampaignCode" and "PromoKey" from the data (defaults "Organic",
    // "Organic", "Not Available"), without expiry when either source is "Organic", else for 30.
    static void TrackPromoSuperProperties(const LinkData& data);

    // --- links ---------------------------------------------------------------------------------------
    // One link (an app-open attribution or a push's link): may wait once, for the promo details.
    engine::Task<void> AppOpenAttributionCo(LinkData attributionData);
    // True when the link went out as a cross-promotion (opened in the browser when it is a web link)
    // and needs no further handling; false for no link and for the maker's promo pages.
    static bool CheckCrossPromo(const LinkData& linkData);
    // Fills a missing "media_source" and "campaign" from the promo service's details of the key.
    static engine::Task<void> GetPromoDetails(std::shared_ptr<LinkData> linkData);
    // The campaign keys of the link copied into the analytics facade's campaign record.
    static void SetEmailHubCampaignInfo(const LinkData& linkData);
    // Adds the pairs of a deciphered "encsso" that the link does not hold yet, then logs in the
    // link's account (UserFlow::LoadUser) or raises AttributionLoginProcessed.
    static void ProcessUserAutoLogin(LinkData& linkData);

    // The account a link logs in with: the lower-cased "e" (else "gmt") and "emh" unchanged; none
    // without an account id or an e-mail hash.
    struct LinkLogin
    {
        std::string accountId;
        std::string emailHash;
    };
    static std::optional<LinkLogin> LinkLoginOf(const LinkData& linkData);

    // --- the engagement SDK ------------------------------------------------------------------------
    // Receiver of push taps, reached by name on this object; the payload is the push's JSON.
    static constexpr const char* kPushReceiverMethod = "ReceiveMoEPush";
    void ReceiveMoEPush(const std::string& payload);
    // Handler of a tap on an in-app message.
    void HandleMoEInAppClick(const engine::sdk::InAppClick& click);

    // --- helpers -------------------------------------------------------------------------------------
    // The SDK's JSON text of an object as link data: texts, booleans, numbers and nulls as they are,
    // nested arrays and objects as their JSON text. Nothing for a text that is not a JSON object.
    static std::optional<LinkData> ConvertJson(std::string_view json);
    // The text of a value; none when the key is missing or its value is null.
    static std::optional<std::string> TextOf(const LinkData& data, std::string_view key);

    // What the last conversion outcome was, in words ("organic install", "install from <source>",
    // "repeat launch", "conversion data failed"); empty before the first.
    const std::string& LastOutcome() const { return _lastOutcome; }
    bool AttributionStart() const { return _attributionStart; }

    static void ResetStatics();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ListenToSdk();
    void StopListening();
    // The repeat-launch and failure continuation: released by the link's AttributionLoginProcessed.
    static void DeferConversionFinishedToLogin();
    // The stored app version compared with the running one; on a change the engagement SDK hears of
    // the update and the new version is stored.
    static void CheckAppVersionUpdate();
    void HandToPromoManager(const LinkData& data) const;

    engine::sdk::IAttribution* _listenedSdk = nullptr;
    int _conversionReceivedId = 0;
    int _conversionFailedId = 0;
    int _appOpenId = 0;
    int _appOpenFailedId = 0;
    bool _attributionStart = false;
    std::string _lastOutcome;
};

} // namespace qor
