#include "framework/attribution/QorAppsFlyerManager.h"

#include "framework/account/UserFlow.h"
#include "framework/attribution/QorMoEngageService.h"
#include "framework/core/AppServicesHosts.h"
#include "framework/core/Base64.h"
#include "framework/core/Blowfish.h"
#include "framework/core/Communication.h"
#include "framework/core/LogMasking.h"
#include "framework/core/Qor.h"
#include "framework/core/QorDataManager.h"
#include "framework/core/QorSettings.h"
#include "framework/core/QorUserService.h"
#include "framework/core/StringUtils.h"
#include "framework/core/Tracker.h"
#include "framework/core/UrlParts.h"
#include "framework/exchange/PromoManager.h"
#include "framework/records/CheckQorPromoResponse.h"
#include "framework/records/QorUser.h"

#include "engine/core/AsciiCase.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/StaticState.h"
#include "engine/json/Record.h"
#include "engine/json/Value.h"
#include "engine/regex/Regex.h"
#include "engine/sdk/Services.h"
#include "engine/text/Utf8.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace qor
{

namespace
{

using LinkData = QorAppsFlyerManager::LinkData;

constexpr const char* kOrganic = "Organic";
constexpr const char* kNotAvailable = "Not Available";
constexpr const char* kPromoDetailsPath = "/api/1.0/app/promo-details";
// An enciphered login longer than this is no login the link service builds: it is not read.
constexpr std::size_t kMaxEncssoLength = 4096;
// Pairs taken from one deciphered login at most.
constexpr std::size_t kMaxEncssoPairs = 64;

bool Has(const LinkData& data, std::string_view key) { return engine::sdk::FindValue(data, key) != nullptr; }

std::string TextOrEmpty(const LinkData& data, std::string_view key)
{
    return QorAppsFlyerManager::TextOf(data, key).value_or(std::string());
}

// Appends the key only when the data does not hold it yet (added keys go to the end).
void AddIfMissing(LinkData& data, std::string key, engine::sdk::Value value)
{
    if (!Has(data, key))
        data.push_back({std::move(key), std::move(value)});
}

void LogEntries(std::string_view prefix, const LinkData& data)
{
    for (const auto& [key, value] : data)
    {
        const std::string text = std::holds_alternative<std::monostate>(value) ? "null" : engine::sdk::ValueText(value);
        Qor::Log(std::string(prefix) + key + " - " + Utils::MaskLinkEntryForLog(key, text), Qor::DebugLevel::Debug);
    }
}

// The configured promo business units: blanks removed, split at ",", empty pieces dropped.
std::vector<std::string> PromoBusinessUnitIds()
{
    std::string ids = QorSettings::Instance().promoBusinessUnitIDs;
    ids.erase(std::remove_if(ids.begin(), ids.end(), [](unsigned char c) { return std::isspace(c) != 0; }),
              ids.end());
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start <= ids.size())
    {
        std::size_t comma = ids.find(',', start);
        if (comma == std::string::npos)
            comma = ids.size();
        if (comma > start)
            out.push_back(ids.substr(start, comma - start));
        start = comma + 1;
    }
    return out;
}

// True when the URL is one of the maker's promo pages: "<web domain>/<business unit>/promo".
bool IsMakerPromoPage(std::string_view url)
{
    const std::string& domain = Utils::AppServicesHosts::Current().webDomain;
    if (domain.empty())
        return false;
    for (const std::string& id : PromoBusinessUnitIds())
    {
        if (url.find(domain + "/" + id + "/promo") != std::string_view::npos)
            return true;
    }
    return false;
}

// The parsed URL when it is a web link (http or https); none for anything else.
std::optional<Utils::UrlParts> WebLink(std::string_view url)
{
    std::optional<Utils::UrlParts> parts = Utils::UrlParts::Parse(url);
    if (!parts || (parts->scheme != "http" && parts->scheme != "https"))
        return std::nullopt;
    return parts;
}

// Who the user is may be added only to https links of the maker's own hosts.
bool MayCarryUserIds(const std::optional<Utils::UrlParts>& parts)
{
    return parts && parts->scheme == "https" && parts->userInfo.empty() &&
           Utils::AppServicesHosts::Current().IsMakerHost(parts->host);
}

// The loaded user when registered (any level above guest).
Qor::UserPtr RegisteredUser()
{
    Qor::UserPtr user = QorUserService::User;
    if (!user || user->RegLevel == Qor::UserRegLevels::Guest)
        return nullptr;
    return user;
}

std::string UserIdsQuery(char first, const Objects::QorUser& user)
{
    return std::string(1, first) + "emh=" + Utils::PercentEncode(user.Emh) + "&e=" + Utils::PercentEncode(user.Gmt);
}

// Web links go to the external browser; anything else (another scheme, no URL at all) is not opened.
void OpenInBrowser(const std::string& url)
{
    if (!WebLink(url))
    {
        Qor::Log("Link not opened: not a web link", Qor::DebugLevel::Warning);
        return;
    }
    engine::sdk::Services::UrlOpener().OpenUrl(url);
}

// The text of "encsso" deciphered: Base64 of Base64 of Blowfish-ECB blocks, zero-padded by the
// sender. None when any step fails.
std::optional<std::string> DecipherEncsso(const std::string& encsso)
{
    if (encsso.size() > kMaxEncssoLength)
        return std::nullopt;
    const std::optional<std::string> inner = Utils::Base64::Base64Decode(encsso);
    if (!inner)
        return std::nullopt;
    const std::optional<std::vector<std::uint8_t>> bytes = Utils::Base64::Base64DecodeBytes(*inner);
    if (!bytes)
        return std::nullopt;
    const Utils::Blowfish cipher(QorSettings::Instance().autoLoginKey);
    const std::optional<std::vector<std::uint8_t>> plain = cipher.DecryptEcb(*bytes);
    if (!plain)
        return std::nullopt;
    std::string text(plain->begin(), plain->end());
    text.erase(std::remove(text.begin(), text.end(), '\0'), text.end());
    // ECB carries no check of its own: a wrong key or a damaged text deciphers to noise, which the
    // sender's query text (printable UTF-8) never is.
    const bool printable = std::none_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7f;
    });
    if (!printable || engine::text::Utf8::Encode(engine::text::Utf8::Decode(text)) != text)
        return std::nullopt;
    return text;
}

