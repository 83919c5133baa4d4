/*
 * Declares the panel that shows the day's speed rounds and animates the opening of the next one.
 * The scene supplies its parts as handles, and the methods look each one up when needed, so a
 * missing part drops only its own effect. Init comes first, since the next start and the icon to
 * animate come from the container it fills.
 */
#pragma once

#include "game/data/UserSpeedRoundData.h"
#include "game/shell/AudioController.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/time/DateTime.h"
#include "engine/tween/Sequence.h"

#include <vector>

namespace engine::text
{
class Label;
}
namespace engine::ui
{
class CanvasGroup;
class RectTransform;
} // namespace engine::ui
namespace GameObjects
{
class ConfettiController;
}

namespace LobbyComponents
{

class SpeedRoundSubContainer;

// The day's speed rounds as a timeline with the next start's hour and a clock that wakes up when
// the next round opens.
class SpeedRoundSub final : public engine::Component
{
public:
    using LobbySounds = Controller::AudioController::LobbySounds;

    // Its alpha is the panel's only visibility state; VisibilityStatus reads it back.
    engine::Handle<engine::ui::CanvasGroup> speedRoundSubCanvas;
    engine::Handle<engine::ui::RectTransform> speedRoundSubRect;
    engine::Handle<engine::text::Label> speedRoundSubTime;
    engine::Handle<GameObjects::ConfettiController> speedRoundSubConfetti;
    // Source of the next start and its icon; without it Init leaves the label untouched.
    engine::Handle<SpeedRoundSubContainer> speedRoundSubContainer;
    engine::Handle<engine::ui::RectTransform> clockRect;
    engine::Handle<engine::ui::RectTransform> lockRect;
    std::vector<Controller::AudioController::ClipPtr> audioClips;

    void Init(const std::vector<Objects::UserSpeedRoundData>& speedRounds);
    // Returns the sequence so that the caller can combine it with others.
    engine::Sequence PlaySpeedRoundActiveAnimation();
    void ShowSpeedRoundSub();
    void HideSpeedRoundSub();
    bool VisibilityStatus() const;
    engine::ui::RectTransform* GetSpeedRoundSubRect() const { return speedRoundSubRect.Get(); }
    engine::ui::CanvasGroup* GetSpeedRoundSubCanvasGroup() const { return speedRoundSubCanvas.Get(); }
    void PopConfetti();
    // Gives a default DateTime when there is no container.
    engine::DateTime GetNextSpeedRoundStartDate() const;
    void PlaySoundEffect(LobbySounds sound);
};

} // namespace LobbyComponents
