#include "game/widgets/PromptTransition.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTweens.h"

namespace GameObjects
{

engine::Sequence PromptTransition(engine::Component& owner, engine::ui::CanvasGroup* group, engine::Transform* frame,
                                  bool show)
{
    const float end = show ? 1.0f : 0.0f;
    // A show right after a hide (or the reverse) would otherwise race the earlier transition for
    // the same alpha and scale; the newer one wins, from where the older one stopped.
    engine::Tweens::Kill(&owner);
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    sequence.SetTarget(&owner);
    if (group)
    {
        group->SetBlocksRaycasts(show);
        engine::Tween fade = engine::ui::UiTweens::Fade(*group, end, 0.1f);
        fade.SetEase(engine::Ease::Linear);
        sequence.Append(fade);
    }
    if (frame)
    {
        engine::Tween scale = engine::Tweens::Scale(*frame, end, 0.2f);
        scale.SetEase(engine::Ease::Linear);
        sequence.Append(scale);
    }
    return sequence;
}

} // namespace GameObjects
