#include "game/widgets/LoadingStars.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace GameObjects
{

void LoadingStars::Start()
{
    // Without stars there is nothing to loop (an endless loop of no length is not built).
    if (stars.empty())
        return;
    _mainSequence = engine::Tweens::CreateSequence();
    _mainSequence.SetLoops(-1).SetTarget(this);
    _mainSequence.Pause();
    for (const auto& star : stars)
        if (star)
            star->SetLocalScale(engine::Vector3::One() * 0.5f);
    for (size_t i = 0; i < stars.size(); ++i)
    {
        engine::ui::RectTransform* star = stars[i].Get();
        if (!star)
            continue;
        engine::Handle<engine::ui::RectTransform> handle(star);
        const float shrink = duration;
        engine::Tween grow = engine::Tweens::Scale(*star, 1.5f, duration);
        // The shrink is its own tween, outside the loop's timeline.
        grow.OnComplete(
            [handle, shrink]
            {
                if (handle)
                    engine::Tweens::Scale(*handle, 0.5f, shrink);
            });
        _mainSequence.Insert(static_cast<float>(i) * starDelay, grow);
    }
}

void LoadingStars::StartLoadingAnimation()
{
    _mainSequence.Restart();
}

} // namespace GameObjects
