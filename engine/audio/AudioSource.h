#pragma once

#include "engine/core/Component.h"

#include <memory>
#include <vector>

namespace engine::audio
{

class AudioClip;

// Plays one clip at a time (plus any number of one-shots) on the frame clock. Time advances with
// unscaled frame time × pitch, so pausing the game's time scale does not stop sounds; a non-looping
// clip stops by itself once its length has elapsed, a looping one wraps.
//
// Play() on a paused source continues where it paused; otherwise it starts from the beginning.
// Disabling the component or deactivating its object stops it; with playOnAwake a source that has a
// clip starts whenever it is enabled.
class AudioSource : public Component
{
public:
    AudioSource();
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& Clip() const { return _clip; }
    // A different clip stops the current playback.
    void SetClip(std::shared_ptr<AudioClip> clip);
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    float Volume() const { return _volume; }
    // Clamped to [0, 1].
    void SetVolume(float volume);
    bool Mute() const { return _mute; }
    void SetMute(bool mute);
    float Pitch() const { return _pitch; }
    // Clamped to [0, 3]; 0 holds the playback where it is.
    void SetPitch(float pitch);
    bool PlayOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool playOnAwake) { _playOnAwake = playOnAwake; }

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // Plays a clip over whatever plays, at volume × volumeScale, without touching Clip() or Time().
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);

    // The clip or a one-shot is playing (false while paused).
    bool IsPlaying() const { return (_playing && !_paused) || !_oneShots.empty(); }
    bool IsPaused() const { return _playing && _paused; }
    // Position in the clip, seconds.
    float Time() const { return _time; }
    // Clamped to [0, clip length].
    void SetTime(float seconds);
    int OneShotsPlaying() const { return static_cast<int>(_oneShots.size()); }
    // The volume the backend receives: 0 when muted.
    float EffectiveVolume() const { return _mute ? 0.0f : _volume; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioListener;
    void Advance(float dt);
    bool Connected() const { return !_detached; }

    struct OneShot
    {
        std::shared_ptr<AudioClip> clip;
        float remaining;
    };

    std::shared_ptr<AudioClip> _clip;
    bool _loop = false;
    float _volume = 1;
    bool _mute = false;
    float _pitch = 1;
    bool _playOnAwake = true;
    bool _playing = false;
    bool _paused = false;
    float _time = 0;
    std::vector<OneShot> _oneShots;
    // Set when the runtime resets: the source then no longer talks to the (new) backend while the
    // old objects are torn down.
    bool _detached = false;
};

} // namespace engine::audio
