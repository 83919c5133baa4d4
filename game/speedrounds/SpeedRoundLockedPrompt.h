#pragma once

#include "game/speedrounds/SpeedRoundPrompt.h"

#include "engine/time/DateTime.h"

namespace GameObjects
{

// "LOCKED!": a round of a mode that is not open yet, with the hour at which it opens.
class SpeedRoundLockedPrompt final : public SpeedRoundPrompt
{
public:
    engine::Handle<engine::Transform> lockedSpeedRoundRect;
    engine::Handle<engine::Transform> lockedWordRushRect;
    engine::Handle<engine::Transform> lockedCrosswordCountdownRect;
    engine::Handle<engine::Transform> lockedMysteryWordsRect;

    // `callback` (may be empty) runs after the confirm button has hidden the prompt.
    void ShowScreen(Mode mode, const engine::DateTime& unlockTime, std::function<void()> callback = {});
    // The hour without minutes, as it stands (no time-zone conversion): "12am", "9am", "12pm", "5pm".
    static std::string MakeTimeString(const engine::DateTime& dateTime);

protected:
    std::array<engine::Transform*, 4> Icons() const override;
};

} // namespace GameObjects