// The "key" or "key=value" pairs of a deciphered login, in order.
std::vector<std::pair<std::string, std::string>> LoginPairs(const std::string& text)
{
    static const engine::Regex pairPattern("([^?=&]+)(=([^&]*))?");
    std::vector<std::pair<std::string, std::string>> pairs;
    const engine::Regex::MatchesResult found = pairPattern.Matches(text);
    for (const engine::Regex::MatchInfo& match : found.matches)
    {
        if (pairs.size() >= kMaxEncssoPairs || match.groups.size() < 2)
            break;
        const std::string value = match.groups.size() > 3 && match.groups[3].matched ? match.groups[3].value : "";
        pairs.emplace_back(match.groups[1].value, value);
    }
    return pairs;
}

// The query pairs of a URL as the hub's URL parser reads them (text between the first and a second
// "?", pairs at "&", parts without exactly one "=" skipped, the first of a repeated key kept), in the
// order the URL gives them: where two keys fill one campaign field, the later in the link wins.
LinkData QueryPairsInLinkOrder(std::string_view url)
{
    std::map<std::string, std::string> parsed;
    Utils::StringUtils::ParseUrl(url, parsed);
    LinkData pairs;
    const std::size_t start = url.find('?');
    if (start == std::string_view::npos)
        return pairs;
    std::string_view query = url.substr(start + 1);
    query = query.substr(0, query.find('?'));
    while (!parsed.empty())
    {
        const std::size_t amp = query.find('&');
        const std::string_view part = query.substr(0, amp);
        const std::size_t eq = part.find('=');
        if (eq != std::string_view::npos && part.find('=', eq + 1) == std::string_view::npos)
        {
            const auto found = parsed.find(std::string(part.substr(0, eq)));
            if (found != parsed.end())
            {
                pairs.push_back({found->first, std::move(found->second)});
                parsed.erase(found);
            }
        }
        if (amp == std::string_view::npos)
            break;
        query.remove_prefix(amp + 1);
    }
    return pairs;
}

