// The game's executable. It runs the engine headless: a frame loop over the game's scenes, with the
// engine log on standard error, until the app quits or the frame budget runs out.
//
// Frames are paced to real time (60 a second, sleeping when ahead of the wall clock), so game time
// and the server's time agree. "--fast" steps frames as fast as they come instead (tests, the sandbox
// run, benchmarks), except while a request is out: then frames are paced too (a frame comes early
// when a request has something to read), so that a slow server costs the same game time in both modes
// and every wait of the app and the player holds.
//
// Before anything runs, the start is checked and refused with a message on standard error and exit
// status 2: every option and its value (numbers read whole and range-checked), the assets (beside the
// executable, or "--assets DIR"; every settings asset readable, the local-file key set), the data
// folder (created when missing; a file, or a folder that cannot be written, is refused) and the CA
// file. Nothing is written before these checks pass.
//
// "--sandbox-port N" sends every host of the current environment to 127.0.0.1:N (a vorbalina-sandbox
// run) and "--ca-file PATH" trusts that server's authority; certificates are still checked.
// "--play" hands the app to the scripted player (app/ScriptedPlayer.h), which plays the first puzzle
// and then one speed round of each mode from the lobby's tiles ("--puzzle-only": the puzzle alone)
// through the engine's pointer input and prints what it does on standard output; the run ends when
// it has finished (exit status 0) or given up (exit status 1, with the reason). "--until-lobby" stops
// the run when the lobby is first ready and prints "lobby initialized after N frames" on standard
// output (the boot benchmark waits for that line).
#include "app/ScriptedPlayer.h"
#include "app/StartUp.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/io/Files.h"
#include "engine/json/Record.h"
#include "engine/net/HttpClient.h"
#include "engine/sdk/Services.h"
#include "framework/core/AppServicesHosts.h"
#include "framework/core/LocalFileKey.h"
#include "framework/core/QorSettings.h"
#include "framework/ui/SkinResources.h"
#include "game/data/Communication.h"
#include "game/data/IComponentSettings.h"
#include "game/lobby/LobbyController.h"
#include "game/shell/AttributionSettings.h"
#include "game/shell/ErrorController.h"
#include "game/shell/Scenes.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unistd.h>

namespace
{

constexpr int kFramesPerSecond = 60;

struct Options
{
    int frames = 0; // 0: the default of the mode
    std::optional<std::string> dataFolder;
    std::optional<std::string> assetsFolder;
    int sandboxPort = 0;
    std::string caFile;
    bool play = false;
    bool untilLobby = false;
    bool fast = false;
    // The scripted player plays the puzzle only, without the speed rounds after it.
    bool puzzleOnly = false;

    // Ten seconds at 60 frames a second; a run that waits for something gets an hour of game time.
    int FrameBudget() const
    {
        return frames > 0 ? frames : (play || untilLobby ? 60 * 60 * kFramesPerSecond : 10 * kFramesPerSecond);
    }
};

constexpr const char* Usage = "usage: vorbalina [--frames N] [--data FOLDER] [--assets FOLDER] [--sandbox-port N] "
                              "[--ca-file PATH] [--play] [--puzzle-only] [--until-lobby] [--fast]";

// A refused start: the message goes to standard error, the exit status is 2.
struct Refusal
{
    std::string message;
};

std::optional<Refusal> Refuse(std::string message)
{
    return Refusal{std::move(message)};
}

// Reads every option; a refusal names the first that is unknown, lacks its value or has a bad one.
std::optional<Refusal> ParseOptions(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i)
    {
        const std::string_view arg = argv[i];
        if (arg == "--puzzle-only")
        {
            options.puzzleOnly = true;
            continue;
        }
        if (arg == "--play" || arg == "--until-lobby" || arg == "--fast")
        {
            (arg == "--play" ? options.play : arg == "--fast" ? options.fast : options.untilLobby) = true;
            continue;
        }
        const bool takesValue = arg == "--frames" || arg == "--data" || arg == "--assets" ||
                                arg == "--sandbox-port" || arg == "--ca-file";
        if (!takesValue)
            return Refuse("unknown option " + std::string(arg));
        if (i + 1 >= argc)
            return Refuse(std::string(arg) + " needs a value");
        const std::string value = argv[++i];
        if (value.empty())
            return Refuse(std::string(arg) + " needs a value, not an empty text");
        if (arg == "--frames" || arg == "--sandbox-port")
        {
            const bool frames = arg == "--frames";
            const long long max = frames ? 1'000'000'000 : 65535;
            const std::optional<long long> number = App::StartUp::ParseNumber(value, 1, max);
            if (!number)
                return Refuse(std::string(arg) + " takes a whole number from 1 to " + std::to_string(max) + ", not \"" +
                              value + "\"");
            (frames ? options.frames : options.sandboxPort) = static_cast<int>(*number);
        }
        else if (arg == "--data")
            options.dataFolder = value;
        else if (arg == "--assets")
            options.assetsFolder = value;
        else
            options.caFile = value;
    }
    return std::nullopt;
}

