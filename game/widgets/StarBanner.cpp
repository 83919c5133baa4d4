/*
 * Keeps two rows moving in a loop of tween steps: RunTheBanner wraps each row, slides both
 * together, and is called again by its own sequence when that completes. StartBannerScroll is the
 * guarded way in, and nothing here sets _running back to false. Start caches the layout groups
 * whose spacing Wrap adds.
 */
#include "game/widgets/StarBanner.h"

#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace GameObjects
{

void StarBanner::Start()
{
    if (starContainer1)
        _container1Group = starContainer1->GetObject().GetComponent<engine::ui::HorizontalLayoutGroup>();
    if (starContainer2)
        _container2Group = starContainer2->GetObject().GetComponent<engine::ui::HorizontalLayoutGroup>();
    _parentCanvasGroup = GetComponentInParent<engine::ui::CanvasGroup>();
}

void StarBanner::StartBannerScroll()
{
    if (!_running)
        RunTheBanner();
}

void StarBanner::Wrap(engine::ui::RectTransform& container, engine::ui::HorizontalLayoutGroup* group)
{
    const engine::Vector3 position = container.LocalPosition();
    const float width = container.Width();
    // Checked only between steps, and strictly: with width 1000 and spacing 20, a row at -1000
    // stays while one at -1001 goes to 1020. Without a layout group the spacing counts as 0.
    if (position.x < -width)
        container.SetLocalPosition({width + (group ? group->Spacing() : 0.0f), position.y, 0});
}

void StarBanner::RunTheBanner()
{
    _running = true;
    if (starContainer1)
        Wrap(*starContainer1, _container1Group.Get());
    if (starContainer2)
        Wrap(*starContainer2, _container2Group.Get());

    engine::Sequence step = engine::Tweens::CreateSequence();
    for (engine::ui::RectTransform* container : {starContainer1.Get(), starContainer2.Get()})
        if (container)
            step.Join(engine::Tweens::LocalMoveX(*container, -starMove, starSpeed)
                          .SetRelative()
                          .SetEase(engine::Ease::Linear));
    step.SetTarget(this);
    // The callback holds a handle, not a bare pointer, so a banner destroyed during the step ends
    // the loop.
    engine::Handle<StarBanner> self(this);
    step.OnComplete(
        [self]
        {
            if (self)
                self->RunTheBanner();
        });
}

} // namespace GameObjects