std::string ClickJson(const engine::sdk::InAppClick& click)
{
    engine::sdk::Properties record{
        {"campaignId", click.campaignId},
        {"campaignName", click.campaignName},
        {"action", click.action == engine::sdk::InAppClick::Action::Navigation ? "navigation" : "other"},
        {"url", click.url},
    };
    for (const auto& [key, value] : click.keyValues)
        record.push_back({key, value});
    return engine::sdk::PropertiesJson(record);
}

} // namespace

// --- creation and the SDKs -------------------------------------------------------------------------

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
    // Push taps come by name to this object.
    auto& engagement = engine::sdk::Services::CustomerEngagement();
    engine::Handle<QorAppsFlyerManager> self(this);
    engagement.receivers.Register(GetObject().Name(), kPushReceiverMethod, [self](const std::string& payload) {
        if (self)
            self->ReceiveMoEPush(payload);
    });
}

void QorAppsFlyerManager::Start()
{
    engine::Runtime::Current().DontDestroyOnLoad(&GetObject());
    // The check ends on the SDK's side; its continuation touches nothing but that SDK.
    engine::sdk::Services::AppAnalytics().CheckAndFixDependencies(
        [](const engine::sdk::IAppAnalytics::DependencyResult& result) {
            auto& analytics = engine::sdk::Services::AppAnalytics();
            if (result.Available())
                analytics.SetAnalyticsCollectionEnabled(true);
            else
                engine::Log::Error(std::string("Could not resolve all app analytics dependencies: ") +
                                   engine::sdk::IAppAnalytics::DependencyStatusName(result.status));
        });
}

void QorAppsFlyerManager::OnDestroy()
{
    StopListening();
    engine::sdk::Services::CustomerEngagement().receivers.Unregister(GetObject().Name(), kPushReceiverMethod);
    if (Instance == this)
        Instance = nullptr;
}

void QorAppsFlyerManager::ListenToSdk()
{
    StopListening();
    auto& sdk = engine::sdk::Services::Attribution();
    _listenedSdk = &sdk;
    // Each callback reaches this manager only while it lives.
    engine::Handle<QorAppsFlyerManager> self(this);
    auto forward = [self](void (QorAppsFlyerManager::*method)(const std::string&)) {
        return [self, method](const std::string& text) {
            if (QorAppsFlyerManager* manager = self.Get())
                (manager->*method)(text);
        };
    };
    _conversionReceivedId = sdk.conversionDataReceived.Add(forward(&QorAppsFlyerManager::OnConversionDataSuccess));
    _conversionFailedId = sdk.conversionDataFailed.Add(forward(&QorAppsFlyerManager::OnConversionDataFail));
    _appOpenId = sdk.appOpenAttribution.Add(forward(&QorAppsFlyerManager::OnAppOpenAttribution));
    _appOpenFailedId = sdk.appOpenAttributionFailed.Add(forward(&QorAppsFlyerManager::OnAppOpenAttributionFailure));
}

