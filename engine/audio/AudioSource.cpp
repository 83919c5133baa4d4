/*
 * Keeps the playback state of one source and tells the listener's backend when a sound starts,
 * stops, pauses or changes volume. The state lives here, not in the backend: Play and PlayOneShot
 * set it up, Advance moves it on by frame time, and Stop clears it. Backend calls are skipped once
 * the source is detached, but the state still changes.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/IAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <cmath>

namespace engine::audio
{

AudioSource::AudioSource()
{
    AudioListener::Register(this);
}

AudioSource::~AudioSource()
{
    // Registration passed a raw pointer, so the source has to leave before its memory goes.
    AudioListener::Unregister(this);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip)
{
    if (clip == _clip)
        return;
    // A paused clip still counts as playing here, so it is stopped too, along with its one-shots.
    if (_playing)
        Stop();
    _clip = std::move(clip);
    _time = 0;
}

void AudioSource::SetVolume(float volume)
{
    // NaN is replaced first, because it would never compare equal to the stored volume below.
    volume = std::isnan(volume) ? 0.0f : Mathf::Clamp01(volume);
    if (volume == _volume)
        return;
    _volume = volume;
    if (Connected() && IsPlaying())
        AudioListener::Backend().SetVolume(*this, EffectiveVolume());
}

void AudioSource::SetMute(bool mute)
{
    if (mute == _mute)
        return;
    // _volume stays untouched, so unmuting sends the old level again: 0.8, then 0, then 0.8.
    _mute = mute;
    if (Connected() && IsPlaying())
        AudioListener::Backend().SetVolume(*this, EffectiveVolume());
}

void AudioSource::SetPitch(float pitch)
{
    _pitch = std::isnan(pitch) ? 1.0f : Mathf::Clamp(pitch, 0.0f, 3.0f);
}

void AudioSource::Play()
{
    if (!_clip)
    {
        Log::Warning("AudioSource \"" + GetObject().Name() + "\": Play without a clip");
        return;
    }
    if (!IsActiveAndEnabled())
    {
        Log::Warning("AudioSource \"" + GetObject().Name() + "\": Play on a disabled source");
        return;
    }
    // Must come before the reset of _time, or a paused clip would lose its position.
    if (_playing && _paused)
    {
        UnPause();
        return;
    }
    _time = 0;
    _playing = true;
    _paused = false;
    if (Connected())
        AudioListener::Backend().Play(*this, *_clip, _time, EffectiveVolume());
}

void AudioSource::Stop()
{
    // Read before the state is cleared; an idle source, for instance one being disabled, then
    // sends no Stop.
    const bool wasSounding = _playing || !_oneShots.empty();
    _playing = false;
    _paused = false;
    _time = 0;
    _oneShots.clear();
    if (wasSounding && Connected())
        AudioListener::Backend().Stop(*this);
}

void AudioSource::Pause()
{
    if (!_playing || _paused)
        return;
    _paused = true;
    if (Connected())
        AudioListener::Backend().Pause(*this);
}

void AudioSource::UnPause()
{
    if (!_playing || !_paused)
        return;
    _paused = false;
    if (Connected())
        AudioListener::Backend().UnPause(*this);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale)
{
    if (!clip || !IsActiveAndEnabled())
        return;
    // Fixed at the start: volume 0.5 with scale 0.6 gives 0.3, a negative scale gives 0, and a
    // scale above 1 may take the result past 1.
    const float volume = EffectiveVolume() * std::max(0.0f, volumeScale);
    _oneShots.push_back({clip, clip->Length()});
    if (Connected())
        AudioListener::Backend().PlayOneShot(*this, *clip, volume);
}

void AudioSource::SetTime(float seconds)
{
    const float length = _clip ? _clip->Length() : 0.0f;
    _time = std::isnan(seconds) ? 0.0f : Mathf::Clamp(seconds, 0.0f, length);
}

void AudioSource::OnEnable()
{
    if (_playOnAwake && _clip)
        Play();
}

void AudioSource::OnDisable()
{
    Stop();
}

void AudioSource::Advance(float dt)
{
    const float step = dt * _pitch;
    if (step <= 0)
        return;
    // One-shots end once their own length has passed; a zero-length one lasts a single frame.
    for (auto& shot : _oneShots)
        shot.remaining -= step;
    std::erase_if(_oneShots, [](const OneShot& s) { return s.remaining <= 0; });

    if (!_playing || _paused || !_clip)
        return;
    const float length = _clip->Length();
    _time += step;
    if (_time < length)
        return;
    if (_loop)
    {
        // With length 2, a time of 2.2 wraps to 0.2. Zero length is kept away from fmod, which
        // would return NaN.
        _time = length > 0 ? std::fmod(_time, length) : 0.0f;
        return;
    }
    // Ended by itself: the backend's voice has run out as well, so it is not told.
    _playing = false;
    _time = 0;
}

} // namespace engine::audio
