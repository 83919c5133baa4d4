/*
 * Supplies the locked wording and icons for the shared prompt: ShowScreen formats the opening
 * hour, rewires the confirm button and hands the texts to Present.
 */
#include "game/speedrounds/SpeedRoundLockedPrompt.h"

#include "engine/ui/Button.h"

namespace GameObjects
{

std::array<engine::Transform*, 4> SpeedRoundLockedPrompt::Icons() const
{
    // The order is fixed by Present, which picks an icon by index.
    return {lockedSpeedRoundRect.Get(), lockedWordRushRect.Get(), lockedCrosswordCountdownRect.Get(),
            lockedMysteryWordsRect.Get()};
}

std::string SpeedRoundLockedPrompt::MakeTimeString(const engine::DateTime& dateTime)
{
    // Hours 0 and 12 need their own cases, as the general rules would give "0am" and "0pm". Hour
    // 17 gives 17 - 12, "5pm".
    const int hour = dateTime.Hour();
    if (hour == 0)
        return "12am";
    if (hour < 12)
        return std::to_string(hour) + "am";
    if (hour == 12)
        return "12pm";
    return std::to_string(hour - 12) + "pm";
}

void SpeedRoundLockedPrompt::ShowScreen(Mode mode, const engine::DateTime& unlockTime, std::function<void()> callback)
{
    const std::string time = MakeTimeString(unlockTime);
    if (auto* confirm = confirmBtn.Get())
    {
        // Drops the listener of an earlier showing, whose callback would otherwise run as well.
        confirm->onClick.RemoveAllListeners();
        confirm->onClick.AddListener([this, callback = std::move(callback)] {
            HideScreen();
            if (callback)
                callback();
        });
    }
    Present(mode, "LOCKED!", "Come back at " + time + "\nto play this round!",
            "Come back at " + time + " to play this round!", "OKAY");
}

} // namespace GameObjects