void QorAppsFlyerManager::StopListening()
{
    // Only from the SDK we subscribed to, and only while it is still the current one.
    if (_listenedSdk && _listenedSdk == &engine::sdk::Services::Attribution())
    {
        _listenedSdk->conversionDataReceived.Remove(_conversionReceivedId);
        _listenedSdk->conversionDataFailed.Remove(_conversionFailedId);
        _listenedSdk->appOpenAttribution.Remove(_appOpenId);
        _listenedSdk->appOpenAttributionFailed.Remove(_appOpenFailedId);
    }
    _listenedSdk = nullptr;
    _conversionReceivedId = _conversionFailedId = _appOpenId = _appOpenFailedId = 0;
}

void QorAppsFlyerManager::Initialize(const std::string& devKey, const std::string& appId, bool debugMode)
{
    // The manager's object receives the SDK's callbacks, so it must exist before the SDK starts.
    GetInstance()->ListenToSdk();
    auto& sdk = engine::sdk::Services::Attribution();
    sdk.SetDebug(debugMode);
    sdk.Initialize(devKey, appId);
    sdk.Start();
}

// --- helpers ---------------------------------------------------------------------------------------

std::optional<LinkData> QorAppsFlyerManager::ConvertJson(std::string_view json)
{
    engine::json::Value root;
    if (!engine::json::Value::Parse(json, root, {false, true}) || !root.IsObject())
        return std::nullopt;
    LinkData data;
    for (const std::string& key : root.Keys())
    {
        const engine::json::Value member = root.Get(key);
        engine::sdk::Value value;
        switch (member.GetKind())
        {
        case engine::json::Value::Kind::Null:
            break;
        case engine::json::Value::Kind::Bool:
            value = member.AsBool();
            break;
        case engine::json::Value::Kind::Integer:
            // A whole number too wide for 64 bits keeps its written form.
            if (member.AsInt64(0) != member.AsInt64(1))
                value = member.Dump();
            else
                value = member.AsInt64();
            break;
        case engine::json::Value::Kind::Float:
            value = member.AsDouble();
            break;
        case engine::json::Value::Kind::String:
            value = member.AsString();
            break;
        case engine::json::Value::Kind::Array:
        case engine::json::Value::Kind::Object:
            value = member.Dump();
            break;
        }
        engine::sdk::SetValue(data, key, std::move(value));
    }
    return data;
}

std::optional<std::string> QorAppsFlyerManager::TextOf(const LinkData& data, std::string_view key)
{
    const engine::sdk::Value* value = engine::sdk::FindValue(data, key);
    if (!value || std::holds_alternative<std::monostate>(*value))
        return std::nullopt;
    return engine::sdk::ValueText(*value);
}

void QorAppsFlyerManager::HandToPromoManager(const LinkData& data) const
{
    if (PromoManager::Instance && PromoManager::IsInitialized)
        PromoManager::Instance->ProcessPromoData(data);
}

void QorAppsFlyerManager::ConversionDataFinished()
{
    Qor::ConversionDataFinishedEvent.Invoke();
}

void QorAppsFlyerManager::DeferConversionFinishedToLogin()
{
    // Used once: the continuation empties the event before it releases the start-up, so a later
    // raise does nothing.
    Qor::AttributionLoginProcessed = [] {
        Qor::AttributionLoginProcessed = nullptr;
        Qor::ConversionDataFinishedEvent.Invoke();
    };
}

// --- conversion data -------------------------------------------------------------------------------

void QorAppsFlyerManager::OnConversionDataSuccess(const std::string& conversionData)
{
    std::optional<LinkData> data = ConvertJson(conversionData);
    if (!data)
    {
        // Unreadable data is no data: the launch goes on as after a failure of the SDK.
        OnConversionDataFail("conversion data is not a JSON object");
        return;
    }
    StartTask(ConversionDataSuccessCo(std::move(*data)));
}

void QorAppsFlyerManager::OnConversionDataFail(const std::string& error)
{
    Qor::Log("onConversionDataFail" + error, Qor::DebugLevel::Debug);
    _lastOutcome = "conversion data failed";
    if (_attributionStart)
    {
        DeferConversionFinishedToLogin();
        return;
    }
    ConversionDataFinished();
    HandToPromoManager({});
}

