/*
 * Shows a bubble about a booster while that booster is raised above the blocker. InitFtux supplies
 * the text, pose and booster, ClickForMoreStep shows them, and HideFtux takes everything back
 * after a tap on either the blocker or the booster. The _lifted flag pairs a lift with a single
 * drop, however often the step or the hiding is repeated.
 */
#include "game/tutorials/EarnUtilsFtux.h"

#include "engine/access/AccessibleGroupRoot.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace Ftux
{

void EarnUtilsFtux::Start()
{
    CheckConditions();
    // Calls the base version directly: lobby input comes on and StartedEvent is raised, but no
    // bubble shows until ClickForMoreStep.
    BaseFtux::StartFtux();
}

void EarnUtilsFtux::InitFtux(const std::string& copy, FtuxDialogue::AvatarImageName imageName, engine::Object* util)
{
    _startingDialogueText = copy;
    _avatarImageName = imageName;
    _utilObject = util;
    // A null booster is accepted: the bubble can still show, with nothing lifted and no press
    // handler.
    _utilButton = util ? util->GetComponent<engine::ui::Button>() : nullptr;
}

void EarnUtilsFtux::ClickForMoreStep()
{
    _inProgress = true;
    if (auto* root = accessibleUIGroupRoot.Get())
        root->SetEnabled(true);
    if (auto* bubble = startingDialogue.Get())
    {
        bubble->SetBlockerActive(true);
        bubble->SetBlockerVisible(true, 0.25f);
        bubble->SetBlockerBtnAction([this] { HideFtux(); });
        bubble->SetText(_startingDialogueText);
        bubble->SetAvatarSprite(_avatarImageName);
        bubble->SetCallToActionText("TAP ANYWHERE TO CONTINUE");
        bubble->SetCallToActionTextActive(true);
        bubble->SetPopoutActive(false);
        bubble->SetArrowActive(false);
        bubble->ReaderEnableNextBtn(true);
        bubble->ReaderSelectMainText();
    }
    if (auto* group = canvasGroup.Get())
        group->SetAlpha(1);
    // A repeated step refreshes the bubble but must not lift again: LiftObject would now find the
    // canvas it added, return false, and DropObject would then leave that canvas behind.
    if (auto* util = _utilObject.Get(); util && !_lifted)
    {
        _lifted = true;
        _addedCanvas = LiftObject(*util, 1000);
        if (auto* button = _utilButton.Get())
        {
            // Registered once per lift and removed again by HideFtux, so repeated steps never stack
            // hide handlers on the booster.
            _hideHandler = engine::EventHandler<>([this] { HideFtux(); });
            button->onClick.AddListener(_hideHandler);
        }
    }
}

// Does nothing unless a lift is outstanding, so HideFtux and OnDestroy can both call it. The
// booster and its button are tested separately, as either may be gone by now.
void EarnUtilsFtux::Unlift()
{
    if (!_lifted)
        return;
    _lifted = false;
    if (auto* util = _utilObject.Get())
        DropObject(*util, _addedCanvas);
    _addedCanvas = false;
    if (auto* button = _utilButton.Get(); button && _hideHandler)
        button->onClick.RemoveListener(_hideHandler);
    _hideHandler = {};
}

void EarnUtilsFtux::HideFtux()
{
    _inProgress = false;
    Unlift();
    ToggleBlocker(false);
    if (auto* root = accessibleUIGroupRoot.Get())
        root->SetEnabled(false);
    if (auto* bubble = startingDialogue.Get())
        bubble->Clear();
    if (auto* group = canvasGroup.Get())
        group->SetAlpha(0);
}

void EarnUtilsFtux::ToggleBlocker(bool active)
{
    if (auto* bubble = startingDialogue.Get())
        bubble->SetBlockerActive(active);
}

void EarnUtilsFtux::FinishFtux()
{
    // MarkFinished is virtual, so the hints and shuffles versions store their own flag here, while
    // the plain one only raises FinishedEvent.
    BaseFtux::FinishFtux();
    if (auto* root = accessibleUIGroupRoot.Get())
        root->SetEnabled(false);
    if (auto* bubble = startingDialogue.Get())
        bubble->Clear();
    if (auto* group = canvasGroup.Get())
        group->SetAlpha(0);
}

bool EarnUtilsFtux::IsFinished() const
{
    return ReadFlag(&PersistentData::StoredPersistentData::earnHintsFtuxFinished) &&
           ReadFlag(&PersistentData::StoredPersistentData::earnShufflesFtuxFinished);
}

void EarnUtilsFtux::ToggleCanvas(bool show)
{
    if (auto* group = canvasGroup.Get())
        group->SetAlpha(show ? 1.0f : 0.0f);
}

void EarnUtilsFtux::OnDestroy()
{
    // The booster is a separate object that can outlive this one, and its click handler captures
    // this.
    Unlift();
}

} // namespace Ftux
