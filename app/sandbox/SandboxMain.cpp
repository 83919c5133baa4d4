// vorbalina-sandbox: the maker's servers on loopback, for running the app without them.
//
//   vorbalina-sandbox [--key N] [--env Dev|Qa|Stg|Prod] [--seconds N] [--words PATH] [--hosts FILE]
//                     [--delay MS]
//
// Prints one line with the port, the CA file and the host names, then answers until SIGINT or SIGTERM
// (or for --seconds). Start the app with "--sandbox-port <port> --ca-file <ca-file>" to reach it.
// The environment defaults to the app's own (game/IComponent.json of the assets beside the
// executable), the hosts to the app's asset (framework/AppServicesHosts.json there); without that
// asset it answers for the fake's names. "--delay MS" holds every answer back that long (a slow server).
#include "app/StartUp.h"
#include "app/sandbox/SandboxServer.h"

#include "game/data/IComponentSettings.h"

#include "engine/core/Enum.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/json/Record.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <limits>
#include <string>
#include <string_view>
#include <thread>

namespace
{

volatile std::sig_atomic_t stopRequested = 0;

void RequestStop(int)
{
    stopRequested = 1;
}

struct Arguments
{
    Sandbox::SandboxServer::Options server;
    long seconds = 0; // 0: until stopped
    std::string hostsFile; // the app's asset beside the executable; empty when there are no assets
    std::string error;
};

Arguments Parse(int argc, char** argv)
{
    Arguments args;
    if (const std::optional<std::string> assets = App::StartUp::FindAssets())
    {
        IComponentSettings::SetResourceFolder(*assets + "/game");
        args.hostsFile = *assets + "/framework/" + qor::Utils::AppServicesHosts::kAssetName;
    }
    args.server.environment = IComponentSettings::Instance().serverEnvironment;
    for (int i = 1; i < argc && args.error.empty(); ++i)
    {
        const std::string_view name = argv[i];
        if (i + 1 >= argc)
        {
            args.error = "missing value after " + std::string(name);
            break;
        }
        const std::string_view value = argv[++i];
        if (name == "--key")
        {
            const auto key = App::StartUp::ParseNumber(value, 0, std::numeric_limits<long long>::max());
            if (!key)
                args.error = "--key takes a whole number";
            else
                args.server.key = static_cast<std::uint64_t>(*key);
        }
        else if (name == "--seconds")
        {
            const auto seconds = App::StartUp::ParseNumber(value, 0, 365L * 24 * 3600);
            if (!seconds)
                args.error = "--seconds takes a whole number of seconds";
            else
                args.seconds = static_cast<long>(*seconds);
        }
        else if (name == "--delay")
        {
            const auto delay = App::StartUp::ParseNumber(value, 0, 60'000);
            if (!delay)
                args.error = "--delay takes a whole number of milliseconds from 0 to 60000";
            else
                args.server.answerDelay = std::chrono::milliseconds(*delay);
        }
        else if (name == "--env")
        {
            auto env = engine::EnumParse<qor::Qor::Environment>(value, true);
            if (!env)
                args.error = "--env takes Dev, Qa, Stg or Prod";
            else
                args.server.environment = *env;
        }
        else if (name == "--words")
            args.server.wordListPath = value;
        else if (name == "--hosts")
            args.hostsFile = value;
        else
            args.error = "unknown option " + std::string(name);
    }
    return args;
}

// The app's hosts from its asset; none when there is no such file (a bad file is an error).
bool LoadAppHosts(Arguments& args)
{
    if (args.hostsFile.empty())
    {
        engine::Log::Warning("sandbox: no assets beside the executable; answering for the fake's host names");
        return true;
    }
    const engine::Files::TextResult file = engine::Files::ReadText(args.hostsFile);
    if (file.status == engine::Files::Status::Missing)
    {
        engine::Log::Warning("sandbox: no " + args.hostsFile + "; answering for the fake's host names");
        return true;
    }
    qor::Utils::AppServicesHosts hosts;
    const engine::json::ParseResult parsed = file.IsOk() ? engine::json::FromJson(file.text, hosts)
                                                         : engine::json::ParseResult::Failure(file.error);
    if (!parsed)
    {
        args.error = args.hostsFile + ": " + parsed.error;
        return false;
    }
    args.server.appHosts = std::move(hosts);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    Arguments args = Parse(argc, argv);
    if (args.error.empty())
        LoadAppHosts(args);
    if (!args.error.empty())
    {
        std::cerr << "vorbalina-sandbox: " << args.error << "\n";
        return 2;
    }

    Sandbox::SandboxServer server(std::move(args.server));
    if (!server.IsRunning())
    {
        std::cerr << "vorbalina-sandbox: " << server.Error() << "\n";
        return 1;
    }
    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);
    std::cout << server.StartLine() << std::endl;

    // Counted naps rather than a clock: the server's own threads do the work.
    constexpr int kNapsPerSecond = 10;
    for (long nap = 0; !stopRequested && (args.seconds == 0 || nap < args.seconds * kNapsPerSecond); ++nap)
        std::this_thread::sleep_for(std::chrono::milliseconds(1000 / kNapsPerSecond));
    engine::Log::Info(std::string(stopRequested ? "sandbox: stopped by signal" : "sandbox: time is up") +
                      " after " + std::to_string(server.RequestCount()) + " requests");
    return 0;
}
