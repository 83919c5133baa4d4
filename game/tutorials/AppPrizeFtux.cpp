/*
 * Runs a one-bubble tutorial about the featured prize, ending with promos allowed again. Start
 * leaves the canvas group transparent; StartFtux fills the bubble, raises the canvas above the
 * rest and leaves the reveal to a delayed call. A tap goes through BlockerBtnAction, which
 * finishes the tutorial first and enables promos second. The delayed call has this component as
 * its target, which is how FinishFtux can cancel it.
 */
#include "game/tutorials/AppPrizeFtux.h"

#include "game/shell/QorFrameworkController.h"
#include "game/tutorials/FtuxDialogue.h"

#include "framework/core/Qor.h"
#include "framework/navigation/Uninav.h"
#include "framework/records/GetAppServicesConfigResponse.h"

#include "engine/access/AccessibleGroupRoot.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

namespace Ftux
{

void AppPrizeFtux::Start()
{
    BaseFtux::Start();
    ToggleCanvas(false);
}

void AppPrizeFtux::OnDestroy()
{
    qor::Qor::PrizeDropdownClosedEvent -= engine::Bind(this, &AppPrizeFtux::EnablePromos);
    qor::Qor::RedemptionCenterClosedEvent -= engine::Bind(this, &AppPrizeFtux::EnablePromos);
}

// Reads the config at the moment of the call. A missing config counts as not daily, so the weekly
// text is used then too.
std::string AppPrizeFtux::StartingDialogueString()
{
    const auto& config = qor::Uninav::ConfigResponse;
    if (config && config->featured_prize == "dailyprize")
        return DailyDialogueText;
    return WeeklyDialogueText;
}

void AppPrizeFtux::StartFtux()
{
    BaseFtux::StartFtux();
    if (auto* root = accessibleUIGroupRoot.Get())
        root->SetEnabled(true);
    if (FtuxDialogue* bubble = startingDialogue.Get())
    {
        // Transparent but already catching taps: nothing behind the bubble reacts before it shows.
        bubble->SetBlockerActive(true);
        bubble->SetBlockerVisible(false, 0.45f);
        bubble->SetText(StartingDialogueString());
        bubble->SetBlockerBtnAction([this] { BlockerBtnAction(); });
        bubble->SetAvatarSprite(FtuxDialogue::AvatarImageName::PointingUp);
        bubble->SetCallToActionText("TAP ANYWHERE TO CONTINUE");
        bubble->SetCallToActionTextActive(true);
        bubble->SetPopoutActive(false);
        bubble->SetArrowActive(true);
        bubble->ReaderEnableNextBtn(true);
        bubble->ReaderSelectMainText();
    }
    if (auto* own = canvas.Get())
    {
        own->SetOverrideSorting(true);
        own->SetSortingOrder(ShownSortingOrder);
    }
    engine::Handle<AppPrizeFtux> self(this);
    // The handle is tested again when the call fires, so a component destroyed within the half
    // second is not touched.
    engine::Tweens::DelayedCall(0.5f, [self] {
        if (self)
            self->ToggleCanvas(true);
    }).SetTarget(this);
}

void AppPrizeFtux::BlockerBtnAction()
{
    FinishFtux();
    EnablePromos();
}

// Returns without enabling anything while the redemption center is open. Otherwise both handlers
// are removed first, so a later close event does not enable promos a second time through them.
void AppPrizeFtux::EnablePromos()
{
    const Controller::QorFrameworkController* host = Controller::QorFrameworkController::GetFramework();
    if (host && host->RedemptionCenterOpen)
        return;
    qor::Qor::PrizeDropdownClosedEvent -= engine::Bind(this, &AppPrizeFtux::EnablePromos);
    qor::Qor::RedemptionCenterClosedEvent -= engine::Bind(this, &AppPrizeFtux::EnablePromos);
    qor::Qor::EnablePromoProcessing();
}

void AppPrizeFtux::FinishFtux()
{
    // The base call stores the flag and raises FinishedEvent, so listeners run while the bubble is
    // still set up.
    BaseFtux::FinishFtux();
    if (auto* root = accessibleUIGroupRoot.Get())
        root->SetEnabled(false);
    if (FtuxDialogue* bubble = startingDialogue.Get())
        bubble->Clear();
    // A tap before the bubble has shown must not bring it up afterwards.
    engine::Tweens::Kill(this);
    ToggleCanvas(false);
    if (auto* own = canvas.Get())
    {
        own->SetOverrideSorting(false);
        own->SetSortingOrder(0);
    }
}

void AppPrizeFtux::ToggleCanvas(bool show)
{
    if (auto* group = canvasGroup.Get())
        group->SetAlpha(show ? 1.0f : 0.0f);
}

} // namespace Ftux
