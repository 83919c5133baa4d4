/*
 * Provides the life cycle shared by screens that play one after another. Init stores the queue
 * owner's callbacks and clears what an earlier showing left behind, PreEndSequence swaps the
 * content for a spinning loader, and EndSequence hides the screen and hands control on. Visibility
 * goes through ToggleScreen, which keeps alpha, input blocking and the accessible group in step.
 * Redeeming a reward is a coroutine that reports to its callback before it refreshes the lobby and
 * the navigation bar.
 */
#include "game/sequences/BaseAnimationSequence.h"

#include "game/data/GameRewardPayload.h"
#include "game/data/Communication.h"
#include "game/lobby/LobbyController.h"
#include "game/shell/LoaderController.h"
#include "game/widgets/ScreenShake.h"

#include "framework/core/Qor.h"

#include "engine/access/AccessibleGroupRoot.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/culture/Culture.h"
#include "engine/time/DateTime.h"
#include "engine/json/Record.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace AnimationSequences
{

std::string BaseAnimationSequence::TodayShortDate()
{
    return engine::Culture::Current().Format(engine::DateTime::Now(), "d");
}

void BaseAnimationSequence::HideDailyPrizeFooterWhenLoading()
{
    if (Controller::LoaderController::GetLoader())
        qor::Qor::ShowDailyPrizeFooter(qor::Qor::DailyPrizeFooterState::None, false);
}

void BaseAnimationSequence::BindButton(engine::ui::Button* button, std::function<void()> action)
{
    if (!button)
        return;
    // Screens are reused, so binding again without this would make one click run the action
    // several times.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(std::move(action));
}

void BaseAnimationSequence::Start()
{
    if (auto* icon = loadIconRect.Get())
        icon->GetObject().SetActive(false);
    auto* main = mainCanvasGroup.Get();
    auto* scalable = scalableContentRect.Get();
    if (main && scalable)
    {
        auto* mainRect = dynamic_cast<engine::ui::RectTransform*>(&main->GetObject().GetTransform());
        // A missing rect gives height 0 and skips the scaling, as does a rect with no height yet,
        // which would otherwise shrink the content to nothing. A height of 1423.5 gives a scale of
        // 0.5.
        const float height = mainRect ? mainRect->Height() : 0.0f;
        if (mainRect && height > 0 && height < ReferenceHeight)
        {
            engine::Log::Info("scalableContentRect scale");
            const float scale = height / ReferenceHeight;
            scalable->SetLocalScale({scale, scale, scale});
        }
    }
    ToggleScreen(0, false);
}

void BaseAnimationSequence::ToggleScreen(float alpha, bool blockRaycasts)
{
    // The accessible group follows input blocking, not alpha: a visible screen that takes no input
    // keeps it disabled.
    if (auto* root = groupRoot.Get())
        root->SetEnabled(blockRaycasts);
    if (auto* main = mainCanvasGroup.Get())
    {
        main->SetAlpha(alpha);
        main->SetBlocksRaycasts(blockRaycasts);
    }
}

bool BaseAnimationSequence::IsShowing() const
{
    auto* main = mainCanvasGroup.Get();
    // Both conditions are needed, so a screen toggled to alpha 1 without blocking raycasts does
    // not count as showing.
    return main && main->Alpha() > 0 && main->BlocksRaycasts();
}

void BaseAnimationSequence::Init(EndCallback endOfSequence, QueueCallback addAnimation, QueueCallback removeAnimation)
{
    ++_initCount;
    // Undoes PreEndSequence, which leaves the loader on and the content transparent.
    if (auto* icon = loadIconRect.Get())
        icon->GetObject().SetActive(false);
    if (auto* content = contentCanvasGroup.Get())
        content->SetAlpha(1);
    _endOfSequence = std::move(endOfSequence);
    _addAnimation = std::move(addAnimation);
    _removeAnimation = std::move(removeAnimation);
}

void BaseAnimationSequence::PreEndSequence()
{
    if (auto* icon = loadIconRect.Get())
    {
        icon->GetObject().SetActive(true);
        LoaderIconSpin();
    }
    if (auto* content = contentCanvasGroup.Get())
        content->SetAlpha(0);
}

void BaseAnimationSequence::LoaderIconSpin()
{
    auto* icon = loadIconRect.Get();
    if (!icon)
        return;
    // The target lies a full turn below the current angle, for example 30 to -330, so each turn
    // ends where it began and the next continues without a jump.
    const float z = icon->LocalEulerAngles().z;
    engine::Tween spin = engine::Tweens::LocalRotate(*icon, {0, 0, z - 360.0f}, 2.0f,
                                                     engine::Tweens::RotateMode::FastBeyond360);
    spin.SetEase(engine::Ease::Linear);
    // Each finished turn starts the next. Once the icon is inactive the turn gets no completion
    // callback, and that breaks the chain.
    if (icon->GetObject().ActiveSelf())
    {
        engine::Handle<BaseAnimationSequence> self(this);
        spin.OnComplete([self] {
            if (auto* s = self.Get())
                s->LoaderIconSpin();
        });
    }
}

void BaseAnimationSequence::EndSequence()
{
    // Hiding comes before the callback: if the next screen is this one, its Init shows it again,
    // and hiding afterwards would blank it.
    ToggleScreen(0, false);
    if (_endOfSequence)
    {
        // The callback plays the next screen, which may be this one again (a screen queued twice):
        // call a copy so that a new Init can replace the stored callbacks safely.
        auto next = _endOfSequence;
        next();
    }
}

void BaseAnimationSequence::AddToAnimation(BaseAnimationSequence* anim)
{
    if (_addAnimation)
        _addAnimation(anim);
}

void BaseAnimationSequence::RemoveFromAnimation(BaseAnimationSequence* anim)
{
    if (_removeAnimation)
        _removeAnimation(anim);
}

// The token and the callback are taken by value because the coroutine's frame has to keep them
// while it is suspended. After the await no member of this object is used.
engine::Task<void> BaseAnimationSequence::GameReward(std::string rewardToken, RewardCallback onReward,
                                                     bool refreshUserStatus)
{
    Payloads::GameRewardPayload payload;
    payload.reward = std::move(rewardToken);
    const std::string body = engine::json::ToJson(payload);

    engine::Future<std::string> answer;
    Utils::Communication::SendToAppServices("PUT", RewardPath, body, answer.Setter());
    // The awaited value is moved out to the task: keep what co_await gives.
    const std::string text = co_await answer;
    if (text.empty())
    {
        if (onReward)
            onReward(nullptr);
    }
    else
    {
        // A body that is not a reward answer counts as no answer: the screens then go on without a
        // reward instead of showing made-up numbers.
        Responses::GameRewardResponse response;
        const bool parsed = static_cast<bool>(engine::json::FromJson(text, response));
        if (!parsed)
            engine::Log::Warning("Game reward answer could not be read");
        // The answer is a local of this coroutine, so the pointer is good only during the call; a
        // callback that needs the data later has to copy it.
        if (onReward)
            onReward(parsed ? &response : nullptr);
    }

    // The lobby is looked up after the answer has arrived, so the one reloaded is the scene
    // present then, if there is one.
    if (refreshUserStatus)
        if (Controller::LobbyController* lobby = Controller::LobbyController::GetScene())
            lobby->InitScene(false, true);
    qor::Qor::RefreshUninav();
}

} // namespace AnimationSequences

namespace AnimationSequences
{

void BaseAnimationSequence::ShakeScreen()
{
    if (auto* shake = screenShakeScript.Get())
        shake->ScreenShakeForTime(0.4f);
}

} // namespace AnimationSequences
