// One frame of the level scene while a finger drags across a 7-letter wheel, built as the game builds
// it (the fake server, the scene builder, the puzzle shown), stepped through pointer input: frames in
// which the finger crosses no letter, one in four frames that crosses one, and a crossing every frame;
// each also with 500 and 2,000 extra UI objects in the scene, which show how the cost grows with it.
// The finger goes back and forth over the first letters, so that the selection grows and shrinks.
#include "game/data/IComponentSettings.h"
#include "game/data/LevelInfo.h"
#include "game/level/LetterContainerController.h"
#include "game/level/LevelController.h"
#include "game/level/UserLetter.h"
#include "game/shell/AudioController.h"
#include "game/shell/Scenes.h"

#include "framework/core/Qor.h"
#include "tests/support/framework/FakeAppServices.h"
#include "tests/support/framework/FrameworkTestScope.h"
#include "tests/support/game/GameTestStatics.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/net/Network.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

struct LevelScene
{
    qor::testsupport::FrameworkTestScope scope;
    qor::testsupport::FakeAppServices fake;
    Controller::LevelController* level = nullptr;
    std::vector<engine::Vector2> letters; // screen points of the wheel's letters

    explicit LevelScene(int extraObjects)
    {
        game::testsupport::ResetGameStatics();
        qor::Qor::SetEnvironment(qor::Qor::Environment::Dev);
        auto settings = std::make_shared<IComponentSettings>();
        settings->serverEnvironment = IComponentSettings::Environment::Dev;
        IComponentSettings::SetInstance(settings);
        engine::Network::SetReachability(engine::Network::Reach::ViaLocalArea);
        Controller::AudioController::SfxToggleReader = [] { return false; };
        Controller::AudioController::MusicToggleReader = [] { return false; };

        using PersistentData::LevelInfo;
        LevelInfo::CurrentLevel = 3;
        LevelInfo::CurrentUserPuzzle = 1;
        LevelInfo::CurrentLevelCode = "level-3-code";
        LevelInfo::Puzzles.clear();
        Objects::PuzzleData puzzle;
        puzzle.game = 1;
        puzzle.content.letters = {"P", "L", "A", "N", "E", "T", "S"};
        puzzle.content.theme_words = {{"planets", 0, 0}, {"plane", 1, 0}, {"plant", 2, 0}, {"slate", 3, 0}};
        puzzle.content.bonus_words = {"pale", "tans"};
        LevelInfo::Puzzles[1] = puzzle;

        Controller::Scenes::RegisterAll();
        engine::Runtime& runtime = engine::Runtime::Current();
        runtime.LoadScene(Controller::Scenes::LoadLevel);
        runtime.Step(1.0f / 60.0f);
        level = Controller::LevelController::GetScene();
        if (!level)
            return;
        level->InitScene();
        level->LoadScene();
        for (int i = 0; i < 5; ++i)
            runtime.Step(1.0f / 60.0f);
        runtime.RunFor(1.1);

        // Extra UI under the scene's root: images that take raycasts, away from the wheel.
        engine::Object* root = &level->GetObject();
        for (int i = 0; i < extraObjects; ++i)
        {
            engine::Object* o = engine::Object::Create<engine::ui::RectTransform>("Extra " + std::to_string(i), root);
            o->TransformAs<engine::ui::RectTransform>().SetSizeDelta({4, 4});
            o->AddComponent<engine::ui::Image>();
        }
        runtime.Step(1.0f / 60.0f);

        for (GameObjects::UserLetter* letter : level->GetLetterContainer()->Letters())
        {
            const engine::Vector3 p = letter->frame->Position();
            letters.push_back({p.x, p.y});
        }
    }

    ~LevelScene()
    {
        engine::Runtime::Reset();
        game::testsupport::ResetGameStatics();
    }
};

// range(0): extra objects; range(1): a crossing every n frames (0: never).
void BM_LevelDrag(benchmark::State& state)
{
    LevelScene scene(static_cast<int>(state.range(0)));
    if (!scene.level || scene.letters.size() < 7)
    {
        state.SkipWithError("the level scene did not come up");
        return;
    }
    const int every = static_cast<int>(state.range(1));
    engine::Runtime& runtime = engine::Runtime::Current();
    engine::ui::Input::PointerDown(0, scene.letters[0]);
    runtime.Step(1.0f / 60.0f);

    // Back and forth over letters 0..3: each step to the next letter crosses one.
    const int path[] = {1, 2, 3, 2, 1, 0};
    size_t at = 0;
    long long frame = 0;
    engine::Vector2 finger = scene.letters[0];
    for (auto _ : state)
    {
        ++frame;
        if (every > 0 && frame % every == 0)
        {
            finger = scene.letters[static_cast<size_t>(path[at])];
            at = (at + 1) % std::size(path);
        }
        else
        {
            // A small move that stays on the letter under the finger.
            finger.x += (frame & 1) ? 0.5f : -0.5f;
        }
        engine::ui::Input::PointerMove(0, finger);
        runtime.Step(1.0f / 60.0f);
    }
    engine::ui::Input::PointerUp(0, finger);
    runtime.Step(1.0f / 60.0f);
}
BENCHMARK(BM_LevelDrag)
    ->ArgNames({"extra", "crossEvery"})
    ->ArgsProduct({{0, 500, 2000}, {0, 4, 1}})
    ->Unit(benchmark::kMicrosecond);

} // namespace
