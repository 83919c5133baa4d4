/*
 * Prepares and builds the timeline of three ribbons that uncover three texts. Init, through
 * SetupAnimation, hides the group, empties the masks and stores the ribbon paths; StartAnimation
 * then reads those stored paths, so it has to come after. Neither makes the group visible:
 * ShowScreen does that, and it must follow Init, which sets the alpha back to 0.
 */
#include "game/widgets/GameEndUnlockedChestSequence.h"

#include "game/widgets/ParticleEffect.h"
#include "game/widgets/RibbonTrail.h"
#include "game/widgets/VorbalinaBezierPath.h"

#include "framework/core/Qor.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace GameObjects
{

void GameEndUnlockedChestSequence::Start()
{
    if (mainCanvasGroup)
    {
        mainCanvasGroup->SetAlpha(0);
        mainCanvasGroup->SetBlocksRaycasts(false);
    }
}

void GameEndUnlockedChestSequence::Init()
{
    SetupAnimation();
}

void GameEndUnlockedChestSequence::SetupAnimation()
{
    if (mainCanvasGroup)
        mainCanvasGroup->SetAlpha(0);
    for (engine::ui::Image* mask : {topTextMask.Get(), bottomLeftTextMask.Get(), bottomRightTextMask.Get()})
        if (mask)
            mask->SetFillAmount(0);
    // The points are kept as members because the flights are built later, in StartAnimation.
    _topRibbonPath = RibbonTrail::PlaceOnPath(topRibbon.Get(), topRibbonPath);
    _bottomLeftRibbonPath = RibbonTrail::PlaceOnPath(bottomLeftRibbon.Get(), bottomLeftRibbonPath);
    _bottomRightRibbonPath = RibbonTrail::PlaceOnPath(bottomRightRibbon.Get(), bottomRightRibbonPath);
}

engine::Sequence GameEndUnlockedChestSequence::StartAnimation()
{
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    // The callback holds its own handle and tests it when it fires, not when the timeline is
    // built.
    engine::Handle<ParticleEffect> particles = confetti;
    sequence.InsertCallback(0,
                            [particles]
                            {
                                if (particles)
                                    particles->Play();
                            });
    // Captures the local sequence by reference, which is fine only because the helper is not used
    // after this function returns.
    const auto fill = [&sequence](float at, const engine::Handle<engine::ui::Image>& mask)
    {
        if (mask)
            sequence.Insert(at, engine::ui::UiTweens::FillAmount(*mask, 1, MaskFillTime).SetEase(engine::Ease::Linear));
    };
    // Each mask starts filling 0.4 to 0.45 s after its ribbon takes off, about halfway through the
    // 0.8 s flight, so the text appears behind the moving ribbon.
    sequence.Insert(0.1f, RibbonTrail::Fly(topRibbon.Get(), _topRibbonPath, RibbonFlightTime));
    sequence.Insert(0.35f, RibbonTrail::Fly(bottomLeftRibbon.Get(), _bottomLeftRibbonPath, RibbonFlightTime));
    fill(0.5f, topTextMask);
    sequence.Insert(0.6f, RibbonTrail::Fly(bottomRightRibbon.Get(), _bottomRightRibbonPath, RibbonFlightTime));
    fill(0.8f, bottomLeftTextMask);
    sequence.InsertCallback(0.8f, [] { qor::Qor::SpeakText(PreparingCopy); });
    fill(1.05f, bottomRightTextMask);
    // The flourish lasts until the last mask has filled, even when a mask is missing.
    sequence.InsertCallback(1.05f + MaskFillTime, [] {});
    return sequence;
}

void GameEndUnlockedChestSequence::ShowScreen(bool show)
{
    if (mainCanvasGroup)
        mainCanvasGroup->SetAlpha(show ? 1.0f : 0.0f);
}

} // namespace GameObjects
