/*
 * Drives the one audio controller through its own calls and the framework's mute events, then
 * reads the state of its audio sources. Music uses a background source whose play and pause
 * changes are checked after a runtime step, while sound effects get a source per name that can be
 * looked up at once. Whether music and effects are on is asked through static reader functions,
 * which the first fixture ties to its own flags. The last fixture leaves the readers alone, so
 * there the stored data record decides.
 */
#include "ShellFixture.h"

#include "game/data/DataManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/io/TempFolder.h"

using Controller::AudioController;
using engine::audio::AudioClip;

namespace
{

class AudioControllerTest : public ShellFixture
{
protected:
    // The readers are installed before the controller is fetched, so its start already sees the
    // fixture's flags and not the stored record. The step is needed because the background sources
    // and the event handlers do not exist until Start has run.
    void SetUp() override
    {
        ShellFixture::SetUp();
        AudioController::MusicToggleReader = [this] { return musicOn; };
        AudioController::SfxToggleReader = [this] { return sfxOn; };
        audio = AudioController::GetInstance();
        RT().Step(1.0f / 60); // Start: music sources and hub handlers
    }

    // Changing this flag tells the controller nothing by itself; it counts the next time the
    // reader is called. Tests that switch music during playback therefore call ToggleMusic as
    // well.
    bool musicOn = true;
    bool sfxOn = true;
    AudioController* audio = nullptr;
};

TEST_F(AudioControllerTest, ClipIsChosenByTheMemberName)
{
    // The leading null entry checks that the search passes over empty slots, and the order differs
    // from the lookups so that a match by position would fail.
    std::vector<std::shared_ptr<AudioClip>> clips{nullptr, AudioClip::Create("Reshuffle", 1),
                                                  AudioClip::Create("WellDone", 1), AudioClip::Create("Button", 1)};
    EXPECT_EQ(AudioController::FindClip(clips, AudioController::LevelSounds::WellDone), clips[2]);
    EXPECT_EQ(AudioController::FindClip(clips, AudioController::DailyChallengeSounds::Reshuffle), clips[1]);
    EXPECT_EQ(AudioController::FindClip(clips, AudioController::HowItWorksSounds::Button), clips[3]);
    // A member without a clip of its name plays nothing.
    EXPECT_EQ(AudioController::FindClip(clips, AudioController::LevelSounds::Stuck), nullptr);
    EXPECT_EQ(AudioController::FindClip({}, AudioController::Misc::NiceJob2), nullptr);

    EXPECT_EQ(engine::EnumName(AudioController::DailyChallengeSounds::YourTokens), "YourTokens");
    // The numbers are pinned along with the names: a member inserted ahead of YourTokens would
    // move it from 22 to 23 and fail here.
    EXPECT_EQ(static_cast<int>(AudioController::DailyChallengeSounds::YourTokens), 22);
    EXPECT_EQ(static_cast<int>(AudioController::GameEndSounds::WellDone), 5);
    EXPECT_EQ(engine::EnumName(AudioController::ZentoriaSounds::BadgesIntro), "BadgesIntro");
}

TEST_F(AudioControllerTest, OneInstanceOnAPersistentObject)
{
    EXPECT_EQ(AudioController::GetInstance(), audio);
    EXPECT_EQ(audio->GetObject().Name(), "[Audio Controller]");
    EXPECT_EQ(audio->GetObject().GetScene(), &RT().PersistentScene());
    ASSERT_NE(audio->BgAudio1(), nullptr);
    ASSERT_NE(audio->BgAudio2(), nullptr);
    EXPECT_NE(audio->BgAudio1(), audio->BgAudio2());
}

TEST_F(AudioControllerTest, MusicPlaysOnTheSecondSourceFromTheNextTweenStep)
{
    auto clip = AudioClip::Create("MusicMenuCalm", 30);
    audio->PlayBg(clip, true, 1);
    // Source and clip are set within the call; only the start of playback waits for the step. Code
    // that reads IsPlaying straight after PlayBg still gets false.
    EXPECT_EQ(audio->ActiveSource(), audio->BgAudio2());
    EXPECT_EQ(audio->BgAudio2()->Clip(), clip);
    EXPECT_FALSE(audio->BgAudio2()->IsPlaying()); // not at once
    RT().Step(1.0f / 60);
    EXPECT_TRUE(audio->BgAudio2()->IsPlaying());
    EXPECT_TRUE(audio->BgAudio2()->Loop());
    EXPECT_FALSE(audio->BgAudio1()->IsPlaying());
    EXPECT_FLOAT_EQ(audio->BgAudio2()->Volume(), 1);

    // A second track replaces the clip on the same source.
    auto next = AudioClip::Create("MusicMenuChaos", 30);
    audio->PlayBg(next, true, 1);
    RT().Step(1.0f / 60);
    // The two sources do not take turns: the second track goes to the source that is already
    // active.
    EXPECT_EQ(audio->ActiveSource(), audio->BgAudio2());
    EXPECT_EQ(audio->BgAudio2()->Clip(), next);
    EXPECT_TRUE(audio->BgAudio2()->IsPlaying());
}

TEST_F(AudioControllerTest, MusicOffLoadsTheClipSilentlyAndTheToggleResumesItLooping)
{
    musicOn = false;
    auto clip = AudioClip::Create("MusicMenuCalm", 30);
    // The clip is loaded even though music is off, so that a later toggle has something to play.
    // Loop is passed as false here, yet the source loops once the toggle has resumed it.
    audio->PlayBg(clip, false, 1);
    RT().RunFrames(3);
    EXPECT_EQ(audio->BgAudio2()->Clip(), clip);
    EXPECT_FALSE(audio->BgAudio2()->IsPlaying());

    musicOn = true;
    audio->ToggleMusic(true);
    RT().Step(1.0f / 60);
    EXPECT_TRUE(audio->BgAudio2()->IsPlaying());
    EXPECT_TRUE(audio->BgAudio2()->Loop());

    // The flag stays true here, so it is the argument that pauses the music. The source is paused
    // and not stopped.
    audio->ToggleMusic(false);
    RT().Step(1.0f / 60);
    EXPECT_FALSE(audio->BgAudio2()->IsPlaying());
    EXPECT_TRUE(audio->BgAudio2()->IsPaused());
}

TEST_F(AudioControllerTest, AdsPauseAndResumeMusicOnlyWhenMusicIsOn)
{
    auto clip = AudioClip::Create("MusicMenuCalm", 30);
    audio->PlayBg(clip, true, 1);
    RT().Step(1.0f / 60);

    qor::Qor::MusicMuted.Invoke();
    RT().Step(1.0f / 60);
    EXPECT_FALSE(audio->BgAudio2()->IsPlaying());
    qor::Qor::MusicUnMuted.Invoke();
    RT().Step(1.0f / 60);
    EXPECT_TRUE(audio->BgAudio2()->IsPlaying());

    // Music switched off: the ad's start and end leave it paused.
    audio->ToggleMusic(false);
    // Toggle and reader now both say off, so the unmute event that resumed the music above has to
    // leave it paused.
    musicOn = false;
    RT().Step(1.0f / 60);
    qor::Qor::MusicMuted.Invoke();
    qor::Qor::MusicUnMuted.Invoke();
    // Playback changes show up in a later step, so a check straight after the events could miss an
    // unwanted resume.
    RT().RunFrames(2);
    EXPECT_FALSE(audio->BgAudio2()->IsPlaying());
}

TEST_F(AudioControllerTest, HubHandlersAreAssignedNotAdded)
{
    // Assigning replaces whatever handler was there. With adding, a second controller in the same
    // process would bring the count to 2, and one event would be handled twice.
    EXPECT_EQ(qor::Qor::MusicMuted.Count(), 1);
    EXPECT_EQ(qor::Qor::MusicUnMuted.Count(), 1);
    // A handler left over from a destroyed controller does nothing.
    engine::Destroy(&audio->GetObject());
    // No expectation follows the destruction: the test passes if both events can still be raised,
    // and a frame run, without the handlers touching the destroyed controller.
    RT().Step(1.0f / 60);
    qor::Qor::MusicMuted.Invoke();
    qor::Qor::MusicUnMuted.Invoke();
    RT().Step(1.0f / 60);
}

TEST_F(AudioControllerTest, EffectsOffCreateNoSource)
{
    sfxOn = false;
    audio->PlaySoundEffect(AudioClip::Create("WordFound", 0.5f));
    // The switch is asked before a source is made, so an effect that is off leaves no silent
    // source behind.
    EXPECT_EQ(audio->SoundEffectSourceCount(), 0);
    // A missing clip plays nothing either.
    sfxOn = true;
    // Effects are on again, so only the missing clip can be the reason that nothing is created. A
    // custom name does not change that.
    audio->PlaySoundEffect(nullptr);
    audio->PlaySoundEffect(nullptr, "Custom");
    EXPECT_EQ(audio->SoundEffectSourceCount(), 0);
}

TEST_F(AudioControllerTest, SameEffectTwiceRestartsOnTheSameSource)
{
    auto clip = AudioClip::Create("WordFound", 1);
    audio->PlaySoundEffect(clip);
    // Without a custom name, the source is filed under the clip's own name.
    auto* source = audio->SoundEffectSource("WordFound");
    ASSERT_NE(source, nullptr);
    // Half of the one-second clip has passed, so the second call meets a source that is still
    // playing. The bound of 0.3 leaves room for uneven frame steps.
    RT().RunFor(0.5);
    EXPECT_GT(source->Time(), 0.3f);
    audio->PlaySoundEffect(clip);
    EXPECT_EQ(audio->SoundEffectSource("WordFound"), source);
    EXPECT_EQ(audio->SoundEffectSourceCount(), 1);
    EXPECT_FLOAT_EQ(source->Time(), 0);
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioControllerTest, ACustomNameKeepsTheClipItWasCreatedWith)
{
    auto first = AudioClip::Create("A", 1);
    auto second = AudioClip::Create("B", 1);
    audio->PlaySoundEffect(first, "Slot");
    // The name Slot is already taken, so its source is reused with the clip it holds: A plays
    // again and B is never assigned.
    audio->PlaySoundEffect(second, "Slot");
    EXPECT_EQ(audio->SoundEffectSource("Slot")->Clip(), first);
    // KillAudio looks sources up by the clip's name only.
    audio->KillAudio(first);
    EXPECT_NE(audio->SoundEffectSource("Slot"), nullptr);
}

TEST_F(AudioControllerTest, OneShotSourcesGoAfterTheyEndLoopingOnesWithKillAudio)
{
    auto shot = AudioClip::Create("SelectEnd", 0.1f);
    auto loop = AudioClip::Create("TimeEnding", 0.1f);
    audio->PlaySoundEffect(shot);
    audio->PlaySoundEffect(loop, "", true);
    // Half a second is five times the length of either clip, so the one-shot has ended and been
    // removed while the looping one plays on.
    RT().RunFor(0.5);
    EXPECT_EQ(audio->SoundEffectSource("SelectEnd"), nullptr);
    auto* looping = audio->SoundEffectSource("TimeEnding");
    ASSERT_NE(looping, nullptr);
    EXPECT_TRUE(looping->IsPlaying());

    audio->KillAudio(loop);
    // Removal by KillAudio shows at once, with no step in between.
    EXPECT_EQ(audio->SoundEffectSource("TimeEnding"), nullptr);
    EXPECT_EQ(audio->SoundEffectSourceCount(), 0);
    audio->KillAudio(loop); // again: nothing to do
    audio->KillAudio(nullptr);
}

TEST_F(AudioControllerTest, EffectsAlreadyPlayingOutliveTheSwitch)
{
    auto clip = AudioClip::Create("Fireworks", 1);
    audio->PlaySoundEffect(clip);
    // The switch only gates new effects. Half of the one-second clip remains when it is checked,
    // so a missing source would mean that the toggle had stopped it.
    audio->ToggleSfx(false);
    sfxOn = false;
    RT().RunFor(0.5);
    ASSERT_NE(audio->SoundEffectSource("Fireworks"), nullptr);
    EXPECT_TRUE(audio->SoundEffectSource("Fireworks")->IsPlaying());
    audio->PlaySoundEffect(AudioClip::Create("GiftBox", 1));
    EXPECT_EQ(audio->SoundEffectSource("GiftBox"), nullptr);
}

TEST_F(AudioControllerTest, ResumeBeforeAnyMusicDoesNothing)
{
    // No source is active before the first PlayBg, so each of these calls has to cope with a null
    // active source.
    audio->ResumeBg();
    audio->ToggleMusic(true);
    audio->PauseBg();
    RT().RunFrames(2);
    EXPECT_EQ(audio->ActiveSource(), nullptr);
    EXPECT_FALSE(audio->BgAudio1()->IsPlaying());
    // Music without a clip: a source is chosen, nothing plays.
    audio->PlayBg(nullptr, true, 1);
    RT().RunFrames(2);
    EXPECT_FALSE(audio->BgAudio2()->IsPlaying());
    // Checking both flags matters: a source that was started and then paused would also report
    // that it is not playing.
    audio->PlayBg(AudioClip::Create("x", 1), true, -1); // a negative volume neither plays nor pauses
    RT().RunFrames(2);
    EXPECT_FALSE(audio->BgAudio2()->IsPlaying());
    EXPECT_FALSE(audio->BgAudio2()->IsPaused());
}

} // namespace

namespace
{

// Kept apart from the fixture above because that one installs readers, which would hide the
// fallback to the stored record.
class AudioSwitchesTest : public ShellFixture
{
};

TEST_F(AudioSwitchesTest, WithoutReadersTheStoredRecordDecides)
{
    engine::TempFolder data;
    data.UseAsPersistentDataPath();
    // The cached record is dropped after the data path has been moved, so the next read finds the
    // empty temporary folder and yields the defaults.
    Utils::DataManager::ResetStatics();
    EXPECT_TRUE(AudioController::MusicOn()); // a fresh record has both on
    EXPECT_TRUE(AudioController::SfxOn());
    auto& stored = Utils::DataManager::GetPersistentData();
    stored.musicToggle = false;
    Utils::DataManager::SavePersistentData(stored);
    EXPECT_FALSE(AudioController::MusicOn());
    EXPECT_TRUE(AudioController::SfxOn());
    // Without this, the cached record with music off would outlive the temporary folder and reach
    // later tests in the same process.
    Utils::DataManager::ResetStatics();
}

} // namespace
