#pragma once

#include "game/data/UserSpeedRoundData.h"
#include "game/shell/AudioController.h"
#include "game/speedrounds/DailyChallengeController.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/time/DateTime.h"
#include "engine/tween/Sequence.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine
{
class Transform;
}
namespace engine::access
{
class AccessibleButton;
class AccessibleLabel;
} // namespace engine::access
namespace engine::text
{
class Label;
}
namespace engine::ui
{
class Button;
class CanvasGroup;
class RectTransform;
} // namespace engine::ui

namespace LobbyComponents
{

// One tile of the lobby's speed-round strip: the round's start time, the background panel of its
// mode and the foreground of a playable round. A tap starts a round of the tile's mode.
class SpeedRoundFeatureIcon final : public engine::Component
{
public:
    using Mode = Controller::DailyChallengeController::SpeedRoundMode;
    using LobbySounds = Controller::AudioController::LobbySounds;

    // --- set in the scene (the template) ------------------------------------------------------------
    engine::Handle<engine::text::Label> timeLabel;
    engine::Handle<engine::Transform> wordRushBgPanelTransform;
    engine::Handle<engine::Transform> crosswordCountdownBgPanelTransform;
    engine::Handle<engine::Transform> mysteryWordsBgPanelTransform;
    engine::Handle<engine::Transform> currentSpeedRoundFgPanelTransform;
    engine::Handle<engine::ui::CanvasGroup> currentSpeedRoundFgPanelContainerCanvasGroup;
    engine::Handle<engine::ui::Button> mainBtn;
    engine::Handle<engine::access::AccessibleLabel> mainAccessibleLabel;
    engine::Handle<engine::access::AccessibleButton> mainAccessibleButton;
    std::vector<Controller::AudioController::ClipPtr> audioClips;

    // QA switch of the framework host's "Unlock Future Speed Rounds" menu option.
    static inline bool UnlockFutureSpeedRounds = false;

    engine::Sequence SetupIcon(const Objects::UserSpeedRoundData& data, std::int32_t speedRoundIndex);
    void SetupAccessibleLabel();
    engine::Sequence SetupVisuals();
    void RefreshIconVisuals();
    engine::Sequence DeleteIcon();
    void BeginSpeedRound();
    engine::Task<void> LoadDailyChallengeDataFromServer(std::string url);
    void PlaySoundEffect(LobbySounds sound);

    std::int32_t GetSpeedRoundIconIndex() const { return _speedRoundIndex; }
    engine::DateTime GetStartDate() const { return _challengeStartDateLocal; }
    engine::DateTime GetEndDate() const { return _challengeEndDateLocal; }
    const Objects::UserSpeedRoundData& GetSpeedRoundData() const { return _speedRoundData; }
    Mode GetMode() const { return _challengeMode; }
    engine::Transform* ActiveBgPanel() const { return _activeBgPanelTransform.Get(); }

    // "Word Rush", "Crossword Countdown", "Mystery Words"; "" for any other mode.
    static std::string MakeModeString(Mode mode);
    // "h:mm AM" / "h:mm PM" (12:05 AM for 00:05, 1:07 PM for 13:07).
    static std::string MakeTimeString(const engine::DateTime& dateTime);
    // Start and end of a round in local time: the epoch seconds (the end plus 59 seconds), or the
    // override texts read as UTC when the start override is given.
    static engine::DateTime StartOf(const Objects::UserSpeedRoundData& data);
    static engine::DateTime EndOf(const Objects::UserSpeedRoundData& data);
    // RefreshIconVisuals on every tile of the lobby's strip.
    static void RefreshAllIcons();

protected:
    void Start() override;

private:
    void ChangePanel(engine::Sequence& sequence, engine::Transform* oldPanel, engine::ui::CanvasGroup* oldGroup,
                     engine::Transform* newPanel, engine::ui::CanvasGroup* newGroup);

    engine::Handle<engine::ui::RectTransform> _rect;
    Objects::UserSpeedRoundData _speedRoundData;
    std::int32_t _speedRoundIndex = 0;
    engine::DateTime _challengeStartDateLocal;
    engine::DateTime _challengeEndDateLocal;
    Mode _challengeMode = Mode::None;
    engine::Handle<engine::Transform> _activeBgPanelTransform;
    engine::Handle<engine::Transform> _activeFgPanelTransform;
    engine::Handle<engine::ui::CanvasGroup> _activeFgPanelCanvasGroup;
};

} // namespace LobbyComponents
