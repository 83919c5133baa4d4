/*
 * Turns each backend call into an entry at the end of one list, which Count and PlayedClips later
 * search. Names are copied as text, so the entries stay readable after the source and clip are
 * gone. The list grows until Clear is called.
 */
#include "engine/audio/NullAudioBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"

#include <algorithm>

namespace engine::audio
{

namespace
{
std::string SourceName(const AudioSource& source)
{
    // The source must be attached to an object, since its name is read through that pointer.
    return source.GetObject().Name();
}
} // namespace

void NullAudioBackend::Play(const AudioSource& source, const AudioClip& clip, float fromTime, float volume)
{
    // Volume goes before time here, the reverse of the parameters; both are floats, so a swap
    // would compile unnoticed.
    _entries.push_back({Action::Play, SourceName(source), clip.Name(), volume, fromTime, false});
}

void NullAudioBackend::PlayOneShot(const AudioSource& source, const AudioClip& clip, float volume)
{
    _entries.push_back({Action::PlayOneShot, SourceName(source), clip.Name(), volume, 0, false});
}

void NullAudioBackend::Stop(const AudioSource& source)
{
    // The fields left out take the defaults of Entry: volume 0, time 0, not paused.
    _entries.push_back({Action::Stop, SourceName(source), {}});
}
void NullAudioBackend::Pause(const AudioSource& source)
{
    _entries.push_back({Action::Pause, SourceName(source), {}});
}
void NullAudioBackend::UnPause(const AudioSource& source)
{
    _entries.push_back({Action::UnPause, SourceName(source), {}});
}

void NullAudioBackend::SetVolume(const AudioSource& source, float volume)
{
    _entries.push_back({Action::SetVolume, SourceName(source), {}, volume, 0, false});
}

void NullAudioBackend::SetListenerVolume(float volume)
{
    _entries.push_back({Action::SetListenerVolume, {}, {}, volume, 0, false});
}

void NullAudioBackend::SetListenerPaused(bool paused)
{
    _entries.push_back({Action::SetListenerPaused, {}, {}, 0, 0, paused});
}

int NullAudioBackend::Count(Action action) const
{
    return static_cast<int>(std::count_if(_entries.begin(), _entries.end(),
                                          [action](const Entry& e) { return e.action == action; }));
}

std::vector<std::string> NullAudioBackend::PlayedClips() const
{
    std::vector<std::string> out;
    // Repeats are kept: Play A, one-shot B, Play A gives A, B, A.
    for (const auto& e : _entries)
        if (e.action == Action::Play || e.action == Action::PlayOneShot)
            out.push_back(e.clip);
    return out;
}

} // namespace engine::audio
