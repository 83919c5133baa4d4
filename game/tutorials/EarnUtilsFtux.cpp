#include "game/tutorials/EarnUtilsFtux.h"

#include "engine/access/AccessibleGroupRoot.h"
#include "engine/core/Object.h"
#include "engine/core/StaticState.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace Ftux
{

void EarnUtilsFtux::Start()
{
    CheckConditions();
    BaseFtux::StartFtux();
}

void EarnUtilsFtux::InitFtux(const std::string& copy, FtuxDialogue::AvatarImageName imageName, engine::Object* util)
{
    _copy = copy;
    _imageName = imageName;
    _util = util;
    _utilBtn = util ? util->GetComponent<engine::ui::Button>() : nullptr;
}

void EarnUtilsFtux::ClickForMoreStep()
{
    InProgress = true;
    if (auto* root = groupRoot.Get())
        root->SetEnabled(true);
    if (auto* bubble = dialogue.Get())
    {
        bubble->SetBlockerActive(true);
        bubble->SetBlockerVisible(true, 0.25f);
        bubble->SetBlockerBtnAction([this] { HideFtux(); });
        bubble->SetText(_copy);
        bubble->SetAvatarSprite(_imageName);
        bubble->SetCallToActionText("TAP ANYWHERE TO CONTINUE");
        bubble->SetCallToActionTextActive(true);
        bubble->SetPopoutActive(false);
        bubble->SetArrowActive(false);
        bubble->ReaderEnableNextBtn(true);
        bubble->ReaderSelectMainText();
    }
    if (auto* group = canvasGroup.Get())
        group->SetAlpha(1);
    if (auto* util = _util.Get(); util && !_lifted)
    {
        _lifted = true;
        _addedCanvas = LiftObject(*util, 1000);
        if (auto* button = _utilBtn.Get())
        {
            // Registered once per lift and removed again by HideFtux, so repeated steps never stack
            // hide handlers on the booster.
            _hideHandler = engine::EventHandler<>([this] { HideFtux(); });
            button->onClick.AddListener(_hideHandler);
        }
    }
}

void EarnUtilsFtux::Unlift()
{
    if (!_lifted)
        return;
    _lifted = false;
    if (auto* util = _util.Get())
        DropObject(*util, _addedCanvas);
    _addedCanvas = false;
    if (auto* button = _utilBtn.Get(); button && _hideHandler)
        button->onClick.RemoveListener(_hideHandler);
    _hideHandler = {};
}

void EarnUtilsFtux::HideFtux()
{
    InProgress = false;
    Unlift();
    ToggleBlocker(false);
    if (auto* root = groupRoot.Get())
        root->SetEnabled(false);
    if (auto* bubble = dialogue.Get())
        bubble->Clear();
    if (auto* group = canvasGroup.Get())
        group->SetAlpha(0);
}

void EarnUtilsFtux::ToggleBlocker(bool active)
{
    if (auto* bubble = dialogue.Get())
        bubble->SetBlockerActive(active);
}

void EarnUtilsFtux::FinishFtux()
{
    BaseFtux::FinishFtux();
    if (auto* root = groupRoot.Get())
        root->SetEnabled(false);
    if (auto* bubble = dialogue.Get())
        bubble->Clear();
    if (auto* group = canvasGroup.Get())
        group->SetAlpha(0);
}

void EarnUtilsFtux::OnDestroy()
{
    Unlift();
}

VOR_REGISTER_STATICS("Ftux::EarnUtilsFtux", engine::StaticState::Layer::Game, &EarnUtilsFtux::ResetStatics)

} // namespace Ftux
