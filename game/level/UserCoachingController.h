#pragma once

#include "game/data/PuzzleData.h"
#include "game/level/BaseGameController.h"

#include "engine/core/Handle.h"
#include "engine/core/Task.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine::access
{
class AccessibleGroupRoot;
class AccessibleLabel;
} // namespace engine::access
namespace engine::text
{
class Label;
}
namespace engine::ui
{
class Button;
class Canvas;
class CanvasGroup;
} // namespace engine::ui
namespace qor::Objects
{
class QorUser;
}
namespace Ftux
{
class FtuxDialogue;
}
namespace GameObjects
{
class CoachingArrowController;
}

namespace Controller
{

class LetterContainerController;
class WordGridController;

// The first-run practice board ("Scenes/Coaching"): a three-letter wheel (n, o, w) and a two-word
// grid (now, won). The home tutorial starts it; a speech bubble tells the player what to spell, an
// arrow points from the last correct letter to the next, and after both words the bubble explains
// the shuffle and hint buttons. The last tap hands over to the framework host, which routes to the
// first level or the lobby. A user load during the board (a sign-in) leaves it for the lobby.
//
// The hand-over happens once per run of the board: the final step's blocker keeps catching taps and
// a user load can arrive while the host is already routing, and either would otherwise route (and
// report the tutorial complete) a second time.
//
// One instance for the whole run (GetScene). Main thread only.
class UserCoachingController final : public BaseGameController
{
public:
    static constexpr float AutomaticMoveOnSeconds = 10.0f;
    // Normalised, downwards; applied once per run when the shuffle step starts.
    static constexpr float DialogueOffset = 0.3f;
    // The sorting order that lifts the shuffle or hint button above the bubble's blocker.
    static constexpr int HighlightSortingOrder = 1000;
    static constexpr float BlockerFadeSeconds = 0.25f;

    static constexpr const char* StartEvent = "Onboarding_Tutorial_Start";
    static constexpr const char* CompleteEvent = "Onboarding_Tutorial_Complete";
    static constexpr const char* CallToAction = "TAP ANYWHERE TO CONTINUE";
    static constexpr const char* FirstWordText = "Let's do a quick practice:\n\nDrag your finger to spell the word N-O-W";
    static constexpr const char* SecondWordText = "Great! Now spell the word W-O-N";
    static constexpr const char* SecondWordHeading = "<size=200>GREAT!</size>";
    static constexpr const char* PreHintShuffleText = "You're a natural!";
    static constexpr const char* ShuffleText = "If you get stuck you can use SHUFFLE to reorder the letters";
    static constexpr const char* HintText = "Or, use the HINT button to reveal a letter!";
    static constexpr const char* LevelCompleteLog = "User Coaching Doesn't User Level Complete";

    // --- set in the scene ---------------------------------------------------------------------------
    engine::Handle<WordGridController> wordGrid;
    engine::Handle<engine::ui::CanvasGroup> wordGridCanvasGroup;
    engine::Handle<engine::ui::CanvasGroup> instructionsCanvasGroup;
    engine::Handle<engine::text::Label> instructionsHeaderBg;
    engine::Handle<engine::text::Label> instructionsHeader;
    engine::Handle<engine::text::Label> instructions;
    engine::Handle<GameObjects::CoachingArrowController> arrow;
    engine::Handle<Ftux::FtuxDialogue> ftuxDialogue;
    engine::Handle<engine::ui::Canvas> shuffleCanvas;
    engine::Handle<engine::ui::Canvas> hintCanvas;
    engine::Handle<engine::ui::CanvasGroup> letterContainerCanvasGroup;
    engine::Handle<engine::ui::CanvasGroup> arrowFrameCanvasGroup;
    engine::Handle<engine::ui::CanvasGroup> shufflesCanvasGroup;
    engine::Handle<engine::ui::CanvasGroup> hintsCanvasGroup;
    engine::Handle<engine::ui::CanvasGroup> finalInstructions;
    engine::Handle<engine::ui::Button> skipBtn;
    engine::Handle<engine::ui::Button> signInBtn;
    engine::Handle<engine::access::AccessibleGroupRoot> coachingParentGroupRoot;
    engine::Handle<engine::access::AccessibleGroupRoot> letterContainerGroupRoot;
    engine::Handle<engine::access::AccessibleGroupRoot> wordGridGroupRoot;
    engine::Handle<engine::access::AccessibleGroupRoot> dialogueGroupRoot;
    engine::Handle<engine::access::AccessibleLabel> instructionsHeaderAda;
    engine::Handle<engine::access::AccessibleLabel> instructionsLabelAda;

