#pragma once

#include "game/data/UserSpeedRoundData.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/time/DateTime.h"
#include "engine/tween/Sequence.h"

#include <string>

namespace engine::access
{
class AccessibleLabel;
}
namespace engine::ui
{
class CanvasGroup;
class LayoutElement;
class RectTransform;
} // namespace engine::ui
namespace GameObjects
{
class LayeredText;
}

namespace LobbyComponents
{

// One hour mark of the speed-round timeline: played (bonus earned or not), current or future, with
// the round's start hour on two lines ("5" / "PM") while it lies ahead.
class SpeedRoundSubIcon final : public engine::Component
{
public:
    enum class IconState
    {
        BonusEarned = 0,
        BonusNotEarned = 1,
        Current = 2,
        Future = 3,
        None = 4
    };

    engine::Handle<engine::ui::RectTransform> frameRect;
    engine::Handle<engine::Transform> playedRect;
    engine::Handle<engine::Transform> notPlayedRect;
    engine::Handle<engine::Transform> activeRect;
    engine::Handle<engine::ui::LayoutElement> layoutElement;
    engine::Handle<engine::ui::CanvasGroup> nonCurrentDimLayer;
    engine::Handle<GameObjects::LayeredText> buttonTimeCopy;
    engine::Handle<engine::access::AccessibleLabel> earnedLabelAda;
    engine::Handle<engine::access::AccessibleLabel> notEarnedLabelAda;
    engine::Handle<engine::access::AccessibleLabel> futureTimeLabelAda;

    void UpdateIcon(const Objects::UserSpeedRoundData& data, bool resizeTimer);
    // Works out the state from the round's times and flags; true when it stayed the same.
    bool DetermineIconState();
    void SetupVisuals();
    void SetAmPmCopy();
    void ScaleIcon();
    engine::Sequence ActivateIcon();
    void SetGraphics(bool played, bool notPlayed, bool active);

    IconState GetIconState() const { return _iconState; }
    engine::ui::RectTransform* GetRect() const { return frameRect.Get(); }
    engine::DateTime GetStartDate() const { return _challengeStartDateLocal; }
    engine::DateTime GetEndDate() const { return _challengeEndDateLocal; }
    std::string GetTimeCopy() const;

    // The two-line hour: "12\nAM", "9\nAM", "12\nPM", "5\nPM".
    static std::string AmPmCopy(int hour);

private:
    Objects::UserSpeedRoundData _speedRoundData;
    IconState _iconState = IconState::None;
    engine::DateTime _challengeStartDateLocal;
    engine::DateTime _challengeEndDateLocal;
    engine::Vector2 _frameDefaultSize{135, 135};
};

} // namespace LobbyComponents