// One settings asset: present, readable and of its record's shape. The record read is handed to
// its loader (Record::KeepParsed), which then need not parse the file again.
template <class Record> std::optional<Refusal> CheckAsset(const std::string& path)
{
    const engine::Files::TextResult file = engine::Files::ReadText(path);
    if (!file.IsOk())
        return Refuse("settings asset " + path + " cannot be read: " + file.error);
    Record record;
    if (const engine::json::ParseResult parsed = engine::json::FromJson(file.text, record); !parsed)
        return Refuse("settings asset " + path + " cannot be read: " + parsed.error);
    Record::KeepParsed(path, std::move(record));
    return std::nullopt;
}

// Finds the assets, points the settings at them and checks that every settings asset reads and the
// local-file key is set.
std::optional<Refusal> UseAssets(const Options& options)
{
    std::string folder;
    if (options.assetsFolder)
    {
        if (!engine::Files::IsDirectory(*options.assetsFolder))
            return Refuse("--assets " + *options.assetsFolder + " is not a folder");
        folder = *options.assetsFolder;
    }
    else if (const std::optional<std::string> found = App::StartUp::FindAssets())
        folder = *found;
    else
    {
        std::string looked;
        for (const std::string& candidate : App::StartUp::AssetCandidates())
            looked += (looked.empty() ? "" : ", ") + candidate;
        return Refuse("no assets folder beside the executable (looked in " +
                      (looked.empty() ? std::string("no place: the executable's folder is unknown") : looked) +
                      "); name one with --assets FOLDER");
    }
    const std::string framework = folder + "/framework";
    const std::string game = folder + "/game";
    qor::QorSettings::SetResourceFolder(framework);
    qor::Skins::SkinResources::SetFolder(framework + "/skins");
    IComponentSettings::SetResourceFolder(game);

    for (const std::optional<Refusal>& problem :
         {CheckAsset<qor::QorSettings>(framework + "/QorSettings.json"),
          CheckAsset<qor::Utils::AppServicesHosts>(framework + "/" + qor::Utils::AppServicesHosts::kAssetName),
          CheckAsset<IComponentSettings>(game + "/IComponent.json"),
          CheckAsset<AttributionSettings>(game + "/" + AttributionSettings::AssetName)})
        if (problem)
            return problem;
    if (qor::Utils::LocalFileKey::Get().empty())
        return Refuse("the settings in " + framework + " carry no local-file key (\"localFileKey\"): the local files "
                      "could be neither read nor written");
    return std::nullopt;
}

// The data folder (the one given, else the default): created when missing, and writable.
std::optional<Refusal> UseDataFolder(const Options& options)
{
    if (options.dataFolder)
        engine::Files::SetPersistentDataPath(*options.dataFolder);
    const std::string& folder = engine::Files::PersistentDataPath();
    if (engine::Files::Exists(folder) && !engine::Files::IsDirectory(folder))
        return Refuse("the data folder " + folder + " is not a folder");
    if (!engine::Files::IsDirectory(folder))
        if (const engine::Files::Result made = engine::Files::CreateDirectories(folder); !made)
            return Refuse("the data folder " + folder + " cannot be created: " + made.error);
    // Writable for this process (whatever its rights): a file can be made there and removed.
    std::string probe = folder + "/.vorbalina-write-check.XXXXXX";
    const int fd = ::mkstemp(probe.data());
    if (fd < 0)
        return Refuse("the data folder " + folder + " cannot be written");
    ::close(fd);
    std::remove(probe.c_str());
    return std::nullopt;
}

