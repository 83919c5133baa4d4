/*
 * Pops up the points of a bonus word for one second and then puts itself away. ShowScreen builds
 * one sequence that grows the pieces and ends in ResetScreen, which hides the canvas and shrinks
 * the pieces to zero, ready for the next show. Start uses the same reset for the hidden first
 * state.
 */
#include "game/level/BonusWordFound.h"

#include "game/widgets/ConfettiController.h"

#include "engine/core/Transform.h"
#include "engine/text/Label.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

#include <string>

namespace LevelComponents
{

void BonusWordFound::Start()
{
    if (starConfetti)
        starConfetti->SetAttributes(0.5f, 0.16f, 0.25f, engine::Ease::OutBounce);
    ResetScreen();
}

void BonusWordFound::ToggleScreen(float alpha, bool raycasts)
{
    if (!mainCanvasGroup)
        return;
    mainCanvasGroup->SetAlpha(alpha);
    mainCanvasGroup->SetBlocksRaycasts(raycasts);
}

void BonusWordFound::ResetScreen()
{
    ToggleScreen(0, false);
    seq.Kill();
    seq = {};
    if (pointsDisplay)
    {
        pointsDisplay->SetText("");
        pointsDisplay->GetTransform().SetLocalScale(engine::Vector3::Zero());
    }
    for (engine::ui::RectTransform* rect : {logo, starCluster, starLeft, starRight})
    {
        if (rect)
            rect->SetLocalScale(engine::Vector3::Zero());
    }
}

engine::Sequence BonusWordFound::ShowScreen(std::int32_t points)
{
    ToggleScreen(1, true);
    if (pointsDisplay)
        pointsDisplay->SetText(std::to_string(points));
    // Killing an earlier show also drops its pending ResetScreen, which would hide the new points
    // too early. Sizes are not zeroed here, so the pieces grow on from where they are.
    seq.Kill();
    seq = engine::Tweens::CreateSequence();
    seq.SetTarget(this);
    seq.Pause();
    if (logo)
        seq.Append(engine::Tweens::Scale(*logo, 1.0f, 0.5f).SetEase(engine::Ease::OutBounce));
    for (engine::ui::RectTransform* star : {starCluster, starLeft, starRight})
    {
        if (star)
            seq.Insert(0.0f, engine::Tweens::Scale(*star, 1.0f, 0.5f).SetEase(engine::Ease::OutBounce));
    }
    seq.InsertCallback(0.0f, [this] {
        if (starConfetti)
            starConfetti->Spray(false);
    });
    // Runs from 0.16 to 0.66 seconds, a little behind the logo and stars, which finish at 0.5.
    if (pointsDisplay)
        seq.Insert(0.16f,
                   engine::Tweens::Scale(pointsDisplay->GetTransform(), 1.0f, 0.5f).SetEase(engine::Ease::OutBounce));
    seq.InsertCallback(1.0f, [this] { ResetScreen(); });
    seq.Play();
    return seq;
}

} // namespace LevelComponents
