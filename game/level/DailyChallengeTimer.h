#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine::text
{
class Label;
}
namespace engine::ui
{
class Button;
}

namespace GameObjects
{

// The countdown of a speed round: minutes and seconds next to a pause button. Owned and driven by
// the game header. Below ten seconds it switches the music to the closing track and starts the
// ticking sound (once per Init); the first frame in which the time is below zero raises TimeUp,
// unless StopTimer ended the label task first.
class DailyChallengeTimer final : public engine::Component
{
public:
    using ClipPtr = std::shared_ptr<engine::audio::AudioClip>;

    // --- set in the scene ---------------------------------------------------------------------------
    engine::Handle<engine::text::Label> timerLabel;
    // The pause button; the image on its object is tinted while paused.
    engine::Handle<engine::ui::Button> pauseBtn;
    std::vector<ClipPtr> audioClips;

    std::function<void()> TimeUp;
    std::function<void()> Pause;

    static constexpr float TickThreshold = 10.0f;

    void Init(float timerSeconds);
    void UpdateTimerLabelText();
    float GetTime() const { return _currentTime; }
    void StartTimerExt();
    void PauseTimer();
    void UnPauseTimer();
    void StopTimer();
    bool GetPauseButtonState() const;
    bool IsPaused() const { return _paused; }
    bool IsTicking() const { return _ticking; }

    void PlaySoundEffect(const std::string& clipName);
    void PlayBgMusic(const std::string& clipName);
    void EndSoundEffect(const std::string& clipName);

    // "mm:ss" of a time in seconds, rounded to the millisecond, minutes within the hour, the fraction
    // dropped; a negative time shows 00:00.
    static std::string FormatTime(float seconds);

protected:
    void Update() override;

private:
    engine::Task<void> StartTimer();
    void SetPauseTint(bool greyed);
    std::vector<ClipPtr> MatchingClips(const std::string& clipName) const;

    float _currentTime = 0;
    bool _ticking = false;
    bool _paused = true;
    engine::TaskHandle _timerCo;
};

} // namespace GameObjects
