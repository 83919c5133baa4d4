#pragma once

#include "game/data/Communication.h"
#include "game/data/DataManager.h"
#include "game/data/GameEndData.h"
#include "game/data/GameEndInfo.h"
#include "game/data/GameEndpoints.h"
#include "game/data/IdfaParameters.h"
#include "game/data/LevelInfo.h"
#include "game/data/UserGameInfo.h"
#include "game/level/BonusWordCounter.h"
#include "game/level/EarnUtilsPopup.h"
#include "game/level/HintButton.h"
#include "game/level/LetterContainerController.h"
#include "game/level/LevelController.h"
#include "game/level/LevelInfoHeaderController.h"
#include "game/level/ShuffleButton.h"
#include "game/level/ThemeWordFound.h"
#include "game/level/UserLetter.h"
#include "game/level/WellDone.h"
#include "game/level/WordGridController.h"
#include "game/lobby/LobbyController.h"
#include "game/shell/AudioController.h"
#include "game/data/CacheFiles.h"
#include "game/shell/ErrorController.h"
#include "game/data/IComponentSettings.h"
#include "game/shell/LoaderController.h"
#include "game/shell/QorFrameworkController.h"
#include "game/shell/Scenes.h"
#include "game/shell/UtilFunctions.h"
#include "game/tutorials/EarnUtilsFtux.h"

#include "framework/core/Qor.h"
#include "framework/core/Tracker.h"
#include "framework/ui/SpeechHelper.h"
#include "tests/support/framework/FakeAppServices.h"
#include "tests/support/framework/FakeGameEndpoints.h"
#include "tests/support/framework/FrameworkTestScope.h"
#include "tests/support/game/GameTestStatics.h"
#include "tests/support/game/IdleFrameworkHost.h"

