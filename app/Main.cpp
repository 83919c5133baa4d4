// The game's executable. It runs the engine headless: a fixed-step frame loop over the game's scenes,
// with the engine log on standard error, until the app quits or the frame budget runs out.
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/io/Files.h"
#include "framework/core/QorServiceHooks.h"
#include "game/shell/ErrorController.h"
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
    }
    return options;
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
    auto& runtime = engine::Runtime::Current();
    qor::QorServiceHooks::InstallDefaults();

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
