#pragma once

#include "framework/core/AppServicesHosts.h"
#include "tests/support/engine/TestServer.h"

#include "engine/json/Value.h"

#include <mutex>
#include <optional>
#include <string>

namespace qor::testsupport
{

class FakeAppServices;

// The navigation bar's and the account flow's section of the fake app-services table, with settable
// answers (each a JSON value; "{static}" and "{assets}" in a text of the configuration become the
// static-content and the assets host of the caller's environment):
//
// - GET  assets host "/<client id>/config/app.json"    the framework's remote configuration (any one
//        path segment as client id; another host gets 404)
// - POST "/v2/feature"                                  navigation data and balances
// - GET  "/v1/rewards/levels"                           the twelve rewards levels
// - GET  "/v1/user/status"                              activity days and identity tokens
// - POST "/v1/user/guest"                               a token answer with the guest user
// - GET  "/v1/chest/status"                             no chest waiting
// - GET  "/v1/prize/status/<category>"                  a prize status without entries
// - POST "/v1/vip/alert"                                {"alert": settable}
// - GET  static-content host "/rewards/dist/images/sprites/levels/192x192/<level>@2x.png" and
//        ".../162x162/<level>@2x.png": level icons (PNG) for every rewards level at 192, and at
//        162 only, for the fallback, kFallbackOnlyLevel; another host gets 404
// - GET  assets host "/prizes/<name>.png": prize pictures (PNG); another host gets 404
//
// The routes are the fake's own, so tests fail them the usual way (Fail). Handlers run on the
// server's thread; the answers here are guarded by their own mutex.
class FakeNavigationEndpoints
{
public:
    static constexpr const char* kConfigSuffix = "/config/app.json";
    static constexpr const char* kFeaturePath = "/v2/feature";
    static constexpr const char* kLevelsPath = "/v1/rewards/levels";
    static constexpr const char* kUserStatusPath = "/v1/user/status";
    static constexpr const char* kGuestPath = "/v1/user/guest";
    static constexpr const char* kChestStatusPath = "/v1/chest/status";
    static constexpr const char* kPrizeStatusPrefix = "/v1/prize/status/";
    static constexpr const char* kVipAlertPath = "/v1/vip/alert";
    static constexpr const char* kLevelIconPrefix = "/rewards/dist/images/sprites/levels/";
    static constexpr const char* kPrizeImagePrefix = "/prizes/";
    // The one level whose icon exists only at 162x162.
    static constexpr const char* kFallbackOnlyLevel = "ruby";
    // Pixel heights of the served icons and prize pictures.
    static constexpr int kIcon192Height = 4;
    static constexpr int kIcon162Height = 3;
    static constexpr int kPrizeImageHeight = 2;

    explicit FakeNavigationEndpoints(FakeAppServices& fake);
    FakeNavigationEndpoints(const FakeNavigationEndpoints&) = delete;
    FakeNavigationEndpoints& operator=(const FakeNavigationEndpoints&) = delete;

    // --- what the routes answer -------------------------------------------------------------------
    void SetConfig(engine::json::Value config);
    void SetFeature(engine::json::Value feature);
    void SetRewardsLevels(engine::json::Value levels);
    void SetUserStatus(engine::json::Value status);
    // The user of guest answers (default: the fake's user with "reg_level" "Guest" and no name).
    void SetGuestUser(engine::json::Value user);
    void SetVipAlert(int alert);

    static engine::json::Value DefaultConfig();
    // A rewards level answer with `level_name` (no spin), zero balances, no welcome tokens, no VIP alert.
    static engine::json::Value DefaultFeature();
    static engine::json::Value DefaultRewardsLevels();
    static engine::json::Value DefaultUserStatus();
    static engine::json::Value DefaultGuestUser();
    static engine::json::Value LevelDetails(const char* name);
    // The path of the configuration for a client id.
    static std::string ConfigPath(const std::string& clientId) { return "/" + clientId + kConfigSuffix; }

private:
    const Utils::AppServicesHosts _hosts;
    mutable std::mutex _mutex;
    engine::json::Value _config;
    engine::json::Value _feature;
    engine::json::Value _levels;
    engine::json::Value _status;
    engine::json::Value _guestUser;
    int _vipAlert = 0;
};

} // namespace qor::testsupport