void QorAppsFlyerManager::CheckAppVersionUpdate()
{
    auto& stored = Utils::QorDataManager::GetStoredData();
    const std::string running = engine::sdk::Services::DeviceInfo().AppVersion();
    if (stored.appVersion == running)
        return;
    engine::sdk::Services::CustomerEngagement().SetAppStatus(engine::sdk::ICustomerEngagement::AppStatus::Update);
    stored.appVersion = running;
    Utils::QorDataManager::SaveStoredData();
    Qor::Log("Stored App Version After Update: " + running, Qor::DebugLevel::Debug);
}

engine::Task<void> QorAppsFlyerManager::ConversionDataSuccessCo(LinkData conversionData)
{
    LinkData& data = conversionData;
    Qor::Log("Stored App Version Before: " + Utils::QorDataManager::GetStoredData().appVersion, Qor::DebugLevel::Debug);

    const bool repeatLaunch = engine::ToLowerAscii(TextOrEmpty(data, "is_first_launch")) == "false" &&
                              Utils::QorDataManager::GetAppIdData().installTracked;
    if (repeatLaunch)
    {
        _lastOutcome = "repeat launch";
        if (!_attributionStart)
        {
            const auto& expiring = Utils::QorDataManager::GetStoredData().expiringSuperProperties;
            const bool windowed = std::any_of(expiring.begin(), expiring.end(), [](const std::string& key) {
                return key == "PromoMediaSource" || key == "PromoCampaignCode";
            });
            if (!windowed)
                TrackPromoSuperProperties({});
            ConversionDataFinished();
            HandToPromoManager({});
        }
        else
        {
            DeferConversionFinishedToLogin();
        }
        CheckAppVersionUpdate();
        co_return;
    }

    // The install.
    LogEntries("AppsFlyer Conversion Data: ", data);
    engine::sdk::Services::CustomerEngagement().SetAppStatus(engine::sdk::ICustomerEngagement::AppStatus::Install);
    Utils::QorDataManager::GetStoredData().appVersion = engine::sdk::Services::DeviceInfo().AppVersion();
    Utils::QorDataManager::SaveStoredData();
    Utils::QorDataManager::GetAppId();
    auto& appId = Utils::QorDataManager::GetAppIdData();
    appId.installTracked = true;
    appId.emailHubAppInstall = true;
    Utils::QorDataManager::SaveAppIdData();

    AddIfMissing(data, "media_source", std::string(kOrganic));
    AddIfMissing(data, "campaign", std::string(kOrganic));

    Qor::Properties install;
    const std::string source = TextOrEmpty(data, "media_source");
    const std::string campaign = TextOrEmpty(data, "campaign");
    install.push_back({"OriginalSource", source.empty() ? std::string(kOrganic) : source});
    install.push_back({"OriginalSourceCampaign", campaign.empty() ? std::string(kOrganic) : campaign});
    if (const auto adSet = TextOf(data, "adset_id"))
        install.push_back({"AdSetId", *adSet});
    if (const auto installTime = TextOf(data, "install_time"))
        install.push_back({"InstallTime", *installTime});
    Qor::TrackUserOnceProperty(install);
    QorMoEngageService::ConvertAndTrackUserAttributes(install);
    Qor::Track("Install", install);

    TrackPromoSuperProperties(data);
    Qor::PromoSource = TextOrEmpty(data, "media_source");
    Qor::PromoCampaign = TextOrEmpty(data, "campaign");
    SessionPromoData = data;
    const bool organic = engine::ToLowerAscii(source.empty() ? std::string(kOrganic) : source) == "organic";
    _lastOutcome = organic ? "organic install" : "install from " + source;

    SetEmailHubCampaignInfo(data);
    ProcessUserAutoLogin(data);
    if (engine::ToLowerAscii(source).find("postcard") != std::string::npos)
        Qor::Track("Postcard_Clicked", {});
    HandToPromoManager(data);
    ConversionDataFinished();
    co_return;
}

