#pragma once

// The game server's endpoints: verb and path of each call, and the URL templates ("{0}" stands
// for the environment's base domain; the game client's GetEnvironmentUrl fills it in). Level data,
// speed-round data and art come from URLs that the server names, so they are not listed here.

#include <string>
#include <string_view>

namespace Utils
{

class GameEndpoints final
{
public:
    GameEndpoints() = delete;

    struct Endpoint
    {
        std::string_view verb;
        std::string_view path;
    };

    // The game's folder on the assets host and its configuration file below it.
    static constexpr std::string_view GamePath = "/vorbalina";
    static constexpr std::string_view ConfigFile = "/config/app.json";

    // On the app-services host.
    static constexpr Endpoint UserStatus{"GET", "/vorbalina/v2/user/status"};
    static constexpr Endpoint LevelGameComplete{"POST", "/vorbalina/v1/game/complete"};
    static constexpr Endpoint SpeedRoundComplete{"POST", "/vorbalina/v2/game/complete"};
    static constexpr Endpoint GameReward{"PUT", "/v1/game/reward"};
    static constexpr Endpoint GetLoot{"GET", "/vorbalina/v1/loot"};
    static constexpr Endpoint AddLoot{"POST", "/vorbalina/v1/loot"};

    // "https://<assets host label>.{0}/vorbalina/config/app.json".
    static std::string ConfigUrlTemplate();
    // "https://<app-services host label>.{0}" followed by the endpoint's path.
    static std::string AppServicesUrlTemplate(const Endpoint& endpoint);
};

} // namespace Utils
