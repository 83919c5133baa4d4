#pragma once

namespace engine::audio
{

class AudioClip;
class AudioSource;

// Where sources send what should be heard. The sources keep the playback state themselves (time,
// playing, one-shots); a backend only renders it. Volumes are the source's own (0 when muted); the
// listener's volume and pause arrive separately.
class IAudioBackend
{
public:
    virtual ~IAudioBackend() = default;

    virtual void Play(const AudioSource& source, const AudioClip& clip, float fromTime, float volume) = 0;
    virtual void PlayOneShot(const AudioSource& source, const AudioClip& clip, float volume) = 0;
    virtual void Stop(const AudioSource& source) = 0;
    virtual void Pause(const AudioSource& source) = 0;
    virtual void UnPause(const AudioSource& source) = 0;
    virtual void SetVolume(const AudioSource& source, float volume) = 0;
    virtual void SetListenerVolume(float volume) = 0;
    virtual void SetListenerPaused(bool paused) = 0;
};

} // namespace engine::audio
