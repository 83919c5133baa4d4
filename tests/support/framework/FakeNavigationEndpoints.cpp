/*
 * Answers the requests for app configuration, rewards data, guest sign-in and pictures. The
 * constructor fills JSON values with defaults and installs the routes. Handlers read those values
 * under a mutex, so a setter call takes effect with the next request. The config, icon and
 * prize-picture routes also check the Host header, so a request sent to the wrong kind of host
 * gets a 404.
 */
#include "tests/support/framework/FakeNavigationEndpoints.h"

#include "tests/support/framework/FakeAdConfiguration.h"
#include "tests/support/framework/FakeAppServices.h"

#include "engine/image/Texture.h"

#include <algorithm>

namespace qor::testsupport
{
namespace
{

using engine::json::Value;
using Role = Utils::AppServicesHosts::Role;

constexpr Qor::Environment kEnvironments[] = {Qor::Environment::Dev, Qor::Environment::Qa, Qor::Environment::Stg,
                                              Qor::Environment::Prod};
// Used both for the keys of the rewards-levels answer and for the icon names that exist, so the
// two stay in step.
constexpr const char* kLevelNames[] = {"bronze",  "silver",  "gold",    "platinum",       "emerald",       "amethyst",
                                       "sapphire", "ruby",   "diamond", "yellow_diamond", "black_diamond", "red_diamond"};

Value Object(std::initializer_list<std::pair<const char*, Value>> members)
{
    Value object = Value::EmptyObject();
    for (const auto& [key, value] : members)
        object.Set(key, value);
    return object;
}

std::string HostOnly(std::string host)
{
    // Cuts the port and lowers the case, so "Assets.Test:8080" compares as "assets.test". The
    // unsigned char parameter matters because std::tolower is undefined for negative values.
    const std::size_t colon = host.find(':');
    if (colon != std::string::npos)
        host.erase(colon);
    std::transform(host.begin(), host.end(), host.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return host;
}

// "/<one segment>/config/app.json".
bool IsConfigPath(std::string_view path)
{
    const std::string_view suffix = FakeNavigationEndpoints::kConfigSuffix;
    // The size test comes first because the sizes are unsigned: with a shorter path the
    // subtraction below would wrap to a huge offset.
    if (path.size() <= suffix.size() || path.front() != '/' ||
        path.compare(path.size() - suffix.size(), suffix.size(), suffix) != 0)
        return false;
    // What lies between the leading slash and the suffix. A further slash in it means a deeper
    // path, which is not a config path.
    const std::string_view segment = path.substr(1, path.size() - suffix.size() - 1);
    return segment.find('/') == std::string_view::npos;
}

void ReplaceAll(std::string& text, std::string_view what, std::string_view with)
{
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

std::vector<std::uint8_t> Png(int height)
{
    // One pixel wide at four bytes per pixel, with every byte at 0xff. Only the height varies, so
    // a test can tell from it which picture was served.
    return engine::Texture(1, height, std::vector<std::uint8_t>(static_cast<std::size_t>(height) * 4, 0xff)).EncodePng();
}

// Whether `host` is the `role` host of any environment.
bool IsHostOf(const Utils::AppServicesHosts& hosts, Role role, const std::string& host)
{
    for (Qor::Environment env : kEnvironments)
        if (hosts.HostName(role, env) == host)
            return true;
    return false;
}

} // namespace

Value FakeNavigationEndpoints::LevelDetails(const char* name)
{
    // The token range and colour are the same for each level; only the name differs.
    return Object({{"name", name}, {"min_tokens", 0}, {"max_tokens", 1000}, {"hex_color", "#CD7F32"}});
}

Value FakeNavigationEndpoints::DefaultConfig()
{
    // "{static}" and "{assets}" stay in the value as placeholders, and the config route puts in
    // the hosts of the caller's environment.
    Value links = Object({{"rewards_page_url", "https://{static}/rewards/learn"},
                          {"rewards_spin_wheel_game_url", "https://{static}/rewards/spin?from=app"},
                          {"rewards_redeem_url", "https://{static}/rewards/redeem"}});
    Value params = Object({{"rewards_links", links},
                           {"vip_links", Object({{"vip_page_url", "https://{static}/vip"}})},
                           {"privacyPolicy", "https://{static}/privacy"},
                           {"enableNativeLevelUp", true}});
    Value feeds = Object({{"rewards_prize_feed_url", "https://{static}/rewards/feed/prizes"},
                          {"rewards_categories_feed_url", "https://{static}/rewards/feed/categories"}});
    // One permission-to-track pre-prompt variant, its art on the assets host's picture route.
    params.Set("appTransparency", Object({{"displayXBtn", true}, {"xBtnImage", "https://{assets}/prizes/ptt-close.png"}}));
    Value variants = Value::EmptyArray();
    variants.Push(Object({{"name", "default"},
                          {"bgImage", "https://{assets}/prizes/ptt-background.png"},
                          {"headerCopy", "Keep your rewards relevant"},
                          {"bannerCopy", "Allow tracking on the next screen to see offers made for you."},
                          {"confirmBtnLocation", "right"},
                          {"confirmBtnCopy", "Continue"},
                          {"confirmBtnImage", "https://{assets}/prizes/ptt-confirm.png"},
                          {"confirmBtnColor", "#FFFFFF"},
                          {"cancelBtnLocation", "left"},
                          {"cancelBtnCopy", "Not Now"},
                          {"cancelBtnImage", "https://{assets}/prizes/ptt-cancel.png"},
                          {"cancelBtnColor", "#333333"},
                          {"moreInfoBtn", false},
                          {"moreInfoBgImage", ""}}));
    // The welcome bonus of each day of a visit run (the last value from the sixth day on), shown to
    // players on the day of an app update too.
    Value rewards = Value::EmptyArray();
    for (int entries : {5, 10, 15, 20, 25, 50})
        rewards.Push(entries);
    params.Set("dailyRewardsValues", rewards);
    params.Set("showDailyRewards", true);
    // The game's ad groups, so that every run builds real groups (the rewarded one also pays the
    // daily prize's doubler).
    return Object({{"config", feeds},
                   {"app_params", params},
                   {"featured_prize", "dailyprize"},
                   {"ad_configuration", FakeAdConfiguration::Default()},
                   {"popupVariants", variants}});
}

Value FakeNavigationEndpoints::DefaultFeature()
{
    // Level 0 goes with "bronze", the first entry of kLevelNames, in both level_name and the
    // details.
    Value level = Object({{"tokens", 0},
                          {"tokens_alltime", 0},
                          {"level", 0},
                          {"level_name", "bronze"},
                          {"has_rewards_spin", false},
                          {"level_details", LevelDetails("bronze")}});
    Value levels = Value::EmptyArray();
    levels.Push(level);
    Value uninav = Object({{"rewards_level", levels},
                           {"welcome_tokens", Object({{"tokens", 0}, {"tokens_alltime", 0}, {"tokens_awarded", 0}})},
                           {"vip_status", Object({{"act", 0}, {"level", 0}, {"badge", 0}, {"alert", 0}})}});
    // The zero balance appears in the level, in welcome_tokens and here. Nothing keeps them in
    // step, so a test that wants another balance has to set each one it relies on.
    return Object({{"uninav", uninav}, {"balance", Object({{"tokens", 0}, {"tokens_alltime", 0}})}});
}

Value FakeNavigationEndpoints::DefaultRewardsLevels()
{
    // An object keyed by level name, not an array: twelve members, each holding that level's
    // details.
    Value answer = Value::EmptyObject();
    for (const char* name : kLevelNames)
        answer.Set(name, LevelDetails(name));
    return answer;
}

Value FakeNavigationEndpoints::DefaultUserStatus()
{
    // The same blank id is used for all four members, so the default user has no unified ids.
    Value id = Object({{"id", ""}, {"expires_in", 0}});
    return Object({{"days_since_first_activity", 0},
                   {"days_since_last_activity", 0},
                   {"unified_ids", Object({{"lr", id}, {"ep", id}, {"yc", id}, {"td", id}})}});
}

Value FakeNavigationEndpoints::DefaultGuestUser()
{
    // Starts from the fake's default user and overwrites selected fields, so the rest of the guest
    // record follows any change to that default.
    Value user = FakeAppServices::DefaultUser();
    user.Set("reg_level", "Guest");
    user.Set("first_name", "");
    user.Set("last_name", "");
    user.Set("gmt", "");
    user.Set("emh", "");
    user.Set("oat", "fake-guest-oat");
    return user;
}

// The handlers capture this object, and the guest handler also keeps a reference to the fake, so
// both must outlive the routes.
FakeNavigationEndpoints::FakeNavigationEndpoints(FakeAppServices& fake)
    : _hosts(fake.Hosts()), _config(DefaultConfig()), _feature(DefaultFeature()), _levels(DefaultRewardsLevels()),
      _status(DefaultUserStatus()), _guestUser(DefaultGuestUser())
{
    // Builds a handler for any of the stored values. The pointer to member is followed and the
    // value dumped under the lock at each request, so no setter can change it halfway.
    auto answer = [this](Value FakeNavigationEndpoints::*member)
    {
        return [this, member](const RecordedRequest&)
        {
            std::lock_guard lock(_mutex);
            return Reply::Json(200, (this->*member).Dump());
        };
    };

    // A predicate is needed here because the variable part of the path comes first, which a fixed
    // prefix cannot match.
    fake.RouteMatching("GET", &IsConfigPath,
                       [this](const RecordedRequest& request)
                       {
                           const std::string host = HostOnly(request.Header("Host"));
                           for (Qor::Environment env : kEnvironments)
                           {
                               // The loop finds the environment whose assets host was asked, and
                               // both placeholders are then filled for that same environment. If
                               // none matches, the request falls through to the 404.
                               if (_hosts.HostName(Role::Assets, env) != host)
                                   continue;
                               std::string text;
                               {
                                   std::lock_guard lock(_mutex);
                                   // The dump is a private copy, so the replacements run outside
                                   // the lock and leave the placeholders in _config for the next
                                   // request.
                                   text = _config.Dump();
                               }
                               ReplaceAll(text, "{static}", _hosts.HostName(Role::StaticContent, env));
                               ReplaceAll(text, "{assets}", _hosts.HostName(Role::Assets, env));
                               return Reply::Json(200, text);
                           }
                           return Reply::Text(404, "not the assets host");
                       });
    fake.Route("POST", kFeaturePath, answer(&FakeNavigationEndpoints::_feature));
    fake.Route("GET", kLevelsPath, answer(&FakeNavigationEndpoints::_levels));
    fake.Route("GET", kUserStatusPath, answer(&FakeNavigationEndpoints::_status));
    fake.Route("POST", kGuestPath,
               [this, &fake](const RecordedRequest&)
               {
                   Value user;
                   {
                       std::lock_guard lock(_mutex);
                       // The user is copied so that this class's mutex is already free when the
                       // fake builds the token answer.
                       user = _guestUser;
                   }
                   return fake.TokenAnswer(false, user);
               });
    fake.Route("GET", kChestStatusPath,
               [](const RecordedRequest&)
               { return Reply::Json(200, R"({"status":"none","type":"daily","visit":0})"); });
    fake.RoutePrefix("GET", kPrizeStatusPrefix,
                     [](const RecordedRequest&)
                     {
                         // The two literals join into one JSON object, so the comma at the end of
                         // the first is needed.
                         return Reply::Json(200, R"({"bonus_eligible":false,"total_entries":0,"max_game_play":false,)"
                                                 R"("max_entries":false,"max_bonus":false})");
                     });
    fake.Route("POST", kVipAlertPath,
               [this](const RecordedRequest&)
               {
                   std::lock_guard lock(_mutex);
                   // Reading the alert does not clear it: each POST returns the same number until
                   // SetVipAlert changes it.
                   return Reply::Json(200, "{\"alert\":" + std::to_string(_vipAlert) + "}");
               });
    fake.RoutePrefix("GET", kLevelIconPrefix,
                     [this](const RecordedRequest& request)
                     {
                         if (!IsHostOf(_hosts, Role::StaticContent, HostOnly(request.Header("Host"))))
                             return Reply::Text(404, "not the static-content host");
                         const std::string rest = request.path.substr(std::string_view(kLevelIconPrefix).size());
                         const bool big = rest.starts_with("192x192/");
                         if (!big && !rest.starts_with("162x162/"))
                             return Reply::Text(404, "no such size");
                         // Both size folders are 8 characters long with their slash, so one offset
                         // serves both. A new size of another length needs its own.
                         const std::string file = rest.substr(8);
                         const std::string suffix = "@2x.png";
                         if (!file.ends_with(suffix))
                             return Reply::Text(404, "not an icon");
                         const std::string level = file.substr(0, file.size() - suffix.size());
                         const bool known = std::find(std::begin(kLevelNames), std::end(kLevelNames), level) !=
                                            std::end(kLevelNames);
                         // One known level lacks only its large icon. Its 162x162 icon is still
                         // served, so a test can check a client that tries the smaller size after
                         // a 404.
                         if (!known || (big && level == kFallbackOnlyLevel))
                             return Reply::Text(404, "no icon");
                         // Each size has its own height constant, which shows which of the two
                         // icons a client ended up with.
                         return Reply::Bytes(200, Png(big ? kIcon192Height : kIcon162Height), "image/png");
                     });
    fake.RoutePrefix("GET", kPrizeImagePrefix,
                     [this](const RecordedRequest& request)
                     {
                         if (!IsHostOf(_hosts, Role::Assets, HostOnly(request.Header("Host"))))
                             return Reply::Text(404, "not the assets host");
                         // Any name ending in ".png" gets the same picture, including the
                         // tracking-prompt art named in DefaultConfig. Other endings let a test
                         // provoke a 404.
                         if (!request.path.ends_with(".png"))
                             return Reply::Text(404, "no picture");
                         return Reply::Bytes(200, Png(kPrizeImageHeight), "image/png");
                     });
}

void FakeNavigationEndpoints::SetVipAlert(int alert)
{
    std::lock_guard lock(_mutex);
    _vipAlert = alert;
}

// Replaces the whole configuration, with nothing merged from the default. To change one member,
// start from DefaultConfig; host placeholders in the new value are filled in as well.
void FakeNavigationEndpoints::SetConfig(Value config)
{
    std::lock_guard lock(_mutex);
    _config = std::move(config);
}

// The value is sent as it stands, without a check of its members, so a test can leave some out.
void FakeNavigationEndpoints::SetFeature(Value feature)
{
    std::lock_guard lock(_mutex);
    _feature = std::move(feature);
}

void FakeNavigationEndpoints::SetRewardsLevels(Value levels)
{
    std::lock_guard lock(_mutex);
    _levels = std::move(levels);
}

void FakeNavigationEndpoints::SetUserStatus(Value status)
{
    std::lock_guard lock(_mutex);
    _status = std::move(status);
}

// Applies to later guest sign-ins only; token answers already sent keep the earlier user.
void FakeNavigationEndpoints::SetGuestUser(Value user)
{
    std::lock_guard lock(_mutex);
    _guestUser = std::move(user);
}

} // namespace qor::testsupport
