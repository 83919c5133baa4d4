#pragma once

#include <memory>

namespace engine::audio
{

class IAudioBackend;
class AudioSource;

// The global side of audio: master volume, master pause, and the backend every source talks to.
// Runtime::Reset restores volume 1, no pause and a fresh NullAudioBackend.
class AudioListener
{
public:
    static float Volume();
    // Clamped to [0, 1].
    static void SetVolume(float volume);
    // While paused no source advances; sources keep reporting IsPlaying.
    static bool Paused();
    static void SetPaused(bool paused);

    static IAudioBackend& Backend();
    // Null restores a NullAudioBackend.
    static void SetBackend(std::shared_ptr<IAudioBackend> backend);

private:
    friend class AudioSource;
    // Sources register while they exist; the frame hook advances them.
    static void Register(AudioSource* source);
    static void Unregister(AudioSource* source);
    struct State;
    static State& GetState();
};

} // namespace engine::audio