void QorAppsFlyerManager::TrackPromoSuperProperties(const LinkData& data)
{
    auto textOr = [&data](std::string_view key, const char* fallback) {
        const std::string text = TextOrEmpty(data, key);
        return text.empty() ? std::string(fallback) : text;
    };
    Qor::Properties promo{
        {"PromoMediaSource", textOr("media_source", kOrganic)},
        {"PromoCampaignCode", textOr("campaign", kOrganic)},
        {"PromoKey", textOr("promo-key", kNotAvailable)},
    };
    const bool organic = TextOrEmpty(promo, "PromoMediaSource") == kOrganic ||
                         TextOrEmpty(promo, "PromoCampaignCode") == kOrganic;
    Qor::TrackSuperProperties(promo, organic ? 0 : 30);
}

// --- links -----------------------------------------------------------------------------------------

void QorAppsFlyerManager::OnAppOpenAttribution(const std::string& attributionData)
{
    std::optional<LinkData> data = ConvertJson(attributionData);
    if (!data)
    {
        Qor::Log("onAppOpenAttribution: the attribution data is not a JSON object", Qor::DebugLevel::Warning);
        return;
    }
    _attributionStart = true;
    StartTask(AppOpenAttributionCo(std::move(*data)));
}

void QorAppsFlyerManager::OnAppOpenAttributionFailure(const std::string& error)
{
    Qor::Log("onAppOpenAttributionFailure" + error, Qor::DebugLevel::Debug);
}

engine::Task<void> QorAppsFlyerManager::AppOpenAttributionCo(LinkData attributionData)
{
    auto data = std::make_shared<LinkData>(std::move(attributionData));
    engine::Log::Info("AppsFlyer onAppOpenAttribution Called");

    const std::string link = TextOrEmpty(*data, "link");
    if (link.find("promo-key") != std::string::npos && !Has(*data, "promo-key"))
    {
        for (auto& [key, value] : QueryPairsInLinkOrder(link))
            AddIfMissing(*data, key, std::move(value));
    }

    if (CheckCrossPromo(*data))
    {
        _attributionStart = false;
        Qor::AttributionLoginProcessed.Invoke();
        HandToPromoManager({});
        co_return;
    }

    LogEntries("AppsFlyer Attribution Data: ", *data);
    if (!Has(*data, "media_source") && !TextOrEmpty(*data, "utm_source").empty())
        data->push_back({"media_source", TextOrEmpty(*data, "utm_source")});
    if (!Has(*data, "campaign") && !TextOrEmpty(*data, "utm_campaign").empty())
        data->push_back({"campaign", TextOrEmpty(*data, "utm_campaign")});

    Utils::QorDataManager::GetAppId();
    Qor::Properties visit;
    if ((!Has(*data, "media_source") || !Has(*data, "campaign")) && !TextOrEmpty(*data, "promo-key").empty())
    {
        engine::Task<void> details = GetPromoDetails(data);
        co_await details;
        visit.push_back({"PromoKey", TextOrEmpty(*data, "promo-key")});
    }
    if (Has(*data, "media_source"))
    {
        const std::string source = TextOrEmpty(*data, "media_source");
        visit.push_back({"PromoMediaSource", source.empty() ? std::string(kOrganic) : source});
    }
    if (Has(*data, "campaign"))
    {
        const std::string campaign = TextOrEmpty(*data, "campaign");
        visit.push_back({"PromoCampaignCode", campaign.empty() ? std::string(kOrganic) : campaign});
    }
    // Without a known source the visit is taken as organic: no expiry.
    const std::optional<std::string> visitSource = TextOf(visit, "PromoMediaSource");
    const std::optional<std::string> visitCampaign = TextOf(visit, "PromoCampaignCode");
    const bool organic = !visitSource || !visitCampaign || *visitSource == kOrganic || *visitCampaign == kOrganic;
    Qor::TrackSuperProperties(visit, organic ? 0 : 30);

    Qor::PromoSource = TextOrEmpty(*data, "media_source");
    Qor::PromoCampaign = TextOrEmpty(*data, "campaign");

    SetEmailHubCampaignInfo(*data);
    ProcessUserAutoLogin(*data);
    _attributionStart = false;
    HandToPromoManager(*data);
}

