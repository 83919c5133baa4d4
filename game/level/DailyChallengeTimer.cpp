/*
 * Counts a round's time down with two cooperating loops that share the current time: the frame
 * update subtracts the elapsed time, while a task writes the label and watches for the end. Init
 * sets the time and leaves the clock standing; StartTimerExt lets it run. A pause halts only the
 * subtraction, so the task goes on redrawing the same value until the clock resumes.
 */
#include "game/level/DailyChallengeTimer.h"

#include "game/shell/AudioController.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

#include <cmath>
#include <cstdio>

namespace GameObjects
{

using Controller::AudioController;

std::string DailyChallengeTimer::FormatTime(float seconds)
{
    // A time span is kept in whole milliseconds: round first, then drop the fraction of a second.
    long long ms = std::llround(static_cast<double>(seconds) * 1000.0);
    if (ms < 0)
        ms = 0;
    // For example, 75.9996 seconds become 76000 ms and show 01:16. A full hour, 3600 seconds,
    // wraps to 00:00 because whole hours are dropped.
    const long long minutes = (ms / 60000) % 60;
    const long long secs = (ms / 1000) % 60;
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02lld:%02lld", minutes, secs);
    return buffer;
}

void DailyChallengeTimer::Init(float timerSeconds)
{
    _currentTime = timerSeconds;
    UpdateTimerLabelText();
    _paused = true;
    if (auto* button = pauseBtn.Get())
    {
        // Cleared first, so that a second Init does not make one tap pause twice.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(engine::Bind(this, &DailyChallengeTimer::PauseTimer));
    }
    _ticking = false;
}

void DailyChallengeTimer::UpdateTimerLabelText()
{
    if (auto* label = timerLabel.Get())
        label->SetText(FormatTime(_currentTime));
}

void DailyChallengeTimer::StartTimerExt()
{
    _paused = false;
    if (auto* button = pauseBtn.Get())
        button->SetInteractable(true);
    // Ends an earlier label task before starting the next; two of them would each raise TimeUp.
    _timerCo.Stop();
    _timerCo = StartTask(StartTimer());
}

void DailyChallengeTimer::PauseTimer()
{
    _paused = true;
    SetPauseTint(true);
    if (Pause)
        Pause();
}

void DailyChallengeTimer::UnPauseTimer()
{
    SetPauseTint(false);
    _paused = false;
}

// Freezes the remaining time, which GetTime can still report, and ends the label task so that
// TimeUp is not raised afterwards.
void DailyChallengeTimer::StopTimer()
{
    _paused = true;
    if (auto* button = pauseBtn.Get())
        button->SetInteractable(false);
    EndSoundEffect(engine::EnumName(AudioController::DailyChallengeSounds::TimeEnding));
    _timerCo.Stop();
}

bool DailyChallengeTimer::GetPauseButtonState() const
{
    auto* button = pauseBtn.Get();
    return button && button->Interactable();
}

void DailyChallengeTimer::Update()
{
    if (_paused)
        return;
    _currentTime -= engine::Time::DeltaTime();
    // A step from 10.01 to 9.99 starts the closing sounds, and the flag keeps later frames from
    // repeating them. A long frame that jumps straight past zero starts none.
    if (_currentTime < TickThreshold && _currentTime > 0 && !_ticking)
    {
        _ticking = true;
        PlayBgMusic(engine::EnumName(AudioController::DailyChallengeSounds::BgMusicLast));
        PlaySoundEffect(engine::EnumName(AudioController::DailyChallengeSounds::TimeEnding));
    }
}

engine::Task<void> DailyChallengeTimer::StartTimer()
{
    // The frame update runs before the task pass, so the first frame below zero ends the loop; the
    // label keeps the last value it showed at or above zero.
    while (_currentTime >= 0)
    {
        UpdateTimerLabelText();
        co_await engine::NextFrame{};
    }
    if (auto* button = pauseBtn.Get())
        button->SetInteractable(false);
    if (TimeUp)
        TimeUp();
}

void DailyChallengeTimer::SetPauseTint(bool greyed)
{
    auto* button = pauseBtn.Get();
    if (!button)
        return;
    if (auto* image = button->GetObject().GetComponent<engine::ui::Image>())
        image->SetColor(greyed ? engine::Color(0.49f, 0.49f, 0.49f, 1.0f) : engine::Color(1, 1, 1, 1));
}

// Returns each clip with the name, so duplicates are all played or stopped together. Empty slots
// are skipped, and an unknown name gives an empty list and thus no sound.
std::vector<DailyChallengeTimer::ClipPtr> DailyChallengeTimer::MatchingClips(const std::string& clipName) const
{
    std::vector<ClipPtr> found;
    for (const auto& clip : audioClips)
        if (clip && clip->Name() == clipName)
            found.push_back(clip);
    return found;
}

void DailyChallengeTimer::PlaySoundEffect(const std::string& clipName)
{
    for (const auto& clip : MatchingClips(clipName))
        AudioController::GetInstance()->PlaySoundEffect(clip, {}, false, 1.0f);
}

void DailyChallengeTimer::PlayBgMusic(const std::string& clipName)
{
    for (const auto& clip : MatchingClips(clipName))
        AudioController::GetInstance()->PlayBg(clip, true, 1.0f);
}

void DailyChallengeTimer::EndSoundEffect(const std::string& clipName)
{
    for (const auto& clip : MatchingClips(clipName))
        AudioController::GetInstance()->KillAudio(clip);
}

} // namespace GameObjects
