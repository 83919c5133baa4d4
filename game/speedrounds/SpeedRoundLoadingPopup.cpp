/*
 * Covers the scene while a speed round starts and measures how long the cover has been up.
 * ShowScreen picks the art for the mode, restarts the Counter task and fades the canvas group in;
 * HideScreen fades it out and ends in ResetScreen. IsMinimumWaitTimeOver compares the counted time
 * with the configured minimum, but HideScreen does not consult it, so a caller that wants the
 * minimum kept must ask first. The canvas group's raycast blocking doubles as the record of
 * whether the popup is up.
 */
#include "game/speedrounds/SpeedRoundLoadingPopup.h"

#include "game/lobby/LobbyController.h"

#include "framework/core/Qor.h"

#include "engine/access/AccessibleGroupRoot.h"
#include "engine/access/AccessibleLabel.h"
#include "engine/access/ScreenReader.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace GameObjects
{

namespace
{
// Null is accepted because an unset handle yields null. It also makes the comparison in the
// callers harmless when both the listed item and the one to show are null.
void Show(engine::Transform* transform, bool on)
{
    if (transform)
        transform->GetObject().SetActive(on);
}
} // namespace

int SpeedRoundLoadingPopup::MinimumWaitSeconds()
{
    // Without a lobby the value comes from a default-constructed AppParams, so the fallback
    // follows that struct's own initialiser and is not repeated here.
    const Controller::LobbyController* lobby = Controller::LobbyController::GetScene();
    return lobby ? lobby->GetConfigs().app_params.loadSpeedRoundDuration
                 : Responses::AppParams{}.loadSpeedRoundDuration;
}

// Compares by pointer, so exactly the matching logo stays active; passing null hides all four.
void SpeedRoundLoadingPopup::HideAllLogosExcept(engine::Transform* logoToShow)
{
    for (engine::Transform* logo : {loadingClassicSpeedRoundRect.Get(), loadingWordRushRect.Get(),
                                    loadingCrosswordCountdownRect.Get(), loadingMysteryWordsRect.Get()})
        Show(logo, logo == logoToShow);
}

void SpeedRoundLoadingPopup::HideAllTicketsExcept(engine::Transform* ticketToShow)
{
    for (engine::Transform* ticket : {loadingClassicSpeedRoundTicketRect.Get(), loadingWordRushTicketRect.Get(),
                                      loadingCrosswordCountdownTicketRect.Get(), loadingMysteryWordsTicketRect.Get()})
        Show(ticket, ticket == ticketToShow);
}

void SpeedRoundLoadingPopup::ShowScreen(Mode mode)
{
    // An earlier count must stop first. Two running tasks would both add the frame time to
    // _counter, and the minimum would pass in about half the real time.
    _counterTask.Stop();
    _counterTask = StartTask(Counter());

    // These starting values are what an unlisted mode ends up with: the background keeps its
    // sprite, all logos and tickets are hidden, and no name is spoken.
    int sprite = -1;
    engine::Transform* logo = nullptr;
    engine::Transform* ticket = nullptr;
    engine::ui::RectTransform* description = nullptr;
    engine::access::AccessibleLabel* name = nullptr;
    switch (mode)
    {
    case Mode::Classic:
        sprite = 0;
        logo = loadingClassicSpeedRoundRect.Get();
        ticket = loadingClassicSpeedRoundTicketRect.Get();
        description = loadingClassicSpeedRoundDescriptionRect.Get();
        name = loadingClassicSpeedRoundNameLabelAda.Get();
        break;
    case Mode::WordRush:
        sprite = 2;
        logo = loadingWordRushRect.Get();
        ticket = loadingWordRushTicketRect.Get();
        description = loadingWordRushDescriptionRect.Get();
        name = loadingWordRushNameLabelAda.Get();
        break;
    case Mode::CrosswordCountdown:
        sprite = 1;
        logo = loadingCrosswordCountdownRect.Get();
        ticket = loadingCrosswordCountdownTicketRect.Get();
        description = loadingCrosswordCountdownDescriptionRect.Get();
        name = loadingCrosswordCountdownNameLabelAda.Get();
        break;
    case Mode::MysteryWords:
        sprite = 0;
        logo = loadingMysteryWordsRect.Get();
        ticket = loadingMysteryWordsTicketRect.Get();
        description = loadingMysteryWordsDescriptionRect.Get();
        name = loadingMysteryWordsNameLabelAda.Get();
        break;
    default: break;
    }
    // The size check covers a sprite list filled with fewer entries than the modes need: with two
    // sprites, Word Rush (index 2) keeps the picture already there.
    if (auto* image = loadingBackgroundImage.Get();
        image && sprite >= 0 && static_cast<std::size_t>(sprite) < loadingBackgroundSprites.size())
        image->SetSprite(loadingBackgroundSprites[static_cast<std::size_t>(sprite)]);
    HideAllLogosExcept(logo);
    HideAllTicketsExcept(ticket);

    auto* screen = screenCanvasGroup.Get();
    if (screen)
    {
        // Alpha starts at zero so that the fade has its full range, while raycasts are blocked
        // before the first visible frame.
        screen->SetAlpha(0);
        screen->SetBlocksRaycasts(true);
        screen->SetIgnoreParentGroups(true);
    }
    if (auto* root = groupRoot.Get())
        root->SetEnabled(true);
    if (description)
        description->SetLocalScale({1, 1, 1});

    if (_animation.IsActive() && !_animation.IsComplete())
        _animation.Complete(true);
    _animation = engine::Tweens::CreateSequence();
    _animation.SetTarget(this);
    if (screen)
        _animation.Append(engine::ui::UiTweens::Fade(*screen, 1.0f, 0.2f).SetEase(engine::Ease::Linear));
    // The name is spoken after the fade because the callback is appended behind it. The handle is
    // looked up again at that moment, since the label may have been destroyed in the meantime.
    if (name && engine::access::ScreenReader::Instance().IsEnabled())
    {
        engine::Handle<engine::access::AccessibleLabel> label(name);
        _animation.AppendCallback([label] {
            if (auto* l = label.Get())
                qor::Qor::SpeakText(l->Text());
        });
    }
}

// Sums frame times and ends by itself once the minimum is reached. The last frame may overshoot:
// with a minimum of 5 and frames of 0.4 s it runs 13 frames and stops at about 5.2.
engine::Task<void> SpeedRoundLoadingPopup::Counter()
{
    _counter = 0;
    // The minimum is read again on each pass, so a configuration that changes during the wait
    // takes effect at once.
    while (_counter < static_cast<float>(MinimumWaitSeconds()))
    {
        co_await engine::NextFrame{};
        _counter += engine::Time::DeltaTime();
    }
}

bool SpeedRoundLoadingPopup::IsMinimumWaitTimeOver() const
{
    // The count keeps its final value after the task ends, so this stays true until a new count
    // resets it. A configured minimum of zero is over immediately.
    return SkipLoad || _counter >= static_cast<float>(MinimumWaitSeconds());
}

bool SpeedRoundLoadingPopup::IsShowing() const
{
    // Blocking is switched off in ResetScreen, after the fade-out, so a popup that is still fading
    // away counts as showing.
    const auto* screen = screenCanvasGroup.Get();
    return screen && screen->BlocksRaycasts();
}

void SpeedRoundLoadingPopup::HideScreen(std::function<void()> callback)
{
    // Finishes a fade-in that is still running, so that two sequences do not drive the same alpha.
    if (_animation.IsActive() && !_animation.IsComplete())
        _animation.Complete(true);
    _animation = engine::Tweens::CreateSequence();
    _animation.SetTarget(this);
    engine::Handle<engine::access::AccessibleGroupRoot> root = groupRoot;
    // This step comes before the fade, so the callback runs while the popup still covers the scene
    // and can change what lies beneath it unseen. The accessibility group is disabled first, ahead
    // of whatever the callback does.
    _animation.AppendCallback([root, callback = std::move(callback)] {
        if (auto* r = root.Get())
            r->SetEnabled(false);
        if (callback)
            callback();
    });
    if (auto* screen = screenCanvasGroup.Get())
        _animation.Append(engine::ui::UiTweens::Fade(*screen, 0.0f, 0.1f).SetEase(engine::Ease::Linear));
    // Comes last because it gives up raycast blocking: any earlier, input would reach the scene
    // through a popup that is still visible.
    _animation.AppendCallback([this] { ResetScreen(); });
}

// Restores only the canvas group; the accessibility group, the count and the animation are left as
// they are.
void SpeedRoundLoadingPopup::ResetScreen()
{
    if (auto* screen = screenCanvasGroup.Get())
    {
        screen->SetAlpha(0);
        screen->SetBlocksRaycasts(false);
        screen->SetIgnoreParentGroups(false);
    }
}

} // namespace GameObjects
