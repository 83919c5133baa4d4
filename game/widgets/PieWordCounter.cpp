/*
 * Drives a pie counter that fills by slices as words are found. InitiatePie resets the parts and
 * stores the word total, which SliceShare may use as divisor, so it comes before IncrementPie and
 * AnimatePieFill. IncrementPie steps to a new count, AnimatePieFill replays the whole count from
 * zero, and ShineAnimation plays the completion effect. These three return sequences for the
 * caller to place, but part of their setup is applied at the call itself, before the sequence
 * plays.
 */
#include "game/widgets/PieWordCounter.h"

#include "game/data/GameEndInfo.h"
#include "game/data/LevelInfo.h"
#include "game/level/LevelSound.h"

#include "framework/core/Qor.h"

#include "engine/core/Object.h"
#include "engine/culture/Culture.h"
#include "engine/text/Label.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

#include <cmath>
#include <string>

namespace GameObjects
{

using engine::Ease;
using engine::Tweens;
using engine::ui::UiTweens;

namespace
{
// The mask's offset turned clockwise (seen from the front) by the filled share of a full turn.
engine::Vector3 EdgeOffset(float fill)
{
    // The negative angle makes the turn clockwise: a fill of 0.25 turns an offset (x, y) into (y,
    // -x), so a point at the top moves to the right.
    const float radians = -2.0f * 3.14159265358979f * fill;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    const engine::Vector2 o = PieWordCounter::MaskOffset;
    return {o.x * c - o.y * s, o.x * s + o.y * c, 0};
}
} // namespace

void PieWordCounter::Start()
{
    ScalePie(0, 0, Ease::Linear);
    if (auto* g = glow.Get())
        g->SetAlpha(0);
    if (auto* trophy = goalWordsFoundTrophy.Get())
    {
        trophy->GetTransform().SetLocalScale({0, 0, 0});
        trophy->SetAlpha(0);
    }
}

// A duration of zero or less sets the scale at once and ignores the ease. Otherwise the tween runs
// on its own and the caller gets no handle to it.
void PieWordCounter::ScalePie(float scale, float duration, Ease ease)
{
    if (auto* pie = pieContainer.Get())
    {
        if (duration <= 0)
            pie->SetLocalScale({scale, scale, scale});
        else
            Tweens::Scale(*pie, scale, duration).SetEase(ease);
    }
}

void PieWordCounter::ScalePieImages(float scale, float duration, Ease ease)
{
    if (auto* images = pieImagesContainer.Get())
    {
        if (duration <= 0)
            images->SetLocalScale({scale, scale, scale});
        else
            Tweens::Scale(*images, scale, duration).SetEase(ease);
    }
}

void PieWordCounter::SetCanvasOverride(bool overrideSorting)
{
    if (auto* c = canvas.Get())
        c->SetOverrideSorting(overrideSorting);
}

// The part of the full circle that one word fills: a divisor of 8 gives 0.125, so three words fill
// 0.375. A divisor of zero or less gives 0, which leaves the pie empty instead of dividing by
// zero.
float PieWordCounter::SliceShare() const
{
    using PersistentData::LevelInfo;
    const std::int32_t divisor =
        LevelInfo::DailyChallengePieWordsForSlices ? _piePiecesCount : LevelInfo::DailyChallengePieSliceCount;
    return divisor > 0 ? 1.0f / static_cast<float>(divisor) : 0.0f;
}

void PieWordCounter::InitiatePie(std::int32_t totalChallengeWords, bool spin)
{
    if (auto* label = pieNumberLabel.Get())
        label->GetTransform().SetLocalScale({1, 1, 1});
    if (auto* trophy = goalWordsFoundTrophy.Get())
    {
        // Starts at double size and invisible, ready for AnimatePieFill to shrink it to 1 while it
        // fades in.
        trophy->GetTransform().SetLocalScale({2, 2, 2});
        trophy->SetAlpha(0);
    }
    if (auto* overlay = gradientOverlay.Get())
    {
        overlay->GetTransform().SetLocalRotation(engine::Quaternion::Identity());
        overlay->SetFillAmount(0);
    }
    if (auto* mask = circleMask.Get())
    {
        mask->SetLocalPosition({MaskOffset.x, MaskOffset.y, 0});
        mask->GetObject().SetActive(false);
    }
    // The opposite of the mask's offset: the two add up to zero, so a gradient parented to the
    // mask keeps its place while the mask moves.
    if (auto* masked = maskedGradient.Get())
        masked->SetLocalPosition({-MaskOffset.x, -MaskOffset.y, 0});
    _piePiecesCount = totalChallengeWords;
    if (auto* label = pieNumberLabel.Get())
        label->SetText("0");
    // Without spin the containers keep their current scale. Start leaves the pie at 0, so the
    // caller then has to show it through ScalePie.
    if (spin)
    {
        engine::Sequence seq = Tweens::CreateSequence();
        seq.SetTarget(this);
        for (auto* part : {pieContainer.Get(), pieImagesContainer.Get()})
            if (part)
                seq.Insert(0, Tweens::Scale(*part, 1.0f, 0.5f).SetEase(Ease::OutBounce));
        // The footer begins just before the 0.5 s pie bounce ends, and the whole entrance takes
        // 0.7 s.
        if (auto* footer = footerLabel.Get())
            seq.Insert(0.45f, Tweens::Scale(footer->GetTransform(), 1.0f, 0.25f).SetEase(Ease::OutBounce));
    }
}

// Takes the total found so far, not the number of new words, and animates from the present fill to
// that total. The speech and the activation of overlay and mask happen at the call, even if the
// returned sequence stays empty.
engine::Sequence PieWordCounter::IncrementPie(std::int32_t wordsFound)
{
    qor::Qor::SpeakText(std::to_string(wordsFound) + " out of " + std::to_string(_piePiecesCount) + " words found");
    if (auto* overlay = gradientOverlay.Get())
        overlay->GetObject().SetActive(true);
    if (auto* mask = circleMask.Get())
        mask->GetObject().SetActive(true);
    const float fill = SliceShare() * static_cast<float>(wordsFound);
    const engine::Vector3 edge = EdgeOffset(fill);

    engine::Sequence seq = Tweens::CreateSequence();
    seq.SetTarget(this);
    // An inactive counter returns an empty sequence, so its fill and number stay as they were.
    if (!GetObject().ActiveInHierarchy())
        return seq;
    if (auto* overlay = gradientOverlay.Get())
        seq.Insert(0, UiTweens::FillAmount(*overlay, fill, 0.15f));
    if (auto* mask = circleMask.Get())
        seq.Insert(0, Tweens::LocalMove(*mask, edge, 0.15f));
    // Same start time, length and ease as the mask's move, so the two offsets stay opposite
    // throughout the tween and not just at its end.
    if (auto* masked = maskedGradient.Get())
        seq.Insert(0, Tweens::LocalMove(*masked, edge * -1.0f, 0.15f));
    if (auto* label = pieNumberLabel.Get())
    {
        seq.Insert(0, Tweens::Scale(label->GetTransform(), 0.0f, 0.125f));
        engine::Handle<engine::text::Label> handle(label);
        // The number changes at the moment the label has shrunk to nothing, so the swap is not
        // seen; it then bounces back until 0.375 s.
        seq.InsertCallback(0.125f, [handle, wordsFound] {
            if (auto* l = handle.Get())
                l->SetText(std::to_string(wordsFound));
        });
        seq.Insert(0.125f, Tweens::Scale(label->GetTransform(), 1.0f, 0.25f).SetEase(Ease::OutBounce));
    }
    seq.InsertCallback(0.125f, [this] { PlaySoundEffect(Sounds::PieSlice); });
    return seq;
}

// Replays the fill from an empty pie to wordCount. The resets run at the call and undo what
// ShineAnimation or an earlier bonus ending left behind: a turned overlay, pie images scaled to 0
// and a number scaled to 2.5 or 0.
engine::Sequence PieWordCounter::AnimatePieFill(std::int32_t wordCount)
{
    if (auto* overlay = gradientOverlay.Get())
    {
        overlay->GetTransform().SetLocalRotation(engine::Quaternion::Identity());
        overlay->SetFillAmount(0);
    }
    ScalePieImages(1, 0, Ease::Linear);
    if (auto* label = pieNumberLabel.Get())
        label->GetTransform().SetLocalScale({1, 1, 1});
    if (auto* trophy = goalWordsFoundTrophy.Get())
    {
        trophy->GetTransform().SetLocalScale({2, 2, 2});
        trophy->SetAlpha(0);
    }
    engine::Sequence seq = Tweens::CreateSequence();
    seq.SetTarget(this);
    if (auto* overlay = gradientOverlay.Get())
        seq.Insert(0, UiTweens::FillAmount(*overlay, SliceShare() * static_cast<float>(wordCount), 1.25f)
                          .SetEase(Ease::OutQuart));
    engine::Handle<engine::text::Label> label = pieNumberLabel;
    seq.Insert(0, Tweens::Float(0, static_cast<float>(wordCount), 1.5f, [label](float value) {
                      auto* l = label.Get();
                      if (!l)
                          return;
                      // Rounds to the nearest whole number, so "2" appears once the value reaches
                      // 1.5. Anything that rounds to 1 or less is blank, and a wordCount of 1
                      // therefore ends without a number.
                      const int whole = static_cast<int>(std::lround(value));
                      l->SetText(whole <= 1 ? std::string()
                                            : engine::Culture::Current().FormatNumber(whole, "N0"));
                  }).SetEase(Ease::OutQuad));
    if (PersistentData::GameEndInfo::WordBonusEarned)
    {
        if (auto* trophy = goalWordsFoundTrophy.Get())
        {
            // Waits until the 1.25 s fill is over, then shrinks the trophy from 2 to 1 with a
            // slight overshoot.
            seq.Insert(1.3f, Tweens::Scale(trophy->GetTransform(), 1.0f, 0.5f).SetEase(Ease::OutBack));
            seq.Insert(1.3f, UiTweens::Fade(*trophy, 1.0f, 0.1f).SetEase(Ease::Linear));
        }
        // Pie images and number vanish in the same instant the trophy starts to appear. The count
        // still runs until 1.5 s, but on a label scaled to 0. This happens even if there is no
        // trophy to show.
        seq.InsertCallback(1.3f, [this] {
            ScalePieImages(0, 0, Ease::Linear);
            if (auto* l = pieNumberLabel.Get())
                l->GetTransform().SetLocalScale({0, 0, 0});
        });
    }
    else if (wordCount > 0)
    {
        // Spreads one slice sound per word evenly over the 1.25 s fill: five words sound at 0,
        // 0.25, 0.5, 0.75 and 1 s.
        for (std::int32_t i = 0; i < wordCount; ++i)
            seq.InsertCallback(1.25f / static_cast<float>(wordCount) * static_cast<float>(i),
                               [this] { PlaySoundEffect(Sounds::PieSlice); });
    }
    return seq;
}

// Fills the pie completely, pulses the glow and turns the gradient, then shrinks the pie images
// and enlarges the number. It leaves the images at 0, the number at 2.5 and the overlay turned, so
// InitiatePie or AnimatePieFill has to reset them before the next use.
engine::Sequence PieWordCounter::ShineAnimation()
{
    // Hidden at the call, before the inactive check, so the mask is off even when the sequence
    // comes back empty.
    if (auto* mask = circleMask.Get())
        mask->GetObject().SetActive(false);
    engine::Sequence seq = Tweens::CreateSequence();
    seq.SetTarget(this);
    if (!GetObject().ActiveInHierarchy())
        return seq;
    seq.InsertCallback(0, [this] {
        PlaySoundEffect(Sounds::GoalWordsFound);
        if (auto* overlay = gradientOverlay.Get())
            overlay->SetFillAmount(1);
    });
    if (auto* g = glow.Get())
    {
        // The four fades follow one another without a gap, each starting from the alpha the last
        // one reached, and end at 0 after 0.7 s.
        seq.Insert(0, UiTweens::Fade(*g, 1.0f, 0.1f).SetEase(Ease::Linear));
        seq.Insert(0.1f, UiTweens::Fade(*g, 0.5f, 0.2f).SetEase(Ease::Linear));
        seq.Insert(0.3f, UiTweens::Fade(*g, 0.9f, 0.2f).SetEase(Ease::Linear));
        seq.Insert(0.5f, UiTweens::Fade(*g, 0.0f, 0.2f).SetEase(Ease::Linear));
    }
    // Adds the turn to the overlay's current rotation instead of turning to an absolute angle.
    if (auto* overlay = gradientOverlay.Get())
        seq.Insert(0.1f, Tweens::LocalRotate(overlay->GetTransform(), {0, 0, -160}, 0.4f, Tweens::RotateMode::LocalAxisAdd)
                             .SetEase(Ease::Linear));
    if (auto* images = pieImagesContainer.Get())
        seq.Insert(0.7f, Tweens::Scale(*images, 0.0f, 0.15f).SetEase(Ease::OutExpo));
    if (auto* label = pieNumberLabel.Get())
        seq.Insert(0.8f, Tweens::Scale(label->GetTransform(), 2.5f, 0.8f).SetEase(Ease::OutElastic));
    // Holds the end state after the last tween: with the number present that one ends at 1.6 s,
    // which makes the sequence 3.1 s long.
    seq.AppendInterval(1.5f);
    return seq;
}

void PieWordCounter::PlaySoundEffect(Sounds clipName)
{
    LevelComponents::PlayListedSound(audioClips, clipName);
}

} // namespace GameObjects
