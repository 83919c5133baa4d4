#pragma once

#include <string_view>

namespace engine
{
class Scene;
}

namespace Controller
{

// The app's scenes, built in code: each builder makes a scene's objects and wires the fields that
// the scene sets. The start scene holds the loading screen, whose loader adds the six others.
class Scenes final
{
public:
    Scenes() = delete;

    static constexpr std::string_view Start = "Scenes/Start";
    static constexpr std::string_view Error = "Scenes/Error";
    static constexpr std::string_view Framework = "Scenes/Framework";
    static constexpr std::string_view Lobby = "Scenes/Lobby";
    static constexpr std::string_view LoadLevel = "Scenes/LoadLevel";
    static constexpr std::string_view DailyChallenge = "Scenes/DailyChallenge";
    static constexpr std::string_view Coaching = "Scenes/Coaching";

    // Registers every builder with the current runtime (again after each Runtime::Reset).
    static void RegisterAll();
    // What runs before the first scene: the builders; the four objects kept for the whole run (the
    // framework host with the analytics session just before it, unless the app made it already; the
    // ad manager; the attribution manager; the game's audio controller); then the start scene.
    static void StartApp();

    static void BuildStart(engine::Scene& scene);
    static void BuildError(engine::Scene& scene);
    // Filled by the framework host, the lobby, the level game, the speed rounds and the coaching board.
    static void BuildFramework(engine::Scene& scene);
    static void BuildLobby(engine::Scene& scene);
    static void BuildLoadLevel(engine::Scene& scene);
    static void BuildDailyChallenge(engine::Scene& scene);
    static void BuildCoaching(engine::Scene& scene);
};

} // namespace Controller
