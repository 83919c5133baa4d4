// The game's executable. It runs the engine headless: a fixed-step frame loop over the game's scenes,
// with the engine log on standard error, until the app quits or the frame budget runs out.
// "--sandbox-port N" sends every host of the current environment to 127.0.0.1:N (a vorbalina-sandbox
// run) and "--ca-file PATH" trusts that server's authority; certificates are still checked.
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/io/Files.h"
#include "engine/net/HttpClient.h"
#include "framework/core/AppServicesHosts.h"
#include "framework/core/Controller.h"
#include "game/data/Communication.h"
#include "game/shell/ErrorController.h"
#include "game/shell/IComponentSettings.h"
#include "game/shell/Scenes.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

namespace
{

struct Options
{
    int frames = 600; // ten seconds at 60 frames a second
    std::string dataFolder;
    int sandboxPort = 0;
    std::string caFile;
};

Options ParseOptions(int argc, char** argv)
{
    Options options;
    for (int i = 1; i + 1 < argc; ++i)
    {
        const std::string_view arg = argv[i];
        if (arg == "--frames")
            options.frames = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--data")
            options.dataFolder = argv[++i];
        else if (arg == "--sandbox-port")
            options.sandboxPort = std::clamp(std::atoi(argv[++i]), 0, 65535);
        else if (arg == "--ca-file")
            options.caFile = argv[++i];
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
    const Options options = ParseOptions(argc, argv);
    if (!options.dataFolder.empty())
    {
        engine::Files::CreateDirectories(options.dataFolder);
        engine::Files::SetPersistentDataPath(options.dataFolder);
    }
    if (options.sandboxPort > 0 || !options.caFile.empty())
        PointAtSandbox(options);
    auto& runtime = engine::Runtime::Current();
    qor::Controller::BeforeFirstScene();
    Utils::Communication::InstallHooks();

    bool quit = false;
    Controller::ErrorController::QuitRequested += [&quit] { quit = true; };
    Controller::Scenes::StartApp();

    int frame = 0;
    for (; frame < options.frames && !quit; ++frame)
        runtime.Step(1.0f / 60.0f);
    engine::Log::Info("stopped after " + std::to_string(frame) + " frames" + (quit ? " (quit)" : ""));
    runtime.Quit();
    engine::Runtime::Reset();
    return 0;
}