bool QorAppsFlyerManager::CheckCrossPromo(const LinkData& linkData)
{
    std::string link = TextOrEmpty(linkData, "link");
    if (link.empty() || IsMakerPromoPage(link))
        return false;
    Qor::Log("Opening Cross Promo: " + Utils::MaskLinkCredentials(link), Qor::DebugLevel::Debug);
    if (const Qor::UserPtr user = RegisteredUser();
        user && link.find('?') == std::string::npos && MayCarryUserIds(WebLink(link)))
        link += UserIdsQuery('?', *user);
    OpenInBrowser(link);
    return true;
}

engine::Task<void> QorAppsFlyerManager::GetPromoDetails(std::shared_ptr<LinkData> linkData)
{
    const std::string url = Utils::Communication::AppendQueryParameters(
        Utils::Communication::HostUrl(Utils::AppServicesHosts::Role::Promo, kPromoDetailsPath),
        {{"businessUnitId", QorSettings::Instance().primaryPromoBusinessUnitID},
         {"promo-key", TextOrEmpty(*linkData, "promo-key")}});
    std::string body;
    bool answered = false;
    Utils::Communication::ResponseCallback onAnswer = [&body, &answered](const std::string& text) {
        body = text;
        answered = true;
    };
    engine::Task<void> call = Utils::Communication::MakeServerCall("GET", url, "", false, false, std::move(onAnswer));
    co_await call;
    if (!answered)
        co_return;
    Responses::CheckQorPromoResponse response;
    if (!engine::json::FromJson(body, response))
    {
        Qor::Log("Promo details unreadable", Qor::DebugLevel::Warning);
        co_return;
    }
    if (response.errorCode != 0 || !response.promodata)
        co_return;
    const auto& promo = *response.promodata;
    AddIfMissing(*linkData, "media_source", promo.mediaSource.empty() ? std::string(kNotAvailable) : promo.mediaSource);
    AddIfMissing(*linkData, "campaign", promo.campaignCode.empty() ? std::string(kNotAvailable) : promo.campaignCode);
}

void QorAppsFlyerManager::SetEmailHubCampaignInfo(const LinkData& linkData)
{
    using Info = Tracker::EmailHubCampaignInfo;
    static const std::map<std::string, Tracker::CampaignText Info::*, std::less<>> fields{
        {"utm_source", &Info::QorCustomUtmSource},
        {"media_source", &Info::QorCustomUtmSource},
        {"utm_medium", &Info::QorCustomUtmMedium},
        {"af_channel", &Info::QorCustomUtmMedium},
        {"utm_campaign", &Info::QorCustomUtmCampaign},
        {"campaign", &Info::QorCustomUtmCampaign},
        {"utm_content", &Info::QorCustomUtmContent},
        {"af_ad", &Info::QorCustomUtmContent},
        {"promo-key", &Info::PromoKey},
        {"edid", &Info::EmailVendorId},
        {"modid", &Info::EmailModuleId},
        {"pkgid", &Info::EmailPackageId},
        {"messageid", &Info::EmailMessageId},
        {"campaignid", &Info::EmailCampaignId},
        {"tid", &Info::TrackingToken},
        {"fs", &Info::ForeignSource},
        {"af_siteid", &Info::ForeignSource},
        {"web_gasessionid", &Info::WebGaSessionId},
        {"web_gaclientid", &Info::WebGaClientId},
        {"web_qor_custom_utm_content", &Info::WebQorCustomUtmContent},
    };
    Info& info = Tracker::emailHubCampaignInfo;
    for (const auto& entry : linkData)
    {
        const auto field = fields.find(entry.key);
        if (field != fields.end())
            info.*(field->second) = TextOf(linkData, entry.key);
    }
}

