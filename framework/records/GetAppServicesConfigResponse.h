/*
 * Describes the remote settings as a tree of plain records, from feed addresses and app switches
 * down to the ad networks of one impression range. Every record that holds settings lists its keys
 * in a Fields template, which passes each key and a reference to its member to a visitor; the
 * visitor can then enter nested records through their own Fields. Member initialisers run before
 * any visit, so a visitor that leaves a key alone leaves its default in place. The records neither
 * validate values nor compare them with each other; that is left to the readers.
 */
#pragma once

// The framework's remote configuration ("config/app.json" under the client id on the assets host),
// held process-wide by the navigation bar once loaded. Absent keys keep the defaults below; records
// and lists that the text does not carry stay absent (null), except where a constructor creates them
// (the ad containers and their `ranges`), so readers must test the optional members.

#include "framework/records/Contest.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qor::Responses
{

// The nested types are declared from the inside out, because std::optional and by-value members
// need a complete type: AdNetwork comes before AdRange, AdRange before AdContainer, and
// AdContainer before AppServicesAdConfig. Keep that order when moving or adding a record.
struct GetAppServicesConfigResponse
{
    // Default of `tokenCapPopupCopy` (rich-text tags are part of the text).
    static constexpr const char* kDefaultTokenCapPopupCopy =
        "<b><size=100>IMPORTANT:</size></b> \nYou MUST Register or Sign In by 11:59 PM, ET. to claim 2X "
        "Zentoria Entries and any Token Rewards above. Please, take action at once!";

    // Feed URLs of the token exchange.
    struct AppServicesConfig
    {
        // An empty address means that none was stored, so test for it before starting a request.
        std::string rewards_prize_feed_url;
        std::string rewards_categories_feed_url;

        template <class V> void Fields(V& v)
        {
            v("rewards_prize_feed_url", rewards_prize_feed_url);
            v("rewards_categories_feed_url", rewards_categories_feed_url);
        }
    };

    // Held as an optional by AppServicesAppConfig, so a reader needs two tests: first that the
    // block is present, then that the wanted address is not empty.
    struct RewardsLinks
    {
        std::string rewards_page_url;
        std::string rewards_spin_wheel_game_url;
        std::string rewards_redeem_url;

        template <class V> void Fields(V& v)
        {
            v("rewards_page_url", rewards_page_url);
            v("rewards_spin_wheel_game_url", rewards_spin_wheel_game_url);
            v("rewards_redeem_url", rewards_redeem_url);
        }
    };

    // A block of its own around a single address; the nesting is part of the wire form, so
    // flattening it would change where the key is looked up.
    struct VipLinks
    {
        std::string vip_page_url;

        template <class V> void Fields(V& v) { v("vip_page_url", vip_page_url); }
    };

    // One e-mail opt-in toggle of the registration forms.
    struct SubscriptionData
    {
        std::string code;
        std::string copy;
        // Starts off, so a toggle that is sent without this key is not preselected.
        bool toggle_default = false;

        template <class V> void Fields(V& v)
        {
            v("code", code);
            v("copy", copy);
            v("toggle_default", toggle_default);
        }
    };

    // Texts and image for one contest panel. Each part can be empty on its own, even when the
    // block itself is present.
    struct RegistrationContest
    {
        std::string image_url;
        std::string headline_copy;
        std::string subheadline_copy;

        template <class V> void Fields(V& v)
        {
            v("image_url", image_url);
            v("headline_copy", headline_copy);
            v("subheadline_copy", subheadline_copy);
        }
    };

    // Settings for the close button. The image and the flag are independent, so displayXBtn can be
    // true while xBtnImage is still empty.
    struct AppTransparency
    {
        std::string xBtnImage;
        bool displayXBtn = false;

        template <class V> void Fields(V& v)
        {
            v("xBtnImage", xBtnImage);
            v("displayXBtn", displayXBtn);
        }
    };

    // The main block of settings. Most members start empty, zero or false; the exceptions carry
    // explicit initialisers, such as adLoadTimeout at 15 and enableNativeLevelUp at true. Changing
    // one of those alters the behaviour for every configuration that omits the key.
    struct AppServicesAppConfig
    {
        // Starts as the word "none" rather than as empty text, so compare with that word to detect
        // the default.
        std::string mixPanelDebugLevel = "none";
        std::string assetBundlePath;
        std::string newAssetBundlePath;
        std::string DoNotSellUrl;
        std::string privacyPolicy;
        std::optional<RewardsLinks> rewards_links;
        std::string termsOfService;
        std::string supportUrl;
        std::string manageAccountUrl;
        std::optional<VipLinks> vip_links;
        // Absent and empty are different states: test the optional first, then loop over the
        // vector, which may have no entries.
        std::optional<std::vector<SubscriptionData>> subscription_codes;
        std::optional<RegistrationContest> registration_contest;
        std::optional<AppTransparency> appTransparency;
        bool skip_daily_treasure_chest = false;
        // A whole number, unlike DailyPrizeGuestPopupDelay below, which is a float: a delay of 2.5
        // fits there but not here.
        std::int32_t guest_treasure_chest_delay = 0;
        std::string DailyPrizeRules;
        std::string DailyPrizeFacts;
        std::string GrandPrizeRules;
        std::string GrandPrizeFacts;
        std::string PrizeHowItWorksCopy;
        std::string WeeklyPrizeRules;
        std::string WeeklyPrizeFacts;
        // Nothing reads it. Its default would be the mid-tier assets host, a setting of the build;
        // no host name is written into the code, so it starts empty.
        std::string DailyPrizeAssetsUrl;
        float DailyPrizeGuestPopupDelay = 5.0f;
        // The sense is negative: the default false leaves the feature enabled, so a configuration
        // has to send true to turn it off. The same holds for disableDailyPrize below.
        bool disable_app_tracking_transparency = false;
        std::int32_t app_tracking_transparency_extra_ads = 0;
        std::int32_t app_tracking_transparency_decline_limit = 0;
        std::string createProfileUpsell;
        bool dailyPrizeAutoPop = false;
        bool levelUpAutoPop = false;
        // Levels are stored as text here, so a reader holding a numeric level must convert one
        // side before comparing: the number 5 matches the entry "5".
        std::optional<std::vector<std::string>> levelUpAutoPopLevels;
        bool disableDailyPrize = false;
        // On by default, like enableMoEngageInAppStatus and enableNativeLevelUp below; leaving the
        // key out does not switch the feature off, only an explicit false does.
        bool enableInAppReview = true;
        std::int32_t daysBetweenAppReview = 1;
        // The constant is copied into an owned string, so a replacement text from the
        // configuration changes this record alone.
        std::string tokenCapPopupCopy = kDefaultTokenCapPopupCopy;
        // Nothing ties the length of this list to that of levelUpCashValues. Check an index
        // against each list's own size: with three token values and two cash values, index 2 is
        // valid only in the first.
        std::optional<std::vector<std::int32_t>> levelUpTokenValues;
        std::optional<std::vector<std::int32_t>> levelUpCashValues;
        bool enableMoEngageInAppStatus = true;
        bool emailHubIsActive = false;
        float adLoadTimeout = 15.0f;
        std::int32_t fillerWinnerCount = 0;
        // Three levels can be missing: the list itself, its entries, and the prize or winner
        // inside an entry. A contest in the list therefore does not guarantee that it has a prize.
        std::optional<std::vector<Contest>> contest;
        // Both durations start at 0, so an omitted key cannot be told from a duration of zero
        // hours.
        std::int32_t prizeStatusInProgressDurationHours = 0;
        std::int32_t prizeStatusPostProgressDurationHours = 0;
        std::string accessibilityStatementUrl;
        std::string invalidUserRedirectUrl;
        std::string uninavFeaturedPrize;
        // This switch and enableNativeLevelUp are separate members, not two sides of one choice.
        // By default the native one is on and this one is off, but a configuration can set both or
        // neither.
        bool enableLevelUpWebView = false;
        bool enableNativeLevelUp = true;
        bool enablePrizeBgEffects = false;
        bool enablePrizeRevealClaimRewardAd = false;
        bool showDailyRewards = false;
        std::optional<std::vector<std::int32_t>> dailyRewardsValues;
        // The two pending texts have readable defaults, so there is something to display even when
        // the configuration has no wording for them.
        std::string vellicadePendingCopy = "Vellicade Delivery In Progress";
        std::string winnerPendingCopy = "Winner Announced Soon";
        bool trackAppsFlyerAdRevenue = false;

        // A new setting needs both a member above and a line here. With the member alone the code
        // still compiles, but the visitor never sees it and the setting silently keeps its
        // default.
        template <class V> void Fields(V& v)
        {
            v("mixPanelDebugLevel", mixPanelDebugLevel);
            v("assetBundlePath", assetBundlePath);
            v("newAssetBundlePath", newAssetBundlePath);
            v("DoNotSellUrl", DoNotSellUrl);
            v("privacyPolicy", privacyPolicy);
            v("rewards_links", rewards_links);
            v("termsOfService", termsOfService);
            v("supportUrl", supportUrl);
            v("manageAccountUrl", manageAccountUrl);
            v("vip_links", vip_links);
            v("subscription_codes", subscription_codes);
            v("registration_contest", registration_contest);
            v("appTransparency", appTransparency);
            v("skip_daily_treasure_chest", skip_daily_treasure_chest);
            v("guest_treasure_chest_delay", guest_treasure_chest_delay);
            v("DailyPrizeRules", DailyPrizeRules);
            v("DailyPrizeFacts", DailyPrizeFacts);
            v("GrandPrizeRules", GrandPrizeRules);
            v("GrandPrizeFacts", GrandPrizeFacts);
            v("PrizeHowItWorksCopy", PrizeHowItWorksCopy);
            v("WeeklyPrizeRules", WeeklyPrizeRules);
            v("WeeklyPrizeFacts", WeeklyPrizeFacts);
            v("DailyPrizeAssetsUrl", DailyPrizeAssetsUrl);
            v("DailyPrizeGuestPopupDelay", DailyPrizeGuestPopupDelay);
            v("disable_app_tracking_transparency", disable_app_tracking_transparency);
            v("app_tracking_transparency_extra_ads", app_tracking_transparency_extra_ads);
            v("app_tracking_transparency_decline_limit", app_tracking_transparency_decline_limit);
            v("createProfileUpsell", createProfileUpsell);
            v("dailyPrizeAutoPop", dailyPrizeAutoPop);
            v("levelUpAutoPop", levelUpAutoPop);
            v("levelUpAutoPopLevels", levelUpAutoPopLevels);
            v("disableDailyPrize", disableDailyPrize);
            v("enableInAppReview", enableInAppReview);
            v("daysBetweenAppReview", daysBetweenAppReview);
            v("tokenCapPopupCopy", tokenCapPopupCopy);
            v("levelUpTokenValues", levelUpTokenValues);
            v("levelUpCashValues", levelUpCashValues);
            v("enableMoEngageInAppStatus", enableMoEngageInAppStatus);
            v("emailHubIsActive", emailHubIsActive);
            v("adLoadTimeout", adLoadTimeout);
            v("fillerWinnerCount", fillerWinnerCount);
            v("contest", contest);
            v("prizeStatusInProgressDurationHours", prizeStatusInProgressDurationHours);
            v("prizeStatusPostProgressDurationHours", prizeStatusPostProgressDurationHours);
            v("accessibilityStatementUrl", accessibilityStatementUrl);
            v("invalidUserRedirectUrl", invalidUserRedirectUrl);
            v("uninavFeaturedPrize", uninavFeaturedPrize);
            v("enableLevelUpWebView", enableLevelUpWebView);
            v("enableNativeLevelUp", enableNativeLevelUp);
            v("enablePrizeBgEffects", enablePrizeBgEffects);
            v("enablePrizeRevealClaimRewardAd", enablePrizeRevealClaimRewardAd);
            v("showDailyRewards", showDailyRewards);
            v("dailyRewardsValues", dailyRewardsValues);
            v("vellicadePendingCopy", vellicadePendingCopy);
            v("winnerPendingCopy", winnerPendingCopy);
            v("trackAppsFlyerAdRevenue", trackAppsFlyerAdRevenue);
        }
    };

    // One network of a waterfall.
    struct AdNetwork
    {
        std::string ad_network; // "AppLovin MAX", "AppNexus", "MoPub", ...
        // Each network carries both platforms' placements, so the reader picks the one for the
        // running platform and must allow for it being empty.
        std::string ios_placement;
        std::string android_placement;

        template <class V> void Fields(V& v)
        {
            v("ad_network", ad_network);
            v("ios_placement", ios_placement);
            v("android_placement", android_placement);
        }
    };

    // The waterfall for the impressions range_start..range_end of the day.
    struct AdRange
    {
        // Nothing here checks that the start is below the end or that ranges do not overlap. Both
        // begin at 0, so a range sent with just a range_end of 5 reads as 0 to 5.
        std::int32_t range_start = 0;
        std::int32_t range_end = 0;
        // Unlike AdContainer::ranges, this list can be absent, so code that loops over the ranges
        // without a check must still test networks inside each one.
        std::optional<std::vector<AdNetwork>> networks;

        template <class V> void Fields(V& v)
        {
            v("range_start", range_start);
            v("range_end", range_end);
            v("networks", networks);
        }
    };

    struct AdContainer
    {
        // Always a list (empty when the text has none): readers iterate it without a check.
        std::vector<AdRange> ranges;
        // The amounts, rewards and limits start at 0, so readers see the same value for a missing
        // key and for a sent zero.
        std::int32_t CacheAmount = 0;
        std::int32_t TokenReward = 0;
        std::int32_t NonTokenReward = 0;
        std::int32_t TokenDeclineLimit = 0;
        std::int32_t NonTokenDeclineLimit = 0;
        std::int32_t PlayLimit = 0;
        bool EnablePreloadOnStart = false;
        bool DailyDoubler = false;
        bool TokenExchange = false;
        // The per-network numbers are keyed without spaces, while AdNetwork::ad_network uses
        // display names. "AppLovin MAX" there is AppLovinMAX here, so that text cannot serve
        // directly as a key.
        std::int32_t AdColony = 0;
        std::int32_t AdMob = 0;
        std::int32_t AppLovin = 0;
        std::int32_t Facebook = 0;
        std::int32_t HyprMX = 0;
        std::int32_t Tapjoy = 0;
        std::int32_t MoPub = 0;
        std::int32_t AppNexus = 0;
        std::int32_t AppLovinMAX = 0;

        template <class V> void Fields(V& v)
        {
            // Passed as a plain vector, not an optional, so a visitor must accept both forms of
            // list.
            v("ranges", ranges);
            v("CacheAmount", CacheAmount);
            v("TokenReward", TokenReward);
            v("NonTokenReward", NonTokenReward);
            v("TokenDeclineLimit", TokenDeclineLimit);
            v("NonTokenDeclineLimit", NonTokenDeclineLimit);
            v("PlayLimit", PlayLimit);
            v("EnablePreloadOnStart", EnablePreloadOnStart);
            v("DailyDoubler", DailyDoubler);
            v("TokenExchange", TokenExchange);
            v("AdColony", AdColony);
            v("AdMob", AdMob);
            v("AppLovin", AppLovin);
            v("Facebook", Facebook);
            v("HyprMX", HyprMX);
            v("Tapjoy", Tapjoy);
            v("MoPub", MoPub);
            v("AppNexus", AppNexus);
            v("AppLovinMAX", AppLovinMAX);
        }
    };

    // The figures are kept as text and may be empty, so parse them and handle failure before doing
    // arithmetic. Note the spelling AppLovinMax in these keys, against AppLovinMAX in AdContainer.
    struct AdMonetizationInfo
    {
        std::string MoPubRewardedCPM;
        std::string MoPubInterstitialCPM;
        std::string AppNexusRewardedCPM;
        std::string AppNexusInterstitialCPM;
        std::string AppLovinMaxRewardedCPM;
        std::string AppLovinMaxInterstitialCPM;

        template <class V> void Fields(V& v)
        {
            v("MoPubRewardedCPM", MoPubRewardedCPM);
            v("MoPubInterstitialCPM", MoPubInterstitialCPM);
            v("AppNexusRewardedCPM", AppNexusRewardedCPM);
            v("AppNexusInterstitialCPM", AppNexusInterstitialCPM);
            v("AppLovinMaxRewardedCPM", AppLovinMaxRewardedCPM);
            v("AppLovinMaxInterstitialCPM", AppLovinMaxInterstitialCPM);
        }
    };

    // One ad group; its three containers always exist.
    struct AppServicesAdConfig
    {
        std::string title; // "test_ads" in a title marks the test group
        // Held by value, so a group without this key still has a container, with no ranges and
        // zero limits. Its presence says nothing about whether the configuration described such an
        // ad.
        AdContainer InterstitialAd;
        AdContainer RewardedAd;
        AdContainer BannerAd;
        // Each platform's block is optional on its own: having the iOS one does not imply the
        // Android one.
        std::optional<AdMonetizationInfo> IOSMonetization;
        std::optional<AdMonetizationInfo> AndroidMonetization;

        template <class V> void Fields(V& v)
        {
            v("title", title);
            v("InterstitialAd", InterstitialAd);
            v("RewardedAd", RewardedAd);
            v("BannerAd", BannerAd);
            v("IOSMonetization", IOSMonetization);
            v("AndroidMonetization", AndroidMonetization);
        }
    };

    // One variant of the permission-to-track pre-prompt.
    struct AppTransparencyPopup
    {
        std::string name;
        std::string bgImage;
        std::string headerCopy;
        std::string bannerCopy;
        std::string confirmBtnLocation;
        std::string confirmBtnCopy;
        std::string confirmBtnImage;
        std::string confirmBtnColor;
        std::string cancelBtnLocation;
        std::string cancelBtnCopy;
        std::string cancelBtnImage;
        std::string cancelBtnColor;
        // Independent of moreInfoBgImage: the flag may be true while the image is empty, and an
        // image may be given while the flag is false.
        bool moreInfoBtn = false;
        std::string moreInfoBgImage;

        template <class V> void Fields(V& v)
        {
            v("name", name);
            v("bgImage", bgImage);
            v("headerCopy", headerCopy);
            v("bannerCopy", bannerCopy);
            v("confirmBtnLocation", confirmBtnLocation);
            v("confirmBtnCopy", confirmBtnCopy);
            v("confirmBtnImage", confirmBtnImage);
            v("confirmBtnColor", confirmBtnColor);
            v("cancelBtnLocation", cancelBtnLocation);
            v("cancelBtnCopy", cancelBtnCopy);
            v("cancelBtnImage", cancelBtnImage);
            v("cancelBtnColor", cancelBtnColor);
            v("moreInfoBtn", moreInfoBtn);
            v("moreInfoBgImage", moreInfoBgImage);
        }
    };

    // Declared beside the others; no record holds it and nothing reads it.
    struct AppServicesDailyPrizeConfig
    {
        std::string winners;
        std::string prizes;

        template <class V> void Fields(V& v)
        {
            v("winners", winners);
            v("prizes", prizes);
        }
    };

    // The four optional blocks are independent of each other. An empty object leaves all of them
    // absent, so test the block you need, not a neighbouring one.
    std::optional<AppServicesConfig> config;
    std::optional<AppServicesAppConfig> app_params;
    std::optional<std::vector<AppServicesAdConfig>> ad_configuration;
    std::optional<std::vector<AppTransparencyPopup>> popupVariants;
    // Sits beside app_params rather than inside it, so it can be read without testing an optional
    // and is "monthlyprize" until replaced.
    std::string featured_prize = "monthlyprize";

    // Visits the top level alone; deeper keys are reached when the visitor calls Fields on the
    // nested records.
    template <class V> void Fields(V& v)
    {
        v("config", config);
        v("app_params", app_params);
        v("ad_configuration", ad_configuration);
        v("popupVariants", popupVariants);
        v("featured_prize", featured_prize);
    }
};

} // namespace qor::Responses