    // Raised when the board hands over; set by the home tutorial.
    std::function<void()> CoachingFinished;

    // --- scene slots --------------------------------------------------------------------------------
    void CheckUserSelection(const std::string& userWord) override;
    void CheckActiveSelection(const std::string& partialWord) override;
    void TurnOnAdaComponents() override;
    void TurnOffAdaComponents() override;
    engine::Task<void> LevelComplete() override;

    // --- operations ---------------------------------------------------------------------------------
    // Starts the board (InitBoard); the home tutorial has called InitScene and set CoachingFinished.
    void StartCoaching();
    bool IsBoardActive() const { return !_partialWord.empty(); }
    static UserCoachingController* GetScene() { return _userCoachingController; }
    void DisableAllButDialogue();
    // For scene bindings: the play areas vanish and stop taking input; the skip button goes.
    void DisableUI();
    engine::Task<void> ExecuteAfter(float timer, std::function<void()> callback);
    // Hands over to the framework host, which routes to `sceneToLoad` (or a pending deep link).
    void LetsPlay(VorbalinaScenes sceneToLoad);
    void LoadLobby(const qor::Objects::QorUser& user);

    // The explanation steps after the grid is complete, each run by a tap on the bubble's blocker.
    void PreHintShuffleStep();
    void ShuffleStep();
    void HintStep();
    void FinalStep();
    // The final tap: LetsPlay with the level game when a current level with a code exists, else
    // with the lobby.
    void HandOver();

    // --- state --------------------------------------------------------------------------------------
    LetterContainerController* Wheel() const;
    const std::string& TargetWord() const { return _targetWord; }
    const std::string& PartialWord() const { return _partialWord; }
    std::int32_t CurrentStep() const { return _currentStep; }
    std::int32_t TargetWordIndex() const { return _targetWordIndex; }
    const std::vector<Objects::GridWordData>& WordData() const { return _wordData; }
    bool AutomaticMoveOnRunning() const { return _automaticMoveOn.IsRunning(); }
    bool HandedOver() const { return _handedOver; }

    // Forgets the instance (tests).
    static void ResetStatics() { _userCoachingController = nullptr; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Task<void> InitBoard();
    void SetInstructions();
    // The arrow from the target's letter at `from` to the one after it.
    void PointArrow(std::size_t from);
    void SetHighlight(engine::ui::Canvas* canvas, bool onTop);
    void ShowStep(const std::string& text, void (UserCoachingController::*next)());
    void StopAutomaticMoveOn();
    void Subscribe();
    void Unsubscribe();

    const std::vector<std::string> _coachingLetters{"n", "o", "w"};
    const std::vector<std::string> _coachingWords{"now", "won"};
    std::vector<Objects::GridWordData> _wordData;
    std::int32_t _targetWordIndex = 0;
    std::string _targetWord;
    std::string _partialWord;
    std::int32_t _currentStep = 1;
    engine::TaskHandle _automaticMoveOn;
    engine::TaskHandle _initBoard;
    bool _subscribed = false;
    bool _handedOver = false;
    bool _dialogueMoved = false;

    static inline UserCoachingController* _userCoachingController = nullptr;
};

} // namespace Controller