#include "engine/access/ScreenReader.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/net/Network.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace levelgame
{

using qor::testsupport::FakeAppServices;
using qor::testsupport::FakeGameEndpoints;
using qor::testsupport::RecordedRequest;
using qor::testsupport::Reply;
using Role = qor::Utils::AppServicesHosts::Role;
using Strings = std::vector<std::string>;
using PersistentData::LevelInfo;

// The "Scenes/LoadLevel" scene against the fake app-services server: a fresh framework (Dev,
// dummy credentials, private data folder, manual clock), the game's statics reset, level 3 puzzle 2
// of the fake's level data (letters C A T S; theme words cat, act, sat; bonus words cats, scat), ten
// points a letter, long words from 5 letters, and every spoken text captured.
class LevelGameFixture : public ::testing::Test
{
protected:
    qor::testsupport::FrameworkTestScope scope;
    FakeAppServices fake;
    Controller::LevelController* level = nullptr;
    std::vector<std::string> spoken;
    int lobbyLoads = 0;

    void SetUp() override
    {
        ASSERT_TRUE(fake.IsRunning()) << fake.Error();
        ResetGame();
        qor::Qor::SetEnvironment(qor::Qor::Environment::Dev);
        qor::Qor::BuildNo = "321";
        auto settings = std::make_shared<IComponentSettings>();
        settings->serverEnvironment = IComponentSettings::Environment::Dev;
        IComponentSettings::SetInstance(settings);
        engine::Network::SetReachability(engine::Network::Reach::ViaLocalArea);
        Controller::AudioController::SfxToggleReader = [] { return true; };
        Controller::AudioController::MusicToggleReader = [] { return true; };
        qor::Objects::Controllers::SpeechHelper::TextSpoken = [this](const std::string& text)
        { spoken.push_back(text); };

        LevelInfo::CurrentLevel = 3;
        LevelInfo::CurrentUserPuzzle = 2;
        LevelInfo::CurrentLevelCode = "level-3-code";
        LevelInfo::PointsPerLetter = 10;
        LevelInfo::WordLengthForAnimation = 5;
        LevelInfo::HintCoachingLimit = 3;
        LevelInfo::ShuffleCoachingLimit = 3;
        UsePuzzles(FakeGameEndpoints::LevelData(3, "assets.example").content);
    }

    void TearDown() override
    {
        engine::Runtime::Reset();
        ResetGame();
    }

    static void ResetGame()
    {
        game::testsupport::ResetGameStatics();
        engine::access::ScreenReader::Instance().SetEnabled(false);
    }

    // The real lobby scene beside the level and a framework host that is published but kept disabled
    // (it does not boot the framework): each LoadScene of the lobby records the lobby on the host,
    // which lobbyLoads counts.
    void AddLobbyAndHost()
    {
        game::testsupport::AddIdleFrameworkHost();
        Controller::QorFrameworkController::sceneChange += [this](Controller::VorbalinaScenes scene) {
            if (scene == Controller::VorbalinaScenes::Lobby)
                ++lobbyLoads;
        };
        Controller::Scenes::RegisterAll();
        ASSERT_NE(engine::Runtime::Current().LoadScene(Controller::Scenes::Lobby), nullptr);
        Frame();
        ASSERT_NE(Controller::LobbyController::GetScene(), nullptr);
    }

    static void UsePuzzles(const std::vector<Objects::PuzzleData>& puzzles)
    {
        LevelInfo::Puzzles.clear();
        for (const auto& puzzle : puzzles)
            LevelInfo::Puzzles[puzzle.game] = puzzle;
    }

    static PersistentData::StoredPersistentData& Stored() { return Utils::DataManager::GetPersistentData(); }

    // Loads the scene and lets every object start.
    void LoadLevelScene()
    {
        Controller::Scenes::RegisterAll();
        ASSERT_NE(engine::Runtime::Current().LoadScene(Controller::Scenes::LoadLevel), nullptr);
        Frame();
        level = Controller::LevelController::GetScene();
        ASSERT_NE(level, nullptr);
        level->audioClips = {Clip("WellDone"), Clip("CheatsClick"), Clip("CheatLetter"), Clip("OutOfHints"),
                             Clip("Reshuffle"), Clip("Button"), Clip("Quit")};
        Wheel()->audioClips = {Clip("NotFound"), Clip("AlreadyFound")};
    }

    // What the lobby does: set the puzzle up, then show it (grid and wheel built).
    void StartPuzzle()
    {
        level->InitScene();
        level->LoadScene();
        Frames(5);
        engine::Runtime::Current().RunFor(1.1); // the scene's fade-in
    }

    // --- frames --------------------------------------------------------------------------------
    static void Frame(float dt = 1.0f / 60.0f) { engine::Runtime::Current().Step(dt); }
    static void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            Frame();
    }
    static void RunFor(double seconds) { engine::Runtime::Current().RunFor(seconds); }
    // Frames with short real sleeps (the fake server answers on its own thread).
    static bool RunUntil(const std::function<bool()>& done, int maxFrames = 1500)
    {
        return qor::testsupport::RunFramesUntil(done, maxFrames);
    }

    // --- the scene's parts ---------------------------------------------------------------------------
    Controller::LetterContainerController* Wheel() const { return level->GetLetterContainer(); }
    Controller::WordGridController* Grid() const { return level->wordGrid; }
    Controller::LevelInfoHeaderController* Header() const { return level->headerInfoDisplay.Get(); }

    // --- input ---------------------------------------------------------------------------------------
    static engine::Vector2 ScreenOf(const engine::Transform& transform)
    {
        const engine::Vector3 p = transform.Position();
        return {p.x, p.y};
    }
    // Drags a finger over the wheel's letters of `word` and lifts it.
    void Spell(const std::string& word)
    {
        _pointsAtSpell = Header()->Points;
        std::vector<GameObjects::UserLetter*> letters = Wheel()->Letters();
        std::vector<bool> used(letters.size(), false);
        engine::Vector2 last;
        bool first = true;
        for (char c : word)
        {
            const std::string wanted(1, static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
            std::size_t slot = 0;
            while (slot < letters.size() && (used[slot] || letters[slot]->GetValue() != wanted))
                ++slot;
            ASSERT_LT(slot, letters.size()) << "no letter " << wanted << " left on the wheel";
            used[slot] = true;
            last = ScreenOf(*letters[slot]->frame);
            if (first)
                engine::ui::Input::PointerDown(0, last);
            else
                engine::ui::Input::PointerMove(0, last);
            first = false;
            Frame();
        }
        engine::ui::Input::PointerUp(0, last);
        Frame();
    }
    // A tap on a button's centre.
    static void Tap(const engine::Component& target)
    {
        const engine::Vector2 p = ScreenOf(target.GetTransform());
        engine::ui::Input::PointerDown(0, p);
        Frame();
        engine::ui::Input::PointerUp(0, p);
        Frame();
    }

    // Waits until the grid has revealed the word last spelled and the level has scored it (the
    // letters animate in first).
    bool WaitShown(const std::string& word)
    {
        return engine::Runtime::Current().RunUntil(
            [&] { return Grid()->CheckWordStatus(word) && Header()->Points > _pointsAtSpell; }, 600);
    }

    // --- observations --------------------------------------------------------------------------------
    static std::shared_ptr<engine::audio::AudioClip> Clip(const std::string& name)
    {
        return engine::audio::AudioClip::Create(name, 1.0f);
    }
    static bool SoundPlayed(const std::string& name)
    {
        return Controller::AudioController::GetInstance()->SoundEffectSource(name) != nullptr;
    }
    bool Spoke(const std::string& text) const
    {
        return std::find(spoken.begin(), spoken.end(), text) != spoken.end();
    }
    // The queued analytics calls with that name (tracking has not started in these tests).
    static std::vector<qor::Tracker::TrackingCall> Tracked(const std::string& eventName)
    {
        std::vector<qor::Tracker::TrackingCall> calls;
        for (const auto& call : qor::Tracker::TrackingEventQueue())
            if (call.EventName == eventName)
                calls.push_back(call);
        return calls;
    }
    static std::optional<engine::sdk::Value> Property(const qor::Tracker::TrackingCall& call, const std::string& key)
    {
        if (!call.Parameters)
            return std::nullopt;
        const engine::sdk::Value* value = engine::sdk::FindValue(*call.Parameters, key);
        return value ? std::optional<engine::sdk::Value>(*value) : std::nullopt;
    }
    int _pointsAtSpell = 0;

    std::string Url(std::string_view path) const
    {
        return "https://" + fake.Hosts().HostName(Role::AppServices, qor::Qor::Environment::Dev) + std::string(path);
    }
};

} // namespace levelgame
