/*
 * Shows one round as a mark on the timeline. UpdateIcon stores the round, DetermineIconState
 * compares its local times with the clock, and SetupVisuals switches panels and spoken labels to
 * match the state. The container then calls ScaleIcon on the next round's mark, and ActivateIcon
 * animates it when that round opens. Start and end come from the same functions the lobby tile
 * uses, so both show the same times.
 */
#include "game/lobby/SpeedRoundSubIcon.h"

#include "game/lobby/SpeedRoundFeatureIcon.h"
#include "game/widgets/LayeredText.h"

#include "engine/access/AccessibleLabel.h"
#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace LobbyComponents
{

namespace
{
void Show(engine::Transform* transform, bool on)
{
    if (transform)
        transform->GetObject().SetActive(on);
}

void Switch(engine::access::AccessibleLabel* label, bool on)
{
    if (label)
        label->SetEnabled(on);
}
} // namespace

std::string SpeedRoundSubIcon::AmPmCopy(int hour)
{
    if (hour == 0)
        return "12\nAM";
    if (hour < 12)
        return std::to_string(hour) + "\nAM";
    if (hour == 12)
        return "12\nPM";
    // Expects an hour from 0 to 23; 13 becomes 1 and 23 becomes 11.
    return std::to_string(hour - 12) + "\nPM";
}

void SpeedRoundSubIcon::UpdateIcon(const Objects::UserSpeedRoundData& data, bool resizeTimer)
{
    _speedRoundData = data;
    // Visuals are rebuilt only when the state changes. A fresh mark starts as None, which
    // DetermineIconState does not produce, so its first update always draws it.
    if (!DetermineIconState())
        SetupVisuals();
    if (resizeTimer)
        if (auto* copy = buttonTimeCopy.Get())
            copy->SetRectBorders(GameObjects::LayeredText::KeepOffsets, 10);
}

// A round that is over counts as played or missed by its bonus flag alone. One still running gets
// that state only once it has been played; an unplayed running round stays Future, just like one
// that has not begun.
bool SpeedRoundSubIcon::DetermineIconState()
{
    const IconState before = _iconState;
    _challengeStartDateLocal = SpeedRoundFeatureIcon::StartOf(_speedRoundData);
    _challengeEndDateLocal = SpeedRoundFeatureIcon::EndOf(_speedRoundData);
    const engine::DateTime now = engine::DateTime::Now();
    const IconState played = _speedRoundData.bonus_earned ? IconState::BonusEarned : IconState::BonusNotEarned;
    // The comparisons are strict, so at the exact instant of the end the round still counts as
    // Future.
    if (_challengeEndDateLocal < now)
        _iconState = played;
    else if (_challengeStartDateLocal < now && now < _challengeEndDateLocal && _speedRoundData.played)
        _iconState = played;
    else
        _iconState = IconState::Future;
    return _iconState == before;
}

void SpeedRoundSubIcon::SetGraphics(bool played, bool notPlayed, bool active)
{
    Show(playedRect.Get(), played);
    Show(notPlayedRect.Get(), notPlayed);
    Show(activeRect.Get(), active);
}

// Applies the current state to the parts of the mark. Width, dimming and spoken labels are reset
// first because the cases below only switch on what they need.
void SpeedRoundSubIcon::SetupVisuals()
{
    if (auto* layout = layoutElement.Get())
        layout->SetPreferredWidth(_frameDefaultSize.x);
    if (auto* dim = nonCurrentDimLayer.Get())
        dim->SetAlpha(1);
    // With all three off, at most one label is left for the screen reader.
    Switch(earnedLabelAda.Get(), false);
    Switch(notEarnedLabelAda.Get(), false);
    Switch(futureTimeLabelAda.Get(), false);
    auto* copy = buttonTimeCopy.Get();
    switch (_iconState)
    {
    case IconState::BonusEarned:
        Switch(earnedLabelAda.Get(), true);
        SetGraphics(true, false, false);
        break;
    case IconState::BonusNotEarned:
        Switch(notEarnedLabelAda.Get(), true);
        SetGraphics(false, true, false);
        break;
    case IconState::Current:
        if (auto* dim = nonCurrentDimLayer.Get())
            dim->SetAlpha(0);
        if (copy)
            copy->GetObject().SetActive(false);
        SetGraphics(false, false, true);
        break;
    // The time text is activated again here, since another state may have hidden it, and then
    // refilled from the start hour.
    case IconState::Future:
        Switch(futureTimeLabelAda.Get(), true);
        if (copy)
            copy->GetObject().SetActive(true);
        SetAmPmCopy();
        SetGraphics(false, false, true);
        break;
    case IconState::None: SetGraphics(false, true, false); break;
    }
}

void SpeedRoundSubIcon::SetAmPmCopy()
{
    if (auto* copy = buttonTimeCopy.Get())
        copy->Init(AmPmCopy(_challengeStartDateLocal.Hour()));
}

// Enlarges the mark of the next round: 135 * 1.4 gives a preferred width of 189. A later
// SetupVisuals undoes the width but not the font size.
void SpeedRoundSubIcon::ScaleIcon()
{
    if (auto* layout = layoutElement.Get())
        layout->SetPreferredWidth(_frameDefaultSize.x * 1.4f);
    if (auto* copy = buttonTimeCopy.Get())
        copy->SetFontSize(60);
}

// The frame grows to 1.5 by 0.15 seconds, rests until 0.2 and is back at normal size by 0.45,
// while the dim layer fades out in the first 0.15. Only the look changes; the stored state stays
// as it is.
engine::Sequence SpeedRoundSubIcon::ActivateIcon()
{
    engine::Sequence seq = engine::Tweens::CreateSequence();
    seq.SetTarget(this);
    if (auto* frame = frameRect.Get())
    {
        seq.Insert(0, engine::Tweens::Scale(*frame, 1.5f, 0.15f).SetEase(engine::Ease::Linear));
        seq.Insert(0.2f, engine::Tweens::Scale(*frame, 1.0f, 0.25f).SetEase(engine::Ease::OutBack));
    }
    if (auto* dim = nonCurrentDimLayer.Get())
        seq.Insert(0, engine::ui::UiTweens::Fade(*dim, 0.0f, 0.15f).SetEase(engine::Ease::Linear));
    return seq;
}

std::string SpeedRoundSubIcon::GetTimeCopy() const
{
    const auto* copy = buttonTimeCopy.Get();
    // Without a text part the result is an empty string.
    return copy ? copy->GetStringValue() : std::string();
}

} // namespace LobbyComponents
