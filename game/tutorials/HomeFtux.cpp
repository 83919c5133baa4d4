/*
 * Shows a speech bubble that sends the player to PLAY NOW, hands over to the coaching board and
 * then chooses the next scene. Start wires the skip button and runs StartFtux, which brings up the
 * canvas and ends in LetsGoStep. From there the tutorial waits for StartCoaching, called by the
 * lobby intro or a screen-reader tap, or for SkipFtux. Both hide the tutorial and end the lobby
 * intro. They meet in FinishFtux: at once after a skip, otherwise when the board calls
 * CoachingFinished.
 */
#include "game/tutorials/HomeFtux.h"

#include "game/data/LevelInfo.h"
#include "game/level/UserCoachingController.h"
#include "game/lobby/LobbyController.h"
#include "game/shell/QorFrameworkController.h"
#include "game/tutorials/FtuxDialogue.h"

#include "framework/core/Qor.h"
#include "framework/records/LaunchActivity.h"

#include "engine/access/AccessibleGroupRoot.h"
#include "engine/access/ScreenReader.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

namespace Ftux
{

using Controller::LobbyController;
using Controller::QorFrameworkController;
using Controller::UserCoachingController;
using Controller::VorbalinaScenes;

void HomeFtux::Start()
{
    if (auto* skip = skipFtuxBtn.Get())
    {
        skip->onClick.RemoveAllListeners();
        skip->onClick.AddListener([this] { SkipFtux(); });
    }
    CheckConditions();
    StartFtux();
}

void HomeFtux::StartFtux()
{
    // Cleared on each start, so a skip in an earlier showing can't steer the routing of this one.
    _skipped = false;
    // Hide turns this button off, so its state is set again on each start; only the Qa environment
    // shows it.
    if (auto* skip = skipFtuxBtn.Get())
        skip->GetObject().SetActive(qor::Qor::Env == qor::Qor::Environment::Qa);
    BaseFtux::StartFtux();
    if (auto* root = accessibleUIGroupRoot.Get())
        root->SetEnabled(true);
    if (auto* dialogue = startingDialogue.Get())
    {
        dialogue->SetBlockerActive(true);
        dialogue->SetBlockerVisible(true, 0.25f);
    }
    if (auto* group = canvasGroup.Get())
        group->SetAlpha(1);
    LetsGoStep();
}

void HomeFtux::ToggleCanvas(bool show)
{
    if (auto* group = canvasGroup.Get())
        group->SetAlpha(show ? 1.0f : 0.0f);
}

void HomeFtux::LetsGoStep()
{
    if (auto* own = canvas.Get())
    {
        own->SetOverrideSorting(true);
        own->SetSortingOrder(CanvasSortingOrder);
    }
    if (auto* dialogue = startingDialogue.Get())
    {
        dialogue->SetText(LETS_GO_TEXT);
        dialogue->SetAvatarSprite(FtuxDialogue::AvatarImageName::Clapping);
        dialogue->SetCallToActionTextActive(false);
        dialogue->SetPopoutActive(false);
        dialogue->SetArrowActive(false);
        dialogue->ReaderSelectMainText();
        dialogue->ReaderSetNextBtnText();
        // MoveAnchor adds up: two runs of this step with no reset between them would shift the
        // bubble by -0.2, not -0.1.
        dialogue->MoveAnchor(0, -DIALOGUE_ANCHOR_OFFSET);
        // Only PLAY NOW continues, unless the reader is on: then a tap anywhere does too.
        if (engine::access::ScreenReader::Instance().IsEnabled())
            dialogue->SetBlockerBtnAction([this] { StartCoaching(); });
        else
            dialogue->ClearBlockerBtnAction();
    }
    if (LobbyController* lobby = LobbyController::GetScene())
        lobby->StartHomeFtuxIntro([this] { StartCoaching(); });
}

void HomeFtux::Hide()
{
    if (auto* skip = skipFtuxBtn.Get())
        skip->GetObject().SetActive(false);
    if (auto* root = accessibleUIGroupRoot.Get())
        root->SetEnabled(false);
    if (auto* dialogue = startingDialogue.Get())
        dialogue->Clear();
    if (auto* group = canvasGroup.Get())
        group->SetAlpha(0);
}

void HomeFtux::StartCoaching()
{
    Hide();
    qor::Qor::ShowDailyPrizeFooter(qor::Qor::DailyPrizeFooterState::None, true);
    if (LobbyController* lobby = LobbyController::GetScene())
        lobby->EndHomeFtuxIntro();
    if (UserCoachingController* board = UserCoachingController::GetScene())
    {
        board->InitScene();
        engine::Handle<HomeFtux> self(this);
        // Set before StartCoaching, so the callback is in place however soon the board finishes.
        // It holds a handle, so it does nothing if the tutorial is gone by then.
        board->CoachingFinished = [self] {
            if (HomeFtux* ftux = self.Get())
                ftux->FinishFtux();
        };
        board->StartCoaching();
    }
}

void HomeFtux::SkipFtux()
{
    // Must be set before FinishFtux, which reads it to choose the scene.
    _skipped = true;
    Hide();
    if (LobbyController* lobby = LobbyController::GetScene())
        lobby->EndHomeFtuxIntro();
    FinishFtux();
}

void HomeFtux::FinishFtux()
{
    // The base part comes first, so it also runs on the paths below that return without routing.
    BaseFtux::FinishFtux();
    if (qor::Qor::IsAnyPromos())
    {
        auto activity = std::dynamic_pointer_cast<qor::Objects::LaunchActivity>(qor::Qor::Peek());
        if (activity)
        {
            // An activity with no Framework ends here: promo processing is turned on and no scene
            // is requested.
            if (!activity->Framework)
            {
                qor::Qor::EnablePromoProcessing();
                return;
            }
            if (activity->Type == "fixedEntryBonus")
                return;
            // Other activity types are skipped, and control goes on to the routing below.
            qor::Qor::Skip();
        }
    }
    const bool levelReady =
        PersistentData::LevelInfo::CurrentLevel > 0 && !PersistentData::LevelInfo::CurrentLevelCode.empty();
    // Level 3 with a non-empty code leads to LevelGame; the same level after a skip, or level 0,
    // leads to Lobby.
    const VorbalinaScenes destination = (levelReady && !_skipped) ? VorbalinaScenes::LevelGame : VorbalinaScenes::Lobby;
    if (QorFrameworkController* host = QorFrameworkController::GetFramework())
        host->CoachingFinished(destination);
}

} // namespace Ftux
