#pragma once

#include "engine/audio/IAudioBackend.h"

#include <string>
#include <vector>

namespace engine::audio
{

// Plays nothing and records every call (tests, headless runs).
class NullAudioBackend final : public IAudioBackend
{
public:
    enum class Action
    {
        Play,
        PlayOneShot,
        Stop,
        Pause,
        UnPause,
        SetVolume,
        SetListenerVolume,
        SetListenerPaused
    };
    struct Entry
    {
        Action action;
        std::string source; // object name of the source; empty for listener calls
        std::string clip;
        float volume = 0;
        float time = 0;
        bool paused = false;
    };

    void Play(const AudioSource& source, const AudioClip& clip, float fromTime, float volume) override;
    void PlayOneShot(const AudioSource& source, const AudioClip& clip, float volume) override;
    void Stop(const AudioSource& source) override;
    void Pause(const AudioSource& source) override;
    void UnPause(const AudioSource& source) override;
    void SetVolume(const AudioSource& source, float volume) override;
    void SetListenerVolume(float volume) override;
    void SetListenerPaused(bool paused) override;

    const std::vector<Entry>& Entries() const { return _entries; }
    int Count(Action action) const;
    // Clip names passed to Play and PlayOneShot, in order.
    std::vector<std::string> PlayedClips() const;
    void Clear() { _entries.clear(); }

private:
    std::vector<Entry> _entries;
};

} // namespace engine::audio
