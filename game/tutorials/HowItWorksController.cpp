/*
 * Drives an overlay of three pages that share one NEXT button. Init resets everything and shows
 * page one. Each page step records its number, gives the button the action that leads onward,
 * moves the progress mark, brings in its canvas group and sprays its confetti. Page one fades in
 * alone through ShowScreen, while the later pages go through SwitchScreen, which fades the
 * previous page out first. The back button and the last page's button both end in EndHowItWorks.
 */
#include "game/tutorials/HowItWorksController.h"

#include "game/shell/AudioController.h"
#include "game/widgets/BorderedCircle.h"
#include "game/widgets/ConfettiController.h"
#include "game/widgets/LayeredText.h"

#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTweens.h"

namespace Controller
{

namespace
{
// Alpha 0 alone would leave an unseen group catching taps, so raycasts go off with it. Null is
// accepted, so callers can pass an unset handle's result directly.
void Hide(engine::ui::CanvasGroup* group)
{
    if (!group)
        return;
    group->SetAlpha(0);
    group->SetBlocksRaycasts(false);
}
} // namespace

void HowItWorksController::Init()
{
    ResetAllScreens();
    ShowScreen1();
}

void HowItWorksController::ResetAllScreens()
{
    if (auto* back = backToLobbyBtn.Get())
    {
        back->onClick.RemoveAllListeners();
        back->onClick.AddListener([this] { EndHowItWorks(); });
    }
    // The main group is hidden along with the pages, so nothing shows until ShowScreen turns it on
    // again.
    for (auto* group : {mainCanvasGroup.Get(), hiw1.Get(), hiw2.Get(), hiw3.Get()})
        Hide(group);
    if (auto* c = hiw1Confetti.Get())
        c->SetAttributes(0.3f, 0.2f, 0.3f, engine::Ease::OutBounce);
    if (auto* c = hiw2StarConfetti.Get())
        c->SetAttributes(0.3f, 0.2f, 0.3f, engine::Ease::OutBack);
    if (auto* c = hiw2CoinConfetti.Get())
        c->SetAttributes(0.3f, 0.3f, 0.4f, engine::Ease::OutBack);
    if (auto* c = hiw3Confetti.Get())
        c->SetAttributes(0.3f, 0.2f, 0.3f, engine::Ease::OutBounce);
    if (auto* label = nextScreenBtnLabel.Get())
        label->Init("NEXT");
    // 0 means that no page is shown yet. Pages count from 1 but progress circles from 0, so page 2
    // marks circle 1.
    _current = 0;
}

void HowItWorksController::ShowScreen(engine::ui::CanvasGroup* screen)
{
    if (auto* main = mainCanvasGroup.Get())
    {
        // The surrounding group appears at once; only the page inside it fades.
        main->SetAlpha(1);
        main->SetBlocksRaycasts(true);
    }
    if (screen)
    {
        engine::Tween fade = engine::ui::UiTweens::Fade(*screen, 1.0f, 0.2f);
        fade.SetEase(engine::Ease::OutBack);
        screen->SetBlocksRaycasts(true);
    }
}

void HowItWorksController::SwitchScreen(engine::ui::CanvasGroup* from, engine::ui::CanvasGroup* to)
{
    // The overlay owns the timeline, so closing it mid-fade stops the fades with it.
    engine::Sequence timeline = engine::Tweens::CreateSequence();
    timeline.SetTarget(this);
    if (from)
    {
        engine::Tween out = engine::ui::UiTweens::Fade(*from, 0.0f, 0.1f);
        out.SetEase(engine::Ease::Linear);
        // Append queues the fades one after the other: out from 0 to 0.1 s, in from 0.1 to 0.3 s.
        // With no page to leave, the fade-in starts at 0.
        timeline.Append(out);
    }
    if (to)
    {
        engine::Tween in = engine::ui::UiTweens::Fade(*to, 1.0f, 0.2f);
        in.SetEase(engine::Ease::OutBack);
        timeline.Append(in);
        // Set right away and not as part of the timeline, so the new page takes input before it is
        // fully visible.
        to->SetBlocksRaycasts(true);
    }
}

void HowItWorksController::SetNextAction(std::function<void()> action)
{
    if (auto* next = nextScreenBtn.Get())
    {
        // The previous page's action has to go first; otherwise a tap on page two would run
        // ShowScreen2 again as well as ShowScreen3.
        next->onClick.RemoveAllListeners();
        next->onClick.AddListener(std::move(action));
    }
}

void HowItWorksController::ShowScreen1()
{
    _current = 1;
    PlaySound(engine::EnumName(AudioController::HowItWorksSounds::Start));
    SetNextAction([this] {
        PlaySound(engine::EnumName(AudioController::HowItWorksSounds::Button));
        ShowScreen2();
    });
    SetProgressCircle(0);
    ShowScreen(hiw1.Get());
    if (auto* c = hiw1Confetti.Get())
        c->Spray(false);
}

void HowItWorksController::ShowScreen2()
{
    _current = 2;
    PlaySound(engine::EnumName(AudioController::HowItWorksSounds::Start));
    SetNextAction([this] {
        PlaySound(engine::EnumName(AudioController::HowItWorksSounds::Button));
        ShowScreen3();
    });
    SetProgressCircle(1);
    SwitchScreen(hiw1.Get(), hiw2.Get());
    if (auto* c = hiw2StarConfetti.Get())
        c->Spray(false);
    if (auto* c = hiw2CoinConfetti.Get())
        c->Spray(false);
}

void HowItWorksController::ShowScreen3()
{
    _current = 3;
    PlaySound(engine::EnumName(AudioController::HowItWorksSounds::Start));
    if (auto* label = nextScreenBtnLabel.Get())
        label->Init("GOT IT!");
    engine::Handle<HowItWorksController> self(this);
    // The tap itself may use this, but the delayed part goes through the handle, because the back
    // button can destroy the overlay within those 0.3 s.
    SetNextAction([this, self] {
        PlaySound(engine::EnumName(AudioController::HowItWorksSounds::Button));
        // A second tap within the delay schedules a second close; the handle makes it harmless.
        engine::Tweens::DelayedCall(0.3f, [self] {
            if (auto* s = self.Get())
                s->EndHowItWorks();
        }).SetTarget(this);
    });
    SetProgressCircle(2);
    SwitchScreen(hiw2.Get(), hiw3.Get());
    if (auto* c = hiw3Confetti.Get())
        c->Spray(false);
}

void HowItWorksController::SetProgressCircle(int circleIndex)
{
    // Each call repaints the whole row, so the old mark needs no clearing: index 1 of three
    // highlights the middle circle and resets the other two. An unset entry is skipped but still
    // counts as a position.
    for (size_t i = 0; i < progressCircles.size(); ++i)
        if (auto* circle = progressCircles[i].Get())
        {
            if (static_cast<int>(i) == circleIndex)
                circle->SetColors(CurrentCircleBgColor, CurrentCircleBorderColor);
            else
                circle->SetDefaultColors();
        }
}

void HowItWorksController::EndHowItWorks()
{
    // The back button and the delayed close can both arrive here; only the first request destroys
    // the object.
    if (_ending)
        return;
    _ending = true;
    GetObject().Destroy();
}

void HowItWorksController::PlaySound(const std::string& name)
{
    // Clips are found by name, so an asset's name must equal the enumerator's name. No match means
    // silence, and the loop goes on after a match, so two clips of the same name would both play.
    for (const auto& clip : audioClips)
        if (clip && clip->Name() == name)
            AudioController::GetInstance()->PlaySoundEffect(clip, {}, false, 1.0f);
}

} // namespace Controller
