// One frame of a game scene while a finger drags back and forth across the letter wheel: the
// speed-round scene during a Word Rush round beside the level game during a puzzle. Headless, on
// the manual clock, without a server (the scenes are set up from records in memory).
#include "tests/support/framework/FakeGameEndpoints.h"
#include "tests/support/framework/FrameworkTestScope.h"
#include "tests/support/game/GameTestStatics.h"

#include "game/data/DailyChallengeData.h"
#include "game/data/LevelInfo.h"
#include "game/level/LetterContainerController.h"
#include "game/level/LevelController.h"
#include "game/level/UserLetter.h"
#include "game/shell/Scenes.h"
#include "game/speedrounds/DailyChallengeController.h"

#include "engine/core/Runtime.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{

using qor::testsupport::FakeGameEndpoints;

// Uses the frame's position when the letter has one, otherwise the letter's own, and drops z
// because pointer input takes two-dimensional points.
engine::Vector2 CentreOf(GameObjects::UserLetter* letter)
{
    const engine::Vector3 p = letter->frame ? letter->frame->Position() : letter->GetTransform().Position();
    return {p.x, p.y};
}

// Presses on the first letter and then moves over the others and back, one move a frame.
void DragFrames(benchmark::State& state, Controller::LetterContainerController& wheel)
{
    // The points are read once, before the press, so finding them costs nothing in the measured
    // frames.
    std::vector<engine::Vector2> path;
    for (GameObjects::UserLetter* letter : wheel.Letters())
        path.push_back(CentreOf(letter));
    // The drag starts at path[1], so fewer than two letters leave nothing to move to. Returning
    // here also means no pointer is left pressed.
    if (path.size() < 2)
    {
        state.SkipWithError("no wheel");
        return;
    }
    // Adds the way back without repeating the last letter or the first. With 7 letters the body
    // sees i = 5, 4, 3, 2, 1, because the test decrements after comparing, and the path ends up
    // with 12 points.
    for (std::size_t i = path.size() - 1; i-- > 1;)
        path.push_back(path[i]);
    auto& runtime = engine::Runtime::Current();
    // The press gets a frame of its own before timing starts, so the measured frames hold only
    // moves.
    engine::ui::Input::PointerDown(0, path[0]);
    runtime.Step(1.0f / 60.0f);
    std::size_t next = 1;
    for (auto _ : state)
    {
        engine::ui::Input::PointerMove(0, path[next]);
        // Wraps to 1 rather than 0, so the finger doesn't return to the pressed letter: with 12
        // points the index runs from 1 to 11 and starts over.
        next = next + 1 < path.size() ? next + 1 : 1;
        runtime.Step(1.0f / 60.0f);
    }
    // The release and its frame come after the loop and are not timed.
    engine::ui::Input::PointerUp(0, path[next]);
    runtime.Step(1.0f / 60.0f);
}

struct World
{
    // The scope member is built before this body runs, so the resets and the scene registration
    // happen inside it.
    World()
    {
        game::testsupport::ResetGameStatics();
        game::testsupport::UseDevEnvironments();
        Controller::Scenes::RegisterAll();
    }
    ~World()
    {
        // The runtime is reset before the game statics; the scope member is destroyed last, after
        // this body.
        engine::Runtime::Reset();
        game::testsupport::ResetGameStatics();
    }
    qor::testsupport::FrameworkTestScope scope;
};

void BM_SpeedRoundFrameWhileDragging(benchmark::State& state)
{
    World world;
    auto& runtime = engine::Runtime::Current();
    runtime.LoadScene("Scenes/DailyChallenge", engine::Runtime::LoadMode::Additive);
    runtime.Step(1.0f / 60.0f);
    runtime.Step(1.0f / 60.0f);
    auto* scene = Controller::DailyChallengeController::GetScene();
    // The scene is looked up only after two frames have run. A null ends the benchmark with an
    // error, and world still cleans up on return.
    if (!scene)
    {
        state.SkipWithError("no speed-round scene");
        return;
    }
    auto data = std::make_shared<Objects::DailyChallengeData>(FakeGameEndpoints::SpeedRoundData("rush", "assets.test"));
    data->time = 1'000'000; // the clock never ends the round here
    data->content.letters = {"S", "T", "A", "R", "E", "D", "L"};
    scene->LoadScene();
    scene->InitScene(data);
    // Called directly, so the benchmark needn't wait for a countdown to run out.
    scene->CountdownFinished();
    // Half a second of game time (30 frames of 1/60 s) passes before anything is measured.
    for (int i = 0; i < 30; ++i)
        runtime.Step(1.0f / 60.0f);
    auto* wheel = scene->GetLetterContainer();
    if (!wheel)
    {
        state.SkipWithError("no wheel");
        return;
    }
    DragFrames(state, *wheel);
}
BENCHMARK(BM_SpeedRoundFrameWhileDragging)->Unit(benchmark::kMicrosecond);

void BM_LevelGameFrameWhileDragging(benchmark::State& state)
{
    World world;
    auto& runtime = engine::Runtime::Current();
    runtime.LoadScene("Scenes/LoadLevel", engine::Runtime::LoadMode::Additive);
    runtime.Step(1.0f / 60.0f);
    runtime.Step(1.0f / 60.0f);
    auto* level = Controller::LevelController::GetScene();
    if (!level)
    {
        state.SkipWithError("no level scene");
        return;
    }
    using PersistentData::LevelInfo;
    const auto levelData = FakeGameEndpoints::LevelData(1, "assets.test");
    // try_emplace keeps an entry that already has the key, so the first puzzle with a given game
    // number wins.
    for (const Objects::PuzzleData& puzzle : levelData.content)
        LevelInfo::Puzzles.try_emplace(puzzle.game, puzzle);
    // These statics are filled before InitScene and LoadScene, which take no level data as
    // arguments.
    LevelInfo::CurrentLevel = 1;
    LevelInfo::CurrentUserPuzzle = 1;
    LevelInfo::CurrentLevelCode = "L1";
    level->InitScene();
    level->LoadScene();
    // Two seconds of game time (120 frames), untimed, run before the wheel is looked up.
    for (int i = 0; i < 120; ++i)
        runtime.Step(1.0f / 60.0f);
    auto* wheel = level->letterContainer ? level->letterContainer->GetComponent<Controller::LetterContainerController>() : nullptr;
    if (!wheel)
    {
        state.SkipWithError("no wheel");
        return;
    }
    DragFrames(state, *wheel);
}
BENCHMARK(BM_LevelGameFrameWhileDragging)->Unit(benchmark::kMicrosecond);

} // namespace