std::optional<QorAppsFlyerManager::LinkLogin> QorAppsFlyerManager::LinkLoginOf(const LinkData& linkData)
{
    const std::string e = TextOrEmpty(linkData, "e");
    const std::string accountId = engine::ToLowerAscii(e.empty() ? TextOrEmpty(linkData, "gmt") : e);
    const std::string emailHash = TextOrEmpty(linkData, "emh");
    if (accountId.empty() || emailHash.empty())
        return std::nullopt;
    return LinkLogin{accountId, emailHash};
}

void QorAppsFlyerManager::ProcessUserAutoLogin(LinkData& linkData)
{
    const std::string encsso = TextOrEmpty(linkData, "encsso");
    if (!encsso.empty())
    {
        // A login that cannot be read leaves the link as it came; the login step runs all the same.
        if (const std::optional<std::string> text = DecipherEncsso(encsso))
        {
            for (auto& [key, value] : LoginPairs(*text))
                AddIfMissing(linkData, key, value);
        }
        else
        {
            Qor::Log("The link's enciphered login could not be read", Qor::DebugLevel::Warning);
        }
    }
    if (const std::optional<LinkLogin> login = LinkLoginOf(linkData))
    {
        UserFlow::LoadUser(login->accountId, login->emailHash);
        return;
    }
    Qor::AttributionLoginProcessed.Invoke();
}

// --- the engagement SDK ----------------------------------------------------------------------------

void QorAppsFlyerManager::ReceiveMoEPush(const std::string& payload)
{
    engine::json::Value root;
    if (!engine::json::Value::Parse(payload, root, {false, true}) || !root.IsObject() || root.Size() == 0)
        return;
    std::optional<LinkData> data = ConvertJson(payload);
    if (!data)
        return;
    AddIfMissing(*data, "platform", std::string("android"));
    const engine::json::Value defaultAction = root.Get("moe_isDefaultAction");
    if (!defaultAction.IsBool())
        return;
    std::string link;
    if (defaultAction.AsBool())
    {
        link = TextOrEmpty(*data, "gcm_webUrl");
    }
    else if (const engine::json::Value navAction = root.Get("moe_navAction"); navAction.IsString())
    {
        // The URL stands in single quotes after "navigationUrl".
        const std::string text = navAction.AsString();
        const std::size_t at = text.find("navigationUrl");
        const std::size_t open = at == std::string::npos ? at : text.find('\'', at);
        const std::size_t close = open == std::string::npos ? open : text.find('\'', open + 1);
        if (close != std::string::npos)
            link = text.substr(open + 1, close - open - 1);
    }
    if (link.empty())
        return;
    engine::sdk::SetValue(*data, "link", link);
    StartTask(AppOpenAttributionCo(std::move(*data)));
}

void QorAppsFlyerManager::HandleMoEInAppClick(const engine::sdk::InAppClick& click)
{
    Qor::Log("InAppCampaign: " + Utils::MaskLinkCredentials(ClickJson(click)), Qor::DebugLevel::Debug);
    if (click.action != engine::sdk::InAppClick::Action::Navigation || click.url.empty())
        return;
    const std::string& original = click.url;
    std::string url = original;
    if (const Qor::UserPtr user = RegisteredUser(); user && MayCarryUserIds(WebLink(url)))
        url += UserIdsQuery('&', *user);
    if (!IsMakerPromoPage(url))
    {
        OpenInBrowser(url);
        return;
    }
    Qor::Log("InAppOpenUrl: " + Utils::MaskLinkCredentials(original), Qor::DebugLevel::Debug);
    HandToPromoManager(QueryPairsInLinkOrder(url));
}

} // namespace qor
