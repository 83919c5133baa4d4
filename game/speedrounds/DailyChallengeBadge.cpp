/*
 * Puts a multiplier such as "3x" on both label layers and builds the tween sequence that reveals
 * it. Init makes the badge transparent and silences its accessible label, so it has to run before
 * the sequence from GetSequence plays and undoes both.
 */
#include "game/speedrounds/DailyChallengeBadge.h"

#include "engine/access/AccessibleLabel.h"
#include "engine/core/Object.h"
#include "engine/text/Label.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

#include <string>

namespace GameObjects
{

void DailyChallengeBadge::Start()
{
    Group();
}

engine::ui::CanvasGroup* DailyChallengeBadge::Group()
{
    // Looked up on first need, so Init works even when it is called before Start.
    if (!_canvasGroup)
        _canvasGroup = GetObject().GetComponent<engine::ui::CanvasGroup>();
    return _canvasGroup.Get();
}

void DailyChallengeBadge::Init(std::int32_t multiplier)
{
    if (auto* group = Group())
        group->SetAlpha(0);
    if (auto* label = accessibleLabel.Get())
        label->SetEnabled(false);
    const std::string text = std::to_string(multiplier) + "x";
    for (auto* label : {badgeLabelTop.Get(), badgeLabelMiddle.Get()})
        if (label)
            label->SetText(text);
}

engine::Sequence DailyChallengeBadge::GetSequence()
{
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    sequence.SetTarget(this);
    engine::Handle<engine::access::AccessibleLabel> label = accessibleLabel;
    sequence.AppendCallback([label] {
        if (auto* l = label.Get())
            l->SetEnabled(true);
    });
    if (auto* group = Group())
        sequence.Append(engine::ui::UiTweens::Fade(*group, 1.0f, 0).SetEase(engine::Ease::Linear));
    if (auto* body = badge.Get())
    {
        engine::Handle<engine::ui::RectTransform> handle(body);
        // The jump to double size is a step of the sequence, not done while building it, so it
        // comes right before the one-second elastic tween from 2 down to 1.
        sequence.AppendCallback([handle] {
            if (auto* b = handle.Get())
                b->SetLocalScale({2, 2, 2});
        });
        sequence.Append(engine::Tweens::Scale(*body, 1.0f, 1.0f).SetEase(engine::Ease::OutElastic));
    }
    return sequence;
}

} // namespace GameObjects
