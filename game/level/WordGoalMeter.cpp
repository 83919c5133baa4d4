/*
 * Shows how many of a level's words are found through a glow edge, a fill, a row of dots that give
 * way to checkmarks, and a spoken line. InitializeWordGoalMeter sets the total and clears the
 * display, then UpdateWordGoalMeter returns a sequence that animates to a new count. Both call
 * EnsureStarted first, since the glow's full extent has to be read before it is collapsed.
 */
#include "game/level/WordGoalMeter.h"

#include "game/widgets/ParticleEffect.h"

#include "engine/access/AccessibleLabel.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

#include <algorithm>

namespace GameObjects
{

std::string WordGoalMeter::SpokenCount(int wordsFound, int wordsTotal)
{
    return "You have found " + std::to_string(wordsFound) + " of " + std::to_string(wordsTotal) + " words";
}

float WordGoalMeter::FillFor(int wordsFound, int wordsTotal)
{
    // A total of zero counts as complete, which also avoids dividing by it.
    if (wordsTotal <= 0 || wordsFound >= wordsTotal)
        return 1.0f;
    // The fill ends halfway through the newest word's share: 3 of 10 gives 2.5 / 10 = 0.25. Zero
    // found gives a negative value, clamped to 0.
    const float e = (static_cast<float>(wordsFound) - 0.5f) / static_cast<float>(wordsTotal);
    return engine::Mathf::Clamp(e, 0.0f, 1.0f);
}

void WordGoalMeter::Start()
{
    EnsureStarted();
}

void WordGoalMeter::EnsureStarted()
{
    if (_started)
        return;
    // The anchors are read once only; a later read would take the moved right edge as the
    // original.
    _started = true;
    if (auto* glow = meterGlowRect.Get())
    {
        _meterGlowAnchorInitialMinX = glow->AnchorMin().x;
        _meterGlowAnchorInitialMaxX = glow->AnchorMax().x;
    }
}

void WordGoalMeter::SetSpokenText(const std::string& text)
{
    if (auto* label = meterAccessibleLabel.Get())
        label->SetText(text);
}

void WordGoalMeter::InitializeWordGoalMeter(int wordsTotal)
{
    EnsureStarted();
    _wordsTotal = std::max(0, wordsTotal);

    if (auto* glow = meterGlowRect.Get())
        glow->SetAnchorMax({_meterGlowAnchorInitialMinX, glow->AnchorMax().y});
    if (auto* fill = meterFillMaskImage.Get())
        fill->SetFillAmount(0);

    engine::Object* parent = meterContainer.Get();
    if (!parent)
        parent = &GetObject();
    // The lists only grow and are reused. After a total of 8, a total of 5 creates nothing and the
    // loop below hides the last three pairs.
    while (static_cast<int>(_meterCheckmarks.size()) < _wordsTotal)
    {
        engine::Object* dot = meterDotObject ? meterDotObject.Instantiate(parent) : nullptr;
        engine::Object* check = meterCheckmarkObject ? meterCheckmarkObject.Instantiate(parent) : nullptr;
        // A plain object stands in for a missing template, so both lists keep equal length and
        // share an index.
        if (!dot)
            dot = engine::Object::Create("MeterDot", parent);
        if (!check)
            check = engine::Object::Create("MeterCheckmark", parent);
        _meterDots.push_back(dot);
        _meterCheckmarks.push_back(check);
    }

    for (size_t i = 0; i < _meterCheckmarks.size(); ++i)
    {
        const bool used = static_cast<int>(i) < _wordsTotal;
        _meterDots[i]->SetActive(used);
        _meterCheckmarks[i]->SetActive(used);
        if (used)
        {
            // Undoes the scales an earlier round left behind, where found words had their dot at 0
            // and checkmark at 1.
            _meterDots[i]->GetTransform().SetLocalScale({1, 1, 1});
            _meterCheckmarks[i]->GetTransform().SetLocalScale({0, 0, 0});
        }
    }

    SetSpokenText("You have found 0 of " + std::to_string(_wordsTotal) + " words");
}

engine::Sequence WordGoalMeter::UpdateWordGoalMeter(int wordsFound)
{
    EnsureStarted();
    const int t = _wordsTotal;
    const int f = std::clamp(wordsFound, 0, t);
    const float e = FillFor(f, t);

    engine::Sequence sequence = engine::Tweens::CreateSequence();
    sequence.SetTarget(this);
    const std::string spoken = SpokenCount(f, t);
    sequence.InsertCallback(0, [this, spoken] { SetSpokenText(spoken); });

    if (auto* glow = meterGlowRect.Get())
    {
        const float left = _meterGlowAnchorInitialMinX;
        const float right = _meterGlowAnchorInitialMaxX;
        // The glow runs 0.04 ahead of the fill but stops at its original right edge. With anchors
        // 0.1 to 0.9 and e = 0.25, the edge is 0.1 + 0.29 * 0.8 = 0.332.
        const float edge = left + engine::Mathf::Clamp(e + 0.04f, 0.0f, 1.0f) * (right - left);
        sequence.Insert(0, engine::ui::UiTweens::AnchorMax(*glow, {edge, glow->AnchorMax().y}, 0.2f));
    }
    if (auto* fill = meterFillMaskImage.Get())
        sequence.Insert(0, engine::ui::UiTweens::FillAmount(*fill, e, 0.2f));

    // Only the newest word's pair moves: index 2 for 3 found. With none found the index is -1 and
    // no pair is touched.
    const int index = f - 1;
    if (index >= 0 && index < static_cast<int>(_meterCheckmarks.size()))
    {
        engine::Object* dot = _meterDots[static_cast<size_t>(index)];
        engine::Object* check = _meterCheckmarks[static_cast<size_t>(index)];
        // Starts as the 0.2 s bar tweens end; the 0.6 s pop then brings the sequence to 0.8 s.
        sequence.Insert(0.2f, engine::Tweens::Scale(dot->GetTransform(), 0.0f, 0.1f));
        engine::Tween pop = engine::Tweens::Scale(check->GetTransform(), 1.0f, 0.6f);
        pop.SetEase(meterCheckmarkPopAnimationCurve);
        sequence.Insert(0.2f, pop);
        if (auto* effect = check->GetComponentInChildren<ParticleEffect>(true))
        {
            engine::Handle<ParticleEffect> handle(effect);
            sequence.InsertCallback(0.2f, [handle] {
                if (auto* p = handle.Get())
                    p->Play();
            });
        }
    }
    return sequence;
}

} // namespace GameObjects
