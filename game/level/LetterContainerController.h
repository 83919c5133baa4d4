#pragma once

#include "game/level/BaseGameController.h"
#include "game/shell/AudioController.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "engine/text/FontAsset.h"
#include "engine/tween/Sequence.h"

#include <list>
#include <memory>
#include <string>
#include <vector>

namespace engine
{
class Transform;
}
namespace engine::access
{
class AccessibleButton;
class AccessibleGroupRoot;
}
namespace engine::text
{
class Label;
}
namespace engine::ui
{
class Canvas;
class CanvasGroup;
class GraphicRaycaster;
class RectTransform;
}
namespace GameObjects
{
class GridLetter;
class UserLetter;
}

namespace Controller
{

class LetterConnectorController;

// The letter wheel: the input of every word game. Lays the puzzle's letters out on a circle, builds
// a word from a touch dragged through letters (with connector lines following the finger), shows it
// above the wheel, and hands the lower-cased word to its owner on release. The owner answers
// through ClearBoard, UserWordNotValidError, UserWordAlreadyFoundError and IsBoardDisabled.
//
// With the screen reader on when the wheel starts, letters are tapped one by one instead; the word
// display and the submit button submit.
class LetterContainerController final : public engine::Component
{
public:
    using Owner = BaseGameController;
    using ClipPtr = AudioController::ClipPtr;

    enum class CanvasState
    {
        Invisible = 0,
        Visible = 1,
        Override = 2
    };

    // --- set in the scene ---------------------------------------------------------------------
    engine::ui::RectTransform* containerFrame = nullptr;
    engine::Template<GameObjects::UserLetter> userLetter;
    engine::Template<LetterConnectorController> letterConnectorObject;
    engine::Transform* wordDisplayRect = nullptr;
    engine::text::Label* wordDisplay = nullptr;
    engine::text::Label* wordDisplayHeader = nullptr;
    engine::text::Label* pointsDisplay = nullptr; // may be absent
    engine::Transform* wordDisplayGridParent = nullptr;
    engine::Template<GameObjects::GridLetter> wordDisplayGridLetter;
    std::shared_ptr<const engine::text::FontAsset> errorDisplayFont;
    engine::ui::CanvasGroup* canvasGroup = nullptr;
    std::vector<ClipPtr> audioClips;
    engine::access::AccessibleGroupRoot* groupRoot = nullptr;
    engine::access::AccessibleButton* submitButtonAda = nullptr;

    // --- operations -------------------------------------------------------------------------------
    // Lays out a new set of letters (one string each). A null owner keeps the previous one.
    void Init(Owner* levelController, std::vector<std::string> letters, int minWordLength, bool shuffleLetters);
    // Ends any selection and feedback; the wheel then accepts drags (BoardActive).
    void ClearBoard();
    // Submits the current selection to the owner.
    void CheckWord();
    void UserStartSelect(GameObjects::UserLetter* letter, engine::Vector3 connectorStart);
    void GameBoardUpdate(GameObjects::UserLetter* letter, engine::Vector3 connectorEnd);
    void IsBoardDisabled(bool boardStatus);
    void UserWordNotValidError(const std::string& word);
    void UserWordAlreadyFoundError(const std::string& word);
    void PlaySoundEffect(AudioController::LetterContainerSounds clipName);
    void ShuffleFeature();
    // Local position of the first letter in slot order showing `letter`; zero when none does.
    engine::Vector3 GetLetterPos(const std::string& letter) const;
    // Throws std::out_of_range naming "newState" for a value outside the enumeration (a programming
    // error); the canvas and raycaster added by then stay.
    void SetCanvasState(CanvasState newState);
    void BlockRaycasts(bool block);
    void SetAdaStatus(bool status);
    void SetAdaFocus();

    // --- state ------------------------------------------------------------------------------------
    bool BoardShuffling() const { return _boardShuffling; }
    bool BoardDisabled() const { return _boardDisabled; }
    bool BoardActive() const { return _boardActive; }
    bool AdaEnabled() const { return _adaEnabled; }
    int LetterCount() const { return _letterCount; }
    int MinWordLength() const { return _minWordLength; }
    Owner* LevelController() const { return _levelController; }
    // The letters in slot order (slot i at 360 / n * i degrees).
    std::vector<GameObjects::UserLetter*> Letters() const;
    // The selection in the order selected.
    std::vector<GameObjects::UserLetter*> ActiveLetters() const;
    // The connector lines in order (the open one last, when there is one).
    std::vector<LetterConnectorController*> ActiveLines() const;
    engine::access::AccessibleButton* DisplayWordAdaButton() const { return _displayWordAdaButton.Get(); }
    engine::ui::Canvas* OwnCanvas() const { return _canvas.Get(); }
    const engine::Sequence& WordErrorSequence() const { return _wordError; }

protected:
    // Reads the screen reader's state and wires the tap-mode buttons.
    void Start() override;

private:
    void CreateLineStart(GameObjects::UserLetter* letter, engine::Vector3 start);
    void DeleteLastLetterEntry();
    void RebuildDisplayCells();
    std::string DisplayText() const;
    void SetDisplayText(std::string text);
    std::string LowerDisplayText() const;
    void NotifyActiveSelection();
    void KillWordError(bool complete);
    int SelectionSize() const;

    bool _adaEnabled = false;
    engine::Handle<engine::access::AccessibleButton> _displayWordAdaButton;
    Owner* _levelController = nullptr;
    engine::Sequence _wordError;
    engine::Sequence _shuffleSeq;
    engine::Handle<engine::ui::Canvas> _canvas;
    engine::Handle<engine::ui::GraphicRaycaster> _graphicRaycaster;
    int _letterCount = 0;
    std::vector<engine::Handle<GameObjects::UserLetter>> _letters;
    std::list<engine::Handle<GameObjects::UserLetter>> _activeLetters;
    std::list<engine::Handle<LetterConnectorController>> _activeLines;
    int _minWordLength = 3;
    std::shared_ptr<const engine::text::FontAsset> _originalDisplayFont;
    bool _boardShuffling = false;
    bool _boardDisabled = false;
    bool _boardActive = false;
};

} // namespace Controller
