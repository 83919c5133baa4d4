#pragma once

#include "game/data/DataManager.h"
#include "game/data/LevelInfo.h"
#include "game/level/CoachingArrowController.h"
#include "game/level/CoachingTipsScreen.h"
#include "game/level/LetterContainerController.h"
#include "game/level/UserCoachingController.h"
#include "game/level/UserLetter.h"
#include "game/level/WordGridController.h"
#include "game/shell/AudioController.h"
#include "game/shell/LoaderController.h"
#include "game/shell/QorFrameworkController.h"
#include "game/shell/Scenes.h"
#include "game/shell/UtilFunctions.h"
#include "game/tutorials/FtuxDialogue.h"

#include "framework/core/Qor.h"
#include "framework/core/Tracker.h"
#include "framework/records/QorUser.h"
#include "framework/ui/SpeechHelper.h"
#include "tests/support/framework/FrameworkTestScope.h"
#include "tests/support/game/GameTestStatics.h"
#include "tests/support/game/IdleFrameworkHost.h"

#include "engine/access/AccessibleButton.h"
#include "engine/access/AccessibleGroupRoot.h"
#include "engine/access/AccessibleLabel.h"
#include "engine/access/ScreenReader.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Sprite.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace coaching
{

using Controller::UserCoachingController;
using Controller::VorbalinaScenes;
using Avatar = Ftux::FtuxDialogue::AvatarImageName;
using PersistentData::LevelInfo;
using Strings = std::vector<std::string>;

// The "Scenes/Coaching" scene as the app builds it, on a fresh framework (private data folder,
// analytics queued because tracking never starts), with the host's two calls recorded, every bubble
// pose given a sprite named after it, and the board started the way the home tutorial starts it:
// InitScene, then StartCoaching with the tutorial's finished handler.
class CoachingFixture : public ::testing::Test
{
protected:
    qor::testsupport::FrameworkTestScope scope;
    UserCoachingController* board = nullptr;
    std::vector<VorbalinaScenes> currentScenes;
    std::vector<VorbalinaScenes> routed;
    int finished = 0;
    engine::Vector2 lastPointer;
    std::vector<std::string> spoken;

    void SetUp() override
    {
        ResetGame();
        engine::ui::Screen::SetSize(1080, 1920);
        Controller::AudioController::SfxToggleReader = [] { return true; };
        Controller::AudioController::MusicToggleReader = [] { return true; };
        qor::Objects::Controllers::SpeechHelper::TextSpoken = [this](const std::string& text)
        { spoken.push_back(text); };
        AddHost();
        LevelInfo::CurrentLevel = 1;
        LevelInfo::CurrentLevelCode = "level-1-code";

        Controller::Scenes::RegisterAll();
        ASSERT_NE(engine::Runtime::Current().LoadScene(Controller::Scenes::Coaching), nullptr);
        Frame();
        board = UserCoachingController::GetScene();
        ASSERT_NE(board, nullptr);
        for (Avatar pose : engine::EnumValues<Avatar>())
            Dialogue()->avatarImages.push_back({pose, engine::ui::Sprite::Create(std::string(engine::EnumName(pose)), nullptr)});
    }

    void TearDown() override
    {
        engine::Log::SetSink(std::move(_previousSink));
        engine::Runtime::Reset();
        ResetGame();
    }

    static void ResetGame()
    {
        game::testsupport::ResetGameStatics();
        engine::access::ScreenReader::Instance().SetEnabled(false);
    }

    // What the home tutorial does, then the board's first frames and its fade-in.
    void StartBoard()
    {
        board->InitScene();
        board->CoachingFinished = [this] { ++finished; };
        board->StartCoaching();
        Frames(4);
        RunFor(1.1);
    }

    // The real framework host, published but kept disabled so that it does not boot the framework:
    // the board records its scene on it (seen through sceneChange) and hands the player over to its
    // routing (seen through the host's hand-over log line).
    void AddHost()
    {
        auto* host = game::testsupport::AddIdleFrameworkHost();
        engine::Runtime::Current().DontDestroyOnLoad(&host->GetObject());
        ASSERT_EQ(Controller::QorFrameworkController::GetFramework(), host);
        Controller::QorFrameworkController::sceneChange += [this](VorbalinaScenes scene) { currentScenes.push_back(scene); };
        _previousSink = engine::Log::SetSink([this](engine::Log::Level level, std::string_view message) {
            const std::string_view prefix = Controller::QorFrameworkController::CoachingFinishedLog;
            if (message.substr(0, prefix.size()) == prefix)
                if (auto scene = engine::EnumParse<VorbalinaScenes>(message.substr(prefix.size()), false))
                    routed.push_back(*scene);
            if (_previousSink)
                _previousSink(level, message);
        });
    }

    engine::Log::Sink _previousSink;

    // --- frames --------------------------------------------------------------------------------------
    static void Frame(float dt = 1.0f / 60.0f) { engine::Runtime::Current().Step(dt); }
    static void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            Frame();
    }
    static void RunFor(double seconds) { engine::Runtime::Current().RunFor(seconds); }

    // --- the scene's parts ---------------------------------------------------------------------------
    Controller::LetterContainerController* Wheel() const { return board->Wheel(); }
    Controller::WordGridController* Grid() const { return board->wordGrid.Get(); }
    Ftux::FtuxDialogue* Dialogue() const { return board->ftuxDialogue.Get(); }
    GameObjects::CoachingArrowController* Arrow() const { return board->arrow.Get(); }
    engine::Vector3 ArrowPosition() const { return Arrow()->arrow->LocalPosition(); }
    float ArrowAlpha() const { return Arrow()->canvasGroup->Alpha(); }
    // Where the arrow between two letters of the wheel sits.
    engine::Vector3 Between(const std::string& from, const std::string& to) const
    {
        const engine::Vector3 a = Wheel()->GetLetterPos(from);
        const engine::Vector3 b = Wheel()->GetLetterPos(to);
        return {(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, a.z};
    }
    std::string AvatarShown() const
    {
        const auto& sprite = Dialogue()->avatarImage->GetSprite();
        return sprite ? sprite->name : std::string();
    }
    std::string CallToAction() const { return Dialogue()->callToActionText->Text(); }
    bool CallToActionShown() const { return Dialogue()->callToActionText->GetObject().ActiveSelf(); }
    bool BlockerCatchesTaps() const { return Dialogue()->blockerImage->RaycastTarget(); }
    float BlockerAlpha() const { return Dialogue()->blockerImage->Alpha(); }
    engine::Vector2 AnchorMin() const { return Dialogue()->anchor->AnchorMin(); }

    // --- input ---------------------------------------------------------------------------------------
    static engine::Vector2 ScreenOf(const engine::Transform& transform)
    {
        const engine::Vector3 p = transform.Position();
        return {p.x, p.y};
    }
    engine::Vector2 LetterOnScreen(char c) const
    {
        const std::string wanted(1, c);
        for (GameObjects::UserLetter* letter : Wheel()->Letters())
            if (letter->GetValue() == wanted)
                return ScreenOf(*letter->frame);
        ADD_FAILURE() << "no letter " << wanted << " on the wheel";
        return {};
    }
    // Presses on the first letter of `letters` and drags over the others; the finger stays down.
    void Drag(const std::string& letters)
    {
        bool first = true;
        for (char c : letters)
        {
            const engine::Vector2 p = LetterOnScreen(c);
            lastPointer = p;
            if (first)
                engine::ui::Input::PointerDown(0, p);
            else
                engine::ui::Input::PointerMove(0, p);
            first = false;
            Frame();
        }
    }
    void Lift()
    {
        engine::ui::Input::PointerUp(0, lastPointer);
        Frame();
    }
    void Spell(const std::string& word)
    {
        Drag(word);
        Lift();
    }
    // A tap in the lower left corner, clear of the wheel, the boosters and the bubble: only the
    // bubble's full-screen blocker is there (when it catches taps).
    static void TapAnywhere()
    {
        const engine::Vector2 p{60, 60};
        engine::ui::Input::PointerDown(0, p);
        Frame();
        engine::ui::Input::PointerUp(0, p);
        Frame();
    }
    static void Tap(const engine::Component& target)
    {
        const engine::Vector2 p = ScreenOf(target.GetTransform());
        engine::ui::Input::PointerDown(0, p);
        Frame();
        engine::ui::Input::PointerUp(0, p);
        Frame();
    }
    // Both words spelled: the board shows its first explanation step.
    void SolveBoard()
    {
        Spell("now");
        Spell("won");
    }

    // --- observations --------------------------------------------------------------------------------
    static std::vector<qor::Tracker::TrackingCall> Tracked(const std::string& eventName)
    {
        std::vector<qor::Tracker::TrackingCall> calls;
        for (const auto& call : qor::Tracker::TrackingEventQueue())
            if (call.EventName == eventName)
                calls.push_back(call);
        return calls;
    }
    static bool HasNoProperties(const qor::Tracker::TrackingCall& call)
    {
        return !call.Parameters || call.Parameters->empty();
    }
    static bool SoundPlayed(const std::string& name)
    {
        return Controller::AudioController::GetInstance()->SoundEffectSource(name) != nullptr;
    }
};

} // namespace coaching
