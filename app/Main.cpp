// The game's executable. It runs the engine headless: a fixed-step frame loop over the loaded scenes,
// with the engine log on standard error.
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

namespace
{

// Reports the frames it sees, so a headless run shows the loop turning.
class FrameReporter final : public engine::Component
{
protected:
    void Start() override { engine::Log::Info("runtime started: scene '" + GetObject().GetScene()->Name() + "'"); }
    void Update() override
    {
        engine::Log::Info("frame " + std::to_string(engine::Time::FrameCount()) +
                          " t=" + std::to_string(engine::Time::TimeSinceStart()));
    }
};

int FramesFromArgs(int argc, char** argv)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string_view(argv[i]) == "--frames")
            return std::max(1, std::atoi(argv[i + 1]));
    return 5;
}

} // namespace

int main(int argc, char** argv)
{
    auto& runtime = engine::Runtime::Current();
    runtime.RegisterScene("Empty", [](engine::Scene&) {
        engine::Object::Create("Frame Reporter")->AddComponent<FrameReporter>();
    });
    runtime.LoadScene("Empty", engine::Runtime::LoadMode::Single);
    const int frames = FramesFromArgs(argc, argv);
    runtime.RunFrames(frames, 1.0f / 60.0f);
    engine::Log::Info("stopped after " + std::to_string(frames) + " frames");
    runtime.Quit();
    engine::Runtime::Reset();
    return 0;
}
