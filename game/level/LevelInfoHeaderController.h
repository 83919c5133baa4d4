/*
 * Joins handles to widgets, filled in by scene-building code, with plain integers that hold the
 * running totals. An Init call chooses the mode and takes the callbacks, and the award, word
 * counter and timer calls then change what the header shows. Calls that return a Sequence let the
 * caller chain work onto the animation, and the current callout is also kept in a member.
 */
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine::access
{
// Handles and pointers to these types need no full definition here, so the source files that work
// with the widgets include their headers.
class AccessibleGroupRoot;
}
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
namespace GameObjects
{
class DailyChallengeTimer;
class DynamicNumberContainer;
class LayeredText;
class ParticleEffect;
class WordGoalMeter;
} // namespace GameObjects

namespace Controller
{

// The strip above the letter wheel. Level mode: lobby button, level and puzzle labels, the points
// counter with a floating award. Speed-round mode: lobby button, the round timer and the word goal
// meter with its found/total label, plus full-width callouts. It keeps the game's running totals.
class LevelInfoHeaderController final : public engine::Component
{
public:
    using ClipPtr = std::shared_ptr<engine::audio::AudioClip>;
    using Action = std::function<void()>;

    // --- set in the scene ---------------------------------------------------------------------------
    engine::Handle<engine::ui::CanvasGroup> blockerCanvasGroup;
    engine::Handle<engine::ui::Button> levelLobbyBtn;
    engine::Handle<engine::text::Label> levelLabel;
    engine::Handle<engine::text::Label> puzzleLabel;
    engine::Handle<engine::ui::Button> challengeLobbyBtn;
    engine::Handle<GameObjects::DailyChallengeTimer> dailyChallengeTimer;
    engine::Handle<GameObjects::DynamicNumberContainer> pointsCount;
    engine::Handle<engine::ui::RectTransform> pointsCounterRect;
    engine::Handle<engine::ui::RectTransform> floatingAwardedPointsRect;
    engine::Handle<GameObjects::LayeredText> floatingAwardedPointsLabel;
    engine::Handle<GameObjects::WordGoalMeter> wordsCountMeter;
    engine::Handle<engine::text::Label> wordsCountLabel;
    std::vector<engine::Handle<engine::ui::RectTransform>> calloutCongratulationsRectList;
    engine::Handle<engine::ui::RectTransform> calloutPuzzleCompleteRect;
    engine::Handle<engine::ui::RectTransform> calloutGreatJobRect;
    engine::Handle<engine::ui::RectTransform> calloutTimesUpRect;
    engine::Handle<engine::ui::RectTransform> calloutGlowRect;
    engine::Handle<GameObjects::ParticleEffect> calloutStarsParticleSystem;
    // Shared pointers keep a clip alive for as long as this list holds it. Playback goes by clip
    // name, not by position in the list.
    std::vector<ClipPtr> audioClips;
    engine::Handle<engine::access::AccessibleGroupRoot> groupRoot;

    // --- running totals -------------------------------------------------------------------------------
    std::int32_t Points = 0;
    // These totals are plain public fields, so assigning one directly runs no code of this class.
    // Use the award and counter calls when the display has to follow.
    std::int32_t Entries = 0;
    std::int32_t Tokens = 0;
    std::int32_t WordsFound = 0;
    std::int32_t WordsTotal = 0;

    void InitForLoadLevel(Action backToLobby, const std::string& levelInfo, const std::string& puzzleInfo);
    // The three callbacks share one type, so the compiler accepts them in any order. Keep to time
    // up, pause, back to lobby.
    void InitForDailyChallenge(float timerSeconds, Action timeUp, Action pause, Action backToLobby);

    void AutofillPoints(std::int32_t points);
    // Hands back its sequence so a caller can wait for the points animation; the entries and
    // tokens versions return nothing to wait on.
    engine::Sequence AwardPoints(std::int32_t points, float delay);
    void AwardEntries(std::int32_t entries, float delay);
    void AwardTokens(std::int32_t tokens, float delay);

    void InitializeWordCounter(std::int32_t wordsTotal);
    // Takes the absolute number found, while IncrementWordCounter takes just a delay and relies on
    // the count already held.
    void SetWordCounter(std::int32_t wordsFound, float delay);
    void IncrementWordCounter(float delay);
    std::string GetWordsString() const;

    void SetTimer(float seconds);
    void StartTimer();
    void StopTimer();
    void UnpauseTimer();
    float GetTime() const;

    // The rect is borrowed, not owned. Three bools in a row are easy to swap: flare, input
    // blocking, then persistent visuals.
    engine::Sequence FlashCallout(engine::ui::RectTransform* calloutRect, float calloutDelay, float calloutDuration,
                                  const std::string& calloutAdaText, bool showFlare, bool blockInput,
                                  bool persistentVisuals);
    // An empty banner list flashes nothing and returns a null sequence.
    engine::Sequence FlashRandomCongratulationsCallout(float calloutDelay, float calloutDuration, bool showFlare,
                                                       bool blockInput);
    engine::Sequence FlashPuzzleCompleteCallout(float calloutDelay, float calloutDuration);
    engine::Sequence FlashGreatJobCallout(float calloutDelay, float calloutDuration);
    engine::Sequence FlashTimesUpCallout(float calloutDelay, float calloutDuration);
    void InitializeCallouts(bool enable);

    void SetAdaStatus(bool status);

    // The callout sequence playing, if any.
    engine::Sequence CalloutSequence() const { return _calloutSequence; }

protected:
    void Start() override;
    void Update() override;

private:
    void ResetTotals();
    void UpdateWordsLabel();
    void PlaySoundEffect(const std::string& clipName);
    // Returns a fresh vector of non-owning pointers, good only while the callout objects exist.
    std::vector<engine::ui::RectTransform*> CalloutRects() const;

    bool _readerEnabled = false;
    engine::Vector3 _floatingAwardedPointsStartPos;
    // A single slot, so one callout sequence can be remembered at a time.
    engine::Sequence _calloutSequence;
};

} // namespace Controller
