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
class Component;
class DateTime;
class Object;
} // namespace engine
namespace engine::access
{
class AccessibleButton;
class AccessibleGroupRoot;
} // namespace engine::access
namespace engine::ui
{
class Button;
}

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
    static constexpr const char* WORD_LENGTH_DIALOGUE_TEXT = "The longer the word, the higher you'll score!";
    static constexpr const char* GET_READY_DIALOGUE_TEXT = "When you're ready, tap below to get started!";
    static constexpr const char* ENDING_DIALOGUE_TEXT = "Amazing! Come back to play Speed Rounds every day at ";
    static constexpr float ANCHOR_OFFSET_GUESS = 0.25f;
    static constexpr float ANCHOR_OFFSET_WORD_LENGTH = 0.35f;
    static constexpr float ANCHOR_OFFSET_GET_READY = 0.25f;

    static inline bool InProgress = false;

    // --- set in the layout --------------------------------------------------------------------------
    engine::Handle<FtuxDialogue> ftuxDialogue;
    // PLAY NOW of the get-ready step.
    engine::Handle<engine::ui::Button> playBtn;
    // The word-length explanation.
    engine::Handle<engine::Object> wordLengthTextObj;
    engine::Handle<engine::access::AccessibleGroupRoot> groupRoot;
    // Kept hidden by every step.
    engine::Handle<engine::access::AccessibleButton> accessiblePlayBtn;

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
    void SetGroup(bool on);
    void ShowBubble(bool shown);
    void SetActive(engine::Component* component, bool active);
    // Blocker on: catches input and fades to the bubble's shade.
    void BlockerOn();
    // The main text and pose, the tap line, and the screen reader's next button and focus.
    void TapStep(const std::string& text, int pose, bool focus);

    std::string _speedRoundTimesCopy;
};

} // namespace Ftux
