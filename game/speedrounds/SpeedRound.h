#pragma once

#include "game/data/DailyChallengeCompletePayload.h"
#include "game/data/DailyChallengeData.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Controller
{
class LetterContainerController;
class LevelInfoHeaderController;
} // namespace Controller

namespace SpeedRounds
{

// The base of the speed-round kinds. The speed-round scene keeps one component of each kind and
// drives the selected one: Init at set-up (after the wheel holds the round's letters and the header
// is in speed-round mode), StartGame when the countdown ends, CheckUserSelection for every word,
// TimeUp when the timer runs out, CleanUp when the scene selects another kind or leaves.
//
// A kind ends a round itself: it writes GameCompletePayload and then calls GameOver (goal) or the
// callback given to TimeUp, from a callback at the end of a tween sequence.
class SpeedRound : public engine::Component
{
public:
    using Callback = std::function<void()>;

    static constexpr std::int32_t EntriesMinimum = 10;

    engine::Handle<Controller::LetterContainerController> LetterContainer;
    engine::Handle<Controller::LevelInfoHeaderController> Header;
    Callback GameOver;

    // The result of the last finished round; replaced (never merged) at each round end.
    static inline Objects::DailyChallengeCompletePayload GameCompletePayload;

    virtual void Init(const Objects::DailyChallengeData& dailyChallengeData,
                      Controller::LetterContainerController* letterContainer,
                      Controller::LevelInfoHeaderController* header, Callback gameOver);
    virtual void StartGame() = 0;
    virtual void CheckUserSelection(const std::string& selection) = 0;
    virtual void TimeUp(Callback gameOver) = 0;
    virtual void CleanUp() = 0;

    // GameCompletePayload = entries: the larger of `entriesMinimum` and the header's entries; tokens 0.
    void GenerateGameCompletePayload(std::int32_t entriesMinimum);

    // The entries rule of the kinds that pay entries: ceiling(2 max / 3 n) per word and
    // ceiling(max / 3 time) per second left, in single precision. A word count or a time of 0 (or
    // less) pays nothing rather than an infinite value.
    static std::int32_t EntriesPerWord(std::int32_t maxEntries, std::int32_t wordCount);
    static std::int32_t EntriesPerSecond(std::int32_t maxEntries, std::int32_t timeSeconds);
    // What one accepted word pays: the per-word entries, plus per-second entries times the seconds
    // left rounded up when it completes the round; never more than the room left under the maximum,
    // never negative.
    static std::int32_t WordAward(std::int32_t perWord, std::int32_t perSecond, bool completesRound,
                                  float secondsLeft, std::int32_t maximum, std::int32_t alreadyAwarded);

    // The characters of a word, one string each (UTF-8 aware).
    static std::vector<std::string> Characters(const std::string& word);

    static void ResetStatics() { GameCompletePayload = {}; }

protected:
    // The entries fields shared in name and meaning by Word Rush, Mystery Words and the crossword.
    std::int32_t _entriesMinimum = EntriesMinimum;
    std::int32_t _entriesMaximum = 0;
    std::int32_t _entriesEarnedPerWordFound = 0;
    std::int32_t _entriesEarnedPerSecondRemaining = 0;

    void SetEntriesFields(const Objects::DailyChallengeData& data, std::int32_t wordCount);
    // Awards the entries of an accepted word through the header (delay 0).
    void AwardWordEntries(bool completesRound);
    // Creates the kind's debug group with its buttons, hidden, once per run.
    void CreateDebugGroup(const std::string& name, Callback completeWord, Callback completeGame);
    static void ShowDebugGroup(const std::string& name);
    // The scene's sound by name, through the speed-round scene.
    static void PlayGoalSound();
    static void SpeakText(const std::string& text);
};

} // namespace SpeedRounds
