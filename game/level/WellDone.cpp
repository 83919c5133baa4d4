/*
 * Plays the banner as one sequence held in _seq; showing or resetting kills the previous run
 * first, so two never animate the logo together.
 */
#include "game/level/WellDone.h"

#include "framework/core/Qor.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace LevelComponents
{

void WellDone::ToggleScreen(float alpha, bool raycasts)
{
    if (!mainCanvasGroup)
        return;
    mainCanvasGroup->SetAlpha(alpha);
    mainCanvasGroup->SetBlocksRaycasts(raycasts);
}

void WellDone::ResetScreen()
{
    ToggleScreen(0, false);
    _seq.Kill();
    _seq = {};
    if (logo)
        logo->SetLocalScale(engine::Vector3::Zero());
}

engine::Sequence WellDone::ShowScreen()
{
    ToggleScreen(1, true);
    _seq.Kill();
    _seq = engine::Tweens::CreateSequence();
    _seq.SetTarget(this);
    // Without a logo, an equal pause keeps the total at 0.5 + 1.0 = 1.5 s and leaves speech at 0.2
    // s.
    if (logo)
        _seq.Append(engine::Tweens::Scale(*logo, engine::Vector3{1, 1, 0}, 0.5f).SetEase(engine::Ease::OutBounce));
    else
        _seq.AppendInterval(0.5f);
    _seq.InsertCallback(0.2f, [] { qor::Qor::SpeakText("Well Done!"); });
    _seq.AppendInterval(1.0f);
    return _seq;
}

} // namespace LevelComponents
