/*
 * Turns the server's ad configuration into groups of ad queues, keeps those queues loaded and
 * plays ads from their front. A slot in a queue holds a list of networks; LoadAd asks them one
 * after another while SDK callbacks report what loaded or failed. Playing takes the front slot,
 * raises the group's impression count and ends through a callback or a timer, which raises the
 * complete or failed event. The state is static and shared by both flows, so callbacks are matched
 * by placement id and timers by token. Init must come first, since it creates the groups and
 * subscribes the callbacks.
 */
#include "framework/ads/AdManager.h"

#include "framework/ads/AppNexus.h"
#include "framework/ads/AppNexusManager.h"
#include "framework/core/Controller.h"
#include "framework/core/QorDataManager.h"
#include "framework/core/QorSettings.h"
#include "framework/core/QorUserService.h"
#include "framework/core/Tracker.h"
#include "framework/navigation/HamburgerMenu.h"
#include "framework/navigation/Uninav.h"
#include "framework/records/QorUser.h"

#include "engine/access/ScreenReader.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/StaticState.h"
#include "engine/culture/Culture.h"
#include "engine/sdk/Services.h"

#include <algorithm>
#include <cctype>
#include <type_traits>

namespace qor
{

namespace
{
using Objects::Controllers::AppNexus::AppNexus;
using Objects::Controllers::AppNexus::AppNexusManager;
using Config = Responses::GetAppServicesConfigResponse;
using Format = engine::sdk::IAdMediation::Format;

// Searched for anywhere in an entry's title. An entry that holds it goes to the test group and has
// no say in whether interstitials are preloaded.
constexpr const char* kTestAdsMarker = "test_ads";
// How the header-bidding SDK names the mediation platform its bids are for.
constexpr const char* kHeaderBiddingPlatform = "MAX";

// Reads one 32-bit field of a record by its JSON name.
struct Int32FieldReader
{
    // Only a view: the name passed in must live as long as the reader. NetworkField builds and
    // uses the reader within one call, so its caller's string is enough.
    std::string_view wanted;
    std::int32_t value = 0;
    // Called with fields of different types. The type test is made at compile time, so for other
    // types the assignment is not even compiled and their names can't match.
    template <class T> void operator()(const char* name, const T& field)
    {
        if constexpr (std::is_same_v<T, std::int32_t>)
        {
            if (wanted == name)
                value = field;
        }
    }
};

// A container's 32-bit field by its JSON name (0 when there is none of that name).
std::int32_t NetworkField(const Config::AdContainer& container, std::string_view fieldName)
{
    // The reader starts at 0, so a missing field and a field that holds 0 look the same to the
    // caller; ParseResponse skips both.
    Int32FieldReader reader{fieldName};
    // The visitor only reads.
    const_cast<Config::AdContainer&>(container).Fields(reader);
    return reader.value;
}

// Ads of one type kept loaded per group: each one is a slot and a load. Real configurations keep one
// to three; a larger count from the server is cut to this where it is read.
constexpr std::int32_t kMaxCacheAmount = 10;

// Only the upper end is bounded: 25 becomes 10 with a warning, while 3 or a negative amount passes
// unchanged. A negative amount does no harm later, because TopUp then finds no slots missing.
std::int32_t BoundedCacheAmount(const std::string& title, std::string_view type, std::int32_t amount)
{
    if (amount <= kMaxCacheAmount)
        return amount;
    Qor::Log("Ad group " + title + ": " + std::string(type) + " CacheAmount " + std::to_string(amount) +
                 " cut to " + std::to_string(kMaxCacheAmount),
             Qor::DebugLevel::Warning);
    return kMaxCacheAmount;
}

// Keeps the order of the ranges, which matters because AddSlotsFor falls back to the last one. A
// range without networks is kept with an empty list: it still matches its impressions, but the
// slot made from it is never loaded.
std::vector<AdManager::AdImpressionData> CopyRanges(const std::vector<Config::AdRange>& ranges)
{
    std::vector<AdManager::AdImpressionData> copied;
    for (const auto& range : ranges)
    {
        AdManager::AdImpressionData data{range.range_start, range.range_end, {}};
        if (range.networks)
            for (const auto& network : *range.networks)
                data.networks.push_back({network.ad_network, network.android_placement});
        copied.push_back(std::move(data));
    }
    return copied;
}

// The text is stored with the counts and compared as text, so writing and comparing must use the
// same format. A culture with another short date format makes a stored row look like one of
// another day.
std::string TodayText()
{
    return engine::Culture::Current().ToShortDateString(engine::DateTime::Today());
}

void Debug(const std::string& message)
{
    Qor::Log(message, Qor::DebugLevel::Debug);
}
} // namespace

// Puts the static state back to its starting values. The instance is only forgotten here, not
// destroyed. A new static member needs its line here too, or its value outlives the reset.
void AdManager::ResetStatics()
{
    _instance = nullptr;
    AdGroups.clear();
    DailyDoublerGroupTitle.reset();
    AdTrackingData = MoPubAdTrackingData{};
    _initialized = false;
    _enableAppLovinInterstitialAdLoad = false;
    _adShown = false;
    _rewardRegistered = false;
    _loadingTestAd = false;
    _currentAdContent.reset();
    _currentGroupId.reset();
    _adsToPlay = 0;
    _placement.clear();
    _tokenExchangeGroupTitle.reset();
    _mixPanelDebugLevel.reset();
    // With both flags set again, the next mediation load of each kind asks for a header bid first,
    // as in a new session.
    _apsInterstitialFirstSessionLoad = true;
    _apsRewardedFirstSessionLoad = true;
    _adToken = 0;
    _interstitialPending = false;
    _pendingInterstitialUnit.clear();
    _interstitialToken = 0;
    _rewardedFlowActive = false;
    _pendingRewardedUnit.clear();
    _rewardedToken = 0;
}
VOR_REGISTER_STATICS("qor::AdManager", engine::StaticState::Layer::Framework, &AdManager::ResetStatics)

AdManager* AdManager::GetInstance()
{
    // Created on first use and kept across scene loads. OnDestroy clears the pointer, so a later
    // call makes a new object instead of returning a dead one.
    if (!_instance)
    {
        auto* object = engine::Object::Create("[QOR Ad Manager]");
        engine::Runtime::Current().DontDestroyOnLoad(object);
        _instance = object->AddComponent<AdManager>();
    }
    return _instance;
}

void AdManager::Start()
{
    // GetInstance has done this for the object it creates; an AdManager that was added to a scene
    // in another way is kept alive from here.
    engine::Runtime::Current().DontDestroyOnLoad(&GetObject());
}

void AdManager::OnDestroy()
{
    // Only the registered instance clears the pointer. Destroying a second AdManager must not make
    // the first one unreachable.
    if (_instance == this)
        _instance = nullptr;
}

// --- configuration and groups ------------------------------------------------------------------------

void AdManager::Init(const Responses::GetAppServicesConfigResponse& configResponse)
{
    // Only the first configuration counts; a later call returns even if its response differs. This
    // also keeps the SDK handlers, which are added further down, from being subscribed twice.
    if (_initialized)
        return;
    // A response without app parameters gets the default that a newly made configuration carries,
    // so the level is set either way.
    _mixPanelDebugLevel = configResponse.app_params ? configResponse.app_params->mixPanelDebugLevel
                                                    : Config::AppServicesAppConfig{}.mixPanelDebugLevel;
    // One ordinary entry with preloading switched off holds back mediation interstitials for every
    // group until LoadFirstAppLovinInterstitialAds is called. Test entries have no vote, and
    // without any configuration preloading stays on.
    bool preload = true;
    if (configResponse.ad_configuration)
        for (const auto& entry : *configResponse.ad_configuration)
            if (entry.title.find(kTestAdsMarker) == std::string::npos && !entry.InterstitialAd.EnablePreloadOnStart)
                preload = false;
    // Set before ParseResponse, because that starts the SDKs and their callbacks lead to LoadAd,
    // which reads this flag.
    _enableAppLovinInterstitialAdLoad = preload;
    _initialized = true;
    ParseResponse(configResponse);
}

// Goes over the entries twice, so test groups stand before the ordinary ones in AdGroups. Only
// when all groups exist are the day's counts read and the SDKs started, as both work on the
// finished list.
void AdManager::ParseResponse(const Responses::GetAppServicesConfigResponse& configResponse)
{
    // A named object that outlives the call, so both branches of the conditional are lvalues of
    // one type and the reference binds without copying the configuration.
    static const std::vector<Config::AppServicesAdConfig> none;
    const auto& entries = configResponse.ad_configuration ? *configResponse.ad_configuration : none;

    // Each enum member's name is also the name of a 32-bit field in the container, and the field's
    // value picks ranges by their start. A field holding 3 gives a slot for each range that starts
    // at 3; 0 means that the network has no test ad.
    auto addTestSlots = [](SlotList& slots, const Config::AdContainer& container, const auto& members) {
        for (const auto member : members)
        {
            const std::string name = engine::EnumName(member);
            const std::int32_t value = NetworkField(container, name);
            if (value != 0)
                InitCachedAds(slots, container, name, value);
        }
    };
    for (const auto& entry : entries)
    {
        if (entry.title.find(kTestAdsMarker) == std::string::npos)
            continue;
        AdGroup group;
        // Test groups share this one name instead of the entry's title. The load loops recognise
        // them by it and pass them over, so test slots are not loaded or topped up with the
        // ordinary ones.
        group.name = kTestAdsGroup;
        addTestSlots(group.interstitialCachedAds, entry.InterstitialAd, engine::EnumValues<MoPubSdk>());
        addTestSlots(group.interstitialCachedAds, entry.InterstitialAd, engine::EnumValues<AppNexusSdk>());
        addTestSlots(group.interstitialCachedAds, entry.InterstitialAd, engine::EnumValues<AppLovinSdk>());
        addTestSlots(group.rewardedCachedAds, entry.RewardedAd, engine::EnumValues<MoPubSdk>());
        addTestSlots(group.rewardedCachedAds, entry.RewardedAd, engine::EnumValues<AppLovinSdk>());
        addTestSlots(group.bannerCachedAds, entry.BannerAd, engine::EnumValues<MoPubSdk>());
        AdGroups.push_back(std::move(group));
    }
    for (const auto& entry : entries)
    {
        if (entry.title.find(kTestAdsMarker) != std::string::npos)
            continue;
        // If several entries carry the flag, the last one wins. The same holds for the daily
        // doubler below.
        if (entry.InterstitialAd.TokenExchange)
            _tokenExchangeGroupTitle = entry.title;
        if (entry.RewardedAd.DailyDoubler)
            DailyDoublerGroupTitle = entry.title;
        AdGroup group;
        group.name = entry.title;
        // The amounts are bounded here, once, so TopUp can trust the group's numbers and needs no
        // limit of its own.
        group.interstitialCacheAmount =
            BoundedCacheAmount(entry.title, "Interstitial", entry.InterstitialAd.CacheAmount);
        group.rewardedCacheAmount = BoundedCacheAmount(entry.title, "Rewarded", entry.RewardedAd.CacheAmount);
        group.rewardedTokenReward = entry.RewardedAd.TokenReward;
        group.rewardedNonTokenReward = entry.RewardedAd.NonTokenReward;
        group.rewardedPlayLimit = entry.RewardedAd.PlayLimit;
        group.rewardedTokenDeclineLimit = entry.RewardedAd.TokenDeclineLimit;
        group.rewardedNonTokenDeclineLimit = entry.RewardedAd.NonTokenDeclineLimit;
        group.bannerCacheAmount = BoundedCacheAmount(entry.title, "Banner", entry.BannerAd.CacheAmount);
        group.interstitialAds = CopyRanges(entry.InterstitialAd.ranges);
        group.rewardedAds = CopyRanges(entry.RewardedAd.ranges);
        group.bannerAds = CopyRanges(entry.BannerAd.ranges);
        AdGroups.push_back(std::move(group));
    }

    // Has to run before anything loads: TopUp chooses the range of a new slot from the group's
    // current impression count. With counts not yet read, ads for the wrong part of the day would
    // be requested.
    RetrieveImpressionCounts();
    OnAppNexusSdkInitializedEvent();

    // The mediation SDK: key, user id (the tracker's device id may not be known yet: UpdateMaxUserId
    // sets it again once the tracker starts), initialise.
    auto& mediation = engine::sdk::Services::AdMediation();
    // The key and the user id go in before Initialize, so the SDK has both when it starts.
    mediation.SetSdkKey(QorSettings::Instance().maxSdkKey);
    mediation.SetUserId(UserId());
    mediation.Initialize();
    mediation.initialized.Add(&AdManager::OnAppLovinSdkInitializedEvent);

    // The menu is optional here; when it exists it gets each test group, whose slots are complete
    // since the first pass above.
    if (HamburgerMenu::Instance)
        for (const auto& group : AdGroups)
            if (group.name == kTestAdsGroup)
                HamburgerMenu::Instance->AddTestAds(group);
}

// Picks ranges by their exact start, not by whether they contain the index. With ranges starting
// at 1, 4 and 4, index 4 gives two slots and index 5 gives none. The member name is stored with
// each network, which slots of ordinary groups leave empty.
void AdManager::InitCachedAds(SlotList& cachedAdsList, const Responses::GetAppServicesConfigResponse::AdContainer& adContainer,
                              const std::string& name, std::int32_t index)
{
    for (const auto& range : adContainer.ranges)
    {
        if (range.range_start != index)
            continue;
        CacheableAdData slot;
        if (range.networks)
            for (const auto& network : *range.networks)
                slot.networks.push_back({name, network.ad_network, network.android_placement});
        cachedAdsList.push_back(std::move(slot));
    }
}

// --- per-day counts ------------------------------------------------------------------------------------

void AdManager::RetrieveImpressionCounts()
{
    // Brings groups and stored rows together by name. A group without a row gets a new one and
    // keeps the counts it was built with; a row from today is copied into the group; a row from
    // another day is started anew first.
    auto& storedData = Utils::QorDataManager::GetStoredData();
    auto& stored = storedData.adImpressionCounts;
    const std::string today = TodayText();
    std::vector<Responses::AdImpressionGroup> fresh;
    for (auto& group : AdGroups)
    {
        auto entry = std::find_if(stored.begin(), stored.end(),
                                  [&group](const Responses::AdImpressionGroup& e) { return e.name == group.name; });
        if (entry == stored.end())
        {
            // Collected aside and appended after the loop, so the stored list does not grow while
            // iterators into it are in use.
            fresh.push_back({today, group.name, 1, 1, 0, 0, 1});
            continue;
        }
        // The whole row is replaced, declines included, so yesterday's plays and refusals don't
        // count against today's limits.
        if (entry->storedDate != today)
            *entry = {today, group.name, 1, 1, 0, 0, 1};
        group.interstitialImpression = entry->interstitialImpression;
        group.rewardedImpression = entry->rewardedImpression;
        group.bannerImpression = entry->bannerImpression;
        group.rewardedTokenDecline = entry->rewardedTokenDecline;
        group.rewardedNonTokenDecline = entry->rewardedNonTokenDecline;
    }
    // Rows whose group is no longer configured are left in the list; nothing here removes them.
    stored.insert(stored.end(), fresh.begin(), fresh.end());
    Utils::QorDataManager::SaveStoredData();
}

// Writes to the stored rows only; the caller has already changed the group's own count. For
// rewarded ads a negative count stands for a refusal: -1 raises one of the two decline counters,
// chosen by tokenReward, and leaves the impressions alone. With a count of 0 or more tokenReward
// is not read.
void AdManager::UpdateImpressionCounts(const std::string& groupName, AdType type, std::int32_t count, bool tokenReward)
{
    // With nothing stored yet there would be no row to update, so the rows are created first and
    // then receive the new count below.
    if (Utils::QorDataManager::GetStoredData().adImpressionCounts.empty())
        RetrieveImpressionCounts();
    for (auto& entry : Utils::QorDataManager::GetStoredData().adImpressionCounts)
    {
        if (entry.name != groupName)
            continue;
        switch (type)
        {
        case AdType::Interstitial:
            entry.interstitialImpression = count;
            break;
        case AdType::Rewarded:
            if (count >= 0)
                entry.rewardedImpression = count;
            else if (tokenReward)
                ++entry.rewardedTokenDecline;
            else
                ++entry.rewardedNonTokenDecline;
            break;
        case AdType::Banner:
            entry.bannerImpression = count;
            break;
        default:
            Debug("Unknown Ad Type");
            break;
        }
    }
    Utils::QorDataManager::SaveStoredData();
}

// Answers from the group in memory, not from the stored row. The first group of that name counts,
// and an unknown name gives 0, the same as no refusals.
int AdManager::DeclineCount(const std::string& groupName, bool tokenReward)
{
    for (const auto& group : AdGroups)
        if (group.name == groupName)
            return tokenReward ? group.rewardedTokenDecline : group.rewardedNonTokenDecline;
    return 0;
}

// --- SDK start and user data ---------------------------------------------------------------------------

std::string AdManager::UserId()
{
    // Signed-in users are known by their account value, guests and missing users by the device:
    // device id "abc" gives "GUEST_abc". Before the tracker has an id the result is just the
    // prefix, which is why the id is sent again later.
    const auto user = QorUserService::User;
    if (user && user->RegLevel != Qor::UserRegLevels::Guest)
        return user->Oat;
    return "GUEST_" + Tracker::DeviceId;
}

// Connects the exchange's callbacks to the same handlers that the mediation uses, so a slot moves
// on in the same way whichever network answered. The exchange supplies no ad info, hence the null
// pointers. Handlers are added on each call, so this must run once only; Init's guard sees to
// that.
void AdManager::OnAppNexusSdkInitializedEvent()
{
    Debug("OnAppNexusSdkInitializedEvent");
    AppNexusManager::GetInstance()->Init();
    AppNexus::InitBridge(AppNexusManager::kObjectName);
    AppNexusManager::OnDidReceiveAd += [](const std::string& id) { OnInterstitialLoadedEvent(id, nullptr); };
    AppNexusManager::OnRequestFailed += [](const std::string& id, const std::string& error) { OnAdFailedEvent(id, error); };
    AppNexusManager::OnAndroidRequest += [](const std::string& id) { OnAndroidAdRequestEvent(id); };
    AppNexusManager::OnAndroidRequestFailed += [](const std::string& id, const std::string& error) {
        OnAndroidAdRequestFailedEvent(id, error);
    };
    AppNexusManager::OnAndroidAdLoaded += [](const std::string& id) { OnAndroidAdLoadedEvent(id); };
    AppNexusManager::OnDidCloseAd += [](const std::string& id) { OnAdDismissedEvent(id, nullptr); };
    AppNexusManager::OnAdWasClicked += [](const std::string& id) { OnAdClickedEvent(id, nullptr); };
    AppNexusManager::OnAdShownPresent += [](const std::string& id) { OnAdShownEvent(id); };
}

// Runs when the mediation is ready. Header bidding is set up and all handlers are added before the
// last line starts the first loads; in another order the first bid would lack its settings or an
// early answer would find no handler.
void AdManager::OnAppLovinSdkInitializedEvent(const engine::sdk::MediationConfiguration& /*sdkConfiguration*/)
{
    const auto& settings = QorSettings::Instance();
    auto& bidding = engine::sdk::Services::HeaderBidding();
    bidding.Initialize(settings.apsAndroidId);
    bidding.SetMediationPlatform(kHeaderBiddingPlatform);
    bidding.EnableLogging(settings.apsEnableLogging);
    bidding.EnableTesting(settings.apsEnableTestAds);

    using engine::sdk::AdError;
    using engine::sdk::AdInfo;
    using engine::sdk::AdReward;
    auto& mediation = engine::sdk::Services::AdMediation();
    auto& interstitial = mediation.Events(Format::Interstitial);
    // The shared handlers take a pointer because the exchange has no ad info to give; the lambdas
    // turn the mediation's reference into that pointer.
    interstitial.loaded.Add([](const std::string& unit, const AdInfo& info) { OnInterstitialLoadedEvent(unit, &info); });
    interstitial.loadFailed.Add([](const std::string& unit, const AdError& error) { OnAdFailedEvent(unit, error.message); });
    interstitial.displayFailed.Add(&AdManager::InterstitialFailedToDisplayEvent);
    interstitial.hidden.Add([](const std::string& unit, const AdInfo& info) { OnAdDismissedEvent(unit, &info); });
    interstitial.displayed.Add(&AdManager::OnAdDisplayedEvent);
    interstitial.clicked.Add([](const std::string& unit, const AdInfo& info) { OnAdClickedEvent(unit, &info); });
    interstitial.revenuePaid.Add(&AdManager::TrackAdRevenuePaid);
    auto& rewarded = mediation.Events(Format::Rewarded);
    rewarded.loaded.Add(&AdManager::OnRewardedVideoLoadedEvent);
    rewarded.loadFailed.Add(&AdManager::OnRewardedAdFailedEvent);
    // Rewarded ads have their own failure handlers, since they must touch the rewarded queue and
    // the rewarded flow and not those of the interstitials.
    rewarded.displayFailed.Add(
        [](const std::string& unit, const AdError& error, const AdInfo&) { OnRewardedVideoFailedToPlayEvent(unit, error); });
    rewarded.clicked.Add([](const std::string& unit, const AdInfo& info) { OnAdClickedEvent(unit, &info); });
    rewarded.hidden.Add(&AdManager::OnRewardedVideoClosedEvent);
    rewarded.rewardReceived.Add(&AdManager::OnRewardedVideoReceivedRewardEvent);
    rewarded.displayed.Add(&AdManager::OnAdDisplayedEvent);
    rewarded.revenuePaid.Add(&AdManager::TrackAdRevenuePaid);

    // The first loads of the ordinary groups. Interstitial slots whose next network is the
    // mediation are still held back in LoadAd if preloading is off.
    UpdateCachedAds("startup");
}

// Sends the user's identity and privacy choices again, for use when the user or the device id has
// changed. Before the mediation is initialised it does nothing.
void AdManager::UpdateMaxUserId()
{
    auto& mediation = engine::sdk::Services::AdMediation();
    if (!mediation.IsInitialized())
        return;
    const auto user = QorUserService::User;
    const bool doNotSell = user && user->DoNotSell;
    mediation.SetUserId(UserId());
    mediation.SetDoNotSell(doNotSell);
    // Both branches set the options, so a user who may be processed without limits replaces the
    // restriction left by an earlier one.
    if (doNotSell)
        engine::sdk::Services::AdDataProcessing().SetDataProcessingOptions({"LDU"}, 1, 1000);
    else
        engine::sdk::Services::AdDataProcessing().SetDataProcessingOptions({""});
    // Age 0 is treated as not known, as in UpdateUserData, and so is not restricted. Ages 1 to 15
    // are, 16 is the first that is not.
    mediation.SetAgeRestrictedUser(user && user->Age >= 1 && user->Age <= 15);
}

// Called at the start of each top-up, so the exchange has the current user's data before new
// requests go out.
void AdManager::UpdateUserData()
{
    const auto user = QorUserService::User;
    // Guests, missing users and users who opted out of sale send four empty texts rather than
    // nothing at all, so the call still replaces the values of whoever was signed in before.
    if (!user || user->RegLevel == Qor::UserRegLevels::Guest || user->DoNotSell)
    {
        AppNexus::UpdateUserData("", "", "", "");
        return;
    }
    std::string segments = user->Segments;
    // Takes out all white space: "a1, b2" becomes "a1,b2". The cast is needed because isspace is
    // undefined for negative values, which bytes outside ASCII have where char is signed.
    std::erase_if(segments, [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; });
    // An age of 0 is sent as an empty text, so that it isn't read as a real age.
    AppNexus::UpdateUserData(user->Gmt, user->Age == 0 ? std::string() : std::to_string(user->Age),
                             engine::Culture::Invariant().ToUpper(user->Gender), segments);
}

std::map<std::string, std::string> AdManager::MoPubSdkVersionInfo()
{
    std::map<std::string, std::string> info;
    for (const auto& network : engine::sdk::Services::AdMediation().AvailableNetworks())
        info[network.name + "Version"] = network.sdkVersion;
    return info;
}

void AdManager::ShowMediationManager()
{
    engine::sdk::Services::AdMediation().ShowMediationDebugger();
}

void AdManager::ShowBannerAd(const std::string& groupId, const std::string& adContent)
{
    for (const auto& group : AdGroups)
    {
        if (group.name != groupId || group.bannerCachedAds.empty())
            continue;
        const CacheableAdData& front = group.bannerCachedAds.front();
        TrackAdAttempt("Banner", front, adContent);
        const std::string placement = front.networks.empty() ? std::string() : front.networks.front().placementId;
        Debug((front.loadedIndex >= 0 ? "Showing Banner ad: " : "Skipping Banner ad: ") + placement);
    }
}

void AdManager::HideBannerAd(const std::string& groupId)
{
    for (const auto& group : AdGroups)
    {
        if (group.name != groupId || group.bannerCachedAds.empty() || group.bannerCachedAds.front().loadedIndex < 0)
            continue;
        const auto& networks = group.bannerCachedAds.front().networks;
        Debug("hiding Banner ad: " + (networks.empty() ? std::string() : networks.front().placementId));
    }
}

// --- cache and waterfall ---------------------------------------------------------------------------

namespace
{
// Appends one slot per range that holds `impression`; none matching: one from the last range.
void AddSlotsFor(AdManager::SlotList& slots, const std::vector<AdManager::AdImpressionData>& ranges,
                 std::int32_t impression)
{
    // The first field is empty because only test slots carry a member name. A range without
    // networks still gives a slot, so the queue keeps its length, but the loading loops pass it
    // over.
    auto add = [&slots](const AdManager::AdImpressionData& range) {
        AdManager::CacheableAdData slot;
        for (const auto& network : range.networks)
            slot.networks.push_back({"", network.network, network.placementId});
        slots.push_back(std::move(slot));
    };
    // With ranges 1 to 3 and 4 to 10, impression 5 gives one slot from the second. Impression 12
    // lies in neither and gets the last range, so late plays of the day still have networks.
    // Overlapping ranges give a slot each, and without ranges nothing is added.
    bool matched = false;
    for (const auto& range : ranges)
    {
        if (range.rangeStart <= impression && impression <= range.rangeEnd)
        {
            add(range);
            matched = true;
        }
    }
    if (!matched && !ranges.empty())
        add(ranges.back());
}

// The top-up of one type: the missing slots, each for the impression it will serve.
void TopUp(AdManager::SlotList& slots, const std::vector<AdManager::AdImpressionData>& ranges,
           std::int32_t cacheAmount, std::int32_t impression)
{
    // Signed and wide, because subtracting the unsigned size directly would wrap to a huge number
    // when the queue is longer than the cache amount. Negative means nothing to add.
    const std::int64_t missing = static_cast<std::int64_t>(cacheAmount) - static_cast<std::int64_t>(slots.size());
    // The front slot serves the current impression, the one behind it the next. With amount 3, one
    // slot and impression 4, two are missing: the first is made for 4 + 1 = 5, the second for 4 +
    // 2 = 6. The number of turns is fixed beforehand, so overlapping ranges can leave more slots
    // than the amount.
    for (std::int64_t i = 0; i < missing; ++i)
        AddSlotsFor(slots, ranges, impression + static_cast<std::int32_t>(slots.size()));
}

const char* kBidResponseKey = "header_bid_response";
const char* kBidErrorKey = "header_bid_error";

// A header bid for the first mediation load of a kind, then the load; later loads go straight in.
void LoadFromMediation(Format format, const std::string& placementId, bool& firstSessionLoad)
{
    // The flag is the caller's static one, separate for interstitials and rewarded ads, so each
    // kind gets its own first bid.
    auto& mediation = engine::sdk::Services::AdMediation();
    if (!firstSessionLoad)
    {
        mediation.Load(format, placementId);
        return;
    }
    // Cleared before the bid is requested and not when it is answered, so other slots loaded
    // meanwhile go straight in instead of starting more bids.
    firstSessionLoad = false;
    const auto& settings = QorSettings::Instance();
    engine::sdk::IHeaderBidding::BidRequest request;
    request.kind = format == Format::Interstitial ? engine::sdk::IHeaderBidding::SlotKind::InterstitialVideo
                                                  : engine::sdk::IHeaderBidding::SlotKind::RewardedVideo;
    request.slotUuid = format == Format::Interstitial ? settings.apsAndroidInterstitialVideoId
                                                      : settings.apsAndroidRewardedVideoId;
    request.width = 320;
    request.height = 480;
    // Both answers end in a load; a failed bid only changes the parameter that goes with it. The
    // format and placement id are captured by value, because the answer can come after this call
    // has returned and its reference parameter is gone.
    engine::sdk::Services::HeaderBidding().RequestBid(
        request,
        [format, placementId](const engine::sdk::BidResponse& response) {
            auto& sdk = engine::sdk::Services::AdMediation();
            sdk.SetLocalExtraParameter(format, placementId, kBidResponseKey, response.Text());
            sdk.Load(format, placementId);
        },
        [format, placementId](const engine::sdk::BidError& error) {
            auto& sdk = engine::sdk::Services::AdMediation();
            sdk.SetLocalExtraParameter(format, placementId, kBidErrorKey, error.Text());
            sdk.Load(format, placementId);
        });
}
} // namespace

// Fills each ordinary group's queues and starts loading what is idle. It runs after SDK start and
// after most ads, and repeating it is harmless: full queues get nothing new and slots already
// loading or loaded are passed over.
void AdManager::UpdateCachedAds(const std::string& adContent)
{
    UpdateUserData();
    Debug("LoadAd: UpdateCachedAds");
    for (auto& group : AdGroups)
    {
        Debug("group.name: " + group.name);
        if (group.name == kTestAdsGroup)
            continue;
        TopUp(group.interstitialCachedAds, group.interstitialAds, group.interstitialCacheAmount, group.interstitialImpression);
        TopUp(group.rewardedCachedAds, group.rewardedAds, group.rewardedCacheAmount, group.rewardedImpression);
        TopUp(group.bannerCachedAds, group.bannerAds, group.bannerCacheAmount, group.bannerImpression);
        Debug("LoadAd group.interstitialCachedAds: " + std::to_string(group.interstitialCachedAds.size()));
        // Walks the three queues through pointers to members, so one loop serves them all. Slots
        // without networks are left out, since there is nothing to request for them. A slot whose
        // networks have all failed is idle again and starts over at its first network here.
        for (auto [list, type] : {std::pair{&AdGroup::interstitialCachedAds, AdType::Interstitial},
                                  std::pair{&AdGroup::rewardedCachedAds, AdType::Rewarded},
                                  std::pair{&AdGroup::bannerCachedAds, AdType::Banner}})
            for (auto& slot : group.*list)
                if (!slot.networks.empty() && slot.IsIdle())
                    LoadAd(slot, type, adContent, false);
    }
}

// Moves a slot one network further and requests it. With two networks, a new slot goes from -1 to
// 0; a failure calls this again and it goes to 1; the next failure finds no third network and puts
// it back to -1, which is idle.
void AdManager::LoadAd(CacheableAdData& adData, AdType type, const std::string& adContent, bool testAd)
{
    // LoadAd never clears this flag again, so after the first test ad the ordinary loads also
    // record their tracking data at the end.
    if (testAd)
        _loadingTestAd = true;
    Debug("loadedIndex: " + std::to_string(adData.loadedIndex) + ", networks.Count: " +
          std::to_string(adData.networks.size()) + ", loadingIndex: " + std::to_string(adData.loadingIndex));
    // A slot holds one loaded ad at a time; asking further networks would only waste what it has.
    if (adData.loadedIndex >= 0)
        return;
    // The index is never below -1, so the sum is not negative and the cast is sound. An empty list
    // ends here too, as 0 >= 0. Going back to -1 also releases a play that is waiting for this
    // slot.
    if (static_cast<std::size_t>(adData.loadingIndex + 1) >= adData.networks.size())
    {
        adData.loadingIndex = -1;
        return;
    }
    // A copy: the exchange's request re-enters and moves the slot on before this call returns.
    const CacheableAdNetworkData next = adData.networks[static_cast<std::size_t>(adData.loadingIndex + 1)];
    // Returns before the index moves, so a new slot held back here remains idle and
    // LoadFirstAppLovinInterstitialAds can start it. Test ads are not held back.
    if (type == AdType::Interstitial && !_enableAppLovinInterstitialAdLoad && !testAd && next.network == kMediationNetwork)
        return;
    // Must come before the request: callbacks find their slot by the network at this index, and an
    // answer may arrive while the request call is still running.
    adData.loadingIndex += 1;
    if (RequestTrackingOpen())
        TrackAdRequest(engine::EnumName(type), next.placementId);
    switch (type)
    {
    case AdType::Banner:
        break;
    case AdType::Rewarded:
        if (next.network == kMediationNetwork)
            LoadFromMediation(Format::Rewarded, next.placementId, _apsRewardedFirstSessionLoad);
        break;
    case AdType::Interstitial:
        Debug(next.network + " LoadAd: " + next.placementId);
        Debug(next.network + " LoadAd: " + std::to_string(adData.loadingIndex));
        // The exchange serves its interstitials through the call named for banners; the matching
        // ShowBannerAd puts them on screen.
        if (next.network == kExchangeNetwork)
            AppNexus::RequestBannerAd(next.placementId);
        else if (next.network == kMediationNetwork)
            LoadFromMediation(Format::Interstitial, next.placementId, _apsInterstitialFirstSessionLoad);
        break;
    default:
        Qor::Log("LoadAd: ad type out of range: type", Qor::DebugLevel::Error);
        return;
    }
    if (_loadingTestAd)
        SetAdData(engine::EnumName(type), next.network, next.placementId, adContent, engine::DateTime::Now());
}

// For groups with a cache amount of 0, which TopUp leaves empty: the slot is made and requested
// only when an ad is to be played. The player then waits for it like for any other slot still
// loading.
void AdManager::LoadUnCachedInterstitialAd(AdGroup& adGroup, const std::string& adContent)
{
    AddSlotsFor(adGroup.interstitialCachedAds, adGroup.interstitialAds, adGroup.interstitialImpression);
    for (auto& slot : adGroup.interstitialCachedAds)
        if (!slot.networks.empty() && slot.IsIdle())
            LoadAd(slot, AdType::Interstitial, adContent, false);
}

void AdManager::LoadFirstAppLovinInterstitialAds(const std::string& adContent)
{
    // The flag doubles as the once-only guard: it is already set when preloading was allowed from
    // the start, and a second call finds it set by the first.
    if (_enableAppLovinInterstitialAdLoad)
        return;
    _enableAppLovinInterstitialAdLoad = true;
    Debug("LoadAd: LoadFirstAppLovinInterstitialAds");
    for (auto& group : AdGroups)
    {
        if (group.name == kTestAdsGroup)
            continue;
        Debug("group.name: " + group.name);
        Debug("LoadAd group.interstitialCachedAds: " + std::to_string(group.interstitialCachedAds.size()));
        // Restricted to slots that start with the mediation, the ones LoadAd held back. Slots that
        // start with another network have been requested already and go on by themselves.
        for (auto& slot : group.interstitialCachedAds)
            if (!slot.networks.empty() && slot.IsIdle() && slot.networks.front().network == kMediationNetwork)
                LoadAd(slot, AdType::Interstitial, adContent, false);
    }
}

// Finds the slot that waits for an answer from this unit, comparing only the network it is
// currently asking. If two slots wait for the same unit the first gets the answer; it then no
// longer counts as loading, so the next answer reaches the second. The pointer is good only until
// that slot leaves its queue.
AdManager::CacheableAdData* AdManager::FindLoadingSlot(SlotList AdGroup::*list, const std::string& unit)
{
    for (auto& group : AdGroups)
        for (auto& slot : group.*list)
            if (slot.loadingIndex >= 0 && static_cast<std::size_t>(slot.loadingIndex) < slot.networks.size() &&
                slot.networks[static_cast<std::size_t>(slot.loadingIndex)].placementId == unit)
                return &slot;
    return nullptr;
}

void AdManager::OnInterstitialLoadedEvent(const std::string& interstitialAdUnit, const engine::sdk::AdInfo* /*adInfo*/)
{
    if (RequestTrackingOpen())
        TrackAdResponse("Interstitial", interstitialAdUnit, "ad loaded successfully");
    Debug("LoadAd: OnInterstitialLoadedEvent " + interstitialAdUnit);
    CacheableAdData* slot = FindLoadingSlot(&AdGroup::interstitialCachedAds, interstitialAdUnit);
    // The slot may be gone by now, for example because a play timed out waiting and dropped it.
    // The late answer is then ignored.
    if (!slot)
    {
        Debug("No interstitial slot is loading " + interstitialAdUnit);
        return;
    }
    // The index moves from loading to loaded. Setting the first to -1 is also what ends the wait
    // in PlayInterstitialAd, so the loaded index has to be in place by then.
    slot->loadedIndex = slot->loadingIndex;
    slot->loadingIndex = -1;
}

void AdManager::OnRewardedVideoLoadedEvent(const std::string& rewardedAdUnit, const engine::sdk::AdInfo& /*adInfo*/)
{
    CacheableAdData* slot = FindLoadingSlot(&AdGroup::rewardedCachedAds, rewardedAdUnit);
    // Same hand-over as for interstitials, but in the rewarded queue. GetNextRewardedVideo offers
    // the reward once the front slot has been marked loaded here.
    if (!slot)
    {
        Debug("No rewarded slot is loading " + rewardedAdUnit);
        return;
    }
    slot->loadedIndex = slot->loadingIndex;
    slot->loadingIndex = -1;
}

// Passes the slot on to its next network. When none is left LoadAd makes it idle, and a play
// waiting on it goes on and skips it. The content is known only while an ad is being played; for
// loads in the background it is empty.
void AdManager::OnAdFailedEvent(const std::string& adUnit, const std::string& errorCode)
{
    if (RequestTrackingOpen())
        TrackAdResponse("Interstitial", adUnit, errorCode);
    Debug("OnAdFailedEvent: " + adUnit + " - " + errorCode);
    CacheableAdData* slot = FindLoadingSlot(&AdGroup::interstitialCachedAds, adUnit);
    if (!slot)
        return;
    Debug("OnAdFailedEvent: Loading again");
    LoadAd(*slot, AdType::Interstitial, _currentAdContent.value_or(""), false);
}

// Unlike an interstitial, a rewarded slot does not try its next network after a failure: it will
// begin again with its first one.
void AdManager::OnRewardedAdFailedEvent(const std::string& adUnit, const engine::sdk::AdError& errorInfo)
{
    Debug("OnRewardedAdFailedEvent: " + adUnit + " - " + errorInfo.message);
    // Back to idle: the next top-up asks again, so the group is not left without rewarded ads.
    if (CacheableAdData* slot = FindLoadingSlot(&AdGroup::rewardedCachedAds, adUnit))
        slot->loadingIndex = -1;
}

// The exchange takes the request, but its ad is fetched only at show time. So the slot notes the
// exchange and loads its next network as a reserve. With exchange and mediation in the list, the
// mark becomes 0 while the loading index goes on to 1.
void AdManager::OnAndroidAdRequestEvent(const std::string& adUnit)
{
    Debug("OnAndroidAdRequestEvent: " + adUnit);
    CacheableAdData* slot = FindLoadingSlot(&AdGroup::interstitialCachedAds, adUnit);
    if (!slot)
        return;
    Debug("OnOnAndroidAdRequestEvent: Loading again");
    // Must be noted before LoadAd, which moves the loading index on; afterwards the exchange's
    // position would be lost.
    slot->appNexusAndroidIndex = slot->loadingIndex;
    LoadAd(*slot, AdType::Interstitial, _currentAdContent.value_or(""), false);
}

// --- timers -------------------------------------------------------------------------------------------

void AdManager::StartTimer(const char* name, double seconds, int token, void (*call)(int))
{
    // The token travels with the call, so a timer that fires late can be told from the one of the
    // ad now running. The instance is created if needed, because the timer lives on it.
    GetInstance()->Invoke(name, static_cast<float>(seconds), [token, call] { call(token); });
}

void AdManager::CancelTimer(const char* name)
{
    // Uses the pointer directly: without an instance no timer can be waiting, and cancelling
    // should not create one.
    if (_instance)
        _instance->CancelInvoke(name);
}

// --- interstitial flow ----------------------------------------------------------------------------

bool AdManager::ScreenReaderActive()
{
    return engine::access::ScreenReader::Instance().IsEnabled();
}

bool AdManager::UserMaySkipAds()
{
    const auto user = QorUserService::User;
    // The setting alone is not enough; it only has effect for test users.
    return user && user->TestUser && Utils::QorDataManager::Ud.SkipAds;
}

void AdManager::PopSkipAd(const std::string& adType, const std::string& adCount)
{
    // The handler of this request: the caller may assign another one before the notice closes.
    const engine::Event<> complete = Qor::AdCompleteEvent;
    // Without the bar nobody could close the notice and the caller would wait for good, so
    // completion is reported at once.
    if (!Uninav::Instance)
    {
        Qor::Log("No navigation bar for the skip-ad notice: the ad counts as watched", Qor::DebugLevel::Warning);
        complete.Invoke();
        return;
    }
    Uninav::Instance->PopSkipAd(adType, [complete] { complete.Invoke(); }, adCount);
}

// Starts a run of one or more interstitials. Skipping comes first and shows a notice; otherwise a
// screen reader or a count of 0 or less reports completion at once, without touching the music.
// Only then does the coroutine of the same name, with two parameters, take over.
void AdManager::PlayInterstitialAd(const std::string& groupId, const std::string& adContent,
                                   std::int32_t numberOfAdsToPlay, const std::string& placement)
{
    _placement = placement;
    _adsToPlay = numberOfAdsToPlay;
    if (UserMaySkipAds())
    {
        PopSkipAd("Interstitial Ad", std::to_string(_adsToPlay));
        return;
    }
    if (ScreenReaderActive() || _adsToPlay <= 0)
    {
        Qor::AdCompleteEvent.Invoke();
        return;
    }
    // Kept in statics because the run is started again from them, for the next ad and after a
    // failed exchange request.
    _currentGroupId = groupId;
    _currentAdContent = adContent;
    StartInterstitialTask();
}

void AdManager::StartInterstitialTask()
{
    Controller::GetInstance()->StartTask(PlayInterstitialAd(_currentGroupId.value_or(""), _currentAdContent.value_or("")));
}

void AdManager::PlayTokenExchangeInterstitialVideo(const std::string& adContent)
{
    // Without a group for token exchange there is nothing to play, and the caller hears of it at
    // once through the failed event.
    if (_tokenExchangeGroupTitle && !_tokenExchangeGroupTitle->empty())
        PlayInterstitialAd(*_tokenExchangeGroupTitle, adContent, 1, "Token Exchange");
    else
        Qor::AdFailedEvent.Invoke();
}

// Takes its texts by value on purpose. The coroutine is suspended while an ad loads, and
// references to the caller's strings could be dangling when it goes on.
engine::Task<void> AdManager::PlayInterstitialAd(std::string groupId, std::string adContent)
{
    _currentGroupId = groupId;
    _currentAdContent = adContent;
    // Repeated for each ad of a run, while the music comes back only once, when
    // InterstitalAdFinished ends the run. Each way out of this coroutine must therefore lead there
    // or to a pending ad.
    Qor::MusicMuted.Invoke();

    AdGroup* group = nullptr;
    for (auto& candidate : AdGroups)
    {
        // An empty queue rules a group out only if it should have been filled: amount 3 and no
        // slots is passed over, amount 0 and no slots is accepted, because its slot is made just
        // below.
        if (candidate.name == groupId && !(candidate.interstitialCachedAds.empty() && candidate.interstitialCacheAmount > 0))
        {
            group = &candidate;
            break;
        }
    }
    // Ends only this ad, not the run. If more ads are still to be played, the finish starts
    // another attempt.
    if (!group)
    {
        InterstitalAdFinished(false);
        co_return;
    }
    if (group->interstitialCachedAds.empty() && group->interstitialCacheAmount == 0)
        LoadUnCachedInterstitialAd(*group, adContent);
    if (group->interstitialCachedAds.empty())
    {
        // No range to make a slot from: nothing to play.
        InterstitalAdFinished(false);
        co_return;
    }
    // Reported before the wait, so an attempt counts even if the ad times out or is skipped.
    TrackAdAttempt("Interstitial", group->interstitialCachedAds.front(), adContent);
    Debug("LoadAd: loadingIndex - " + std::to_string(group->interstitialCachedAds.front().loadingIndex));

    // The server's timeout, or the configuration's default when there is no response or it has no
    // app parameters.
    const float timeout = Uninav::ConfigResponse && Uninav::ConfigResponse->app_params
                              ? Uninav::ConfigResponse->app_params->adLoadTimeout
                              : Config::AppServicesAppConfig{}.adLoadTimeout;
    float timer = 0;
    // Groups are never removed, so `group` stays valid across the waits; the front slot is looked up afresh.
    while (!group->interstitialCachedAds.empty() && group->interstitialCachedAds.front().loadingIndex >= 0 &&
           timer < timeout)
    {
        // Looks once a second, so a loaded ad is noticed up to a second late. The timer counts the
        // waits rather than measuring time: a timeout of 5 allows five of them.
        Debug("LoadAd: loadingIndex loop - " + std::to_string(timer));
        co_await engine::WaitSeconds(1.0);
        timer += 1;
    }
    // During a wait other handlers may have removed the last slot, so the queue is checked again
    // before the front is used.
    if (group->interstitialCachedAds.empty())
    {
        InterstitalAdFinished(false);
        co_return;
    }
    ShowInterstitial(*group, groupId, adContent);
}

// Decides between three cases, in this order: an exchange request noted on the slot, nothing
// loaded, and a loaded network. In the first the slot stays in the queue until the exchange
// answers; in the other two it leaves at once. The queue must not be empty.
void AdManager::ShowInterstitial(AdGroup& group, const std::string& groupId, const std::string& adContent)
{
    CacheableAdData& slot = group.interstitialCachedAds.front();
    Debug("LoadAd: loadedIndex - " + std::to_string(slot.loadedIndex));
    // Removing a slot and raising the count belong together: TopUp made each slot for a certain
    // impression, and the front must match the current one. A skipped slot therefore counts as
    // well. The slot reference is dead after this call.
    auto dropFrontSlot = [&group, &groupId] {
        group.interstitialCachedAds.front().loadedIndex = -1;
        group.interstitialCachedAds.pop_front();
        group.interstitialImpression += 1;
        UpdateImpressionCounts(groupId, AdType::Interstitial, group.interstitialImpression, true);
    };

    if (slot.appNexusAndroidIndex >= 0)
    {
        const std::string placementId = slot.networks[static_cast<std::size_t>(slot.appNexusAndroidIndex)].placementId;
        // Cleared before the show, so that if the exchange fails, the restarted run doesn't choose
        // it again but uses the reserve network.
        slot.appNexusAndroidIndex = -1;
        if (!AppNexus::IsPlacementNumber(placementId))
        {
            Debug("LoadAd: exchange placement is not a number: " + placementId);
            InterstitalAdFinished(false);
            return;
        }
        // The slot stays in front: the exchange's answer goes on with it.
        BeginInterstitial(placementId);
        AppNexus::ShowBannerAd(placementId);
        return;
    }
    // Also reached when the wait timed out with a network still loading. The slot is given up, and
    // its late answer will find nothing to update.
    if (slot.loadedIndex < 0)
    {
        Debug("LoadAd: skipping Interstitial ad: ");
        dropFrontSlot();
        InterstitalAdFinished(false);
        return;
    }
    // Copied, because the slot is dropped before the placement is shown.
    const CacheableAdNetworkData net = slot.networks[static_cast<std::size_t>(slot.loadedIndex)];
    Debug("LoadAd: playing Interstitial ad: " + net.placementId);
    // Recorded before the show, so start, click and completion events that come from it describe
    // this ad.
    SetAdData("Interstitial", net.network, net.placementId, adContent, engine::DateTime::Now());
    // Checked before the ad becomes pending: the exchange can't show such an id, so the ad ends
    // here without a timer or an open state.
    if (net.network == kExchangeNetwork && !AppNexus::IsPlacementNumber(net.placementId))
    {
        dropFrontSlot();
        InterstitalAdFinished(false);
        return;
    }
    // The ad must be pending before it is shown, or a callback made during the show would be taken
    // for one of a past ad. The token is copied because such a callback may already begin the next
    // ad.
    BeginInterstitial(net.placementId);
    const int token = _interstitialToken;
    // Done before the show as well: if the ad ends inside that call, the top-up it triggers must
    // already see this slot gone.
    dropFrontSlot();
    if (net.network == kExchangeNetwork)
    {
        AppNexus::ShowBannerAd(net.placementId);
        // Marked as shown right away, so the timer below finds the flag set and leaves the ad
        // alone; only the mediation has to confirm the display in time.
        OnAdShownEvent(net.placementId);
    }
    else if (net.network == kMediationNetwork)
    {
        engine::sdk::Services::AdMediation().Show(Format::Interstitial, net.placementId, _placement);
    }
    // The show may have ended the ad already (a synchronous callback): then no timer.
    if (_interstitialPending && _interstitialToken == token)
        StartTimer(kInterstitialTimerName, kInterstitialTimerSeconds, token, &AdManager::ShowInterstitialAdTimer);
}

// The token comes from a counter shared with rewarded ads, so no two ads have the same one,
// whatever their kind.
void AdManager::BeginInterstitial(const std::string& unit)
{
    _adShown = false;
    _interstitialPending = true;
    _pendingInterstitialUnit = unit;
    _interstitialToken = ++_adToken;
}

// Makes late callbacks and timers for this ad ineffective. Calling it when nothing is pending
// changes nothing, which lets InterstitalAdFinished use it for ads that never began.
void AdManager::EndInterstitial()
{
    _interstitialPending = false;
    _pendingInterstitialUnit.clear();
    CancelTimer(kInterstitialTimerName);
}

// The common end of each interstitial, shown or not. With two ads to play, the first brings the
// count to 1 and starts the next without an event; the second brings it to 0 and raises one. So
// only the last ad's result is reported.
void AdManager::InterstitalAdFinished(bool completed)
{
    EndInterstitial();
    // The top-up needs the content, so it comes before the reset below.
    UpdateCachedAds(_currentAdContent.value_or(""));
    _adsToPlay -= 1;
    if (_adsToPlay > 0)
    {
        StartInterstitialTask();
        return;
    }
    // Cleared before the events are raised, because a handler may start a new run at once and its
    // values must not be wiped afterwards.
    _placement.clear();
    _currentAdContent.reset();
    Qor::MusicUnMuted.Invoke();
    if (completed)
        Qor::AdCompleteEvent.Invoke();
    else
        Qor::AdFailedEvent.Invoke();
}

void AdManager::ShowInterstitialAdTimer(int token)
{
    // A timer from an earlier ad is ignored: one started with token 4 does nothing while ad 5 is
    // pending. If the ad was shown in time, it is left to end through its own callback.
    if (!_interstitialPending || token != _interstitialToken)
        return;
    if (!_adShown)
        InterstitalAdFinished(false);
}

// Added for both interstitial and rewarded ads. The exchange does not come through here, so its
// ads set the shown flag without a start event.
void AdManager::OnAdDisplayedEvent(const std::string& placementId, const engine::sdk::AdInfo& adInfo)
{
    TrackAdStart(&adInfo);
    OnAdShownEvent(placementId);
}

void AdManager::OnAdShownEvent(const std::string& adUnit)
{
    Debug("OnInterstitialShownEvent: " + adUnit);
    // Both flows share the one flag, so the unit must belong to the ad that is pending in its
    // flow; a late notice for another ad must not silence the timer.
    if ((_interstitialPending && adUnit == _pendingInterstitialUnit) || (_rewardedFlowActive && adUnit == _pendingRewardedUnit))
        _adShown = true;
}

void AdManager::OnAdDismissedEvent(const std::string& adUnit, const engine::sdk::AdInfo* adInfo)
{
    Debug("OnAdDismissedEvent: " + adUnit);
    // A dismissal can arrive after the timer has already ended the ad. Without this check it would
    // take a second ad off the run.
    if (!_interstitialPending || adUnit != _pendingInterstitialUnit)
        return; // an ad that has already ended, or another one
    CancelTimer(kInterstitialTimerName);
    _adShown = false;
    // Reported before the finish, which may start the next ad and overwrite the tracking data.
    TrackAdComplete(adInfo);
    InterstitalAdFinished(true);
}

void AdManager::InterstitialFailedToDisplayEvent(const std::string& adUnitId, const engine::sdk::AdError& errorInfo,
                                                 const engine::sdk::AdInfo& /*adInfo*/)
{
    Debug("InterstitialFailedToDisplayEvent: " + adUnitId + " - " + errorInfo.message);
    // As with the dismissal, only the pending ad may be ended from here.
    if (!_interstitialPending || adUnitId != _pendingInterstitialUnit)
        return;
    // The ad ends here as not completed; its timer has nothing left to do.
    InterstitalAdFinished(false);
}

// The exchange had nothing to show, so the same ad is tried again with what the slot loaded in
// reserve. The number of ads to play is not lowered, since this one has not been decided yet.
void AdManager::OnAndroidAdRequestFailedEvent(const std::string& adUnit, const std::string& errorCode)
{
    Debug("OnAndroidAdRequestFailedEvent: " + adUnit);
    if (!_interstitialPending || adUnit != _pendingInterstitialUnit)
        return;
    if (RequestTrackingOpen())
        TrackAdResponse("Interstitial", adUnit, errorCode);
    // The front slot's exchange mark is gone: the new run plays its loaded network or skips it.
    EndInterstitial();
    StartInterstitialTask();
}

// The exchange's answer for the slot that ShowInterstitial left in front. Only now is that slot
// removed and the impression counted, and the ad then ends as completed.
void AdManager::OnAndroidAdLoadedEvent(const std::string& adUnit)
{
    Debug("OnAndroidAdLoadedEvent: " + adUnit);
    // Guards the removal below: an answer for another unit would cost the current group a slot it
    // has not used.
    if (!_interstitialPending || adUnit != _pendingInterstitialUnit)
        return;
    const std::string groupId = _currentGroupId.value_or("");
    for (auto& group : AdGroups)
    {
        if (group.name != groupId || group.interstitialCachedAds.empty())
            continue;
        group.interstitialCachedAds.front().loadedIndex = -1;
        group.interstitialCachedAds.pop_front();
        group.interstitialImpression += 1;
        UpdateImpressionCounts(groupId, AdType::Interstitial, group.interstitialImpression, true);
    }
    OnAdExpiredEvent(adUnit);
}

// Does not check whether an ad is pending; it relies on its caller for that. No ad info is
// available on this path, so the completion event goes out without it.
void AdManager::OnAdExpiredEvent(const std::string& adUnit)
{
    Debug("OnAdExpiredEvent: " + adUnit);
    CancelTimer(kInterstitialTimerName);
    _adShown = false;
    TrackAdComplete(nullptr);
    InterstitalAdFinished(true);
}

// --- rewarded flow --------------------------------------------------------------------------------

int AdManager::GetNextRewardedVideo(const std::string& groupId, const std::string& /*adContent*/, bool tokenReward,
                                    bool bypassLimits)
{
    // -1 means nothing to offer. Screen reader users get no token offers, but below they receive
    // the other reward without limits and without a loaded ad, since PlayRewardedAd completes at
    // once for them.
    if (ScreenReaderActive() && tokenReward)
        return -1;
    for (const auto& group : AdGroups)
    {
        if (group.name != groupId)
            continue;
        if (ScreenReaderActive())
            return group.rewardedNonTokenReward;
        // Test users who skip ads see the reward as configured: limits and loaded ads don't matter
        // when only the notice will be shown.
        if (UserMaySkipAds())
            return tokenReward ? group.rewardedTokenReward : group.rewardedNonTokenReward;
        // Bypassing sets 0 refusals against a limit of 10, which always passes. Otherwise reaching
        // the limit is enough to stop: with a limit of 3, the third refusal ends the offers for
        // the day.
        const int declined = bypassLimits ? 0 : (tokenReward ? group.rewardedTokenDecline : group.rewardedNonTokenDecline);
        const int limit = bypassLimits ? 10 : (tokenReward ? group.rewardedTokenDeclineLimit : group.rewardedNonTokenDeclineLimit);
        if (declined >= limit)
            continue;
        // The count is the number of the next play, not of those done: with a limit of 5, count 5
        // still passes and 6 does not. Bypassing the decline limits does not lift this one.
        if (group.rewardedImpression > group.rewardedPlayLimit)
            continue;
        if (group.rewardedCachedAds.empty())
            continue;
        const int reward = tokenReward ? group.rewardedTokenReward : group.rewardedNonTokenReward;
        // Only the front slot is asked, because it is the one that would be played. A configured
        // reward of -1 switches the offer off.
        if (reward == -1 || group.rewardedCachedAds.front().loadedIndex == -1)
            continue;
        return reward;
    }
    return -1;
}

void AdManager::DeclineRewardedAd(const std::string& groupId, const std::string& /*adContent*/, bool tokenReward)
{
    for (auto& group : AdGroups)
    {
        if (group.name != groupId)
            continue;
        // The conditional yields the counter itself, so the increment changes the group. The
        // stored row is raised separately by the call below, where -1 marks a refusal.
        ++(tokenReward ? group.rewardedTokenDecline : group.rewardedNonTokenDecline);
        UpdateImpressionCounts(groupId, AdType::Rewarded, -1, tokenReward);
    }
}

// Takes the first group of that name with a filled queue and plays its front slot. There is no
// wait for loading: callers are expected to have asked GetNextRewardedVideo, and an ad that isn't
// loaded fails at once.
void AdManager::PlayRewardedAd(const std::string& groupId, const std::string& adContent, const std::string& placement)
{
    if (UserMaySkipAds())
    {
        PopSkipAd("Rewarded Video", "1");
        return;
    }
    if (ScreenReaderActive())
    {
        Qor::AdCompleteEvent.Invoke();
        return;
    }
    // Muted before it is known whether there is an ad, so each way out without one has to bring
    // the music back before the failed event.
    Qor::MusicMuted.Invoke();
    for (auto& group : AdGroups)
    {
        if (group.name != groupId || group.rewardedCachedAds.empty())
            continue;
        CacheableAdData& slot = group.rewardedCachedAds.front();
        TrackAdAttempt("Rewarded", slot, adContent);
        // The slot stays in front and the count is not raised, so the ad can still be played once
        // it has loaded.
        if (slot.loadedIndex < 0)
        {
            Debug("Skipping Rewarded ad: " + (slot.networks.empty() ? std::string() : slot.networks.front().placementId));
            Qor::MusicUnMuted.Invoke();
            Qor::AdFailedEvent.Invoke();
        }
        else
        {
            // Copied, as the slot is removed before its placement is shown.
            const CacheableAdNetworkData net = slot.networks[static_cast<std::size_t>(slot.loadedIndex)];
            Debug("playing Rewarded ad: " + net.placementId);
            _currentAdContent = adContent;
            // All flow state is set before the show, because its callbacks may come during that
            // call and are accepted only for the pending unit. A reward left over from the last ad
            // is cleared, or closing this one early would still pay out.
            _rewardRegistered = false;
            _adShown = false;
            _rewardedFlowActive = true;
            _pendingRewardedUnit = net.placementId;
            _rewardedToken = ++_adToken;
            SetAdData("Rewarded", net.network, net.placementId, adContent, engine::DateTime::Now());
            slot.loadedIndex = -1;
            group.rewardedCachedAds.pop_front();
            group.rewardedImpression += 1;
            const int token = _rewardedToken;
            if (net.network == kMediationNetwork)
                engine::sdk::Services::AdMediation().Show(Format::Rewarded, net.placementId, placement);
            // If the ad has already ended inside the show call, or a handler has started another,
            // no timer is set for it.
            if (_rewardedFlowActive && _rewardedToken == token)
                StartTimer(kRewardedTimerName, kRewardedTimerSeconds, token, &AdManager::ShowRewardedAdTimer);
        }
        // Runs on both branches and stores the count as it is now, raised or not. The count is not
        // negative, so the last argument has no effect.
        UpdateImpressionCounts(groupId, AdType::Rewarded, group.rewardedImpression, true);
        return;
    }
    Qor::MusicUnMuted.Invoke();
    Qor::AdFailedEvent.Invoke();
}

// Leaves the reward flag as it is, because the close handler reads it after this call.
void AdManager::EndRewardedFlow()
{
    _rewardedFlowActive = false;
    _pendingRewardedUnit.clear();
    CancelTimer(kRewardedTimerName);
}

void AdManager::ShowRewardedAdTimer(int token)
{
    // Stays quiet if the ad has ended, if the timer belongs to an earlier ad or if the ad is on
    // screen; then the close callback decides the result.
    if (!_rewardedFlowActive || token != _rewardedToken || _adShown)
        return;
    // Not on screen three seconds after the show: counted as earned.
    EndRewardedFlow();
    Qor::MusicUnMuted.Invoke();
    Qor::AdCompleteEvent.Invoke();
}

void AdManager::OnRewardedVideoReceivedRewardEvent(const std::string& adUnitId, const engine::sdk::AdReward& reward,
                                                   const engine::sdk::AdInfo& /*adInfo*/)
{
    Debug("OnRewardedVideoReceivedRewardEvent: " + adUnitId + " - " + reward.label + " - " + std::to_string(reward.amount));
    // Only noted here. The reward is paid when the ad is closed, so the game doesn't go on behind
    // an ad that is still on screen.
    if (_rewardedFlowActive && adUnitId == _pendingRewardedUnit)
        _rewardRegistered = true;
}

void AdManager::OnRewardedVideoClosedEvent(const std::string& adUnit, const engine::sdk::AdInfo& adInfo)
{
    Debug("OnRewardedVideoClosedEvent: " + adUnit);
    if (!_rewardedFlowActive || adUnit != _pendingRewardedUnit)
        return;
    // Ended before the events, so a handler that starts the next rewarded ad finds the flow free
    // and its new state is not cleared afterwards.
    EndRewardedFlow();
    TrackAdComplete(&adInfo);
    // Closing the ad without an earned reward counts as failed, even though it was shown.
    if (_rewardRegistered)
        Qor::AdCompleteEvent.Invoke();
    else
        Qor::AdFailedEvent.Invoke();
    Qor::MusicUnMuted.Invoke();
    UpdateCachedAds(_currentAdContent.value_or(""));
    _currentAdContent.reset();
}

void AdManager::OnRewardedVideoFailedToPlayEvent(const std::string& adUnit, const engine::sdk::AdError& errorMsg)
{
    Debug("OnRewardedVideoFailedToPlayEvent: " + adUnit + " - " + errorMsg.message);
    if (!_rewardedFlowActive || adUnit != _pendingRewardedUnit)
        return;
    EndRewardedFlow();
    // Takes the content from the tracking data, which PlayRewardedAd filled just before the show.
    UpdateCachedAds(AdTrackingData.Content);
    Qor::MusicUnMuted.Invoke();
    Qor::AdFailedEvent.Invoke();
}

// --- analytics -----------------------------------------------------------------------------------------

namespace
{
using engine::sdk::Properties;

// The nine ad-info properties, each null without ad info.
void AppendAdInfo(Properties& properties, const engine::sdk::AdInfo* info)
{
    // Takes a pointer to the member to read, so the test for missing ad info is written once. The
    // keys are sent even without info, with null values.
    auto text = [info](const std::string engine::sdk::AdInfo::*field) -> engine::sdk::Value {
        return info ? engine::sdk::Value(info->*field) : engine::sdk::Value();
    };
    properties.push_back({"AdUnitIdentifier", text(&engine::sdk::AdInfo::adUnitIdentifier)});
    properties.push_back({"AdFormat", text(&engine::sdk::AdInfo::adFormat)});
    properties.push_back({"NetworkName", text(&engine::sdk::AdInfo::networkName)});
    properties.push_back({"NetworkPlacement", text(&engine::sdk::AdInfo::networkPlacement)});
    properties.push_back({"Placement", text(&engine::sdk::AdInfo::placement)});
    properties.push_back({"CreativeIdentifier", text(&engine::sdk::AdInfo::creativeIdentifier)});
    properties.push_back({"Revenue", info ? engine::sdk::Value(info->revenue) : engine::sdk::Value()});
    properties.push_back({"RevenuePrecision", text(&engine::sdk::AdInfo::revenuePrecision)});
    properties.push_back({"DspName", text(&engine::sdk::AdInfo::dspName)});
}

bool HoldsCampaignInfo(const Tracker::EmailHubCampaignInfo& c)
{
    // Goes over pointers so that no text is copied. A field that has been set counts whatever its
    // text is.
    for (const auto* field : {&c.QorCustomUtmSource, &c.QorCustomUtmMedium, &c.QorCustomUtmCampaign,
                              &c.QorCustomUtmContent, &c.PromoKey, &c.EmailVendorId, &c.EmailModuleId,
                              &c.EmailPackageId, &c.EmailMessageId, &c.EmailCampaignId, &c.TrackingToken,
                              &c.ForeignSource, &c.WebGaSessionId, &c.WebGaClientId, &c.WebQorCustomUtmContent})
        if (field->has_value())
            return true;
    return false;
}
} // namespace

bool AdManager::RequestTrackingOpen()
{
    // Any other level, or none, keeps request tracking closed. An empty optional compares unequal
    // to both texts, so no separate check is needed before Init.
    return _mixPanelDebugLevel == "allUser" || (_mixPanelDebugLevel == "testOnly" && QorUserService::IsTestUser());
}

void AdManager::TrackAdRequest(const std::string& type, const std::string& placementId)
{
    Qor::Track("Ad_Request", {{"Type", type}, {"PlacementId", placementId}});
}

void AdManager::TrackAdResponse(const std::string& type, const std::string& placementId, const std::string& responseString)
{
    Qor::Track("Ad_Response", {{"Type", type}, {"PlacementId", placementId}, {"ResponseString", responseString}});
}

void AdManager::OnAdClickedEvent(const std::string& adUnit, const engine::sdk::AdInfo* adInfo)
{
    Debug("OnAdClickedEvent: " + adUnit);
    TrackAdEngaged(adInfo);
}

void AdManager::TrackAdAttempt(const std::string& type, const CacheableAdData& adData, const std::string& content)
{
    // Logged as an error, but the event is still sent with the empty content.
    if (content.empty())
        Qor::Log("content is empty on TrackAdAttempt", Qor::DebugLevel::Error);
    std::string provider;
    std::string placementId;
    // Lists the whole waterfall of the slot, not just the network that will play. Networks A and B
    // with placements 1 and 2 give "A, B" and "1, 2", so the two texts line up by position.
    for (const auto& network : adData.networks)
    {
        if (!provider.empty())
            provider += ", ";
        provider += network.network;
        if (!placementId.empty())
            placementId += ", ";
        placementId += network.placementId;
    }
    Qor::Track("Ad_Attempt", {{"Type", type}, {"Provider", provider}, {"PlacementId", placementId}, {"Content", content}});
}

// Replaces the whole record, so nothing of the previous ad remains. The start time is what
// TrackAdComplete measures the running time from.
void AdManager::SetAdData(const std::string& type, const std::string& provider, const std::string& placementId,
                          const std::string& content, const engine::DateTime& startTime)
{
    AdTrackingData = MoPubAdTrackingData{startTime, type, provider, content, placementId};
}

void AdManager::TrackAdStart(const engine::sdk::AdInfo* adInfo)
{
    // No tracking data is added here; the event describes the ad by the mediation's info alone.
    Properties properties;
    AppendAdInfo(properties, adInfo);
    Qor::Track("Ad_Start", properties);
    Qor::TrackIncrementalProperties({{"Ads_Started", 1}});
}

void AdManager::TrackAdComplete(const engine::sdk::AdInfo* adInfo)
{
    if (AdTrackingData.Content.empty())
        Qor::Log("content is empty on TrackAdComplete", Qor::DebugLevel::Error);
    // The whole seconds the ad ran.
    const auto seconds = static_cast<std::int64_t>((engine::DateTime::Now() - AdTrackingData.StartTime).TotalSeconds());
    Properties properties{{"Type", AdTrackingData.Type},
                          {"Provider", AdTrackingData.Provider},
                          {"RunTime", std::to_string(seconds)},
                          {"Content", AdTrackingData.Content},
                          {"PlacementID", AdTrackingData.PlacementId}};
    // Without info the nine keys are left out altogether, as for exchange ads.
    if (adInfo)
        AppendAdInfo(properties, adInfo);
    Qor::Track("Ad_Complete", properties);
    Qor::TrackIncrementalProperties({{"Ads_Complete", 1}});
}

void AdManager::TrackAdEngaged(const engine::sdk::AdInfo* adInfo)
{
    Properties properties{{"Type", AdTrackingData.Type},
                          {"Provider", AdTrackingData.Provider},
                          {"Content", AdTrackingData.Content},
                          {"PlacementID", AdTrackingData.PlacementId}};
    if (adInfo)
        AppendAdInfo(properties, adInfo);
    // Goes to all trackers explicitly, unlike the other ad events, which use the plain call.
    Qor::TrackTargeted(Qor::AllTrackers, "Ad_Engage", properties);
    Qor::TrackIncrementalProperties({{"Ads_Engaged", 1}});
}

// Reports one payment to three receivers: the game's own tracking, the attribution service and the
// app analytics. The first gets the revenue as the mediation gave it, the other two the bounded
// value.
void AdManager::TrackAdRevenuePaid(const std::string& /*adUnitId*/, const engine::sdk::AdInfo& adInfo)
{
    Properties properties;
    AppendAdInfo(properties, &adInfo);
    Qor::Track("Ad_Revenue_Paid", properties);

    // Anything not above 0 is reported as 0, so a negative amount can't lower the revenue totals:
    // -1 becomes 0, while 0.02 stays.
    const double revenue = adInfo.revenue > 0 ? adInfo.revenue : 0.0;
    engine::sdk::StringPairs displayed{{"AdUnitIdentifier", adInfo.adUnitIdentifier},
                                       {"AdFormat", adInfo.adFormat},
                                       {"NetworkName", adInfo.networkName},
                                       {"NetworkPlacement", adInfo.networkPlacement},
                                       {"Placement", adInfo.placement},
                                       {"CreativeIdentifier", adInfo.creativeIdentifier},
                                       {"RevenuePrecision", adInfo.revenuePrecision},
                                       {"DspName", adInfo.dspName}};
    // The switch governs only the revenue entry. The event itself is sent either way, also when no
    // configuration has arrived.
    const bool trackRevenue = Uninav::ConfigResponse && Uninav::ConfigResponse->app_params &&
                              Uninav::ConfigResponse->app_params->trackAppsFlyerAdRevenue;
    // The invariant culture without groups: the attribution side reads it as a number.
    if (trackRevenue)
        displayed.emplace_back("af_revenue", engine::Culture::Invariant().FormatNumber(revenue, "F10"));
    engine::sdk::Services::Attribution().SendEvent("Ad_Displayed", std::move(displayed));

    Properties impression{{"ad_platform", "AppLovin"},
                          {"ad_source", adInfo.networkName},
                          {"ad_unit_name", adInfo.adUnitIdentifier},
                          {"ad_format", adInfo.adFormat},
                          {"value", revenue},
                          {"currency", "USD"},
                          {"CblCode", QorSettings::Instance().appCblCode}};
    const auto user = QorUserService::User;
    // Guests and users with an empty value send no such key, rather than an empty one.
    if (user && user->RegLevel != Qor::UserRegLevels::Guest && !user->Gmt.empty())
        impression.push_back({"gmt", user->Gmt});
    const auto& campaign = Tracker::emailHubCampaignInfo;
    // One set field is enough to send the whole block; the keys of unset fields are then included
    // as well.
    if (HoldsCampaignInfo(campaign))
    {
        using Info = Tracker::EmailHubCampaignInfo;
        // Pairs each event key with the member it is read from. The custom content is missing here
        // on purpose, since it has a fallback and is added after the loop.
        const std::pair<const char*, const Tracker::CampaignText Info::*> fields[] = {
            {"TrackingToken", &Info::TrackingToken},
            {"qor_custom_utm_source", &Info::QorCustomUtmSource},
            {"qor_custom_utm_campaign", &Info::QorCustomUtmCampaign},
            {"qor_custom_utm_medium", &Info::QorCustomUtmMedium},
            {"promokey", &Info::PromoKey},
            {"EmailVendorId", &Info::EmailVendorId},
            {"EmailPackageId", &Info::EmailPackageId},
            {"EmailModuleId", &Info::EmailModuleId},
            {"EmailCampaignId", &Info::EmailCampaignId},
            {"EmailMessageId", &Info::EmailMessageId},
            {"ForeignSource", &Info::ForeignSource},
            {"web_GaSessionID", &Info::WebGaSessionId},
            {"web_GaClientId", &Info::WebGaClientId},
            {"web_qor_custom_utm_content", &Info::WebQorCustomUtmContent}};
        for (const auto& [key, field] : fields)
            impression.push_back({key, Info::TextOf(campaign.*field)});
        const std::string content = Info::TextOf(campaign.QorCustomUtmContent);
        // Falls back to the vendor id: with empty content and vendor "v7" the key carries "v7".
        // Content that isn't empty is sent unchanged.
        impression.push_back({"qor_custom_utm_content", content.empty() ? Info::TextOf(campaign.EmailVendorId) : content});
    }
    engine::sdk::Services::AppAnalytics().LogEvent("ad_impression", std::move(impression));
}

} // namespace qor
