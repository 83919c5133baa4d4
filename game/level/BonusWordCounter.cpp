/*
 * Shows how many bonus words have been found and animates each rise of that number. Init sets the
 * state at once, while IncrementCounter builds a sequence of pop-in, number flip, glow run and
 * spoken count and hands it to the caller. Both store the count in _wordCount; zero means a hidden
 * star, so the next rise begins with the pop-in. RefreshGroup derives the accessible group's state
 * from the canvas's raycast flag and the accessibility switch.
 */
#include "game/level/BonusWordCounter.h"

#include "game/level/LevelSound.h"
#include "game/widgets/LayeredText.h"
#include "game/widgets/VorbalinaBezierPath.h"

#include "framework/core/Qor.h"

#include "engine/access/AccessibleGroupRoot.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/text/Label.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

#include <string>

namespace LevelComponents
{

using Sounds = Controller::AudioController::LevelSounds;

void BonusWordCounter::Start()
{
    if (bonusWordLabelCanvas)
        bonusWordLabelCanvas->SetEnabled(false);
    if (labelText)
        labelText->Init(LabelCopy);
    if (topLabelText)
        topLabelText->Init(LabelCopy);
    // Init may have run before Start, so the stored count is shown again and the star is hidden
    // just for zero; an earlier Init(5) keeps its visible star.
    SetCounterText(_wordCount);
    if (_wordCount == 0)
        LoadStar();
}

void BonusWordCounter::Init(std::int32_t foundWords)
{
    _wordCount = foundWords;
    SetCounterText(foundWords);
    if (foundWords == 0)
        LoadStar();
    else
        ShowStar();
}

void BonusWordCounter::SetCounterText(std::int32_t count)
{
    if (counterText)
        counterText->SetText(std::to_string(count));
}

void BonusWordCounter::ToggleScreen(float alpha, bool raycasts)
{
    if (!mainCanvas)
        return;
    mainCanvas->SetAlpha(alpha);
    mainCanvas->SetBlocksRaycasts(raycasts);
}

void BonusWordCounter::LoadStar()
{
    // The raycast flag has to be cleared before RefreshGroup reads it.
    ToggleScreen(0, false);
    RefreshGroup();
    if (mainRect)
        mainRect->SetLocalScale(engine::Vector3{3, 3, 3});
}

void BonusWordCounter::ShowStar()
{
    if (mainRect)
        mainRect->SetLocalScale(engine::Vector3::One());
    ToggleScreen(1, true);
    RefreshGroup();
}

// Without a canvas the group stays off. If the switch is turned on while the star is hidden, the
// wish is kept in _enableGroupRoot and takes effect when the star is shown.
void BonusWordCounter::RefreshGroup()
{
    if (groupRoot)
        groupRoot->SetEnabled(_enableGroupRoot && mainCanvas && mainCanvas->BlocksRaycasts());
}

void BonusWordCounter::SetAdaStatus(bool status)
{
    _enableGroupRoot = status;
    RefreshGroup();
}

engine::Sequence BonusWordCounter::IncrementCounter(std::int32_t foundWords)
{
    engine::Sequence seq = engine::Tweens::CreateSequence();
    seq.SetTarget(this);
    if (glowTrail)
        glowTrail->GetObject().SetActive(false);
    if (bonusWordLabelCanvas)
        bonusWordLabelCanvas->SetEnabled(true);

    // Tested against the old count, so this must come before _wordCount is overwritten: 0 to 1
    // pops the star in, 1 to 2 goes straight to the number.
    if (_wordCount == 0 && foundWords > 0)
    {
        seq.AppendCallback([this] {
            ToggleScreen(1, true);
            RefreshGroup();
        });
        if (mainRect)
            seq.Append(engine::Tweens::Scale(*mainRect, 1.0f, 0.15f).SetEase(engine::Ease::OutBounce));
        seq.AppendInterval(0.2f);
    }
    // Stored while the sequence is being built, so WordCount() gives the new number before the
    // label does.
    _wordCount = foundWords;

    if (counterText)
    {
        engine::Transform& text = counterText->GetTransform();
        seq.Append(engine::Tweens::Scale(text, 0.0f, 0.15f).SetEase(engine::Ease::Linear));
        seq.InsertCallback(0.33f, [this, foundWords] { SetCounterText(foundWords); });
        seq.Append(engine::Tweens::Scale(text, 1.0f, 0.15f).SetEase(engine::Ease::Linear));
    }
    else
    {
        seq.InsertCallback(0.33f, [] {});
    }
    seq.AppendInterval(0.05f);

    // The joined outline is kept for later finds; once it has points, changes to trailPath have no
    // effect.
    if (_starGlowPath.empty())
        _starGlowPath = Utils::VorbalinaBezierPath::JoinPoints(trailPath);
    if (glowTrail && !_starGlowPath.empty())
    {
        seq.AppendCallback([this] {
            if (!trailPath.empty() && trailPath.front())
                glowTrail->SetPosition(trailPath.front()->GetStartPoint());
            glowTrail->GetObject().SetActive(true);
            PlayListedSound(audioClips, Sounds::BonusWordStarChimes);
        });
        seq.Append(engine::Tweens::Path(*glowTrail, _starGlowPath, 1.5f, engine::Tweens::PathType::CubicBezier, 10)
                       .SetEase(engine::Ease::Linear));
    }
    else
    {
        // No outline in the scene: the run still takes its time and plays its sound.
        seq.AppendCallback([this] { PlayListedSound(audioClips, Sounds::BonusWordStarChimes); });
        // Matches the 1.5 seconds of the glow run, so the closing steps fall at the same time
        // either way.
        seq.AppendInterval(1.5f);
    }
    seq.AppendCallback([this] {
        if (glowTrail)
            glowTrail->GetObject().SetActive(false);
        if (bonusWordLabelCanvas)
            bonusWordLabelCanvas->SetEnabled(false);
    });
    // Reads _wordCount when the step runs: if a find to 4 is built meanwhile, the run for 3 also
    // says 4.
    seq.AppendCallback([this] { qor::Qor::SpeakText(std::to_string(_wordCount) + " bonus words found"); });
    return seq;
}

} // namespace LevelComponents
