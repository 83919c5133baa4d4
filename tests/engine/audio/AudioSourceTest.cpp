/*
 * Plays clips on an AudioSource without real sound and checks its state, its time and the calls
 * that reach the backend. NullAudioBackend records those calls, and the source keeps its own time
 * as the runtime steps, so clips end only when frames are run. The backend is set on the shared
 * AudioListener, which also holds a volume and a pause state for its sources.
 */
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

using engine::Object;
using engine::Runtime;
using namespace engine::audio;
using Action = NullAudioBackend::Action;

namespace
{

class AudioSourceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Runtime::Reset();
        // Set after the reset, which would otherwise detach the backend again.
        AudioListener::SetBackend(backend);
        source = Object::Create("Music")->AddComponent<AudioSource>();
    }
    // The time is rounded up to whole frames of 0.1 s, so 0.55 s becomes six frames, or 0.6 s.
    static void Run(float seconds) { Runtime::Current().RunFor(seconds, 0.1f); }

    std::shared_ptr<NullAudioBackend> backend = std::make_shared<NullAudioBackend>();
    std::shared_ptr<AudioClip> clip = AudioClip::Create("WordFound", 1.0f);
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, StopsByItselfAfterTheClipLength)
{
    source->SetClip(clip);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    Run(0.55f);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 0.6f, 1e-4);
    Run(0.5f);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(backend->PlayedClips(), (std::vector<std::string>{"WordFound"}));
}

TEST_F(AudioSourceTest, LoopingKeepsPlayingAndWraps)
{
    source->SetClip(clip);
    source->SetLoop(true);
    source->Play();
    Run(2.45f); // 25 frames of 0.1 s
    EXPECT_TRUE(source->IsPlaying());
    // 2.5 s into a one-second loop is half a second into the third round.
    EXPECT_NEAR(source->Time(), 0.5f, 1e-3);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(backend->Count(Action::Stop), 1);
}

TEST_F(AudioSourceTest, PauseHoldsTimeAndPlayContinues)
{
    source->SetClip(clip);
    source->Play();
    // Four frames, so playback is held at 0.4 s, and the five seconds of pause must not add to it.
    Run(0.35f);
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(source->IsPaused());
    Run(5);
    source->Play(); // continues rather than restarts
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 0.4f, 1e-4);
    EXPECT_EQ(backend->Count(Action::UnPause), 1);
    Run(0.65f);
    EXPECT_FALSE(source->IsPlaying());
    // After the end Play starts again from the beginning.
    source->Play();
    EXPECT_FLOAT_EQ(source->Time(), 0);
    // Continuing after the pause was recorded as UnPause, so Play counts just the first start and
    // the restart.
    EXPECT_EQ(backend->Count(Action::Play), 2);
}

TEST_F(AudioSourceTest, PlayOneShotLeavesTheClipAlone)
{
    auto shot = AudioClip::Create("Button", 0.3f);
    source->SetVolume(0.5f);
    // The shot's volume is multiplied by that of the source: 0.5 * 0.5 = 0.25.
    source->PlayOneShot(shot, 0.5f);
    source->PlayOneShot(shot);
    // One-shots count as playing even though the source has no clip of its own.
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->Clip(), nullptr);
    EXPECT_EQ(source->OneShotsPlaying(), 2);
    ASSERT_EQ(backend->Count(Action::PlayOneShot), 2);
    EXPECT_FLOAT_EQ(backend->Entries()[0].volume, 0.25f);
    Run(0.35f);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, MuteVolumeAndListener)
{
    source->SetClip(clip);
    source->SetMute(true);
    source->Play();
    EXPECT_FLOAT_EQ(backend->Entries().back().volume, 0);
    EXPECT_TRUE(source->IsPlaying()); // muted sources still run

    AudioListener::SetPaused(true);
    // A paused listener stops the source's time but not its playing state, so three seconds pass
    // without ending the one-second clip.
    Run(3);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FLOAT_EQ(source->Time(), 0);
    AudioListener::SetPaused(false);
    // The listener's volume is clamped to 1.
    AudioListener::SetVolume(7);
    EXPECT_FLOAT_EQ(AudioListener::Volume(), 1);
    Run(1.05f);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, DisablingStopsAndPlayOnAwakeStartsOnEnable)
{
    source->SetClip(clip);
    source->SetLoop(true);
    source->Play();
    source->GetObject().SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    engine::LogCapture log;
    source->Play(); // refused while inactive
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(log.Contains(engine::Log::Level::Warning, "disabled source"));
    // The clip is still assigned, so enabling the source starts it without a call to Play.
    source->GetObject().SetActive(true); // playOnAwake
    EXPECT_TRUE(source->IsPlaying());

    auto* silent = Object::Create("Sfx")->AddComponent<AudioSource>();
    silent->Play(); // no clip: nothing
    EXPECT_FALSE(silent->IsPlaying());
}

TEST_F(AudioSourceTest, TimeScaleDoesNotSlowAudioButPitchDoes)
{
    engine::Time::SetTimeScale(0);
    source->SetClip(clip);
    source->SetPitch(2);
    source->Play();
    // Pitch 2 plays the one-second clip in half a second. The six frames give 0.6 s of real time,
    // enough to end it even with time scale at 0.
    Run(0.55f);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, ResetDetachesOldSourcesFromTheNewBackend)
{
    source->SetClip(clip);
    source->Play();
    // The old source was still playing, so a later frame could reach the new backend if the source
    // stayed attached.
    Runtime::Reset();
    auto fresh = std::make_shared<NullAudioBackend>();
    AudioListener::SetBackend(fresh);
    Runtime::Current().Step(0.1f);
    EXPECT_TRUE(fresh->Entries().empty());
}

} // namespace
