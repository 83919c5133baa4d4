/*
 * Animates an offer panel and turns two buttons into a single answer for its owner. Start records
 * where the buttons rest and puts the parts in their hidden pose; Init stores the owner's two
 * callbacks and returns an entrance timeline for the owner to place in its own. A tap goes through
 * GetTokens or Decline to Choose, which drops both callbacks, runs the chosen one and restores the
 * hidden pose. A non-empty callback is therefore the mark of an offer still open.
 */
#include "game/sequences/RewardedAdOffer.h"

#include "game/data/GameEndInfo.h"
#include "game/widgets/WidgetTweens.h"

#include "framework/core/Qor.h"

#include "engine/core/Enum.h"
#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

#include <string>

namespace Ads
{

using PersistentData::GameEndInfo;

namespace
{

// The enumerator's own name is what tracking receives, so renaming a game type changes the
// reported value.
std::string GameTypeName()
{
    return std::string(engine::EnumName(GameEndInfo::Type));
}

// A button 140 high resting at y -400 waits at -400 - (140 + 500) = -1040. A null rect counts as
// height 0.
engine::Vector3 Below(const engine::ui::RectTransform* rect, engine::Vector3 place)
{
    const float height = rect ? rect->Height() : 0.0f;
    return {place.x, place.y - (height + RewardedAdOffer::ButtonDrop), place.z};
}

} // namespace

void RewardedAdOffer::TrackRewardedAdOffered()
{
    qor::Qor::Track("Ad_Rewarded_Modal_Serve", {{"Content", GameTypeName()}});
}

void RewardedAdOffer::TrackRewardedAdAccepted()
{
    qor::Qor::Track("Ad_Rewarded_Accept", {{"Location", GameTypeName()}});
}

void RewardedAdOffer::TrackRewardedAdDeclined()
{
    qor::Qor::Track("Ad_Rewarded_Decline", {{"Location", GameTypeName()}});
}

void RewardedAdOffer::Start()
{
    _mainCam = &GetObject().Root()->GetTransform();
    SetFrameAlpha(0, false);
    if (auto* frame = frameCanvasGroup.Get())
        frame->SetAlpha(0); // hidden in the first frame too, not only once the tween has stepped
    if (getTokensBtnRect)
        _getBtnPos = getTokensBtnRect->LocalPosition();
    if (declineBtnRect)
        _declineBtnPos = declineBtnRect->LocalPosition();
    // Must follow the two saves above, because the waiting positions are derived from the resting
    // ones.
    ResetComponents();
}

engine::Tween RewardedAdOffer::SetFrameAlpha(float alpha, bool raycasts)
{
    engine::ui::CanvasGroup* frame = frameCanvasGroup.Get();
    if (!frame)
        return {};
    // Takes effect immediately, while the alpha changes only when the returned tween runs. Without
    // a frame neither happens and an empty tween comes back.
    frame->SetBlocksRaycasts(raycasts);
    return engine::ui::UiTweens::Fade(*frame, alpha, 0);
}

void RewardedAdOffer::ResetComponents()
{
    for (const auto& part : {star, title, textAmount, textShadow, textBonus, textTokens})
        if (part)
            part->SetLocalScale(engine::Vector3::Zero());
    // Derived from the resting place, so calling this twice leaves the button where one call
    // would.
    if (getTokensBtnRect)
        getTokensBtnRect->SetLocalPosition(Below(getTokensBtnRect.Get(), _getBtnPos));
    if (declineBtnRect)
        declineBtnRect->SetLocalPosition(Below(declineBtnRect.Get(), _declineBtnPos));
}

engine::Sequence RewardedAdOffer::Init(std::function<void()> onAccept, std::function<void()> onDecline)
{
    TrackRewardedAdOffered();
    _onAccept = std::move(onAccept);
    _onDecline = std::move(onDecline);
    engine::Handle<RewardedAdOffer> self(this);
    if (auto* button = getTokensBtn.Get())
    {
        // Cleared first, so a button shown several times still carries one listener.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(
            [self]
            {
                if (self)
                    self->GetTokens();
            });
    }
    if (auto* button = declineBtn.Get())
    {
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(
            [self]
            {
                if (self)
                    self->Decline();
            });
    }

    // A showing that was cut short must not play on into this one; completing it puts the shaken
    // view back in its place.
    _entrance.Kill(true);
    // Inserted times count from this timeline's own start, not the owner's. With all parts present
    // the star grows from 0 to 0.25 s, the texts from 0.25 to 1.0 s and the title from 0.75 to 1.5
    // s; the buttons arrive at 1.75 and 2.0 s.
    engine::Sequence timeline = engine::Tweens::CreateSequence();
    timeline.SetTarget(this);
    timeline.Append(SetFrameAlpha(1, true));
    if (star)
        timeline.Append(engine::Tweens::Scale(*star, 1.0f, 0.25f).SetEase(engine::Ease::OutBack));
    for (const auto& text : {textAmount, textBonus, textTokens, textShadow})
        if (text)
            timeline.Insert(0.25f,
                            engine::Tweens::Scale(*text, 1.0f, 0.75f).SetEase(engine::Ease::OutBounce));
    // The shake starts at 0.45 s, while the texts are still bouncing in.
    if (engine::Transform* view = _mainCam.Get())
        timeline.Insert(0.45f, engine::Tweens::ShakePosition(*view, 0.75f, 0.15f, 10, 90, true));
    if (title)
        timeline.Insert(0.75f, engine::Tweens::Scale(*title, 1.0f, 0.75f).SetEase(engine::Ease::OutBack));
    if (getTokensBtnRect)
        timeline.Insert(
            1.0f,
            engine::Tweens::LocalMove(*getTokensBtnRect, _getBtnPos, 0.75f).SetEase(engine::Ease::OutBack));
    if (declineBtnRect)
        timeline.Insert(
            1.25f,
            engine::Tweens::LocalMove(*declineBtnRect, _declineBtnPos, 0.75f).SetEase(engine::Ease::OutBack));
    _entrance = timeline;
    return timeline;
}

void RewardedAdOffer::Choose(std::function<void()> choice)
{
    // Both are emptied before the choice runs, so a tap arriving during the callback is ignored.
    // The running choice survives because it was moved into the parameter.
    _onAccept = nullptr;
    _onDecline = nullptr;
    if (choice)
        choice();
    ResetComponents();
}

void RewardedAdOffer::GetTokens()
{
    // Tested before tracking, so a repeated tap is neither counted nor acted on.
    if (!_onAccept)
        return;
    TrackRewardedAdAccepted();
    Choose(std::move(_onAccept));
}

void RewardedAdOffer::Decline()
{
    if (!_onDecline)
        return;
    TrackRewardedAdDeclined();
    Choose(std::move(_onDecline));
}

} // namespace Ads
