/*
 * Holds the global volume, pause flag, backend and list of sources in one state created on first
 * use. That first use also installs two runtime hooks: one advances the registered sources before
 * each update unless paused, the other restores the defaults on a reset. The setters ignore
 * unchanged values and forward real changes to the current backend.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Math.h"
#include "engine/core/Runtime.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine::audio
{

// The source pointers are not owned, so a source must be unregistered before it is destroyed.
struct AudioListener::State
{
    float volume = 1;
    bool paused = false;
    std::shared_ptr<IAudioBackend> backend = std::make_shared<NullAudioBackend>();
    std::vector<AudioSource*> sources;
};

// Never destroyed: sources may unregister while the runtime tears down at exit.
AudioListener::State& AudioListener::GetState()
{
    static State* state = []
    {
        auto* s = new State();
        // Takes the unscaled frame time, so changes to the game's time scale do not affect
        // playback progress.
        Runtime::AddServiceHook(Runtime::Phase::BeforeUpdate,
                                [s](float, float unscaledDt)
                                {
                                    if (s->paused)
                                        return;
                                    // A copy, checked per entry: a backend call may create or remove sources.
                                    const auto sources = s->sources;
                                    for (AudioSource* source : sources)
                                        if (std::find(s->sources.begin(), s->sources.end(), source) !=
                                            s->sources.end())
                                            source->Advance(unscaledDt);
                                });
        Runtime::AddResetHook(
            [s]
            {
                // Marked before the list is cleared, so a source that outlives the reset carries
                // the sign that it is no longer listed.
                for (AudioSource* source : s->sources)
                    source->_detached = true;
                s->sources.clear();
                s->volume = 1;
                s->paused = false;
                s->backend = std::make_shared<NullAudioBackend>();
            });
        return s;
    }();
    return *state;
}

float AudioListener::Volume()
{
    return GetState().volume;
}

void AudioListener::SetVolume(float volume)
{
    // NaN becomes 0, since it would never equal the stored volume; 1.5 becomes 1.
    volume = std::isnan(volume) ? 0.0f : Mathf::Clamp01(volume);
    auto& s = GetState();
    if (volume == s.volume)
        return;
    s.volume = volume;
    s.backend->SetListenerVolume(volume);
}

bool AudioListener::Paused()
{
    return GetState().paused;
}

void AudioListener::SetPaused(bool paused)
{
    auto& s = GetState();
    if (paused == s.paused)
        return;
    s.paused = paused;
    s.backend->SetListenerPaused(paused);
}

IAudioBackend& AudioListener::Backend()
{
    return *GetState().backend;
}

void AudioListener::SetBackend(std::shared_ptr<IAudioBackend> backend)
{
    // Null selects the silent backend, so Backend can always dereference the pointer.
    GetState().backend = backend ? std::move(backend) : std::make_shared<NullAudioBackend>();
}

void AudioListener::Register(AudioSource* source)
{
    GetState().sources.push_back(source);
}

void AudioListener::Unregister(AudioSource* source)
{
    // Does nothing for a source that is not listed, for example after a reset.
    std::erase(GetState().sources, source);
}

} // namespace engine::audio
