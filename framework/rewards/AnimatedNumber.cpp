/*
 * Animates a loot amount one character at a time. GroupedAmount makes the text, PrepareCharacter
 * fills and hides a cell, and RollIn then starts the cells from the right, digits through
 * StartBlurAnimation and commas through DirectFinishAnimation. Both of these replace the cell's
 * own sequence and end in the same reveal.
 */
#include "framework/rewards/AnimatedNumber.h"

#include "engine/core/Log.h"
#include "engine/culture/Culture.h"
#include "engine/text/Label.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

#include <charconv>

namespace qor::Objects::Controllers::TreasureChest
{

namespace
{

void SetLocalY(engine::Transform& transform, float y)
{
    engine::Vector3 p = transform.LocalPosition();
    p.y = y;
    transform.SetLocalPosition(p);
}

} // namespace

std::string AnimatedNumber::Character() const
{
    return numberLabel ? numberLabel->Text() : std::string();
}

std::string AnimatedNumber::GroupedAmount(std::string_view value)
{
    // "+1500" gives "1,500". "12a" and "3000000000", which does not fit 32 bits, give "0" with a
    // warning; empty text gives "0" without one.
    std::int32_t amount = 0;
    const char* first = value.data();
    const char* last = value.data() + value.size();
    // std::from_chars does not accept a leading plus sign, so it is stepped over first.
    if (!value.empty() && value.front() == '+')
        ++first;
    const auto [end, error] = std::from_chars(first, last, amount);
    if (!value.empty() && (error != std::errc() || end != last))
    {
        engine::Log::Warning("loot amount \"" + std::string(value) + "\" is not a whole number; shown as 0");
        amount = 0;
    }
    return engine::Culture::Invariant().FormatInteger(amount, "N0");
}

void AnimatedNumber::AppendReveal(engine::Sequence& sequence)
{
    engine::Handle<AnimatedNumber> self(this);
    sequence.InsertCallback(kRevealTime, [self] {
        if (self && self->numberCanvasGroup)
            self->numberCanvasGroup->SetAlpha(1);
    });
    if (auto* label = numberLabel.Get())
    {
        // The label rises from -24 to 24 between 0.442 s and 0.484 s, then settles at 0 by 0.526
        // s.
        sequence.Insert(kRevealTime, engine::Tweens::LocalMoveY(label->GetTransform(), kLabelOffset, kBounceTime));
        sequence.Insert(kRevealTime + kBounceTime, engine::Tweens::LocalMoveY(label->GetTransform(), 0, kBounceTime));
    }
}

void AnimatedNumber::StartBlurAnimation()
{
    // Ends a roll still running, so that two sequences do not move the same label.
    _sequence.Kill();
    _sequence = engine::Tweens::CreateSequence();
    _sequence.SetTarget(this);
    if (auto* strip = blurStrip1.Get())
    {
        SetLocalY(*strip, 0);
        const float h = strip->Height();
        _sequence.Insert(0, engine::Tweens::LocalMoveY(*strip, h, kStripStepTime));
        _sequence.Insert(kStripStepTime, engine::Tweens::LocalMoveY(*strip, 2 * h, kStripStepTime));
    }
    if (auto* label = numberLabel.Get())
        SetLocalY(label->GetTransform(), -kLabelOffset);
    AppendReveal(_sequence);
}

void AnimatedNumber::DirectFinishAnimation()
{
    _sequence.Kill();
    _sequence = engine::Tweens::CreateSequence();
    _sequence.SetTarget(this);
    if (auto* label = numberLabel.Get())
        SetLocalY(label->GetTransform(), -kLabelOffset);
    AppendReveal(_sequence);
}

void AnimatedNumber::PrepareCharacter(char c)
{
    // RollIn recognises a comma cell by its label text, so the comma template's own "," must stay.
    if (c != ',' && numberLabel)
        numberLabel->SetText(std::string(1, c));
    if (numberCanvasGroup)
        numberCanvasGroup->SetAlpha(0);
}

engine::Sequence AnimatedNumber::RollIn(const std::vector<engine::Handle<AnimatedNumber>>& cells,
                                        const engine::Lifetime* target)
{
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    sequence.SetTarget(target);
    float t = 0;
    for (auto it = cells.rbegin(); it != cells.rend(); ++it)
    {
        engine::Handle<AnimatedNumber> cell = *it;
        if (!cell)
            continue;
        // For "1,250" the 0 starts at 0 s, the 5 at 0.042 s, the 2 at 0.084 s, and the comma and
        // the 1 together at 0.126 s, because a comma adds no delay.
        if (cell->Character() == ",")
            sequence.InsertCallback(t, [cell] {
                if (cell)
                    cell->DirectFinishAnimation();
            });
        else
        {
            sequence.InsertCallback(t, [cell] {
                if (cell)
                    cell->StartBlurAnimation();
            });
            t += kDigitStagger;
        }
    }
    return sequence;
}

} // namespace qor::Objects::Controllers::TreasureChest
