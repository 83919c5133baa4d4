/*
 * Fills, pops in and hides a multiplier badge. Init writes the texts, and GetSequence shrinks the
 * badge body to normal size while the canvas group on this object fades it in. The end of the
 * scale calls HideBadge, so whoever plays the sequence need not hide the badge afterwards.
 */
#include "game/speedrounds/DailyChallengeFirstWordBandge.h"

#include "engine/core/Object.h"
#include "engine/text/Label.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace GameObjects
{

void DailyChallengeFirstWordBandge::Start()
{
    _canvasGroup = GetObject().GetComponent<engine::ui::CanvasGroup>();
    HideBadge();
}

void DailyChallengeFirstWordBandge::HideBadge()
{
    // A call can come before Start has run, so the group is looked up on first need; GetSequence
    // does the same.
    if (!_canvasGroup)
        _canvasGroup = GetObject().GetComponent<engine::ui::CanvasGroup>();
    if (auto* group = _canvasGroup.Get())
    {
        group->SetAlpha(0);
        group->SetBlocksRaycasts(false);
    }
}

void DailyChallengeFirstWordBandge::Init(const std::string& copy, std::int32_t multiplier)
{
    for (auto* label : {badgeLabelTop.Get(), badgeLabelMiddle.Get(), badgeLabelBottom.Get()})
        if (label)
            label->SetText(copy);
    for (auto* label : {badgeNumLabelTop.Get(), badgeNumLabelMiddle.Get(), badgeNumLabelBottom.Get()})
        if (label)
            label->SetText(std::to_string(multiplier));
    for (auto* label : {badgeNumXLabelTop.Get(), badgeNumXLabelMiddle.Get(), badgeNumXLabelBottom.Get()})
        if (label)
            label->SetText("x");
}

engine::Sequence DailyChallengeFirstWordBandge::GetSequence()
{
    if (!_canvasGroup)
        _canvasGroup = GetObject().GetComponent<engine::ui::CanvasGroup>();
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    sequence.SetTarget(this);
    if (auto* body = badge.Get())
    {
        body->SetLocalScale({2, 2, 2});
        engine::Tween pop = engine::Tweens::Scale(*body, 1.0f, 1.0f).SetEase(engine::Ease::OutElastic);
        // The fade is over at 0.3 s, so the badge stands opaque for the last 0.7 s of the scale
        // and then vanishes at once.
        pop.OnComplete([this] { HideBadge(); });
        sequence.Insert(0, pop);
    }
    if (auto* group = _canvasGroup.Get())
        sequence.Insert(0, engine::ui::UiTweens::Fade(*group, 1.0f, 0.3f).SetEase(engine::Ease::Linear));
    return sequence;
}

} // namespace GameObjects
