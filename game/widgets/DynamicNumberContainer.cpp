/*
 * Shows a number that can count up or down while its container moves or pops. The animating
 * methods return a sequence for the caller to combine, but starting scales and the first text are
 * applied during the call, before the sequence plays. Moves are measured from the position
 * recorded in Start, so they need Start to have run. Both counting methods share _numFrom and pass
 * each counted value through ShowCount, which decides whether it is shown or left blank. Missing
 * widgets are skipped, leaving a shorter or empty sequence.
 */
#include "game/widgets/DynamicNumberContainer.h"

#include "game/widgets/WidgetTweens.h"

#include "engine/culture/Culture.h"
#include "engine/text/Label.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace GameObjects
{

void DynamicNumberContainer::Start()
{
    if (containerRect)
        _initialPos = containerRect->LocalPosition();
}

// A running count passes through fractions; N0 asks for a number without decimals.
std::string DynamicNumberContainer::Format(float value)
{
    return engine::Culture::Current().FormatNumber(value, "N0");
}

// Both title layers need the same text to stay matched.
void DynamicNumberContainer::SetTitle(const std::string& copy)
{
    if (titleBg)
        titleBg->SetText(copy);
    if (titleFg)
        titleFg->SetText(copy);
}

engine::Sequence DynamicNumberContainer::MoveContainerToOriginalPos(float duration, engine::Ease ease)
{
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    if (containerRect)
        sequence.Append(WidgetTweens::LocalMove(*containerRect, _initialPos, duration, ease));
    return sequence;
}

// The offset counts from the recorded position, not the current one, so repeated calls do not add
// up: x = 10 twice still ends at _initialPos.x + 10. The target's z is 0, whereas
// MoveContainerToOriginalPos returns to the recorded z.
engine::Sequence DynamicNumberContainer::AdjustContainerPosition(float x, float y, float duration, engine::Ease ease)
{
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    if (containerRect)
        sequence.Append(WidgetTweens::LocalMove(*containerRect, {_initialPos.x + x, _initialPos.y + y, 0}, duration,
                                                ease));
    return sequence;
}

engine::Sequence DynamicNumberContainer::ScaleContainer(float startScale, float scaleTo, float duration)
{
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    if (!containerRect)
        return sequence;
    // Applied at once: if the caller delays the sequence, the container already shows at
    // startScale.
    containerRect->SetLocalScale(engine::Vector3::One() * startScale);
    sequence.Append(
        WidgetTweens::Scale(*containerRect, engine::Vector3::One() * scaleTo, duration, engine::Ease::OutBounce));
    return sequence;
}

engine::Sequence DynamicNumberContainer::PopContainer(float duration, engine::Ease ease)
{
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    if (!containerRect)
        return sequence;
    // The container is invisible from this call until the sequence plays, so a sequence that is
    // never played leaves it hidden.
    containerRect->SetLocalScale(engine::Vector3::Zero());
    sequence.Insert(0, WidgetTweens::Scale(*containerRect, engine::Vector3::One(), duration, ease));
    return sequence;
}

engine::Sequence DynamicNumberContainer::PopContainerWithScore(float from, float to)
{
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    if (containerRect)
        containerRect->SetLocalScale(engine::Vector3::Zero());
    sequence.Append(SetText(from, to, 1, false));
    // Inserting at 0 runs the pop alongside the count; appending it would keep the container at
    // scale 0 until the count of length 1 had ended. The pop takes the first quarter of that time.
    if (containerRect)
        sequence.Insert(0, WidgetTweens::Scale(*containerRect, engine::Vector3::One(), 0.25f, engine::Ease::OutBack));
    return sequence;
}

// Without allowOne, everything up to and including 1 is blank, also 0 and negative values, so a
// count from 0 to 3 shows nothing until it passes 1. With allowOne nothing is blanked, not even 0.
void DynamicNumberContainer::ShowCount(float value, bool allowOne)
{
    if (!label)
        return;
    label->SetText(value <= 1 && !allowOne ? std::string() : Format(value));
}

// The starting number is written directly and not through ShowCount, so a from of 0 appears as "0"
// until the count's first update, even when allowOne is false.
engine::Sequence DynamicNumberContainer::SetText(float from, float to, float duration, bool allowOne)
{
    _numFrom = from;
    _numTo = to;
    if (label)
        label->SetText(Format(from));
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    // Written as a negation so that NaN also lands here, along with zero and negative durations.
    // The final value is then shown at once and the returned sequence is empty.
    if (!(duration > 0))
    {
        ShowCount(to, allowOne);
        return sequence;
    }
    // The tween may outlive this component, so its callbacks hold a handle instead of this. Once
    // the component is gone, the getter returns 0 and the setter does nothing.
    engine::Handle<DynamicNumberContainer> self(this);
    engine::Tween count = engine::Tweens::To<float>([self] { return self ? self->_numFrom : 0.0f; },
                                                    [self, allowOne](float value)
                                                    {
                                                        if (self)
                                                            self->ShowCount(value, allowOne);
                                                    },
                                                    to, duration);
    count.SetEase(engine::Ease::OutQuad).SetTarget(this);
    sequence.Append(count);
    return sequence;
}

// Counts like SetText, always with values up to 1 blanked, while the label swells and settles.
// With useCurrentFromValue the from argument is ignored and the count starts at the stored
// _numFrom.
engine::Sequence DynamicNumberContainer::SetTextWithPop(float from, float to, float duration,
                                                        bool useCurrentFromValue)
{
    if (!useCurrentFromValue)
        _numFrom = from;
    _numTo = to;
    if (label)
        label->SetText(Format(_numFrom));
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    if (!(duration > 0))
    {
        ShowCount(to, false);
        return sequence;
    }
    engine::Handle<DynamicNumberContainer> self(this);
    engine::Tween count = engine::Tweens::To<float>([self] { return self ? self->_numFrom : 0.0f; },
                                                    [self](float value)
                                                    {
                                                        if (self)
                                                            self->ShowCount(value, false);
                                                    },
                                                    to, duration);
    count.SetEase(engine::Ease::OutQuad).SetTarget(this);
    sequence.Insert(0, count);
    if (label)
    {
        // The label is scaled rather than the container, so this pop does not compete with the
        // container's own scale tweens.
        engine::Transform& labelTransform = label->GetTransform();
        // The label grows to 1.5 over the first three quarters and returns to 1 in the last: with
        // a duration of 2 it peaks at 1.5 and is back at 2, just as the count ends.
        sequence.Insert(0, engine::Tweens::Scale(labelTransform, 1.5f, 0.75f * duration).SetEase(engine::Ease::Linear));
        sequence.Insert(0.75f * duration,
                        engine::Tweens::Scale(labelTransform, 1.0f, 0.25f * duration).SetEase(engine::Ease::OutBack));
    }
    return sequence;
}

// Bypasses ShowCount, so 0 and 1 are displayed. It leaves _numFrom alone, so a later
// SetTextWithPop with useCurrentFromValue does not start from this number.
void DynamicNumberContainer::SetInitialText(float initial)
{
    if (label)
        label->SetText(Format(initial));
}

} // namespace GameObjects