std::optional<Refusal> CheckCaFile(const Options& options)
{
    if (options.caFile.empty())
        return std::nullopt;
    if (!engine::Files::IsFile(options.caFile) || !engine::Files::ReadBytes(options.caFile).IsOk())
        return Refuse("--ca-file " + options.caFile + " is not a readable file");
    return std::nullopt;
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
    // The consent platform's host of the settings: the sandbox answers for it as well.
    if (const std::string& consentHost = qor::QorSettings::Instance().consentHost; !consentHost.empty())
    {
        client.AddConnectTo(consentHost, 443, "127.0.0.1", options.sandboxPort);
        engine::Log::Info("sandbox: " + consentHost + " goes to 127.0.0.1:" + std::to_string(options.sandboxPort));
    }
    if (routed == 0)
        engine::Log::Warning("sandbox: the app has no hosts set; nothing goes to the sandbox");
}

// Keeps frames at 60 a second of wall time: sleeps until the next frame is due. After a long frame
// it starts again from now rather than catching up in a burst.
class FramePacer
{
public:
    void Wait()
    {
        std::this_thread::sleep_until(NextFrame());
    }

    // The same, except that the wait ends as soon as a request has something to read or write: an
    // answer then costs no frame of waiting, while a silent server still gets frames at real time.
    void WaitOrWake(engine::HttpClient& client)
    {
        const Clock::time_point next = NextFrame();
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(next - Clock::now()).count();
        if (left > 0 && client.Wait(static_cast<int>(left)))
        {
            _next = Clock::now();
            return;
        }
        std::this_thread::sleep_until(next);
    }

private:
    using Clock = std::chrono::steady_clock;
    static constexpr auto kFrame = std::chrono::nanoseconds(1'000'000'000 / kFramesPerSecond);

    Clock::time_point NextFrame()
    {
        const Clock::time_point now = Clock::now();
        if (!_next || now - *_next > 4 * kFrame)
            _next = now;
        *_next += kFrame;
        return *_next;
    }

    std::optional<std::chrono::steady_clock::time_point> _next;
};

} // namespace

int main(int argc, char** argv)
{
    // The transfer library loads beside the start-up below, which needs it only at its first request.
    engine::HttpClient::PreloadLibrary();
    Options options;
    std::optional<Refusal> refusal = ParseOptions(argc, argv, options);
    if (!refusal)
        refusal = UseAssets(options);
    if (!refusal)
        refusal = CheckCaFile(options);
    if (!refusal)
        refusal = UseDataFolder(options);
    if (refusal)
    {
        std::cerr << "vorbalina: " << refusal->message << "\n" << Usage << "\n";
        return 2;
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
        if (options.puzzleOnly)
            player->speedRoundModes.clear();
    }
    auto playing = [&player] { return player && player->GetOutcome() == App::ScriptedPlayer::Outcome::Playing; };

    bool lobbyReady = false;
    if (options.untilLobby)
        Controller::LobbyController::LobbyInitialized += [&lobbyReady] { lobbyReady = true; };

    FramePacer pacer;
    int frame = 0;
    const int budget = options.FrameBudget();
    for (; frame < budget && !quit && !lobbyReady && (!player || playing()); ++frame)
    {
        runtime.Step(1.0f / kFramesPerSecond);
        if (!options.fast)
            pacer.Wait();
        else if (engine::HttpClient::Shared().PendingCount() > 0)
            pacer.WaitOrWake(engine::HttpClient::Shared());
    }
    engine::Log::Info("stopped after " + std::to_string(frame) + " frames" + (quit ? " (quit)" : ""));
    int status = 0;
    if (options.untilLobby)
    {
        if (lobbyReady)
            std::cout << "lobby initialized after " << frame << " frames" << std::endl;
        else
            std::cout << "the lobby was not ready after " << frame << " frames" << std::endl;
        status = lobbyReady ? 0 : 1;
    }
    if (player)
    {
        if (playing())
            std::cout << "player stopped: " << (quit ? "the app quit" : "out of frames") << " after " << frame
                      << " frames" << std::endl;
        status = player->GetOutcome() == App::ScriptedPlayer::Outcome::Finished ? 0 : 1;
    }
    runtime.Quit();
    engine::Runtime::Reset();
    return status;
}
