#pragma once

#include "game/tutorials/BaseFtux.h"

#include "engine/core/Handle.h"

#include <functional>
#include <string>
#include <vector>

namespace Objects
{
struct UserSpeedRoundData;
}
namespace engine
{
class DateTime;
}
namespace engine::access
{
class AccessibleGroupRoot;
}
namespace engine::ui
{
class Button;
class CanvasGroup;
} // namespace engine::ui

namespace Ftux
{

class FtuxDialogue;

// The first speed-round tutorial: an unlock message in the lobby, then the speed-round scene's
// goal, word-length and get-ready steps, the real round, and an ending bubble with the day's round
// times. InProgress is true from StartFtux (or StartFromMiddle) until the finished handler runs.
class SpeedRoundFtux final : public BaseFtux
{
public:
    static constexpr const char* STARTING_DIALOGUE_TEXT =
        "A new Speed Round just unlocked! Play now to earn 25,000 bonus tokens!";
    static constexpr const char* GUESS_DIALOGUE_TEXT = "Guess all 7 words in 60 seconds!";
    static constexpr const char* ENDING_DIALOGUE_TEXT = "Amazing! Come back to play Speed Rounds every day at ";

    static inline bool InProgress = false;

    engine::Handle<engine::ui::CanvasGroup> canvasGroup;
    engine::Handle<FtuxDialogue> dialogue;
    engine::Handle<engine::access::AccessibleGroupRoot> groupRoot;
    engine::Handle<engine::ui::Button> playBtn;

    void StartFtux() override;
    void FinishFtux() override;
    void CheckConditions() override { ReadyToShow = true; }
    bool IsFinished() const override
    {
        return ReadFlag(&PersistentData::StoredPersistentData::speedRoundFtuxFinished);
    }
    void MarkFinished() override { SetFlag(&PersistentData::StoredPersistentData::speedRoundFtuxFinished); }

    void StartingStep();
    void StartFromMiddle();
    void GuessStep();
    void WordLengthStep();
    void GetReadyStep();
    void StartGame();
    void EndingStep(std::function<void()> callback);

    void InitSpeedRoundTimes(const std::vector<Objects::UserSpeedRoundData>& rounds);
    const std::string& SpeedRoundTimesCopy() const { return _speedRoundTimesCopy; }
    // The hour of a local time as "12 AM", "1 AM" .. "11 PM".
    static std::string MakeTimeString(const engine::DateTime& localTime);

    static void ResetStatics() { InProgress = false; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OpenBubble(const std::string& text, int pose);

    std::string _speedRoundTimesCopy;
};

} // namespace Ftux
