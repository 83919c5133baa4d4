#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <deque>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace engine
{
class Object;
}
namespace GameObjects
{
class UserLetter;
}
namespace AnimationSequences
{
class BaseAnimationSequence;
class LevelGameEnd;
}

namespace Controller
{
class BaseGameController;
class LetterContainerController;
class LevelController;
}

namespace App
{

// A player for headless runs: it plays the main road of the app the way a person would, through the
// engine's pointer input only. It waits for the lobby, taps the level tile, goes through the
// first-run coaching board when the app shows it, then drags words across the wheel of the puzzle
// the game loaded (a word that is not in the puzzle, a bonus word, then every theme word), and taps
// through the end-of-game screens until the next puzzle is on. It reads public state only to know
// where to press (a letter's place, a button's rectangle) and what to spell (the level data).
//
// Presses go in one per frame; a press is only made once the target is what a finger there would
// hit, so a fade or a blocking overlay simply delays it. Every step the player takes or sees is
// reported as one line through Report.
//
// Main thread only; put it on an object kept across scene loads.
class ScriptedPlayer final : public engine::Component
{
public:
    enum class Outcome
    {
        Playing,
        Finished, // the first puzzle's end screens are done and the next puzzle is on
        Failed    // a step did not happen in time, or the result was not posted and answered (see Failure)
    };

    // How many frames one step may wait for the app before the player gives up.
    int patienceFrames = 3600;
    // After the puzzle: back to the lobby and one speed round of each of these modes from the lobby's
    // tiles ("rush", "crossword", "mystery"), each played through its end screens.
    std::vector<std::string> speedRoundModes{"rush", "crossword", "mystery"};
    // Speed rounds: drag one wrong word and let the time run out instead of spelling the goal.
    bool letSpeedRoundsTimeOut = false;
    // One line per step ("lobby: level 1, puzzle 1 of 10").
    std::function<void(const std::string& line)> Report;

    Outcome GetOutcome() const { return _outcome; }
    const std::string& Failure() const { return _failure; }
    // The words the player dragged, in order, with what the game made of them.
    const std::vector<std::string>& WordsTried() const { return _wordsTried; }
    const std::vector<std::string>& ScreensPlayed() const { return _screensPlayed; }
    // What the player saw of ads, in order: "shown <format> <unit> <placement>", "muted", "unmuted",
    // "complete", "failed" (the hub's ad and music events).
    const std::vector<std::string>& AdEvents() const { return _adEvents; }

protected:
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    enum class Step
    {
        Boot,
        Lobby,
        Coaching,
        CoachingSteps,
        Level,
        Result,
        EndScreens,
        LeaveLevel,
        SpeedRoundTile,
        SpeedRoundStart,
        SpeedRound,
        SpeedRoundResult,
        SpeedRoundEndScreens,
        Done
    };

    struct Attempt
    {
        enum class Kind
        {
            Wrong,
            Bonus,
            Theme
        };
        std::string word;
        Kind kind = Kind::Theme;
    };

    void Say(const std::string& line);
    void Fail(const std::string& why);
    void Enter(Step step);
    bool Waited() const;

