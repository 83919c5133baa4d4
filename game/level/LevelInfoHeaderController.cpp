/*
 * Runs the header above a puzzle, which switches between a level mode with a points counter and a
 * daily challenge mode with a timer and word meter. One of the two init methods comes first: it
 * clears the running totals, rewires the lobby button of its mode and shows or hides the widgets.
 * Award and counter calls then change the stored totals at once, while the display may catch up
 * later through a tween sequence. Callouts share one stored sequence, so starting a new one first
 * ends the one still running. Scene references are looked up and null-checked at use, so a missing
 * widget drops its own part of the display and the totals still count.
 */
#include "game/level/LevelInfoHeaderController.h"

#include "game/level/DailyChallengeTimer.h"
#include "game/widgets/ParticleEffect.h"
#include "game/level/WordGoalMeter.h"
#include "game/shell/AudioController.h"
#include "game/widgets/DynamicNumberContainer.h"
#include "game/widgets/LayeredText.h"

#include "framework/core/Qor.h"

#include "engine/access/AccessibleGroupRoot.h"
#include "engine/access/ScreenReader.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/text/Label.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace Controller
{

namespace
{
// The enumerator's name doubles as the clip's name, which PlaySoundEffect compares exactly.
// Renaming either one alone silences that sound without an error.
std::string SoundName(AudioController::LetterContainerSounds sound)
{
    return engine::EnumName(sound);
}

// Clearing first keeps repeated inits from stacking handlers, which would run the lobby action
// several times per click. An empty action leaves the button with no listener.
void ReplaceListeners(engine::ui::Button* button, std::function<void()> action)
{
    if (!button)
        return;
    button->onClick.RemoveAllListeners();
    if (action)
        button->onClick.AddListener(std::move(action));
}

void SetObjectActive(engine::Component* component, bool active)
{
    if (component)
        component->GetObject().SetActive(active);
}
} // namespace

// Records where the floating award rests, which AwardPoints needs to put it back after its flight,
// so this has to run before the first award. The zero scale hides the award until then.
void LevelInfoHeaderController::Start()
{
    _readerEnabled = engine::access::ScreenReader::Instance().IsEnabled();
    if (auto* award = floatingAwardedPointsRect.Get())
    {
        const engine::Vector3 local = award->LocalPosition();
        _floatingAwardedPointsStartPos = {local.x, local.y, 0};
        award->SetLocalScale({0, 0, 0});
    }
}

// Both lobby buttons follow the timer's pause state each frame, so setting their interactable flag
// elsewhere lasts only until the next update while a timer exists.
void LevelInfoHeaderController::Update()
{
    auto* timer = dailyChallengeTimer.Get();
    if (!timer)
        return;
    const bool usable = timer->GetPauseButtonState();
    if (auto* b = levelLobbyBtn.Get())
        b->SetInteractable(usable);
    if (auto* b = challengeLobbyBtn.Get())
        b->SetInteractable(usable);
}

// The word counter is not part of this reset; InitializeWordCounter has to be called for a new
// puzzle's words.
void LevelInfoHeaderController::ResetTotals()
{
    Points = 0;
    Entries = 0;
    Tokens = 0;
    if (auto* counter = pointsCount.Get())
        counter->SetInitialText(0);
}

void LevelInfoHeaderController::InitForLoadLevel(Action backToLobby, const std::string& levelInfo,
                                                 const std::string& puzzleInfo)
{
    ResetTotals();
    ReplaceListeners(levelLobbyBtn.Get(), std::move(backToLobby));
    if (auto* label = levelLabel.Get())
        label->SetText(levelInfo);
    if (auto* label = puzzleLabel.Get())
        label->SetText(puzzleInfo);
    SetObjectActive(levelLobbyBtn.Get(), true);
    SetObjectActive(pointsCount.Get(), true);
    SetObjectActive(floatingAwardedPointsRect.Get(), true);
    SetObjectActive(challengeLobbyBtn.Get(), false);
    SetObjectActive(dailyChallengeTimer.Get(), false);
    SetObjectActive(wordsCountMeter.Get(), false);
    InitializeCallouts(false);
}

// Only prepares the timer; StartTimer and the other timer methods are separate calls. Both
// callbacks are dropped if the scene has no timer.
void LevelInfoHeaderController::InitForDailyChallenge(float timerSeconds, Action timeUp, Action pause,
                                                      Action backToLobby)
{
    ResetTotals();
    ReplaceListeners(challengeLobbyBtn.Get(), std::move(backToLobby));
    engine::Log::Info("timerSeconds: " + std::to_string(timerSeconds));
    if (auto* timer = dailyChallengeTimer.Get())
    {
        timer->Init(timerSeconds);
        timer->TimeUp = std::move(timeUp);
        timer->Pause = std::move(pause);
    }
    SetObjectActive(challengeLobbyBtn.Get(), true);
    SetObjectActive(dailyChallengeTimer.Get(), true);
    SetObjectActive(wordsCountMeter.Get(), true);
    InitializeCallouts(true);
    SetObjectActive(levelLobbyBtn.Get(), false);
    SetObjectActive(pointsCount.Get(), false);
    SetObjectActive(floatingAwardedPointsRect.Get(), false);
}

// Adds points without the flight, the count-up or the sound of AwardPoints.
void LevelInfoHeaderController::AutofillPoints(std::int32_t points)
{
    Points += points;
    if (auto* counter = pointsCount.Get())
        counter->SetInitialText(static_cast<float>(Points));
}

// The total is raised before anything moves, so Points is already right when this returns. With
// 120 points and an award of 30, the counter is set to 120, Points becomes 150, and the counter
// runs from 120 to 150 starting 0.8 s after the delay and taking 0.35 s. The returned sequence
// lets the caller build on the animation.
engine::Sequence LevelInfoHeaderController::AwardPoints(std::int32_t points, float delay)
{
    const std::int32_t from = Points;
    if (auto* counter = pointsCount.Get())
        counter->SetInitialText(static_cast<float>(from));
    Points += points;
    const std::int32_t to = Points;
    if (auto* label = floatingAwardedPointsLabel.Get())
        label->Init("+" + std::to_string(points));

    engine::Sequence sequence = engine::Tweens::CreateSequence();
    sequence.SetTarget(this);
    const float d = delay;
    sequence.InsertCallback(d, [this] { PlaySoundEffect(SoundName(AudioController::LetterContainerSounds::WordFound)); });
    if (auto* award = floatingAwardedPointsRect.Get())
    {
        engine::Tween grow = engine::Tweens::Scale(*award, 1.25f, 0.2f);
        grow.SetEase(engine::Ease::Linear);
        engine::Tween settle = engine::Tweens::Scale(*award, 1.0f, 0.1f);
        settle.SetEase(engine::Ease::Linear);
        sequence.Insert(d, grow);
        sequence.Insert(d, settle);
        if (auto* target = pointsCounterRect.Get())
        {
            // The target position is read now, not when the flight starts, so a counter that moves
            // during the delay is not followed.
            engine::Tween fly = engine::Tweens::Move(*award, target->Position(), 0.5f);
            fly.SetEase(engine::Ease::InQuint);
            engine::Tween shrink = engine::Tweens::Scale(*award, 0.0f, 0.5f);
            shrink.SetEase(engine::Ease::InQuint);
            sequence.Insert(d + 0.35f, fly);
            sequence.Insert(d + 0.35f, shrink);
        }
        // The flight and the shrink end 0.85 s after the delay. The award goes back to its rest
        // position at 0.9 s, when its scale is zero, so the jump is not seen. The handle covers
        // the award being destroyed before then.
        engine::Handle<engine::ui::RectTransform> awardHandle(award);
        const engine::Vector3 rest = _floatingAwardedPointsStartPos;
        sequence.InsertCallback(d + 0.9f, [awardHandle, rest] {
            if (auto* a = awardHandle.Get())
                a->SetLocalPosition(rest);
        });
    }
    if (auto* counter = pointsCount.Get())
        sequence.Insert(d + 0.8f, counter->SetText(static_cast<float>(from), static_cast<float>(to), 0.35f, true));
    sequence.InsertCallback(d + 0.8f,
                            [this] { PlaySoundEffect(SoundName(AudioController::LetterContainerSounds::PointsCounter)); });
    return sequence;
}

// Nothing is animated here: the total changes and the sound plays at once, whatever delay is
// passed.
void LevelInfoHeaderController::AwardEntries(std::int32_t entries, float /*delay*/)
{
    Entries += entries;
    PlaySoundEffect(SoundName(AudioController::LetterContainerSounds::WordFound));
}

void LevelInfoHeaderController::AwardTokens(std::int32_t tokens, float /*delay*/)
{
    Tokens += tokens;
    PlaySoundEffect(SoundName(AudioController::LetterContainerSounds::WordFound));
}

// Both numbers are set before the label is refreshed, because its text is built from the two
// fields. A total of 10 gives "0/10".
void LevelInfoHeaderController::InitializeWordCounter(std::int32_t wordsTotal)
{
    WordsFound = 0;
    WordsTotal = wordsTotal;
    if (auto* meter = wordsCountMeter.Get())
        meter->InitializeWordGoalMeter(wordsTotal);
    UpdateWordsLabel();
}

// Takes the absolute number found, not an increase, and does not clamp it to the total.
void LevelInfoHeaderController::SetWordCounter(std::int32_t wordsFound, float /*delay*/)
{
    WordsFound = wordsFound;
    if (auto* meter = wordsCountMeter.Get())
        meter->UpdateWordGoalMeter(wordsFound);
    UpdateWordsLabel();
}

void LevelInfoHeaderController::IncrementWordCounter(float delay)
{
    SetWordCounter(WordsFound + 1, delay);
}

void LevelInfoHeaderController::UpdateWordsLabel()
{
    if (auto* label = wordsCountLabel.Get())
        label->SetText(std::to_string(WordsFound) + "/" + std::to_string(WordsTotal));
}

// Reads the text on show rather than the fields, so it is empty when there is no label.
std::string LevelInfoHeaderController::GetWordsString() const
{
    auto* label = wordsCountLabel.Get();
    return label ? label->Text() : std::string();
}

// Sets the time only; the TimeUp and Pause callbacks given to InitForDailyChallenge are not
// assigned again.
void LevelInfoHeaderController::SetTimer(float seconds)
{
    if (auto* timer = dailyChallengeTimer.Get())
        timer->Init(seconds);
}

void LevelInfoHeaderController::StartTimer()
{
    if (auto* timer = dailyChallengeTimer.Get())
        timer->StartTimerExt();
}

void LevelInfoHeaderController::StopTimer()
{
    if (auto* timer = dailyChallengeTimer.Get())
        timer->StopTimer();
}

void LevelInfoHeaderController::UnpauseTimer()
{
    if (auto* timer = dailyChallengeTimer.Get())
        timer->UnPauseTimer();
}

// Zero also stands for a missing timer, so the result alone does not tell that from a timer
// reading zero.
float LevelInfoHeaderController::GetTime() const
{
    auto* timer = dailyChallengeTimer.Get();
    return timer ? timer->GetTime() : 0.0f;
}

// The glow is in the list so that it is hidden and shown together with the banners it lights.
// Unset entries are left out, so callers need no null check.
std::vector<engine::ui::RectTransform*> LevelInfoHeaderController::CalloutRects() const
{
    std::vector<engine::ui::RectTransform*> rects;
    for (const auto& banner : calloutCongratulationsRectList)
        if (auto* r = banner.Get())
            rects.push_back(r);
    for (auto* r : {calloutPuzzleCompleteRect.Get(), calloutGreatJobRect.Get(), calloutTimesUpRect.Get(),
                    calloutGlowRect.Get()})
        if (r)
            rects.push_back(r);
    return rects;
}

// Drops a running callout first, so its tweens cannot scale a banner again after the reset. When
// enabling, the banners are shrunk to zero before they are activated; the other order could show
// them at full size.
void LevelInfoHeaderController::InitializeCallouts(bool enable)
{
    if (_calloutSequence.IsActive())
        _calloutSequence.Kill();
    _calloutSequence = {};
    const auto rects = CalloutRects();
    if (enable)
    {
        for (auto* r : rects)
            r->SetLocalScale({0, 0, 0});
        if (auto* stars = calloutStarsParticleSystem.Get())
            stars->Stop();
    }
    for (auto* r : rects)
        r->GetObject().SetActive(enable);
    if (auto* stars = calloutStarsParticleSystem.Get())
        stars->GetObject().SetActive(enable);
}

engine::Sequence LevelInfoHeaderController::FlashCallout(engine::ui::RectTransform* calloutRect, float calloutDelay,
                                                         float calloutDuration, const std::string& calloutAdaText,
                                                         bool showFlare, bool blockInput, bool persistentVisuals)
{
    // A running callout finishes at once, callbacks included, so its release of the blocker runs
    // before this one takes hold.
    if (_calloutSequence.IsActive())
        _calloutSequence.Complete(true);

    engine::Sequence sequence = engine::Tweens::CreateSequence();
    sequence.SetTarget(this);
    _calloutSequence = sequence;

    const float d = calloutDelay;
    // The time at which the visuals start to leave: delay, 0.3 s of pop, then the hold. With a
    // delay of 1 and a duration of 2, the pop runs from 1.0 to 1.3, hiding starts at 3.3 and the
    // sequence ends at 3.6.
    const float t = calloutDelay + 0.3f + calloutDuration;
    // Spacer: the sequence lasts T + 0.3 s whatever else it holds.
    sequence.Insert(0, engine::Tweens::Float(0, 1, t + 0.3f, [](float) {}));

    if (calloutRect)
    {
        engine::Tween pop = engine::Tweens::Scale(*calloutRect, 1.0f, 0.3f);
        pop.SetEase(engine::Ease::OutBounce);
        sequence.Insert(d, pop);
        // Persistent visuals stay at full size after the sequence ends, until InitializeCallouts
        // resets or hides them.
        if (!persistentVisuals)
        {
            engine::Tween hide = engine::Tweens::Scale(*calloutRect, 0.0f, 0.3f);
            hide.SetEase(engine::Ease::Linear);
            sequence.Insert(t, hide);
        }
    }
    if (!calloutAdaText.empty())
    {
        // Speech waits until the pop is over, which also puts it after the StopSpeaking call of
        // the input block, so the announcement is not cut off by it.
        const std::string text = calloutAdaText;
        sequence.InsertCallback(d + 0.3f, [text] { qor::Qor::SpeakText(text); });
    }
    if (showFlare)
    {
        engine::Handle<engine::ui::RectTransform> callout(calloutRect);
        engine::Handle<engine::ui::RectTransform> glowHandle(calloutGlowRect);
        engine::Handle<GameObjects::ParticleEffect> starsHandle(calloutStarsParticleSystem);
        // One glow and one star effect serve all callouts, so they are moved to the banner when it
        // appears. Positions are read at that moment, and handles are captured because any of the
        // objects may be gone by then.
        sequence.InsertCallback(d, [callout, glowHandle, starsHandle] {
            auto* c = callout.Get();
            if (!c)
                return;
            if (auto* glow = glowHandle.Get())
                glow->SetPosition(c->Position());
            if (auto* stars = starsHandle.Get())
            {
                stars->GetTransform().SetPosition(c->Position());
                stars->Play();
            }
        });
        if (auto* glow = calloutGlowRect.Get())
        {
            engine::Tween pop = engine::Tweens::Scale(*glow, 1.0f, 0.3f);
            pop.SetEase(engine::Ease::OutBounce);
            sequence.Insert(d, pop);
            if (!persistentVisuals)
            {
                engine::Tween hide = engine::Tweens::Scale(*glow, 0.0f, 0.3f);
                hide.SetEase(engine::Ease::Linear);
                sequence.Insert(t, hide);
            }
        }
        if (!persistentVisuals)
            sequence.InsertCallback(t, [starsHandle] {
                if (auto* stars = starsHandle.Get())
                    stars->Stop();
            });
    }
    // Touch and screen reader input are blocked from the end of the delay until the hide is over,
    // 1.0 to 3.6 in the example above. The release is not tied to persistentVisuals: a banner that
    // stays still gives input back.
    if (blockInput)
    {
        engine::Handle<engine::ui::CanvasGroup> blocker(blockerCanvasGroup);
        sequence.InsertCallback(d, [blocker] {
            if (auto* b = blocker.Get())
                b->SetBlocksRaycasts(true);
            auto& reader = engine::access::ScreenReader::Instance();
            reader.BlockInput(true);
            reader.StopSpeaking();
        });
        sequence.InsertCallback(t + 0.3f, [blocker] {
            if (auto* b = blocker.Get())
                b->SetBlocksRaycasts(false);
            engine::access::ScreenReader::Instance().BlockInput(false);
        });
    }
    return sequence;
}

engine::Sequence LevelInfoHeaderController::FlashRandomCongratulationsCallout(float calloutDelay, float calloutDuration,
                                                                              bool showFlare, bool blockInput)
{
    // With no banners the result is an empty sequence, and a callout already running is left
    // alone. Otherwise the picked banner goes without spoken text.
    if (calloutCongratulationsRectList.empty())
        return {};
    const int index = engine::Runtime::Current().Random().Range(0, static_cast<int>(calloutCongratulationsRectList.size()));
    return FlashCallout(calloutCongratulationsRectList[static_cast<size_t>(index)].Get(), calloutDelay, calloutDuration,
                        {}, showFlare, blockInput, false);
}

// The one callout here that keeps its visuals on screen after the sequence ends.
engine::Sequence LevelInfoHeaderController::FlashPuzzleCompleteCallout(float calloutDelay, float calloutDuration)
{
    return FlashCallout(calloutPuzzleCompleteRect.Get(), calloutDelay, calloutDuration, "PUZZLE COMPLETE!", true, true,
                        true);
}

engine::Sequence LevelInfoHeaderController::FlashGreatJobCallout(float calloutDelay, float calloutDuration)
{
    return FlashCallout(calloutGreatJobRect.Get(), calloutDelay, calloutDuration, "GREAT JOB!", true, true, false);
}

engine::Sequence LevelInfoHeaderController::FlashTimesUpCallout(float calloutDelay, float calloutDuration)
{
    return FlashCallout(calloutTimesUpRect.Get(), calloutDelay, calloutDuration, "TIME'S UP!", false, true, false);
}

// Does nothing unless the screen reader was on when Start sampled it.
void LevelInfoHeaderController::SetAdaStatus(bool status)
{
    if (!_readerEnabled)
        return;
    if (auto* root = groupRoot.Get())
        root->SetEnabled(status);
}

// The search does not stop at the first match, so two clips of the same name would both play. An
// unknown name is silent.
void LevelInfoHeaderController::PlaySoundEffect(const std::string& clipName)
{
    for (const auto& clip : audioClips)
        if (clip && clip->Name() == clipName)
            AudioController::GetInstance()->PlaySoundEffect(clip, {}, false, 1.0f);
}

} // namespace Controller
