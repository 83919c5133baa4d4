// The game's executable. It runs the engine headless: a fixed-step frame loop over the game's scenes,
// with the engine log on standard error, until the app quits or the frame budget runs out.
// "--sandbox-port N" sends every host of the current environment to 127.0.0.1:N (a vorbalina-sandbox
// run) and "--ca-file PATH" trusts that server's authority; certificates are still checked.
// "--play" hands the app to the scripted player (app/ScriptedPlayer.h), which plays the first puzzle
// through the engine's pointer input and prints what it does on standard output; the run ends when
// it has finished (exit status 0) or given up (exit status 1). "--until-lobby" stops the run when the
// lobby is first ready and prints "lobby initialized after N frames" on standard output (the boot
// benchmark waits for that line).
#include "app/ScriptedPlayer.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/io/Files.h"
#include "engine/net/HttpClient.h"
#include "engine/sdk/Services.h"
#include "framework/core/AppServicesHosts.h"
#include "game/data/Communication.h"
#include "game/shell/ErrorController.h"
#include "game/data/IComponentSettings.h"
#include "game/lobby/LobbyController.h"
#include "game/shell/Scenes.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace
{

struct Options
{
    int frames = 0; // 0: the default of the mode
    std::string dataFolder;
    int sandboxPort = 0;
    std::string caFile;
    bool play = false;
    bool untilLobby = false;

    // Ten seconds at 60 frames a second; a run that waits for something gets an hour of game time.
    int FrameBudget() const { return frames > 0 ? frames : (play || untilLobby ? 60 * 60 * 60 : 600); }
};

constexpr const char* Usage =
    "usage: vorbalina [--frames N] [--data FOLDER] [--sandbox-port N] [--ca-file PATH] [--play] [--until-lobby]";

// Nothing when an option is unknown or lacks its value.
std::optional<Options> ParseOptions(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i)
    {
        const std::string_view arg = argv[i];
        if (arg == "--play")
        {
            options.play = true;
            continue;
        }
        if (arg == "--until-lobby")
        {
            options.untilLobby = true;
            continue;
        }
        const bool takesValue = arg == "--frames" || arg == "--data" || arg == "--sandbox-port" || arg == "--ca-file";
        if (!takesValue)
        {
            std::cerr << "vorbalina: unknown option " << arg << "\n";
            return std::nullopt;
        }
        if (i + 1 >= argc)
        {
            std::cerr << "vorbalina: " << arg << " needs a value\n";
            return std::nullopt;
        }
        const char* value = argv[++i];
        if (arg == "--frames")
            options.frames = std::max(1, std::atoi(value));
        else if (arg == "--data")
            options.dataFolder = value;
        else if (arg == "--sandbox-port")
            options.sandboxPort = std::clamp(std::atoi(value), 0, 65535);
        else
            options.caFile = value;
    }
    return options;
}

// Connections to the current environment's app-services, assets, promo and static-content hosts go
// to the sandbox; the requests keep their host names, so the certificate check still applies.
void PointAtSandbox(const Options& options)
{
    using Hosts = qor::Utils::AppServicesHosts;
    // Loaded first: a CA file named by the hosts asset would otherwise replace the one given here.
    const Hosts& hosts = Hosts::Current();
    auto& client = engine::HttpClient::Shared();
    if (!options.caFile.empty())
        client.SetCaFile(options.caFile);
    if (options.sandboxPort <= 0)
        return;
    const auto env = IComponentSettings::Instance().serverEnvironment;
    int routed = 0;
    for (Hosts::Role role :
         {Hosts::Role::AppServices, Hosts::Role::Assets, Hosts::Role::Promo, Hosts::Role::StaticContent})
    {
        if (hosts.Label(role).empty() || hosts.productionDomain.empty())
            continue;
        const std::string host = hosts.HostName(role, env);
        client.AddConnectTo(host, 443, "127.0.0.1", options.sandboxPort);
        engine::Log::Info("sandbox: " + host + " goes to 127.0.0.1:" + std::to_string(options.sandboxPort));
        ++routed;
    }
    if (routed == 0)
        engine::Log::Warning("sandbox: the app has no hosts set; nothing goes to the sandbox");
}

} // namespace

int main(int argc, char** argv)
{
    const std::optional<Options> parsed = ParseOptions(argc, argv);
    if (!parsed)
    {
        std::cerr << Usage << "\n";
        return 2;
    }
    const Options& options = *parsed;
    if (!options.dataFolder.empty())
    {
        engine::Files::CreateDirectories(options.dataFolder);
        engine::Files::SetPersistentDataPath(options.dataFolder);
    }
    if (options.sandboxPort > 0 || !options.caFile.empty())
        PointAtSandbox(options);
    auto& runtime = engine::Runtime::Current();
    // The platform services on this machine are local stand-ins: let them answer (on the next frame)
    // as the real SDKs would, so that nothing waits for a reply that never comes.
    engine::sdk::Services::SetAutoComplete(true);

    bool quit = false;
    Controller::ErrorController::QuitRequested += [&quit] { quit = true; };
    Controller::Scenes::StartApp();

    App::ScriptedPlayer* player = nullptr;
    if (options.play)
    {
        engine::Object* object = engine::Object::Create("Scripted Player");
        runtime.DontDestroyOnLoad(object);
        player = object->AddComponent<App::ScriptedPlayer>();
        player->Report = [](const std::string& line) { std::cout << line << std::endl; };
    }
    auto playing = [&player] { return player && player->GetOutcome() == App::ScriptedPlayer::Outcome::Playing; };

    bool lobbyReady = false;
    if (options.untilLobby)
        Controller::LobbyController::LobbyInitialized += [&lobbyReady] { lobbyReady = true; };

    int frame = 0;
    const int budget = options.FrameBudget();
    for (; frame < budget && !quit && !lobbyReady && (!player || playing()); ++frame)
    {
        runtime.Step(1.0f / 60.0f);
        // Frames come as fast as they can; while a played run waits on the server there is
        // nothing to step for, so it naps instead of spinning.
        if (player && engine::HttpClient::Shared().PendingCount() > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    engine::Log::Info("stopped after " + std::to_string(frame) + " frames" + (quit ? " (quit)" : ""));
    int status = 0;
    if (options.untilLobby)
    {
        if (lobbyReady)
            std::cout << "lobby initialized after " << frame << " frames" << std::endl;
        status = lobbyReady ? 0 : 1;
    }
    if (player)
    {
        if (playing())
            std::cout << "player stopped: out of frames after " << frame << std::endl;
        status = player->GetOutcome() == App::ScriptedPlayer::Outcome::Finished ? 0 : 1;
    }
    runtime.Quit();
    engine::Runtime::Reset();
    return status;
}