    // Says the navigation bar's first refresh once it has drawn its layout, and the welcome-tokens
    // panel opening and closing.
    void WatchBar();
    // The day's welcome entries: says the popup and claims them, then says the streak's day and the
    // end of the day's rewards.
    void WatchDailyRewards();
    // The prize reveal popup, whenever it is up: says each screen and taps on through it (the winner
    // or drawing screen's confirm, the gift box, its bonus claim, confirm). True while it is up.
    bool PlayPrizeReveal();
    // The ad start, whenever it happens: the groups built, then the ad SDK initialised; then every
    // ad the SDK is asked to show.
    void WatchAds();
    // Reports the ad shows the SDK was asked for since the last look.
    void ObserveAdShows();
    // Keeps the player's observers on the hub's ad and music events (callers assign those events
    // anew before each request, so they are added back every frame).
    void ObserveAdEvents();
    void SawAdEvent(const std::string& what);
    void SawAdComplete();
    void SawAdFailed();
    void SawMusicMuted();
    void SawMusicUnMuted();
    // Before the first word: with no hint left, the hint button's rewarded offer is taken.
    // True while the offer is in progress.
    bool PlayHintOffer(Controller::LevelController& level);
    void WatchBoot();
    void PlayLobby();
    void PlayCoaching();
    void PlayCoachingSteps();
    void PlayLevel();
    void WatchResult();
    void PlayEndScreens();
    // Taps the way on from the game's current end screen (reporting each new one); the screen, or
    // null when none plays.
    AnimationSequences::BaseAnimationSequence* PlayEndScreen(Controller::BaseGameController& game,
                                                             const std::string& what);
    // Reports the game's current end screen when it is a new one; the screen, or null.
    AnimationSequences::BaseAnimationSequence* NoteEndScreen(Controller::BaseGameController& game,
                                                             const std::string& what);
    // The level result ends by itself: reports what it shows (score, tokens, entries, the chest
    // progress) and gets the daily prize's panels and the prize tutorial out of its way.
    void PlayLevelResult(AnimationSequences::LevelGameEnd& result);
    // The end of the puzzle's road: on to the speed rounds, or done.
    void PuzzleDone();

    // Speed rounds (ScriptedSpeedRounds.cpp).
    void LeaveLevel();
    void TapSpeedRoundTile();
    void WatchSpeedRoundStart();
    void PlaySpeedRound();
    void WatchSpeedRoundResult();
    void PlaySpeedRoundEndScreens();
    void PlanSpeedRoundWords();
    static std::string WrongWord(const std::vector<std::string>& wheelLetters, const std::set<std::string>& known);

    // Queues a tap on the middle of `target` (down, then up the next frame) when a finger there
    // would hit it now; false otherwise.
    bool TapIfHit(const engine::Object& target);
    void QueueTap(engine::Vector2 point);
    // Queues a drag through the wheel's letters spelling `word`; false when the wheel lacks a letter
    // or its first letter cannot be touched yet.
    bool QueueDrag(Controller::LetterContainerController& wheel, const std::string& word);
    bool WheelReady(const Controller::LetterContainerController& wheel) const;
    void PlanWords();
    bool AttemptLanded(const Attempt& attempt) const;

    static bool Hits(engine::Vector2 point, const engine::Object& target);
    static engine::Vector2 Middle(const engine::Object& object);

    Outcome _outcome = Outcome::Playing;
    std::string _failure;
    Step _step = Step::Boot;
    int _framesInStep = 0;
    int _framesSinceAction = 0;
    std::deque<std::function<void()>> _inputs;
    // What the level result has shown so far.
    bool _resultEntriesSeen = false;
    bool _resultChestSeen = false;

    // Boot milestones already reported.
    bool _scenesSeen = false;
    bool _hostSeen = false;
    bool _userSeen = false;
    bool _barSeen = false;
    bool _welcomeOpen = false;
    bool _revealOpen = false;
    std::string _revealScreen;
    bool _revealUnwrapped = false;
    bool _revealClaimed = false;
    bool _adGroupsSeen = false;
    bool _adSdkSeen = false;
    int _showsSeen = 0;
    std::vector<std::string> _adEvents;
    enum class HintOffer
    {
        NotYet,
        Opened,
        Accepted,
        Done
    };
    HintOffer _hintOffer = HintOffer::NotYet;

    bool _tileTapped = false;
    int _puzzle = 0;
    int _level = 0;
    bool _welcomeShown = false;
    bool _streakShown = false;
    bool _rewardsDue = false;
    std::vector<Attempt> _plan;
    std::size_t _next = 0;
    bool _dragging = false;
    int _tries = 0;
    int _bonusCountBefore = 0;
    std::vector<std::string> _wordsTried;
    const void* _lastScreen = nullptr;
    std::vector<std::string> _screensPlayed;

    std::size_t _speedRound = 0;
    std::vector<std::string> _roundPlan;
    std::size_t _roundNext = 0;
    int _wordsFoundBefore = 0;
    bool _popupSeen = false;
    bool _countdownSeen = false;
    bool _confirmTapped = false;
};

} // namespace App
