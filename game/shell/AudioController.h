#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Handle.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine::audio
{
class AudioSource;
}

namespace Controller
{

// The game's background music and sound effects. One instance for the whole run, on the persistent
// object "[Audio Controller]". Components never load sounds by path: each holds the clips of its
// scene and names the sound it wants by a member of one of the enumerations below; FindClip picks the
// clip whose name equals the member's name.
//
// The stored music and sound-effect switches decide whether anything is heard. Music sources keep
// full volume throughout; pausing is done by pausing the source, never by changing its volume.
class AudioController final : public engine::Component
{
public:
    using AudioClip = engine::audio::AudioClip;
    using ClipPtr = std::shared_ptr<AudioClip>;

    // --- sound enumerations: member names are clip names, keep them exactly --------------------------
    enum class LevelSounds
    {
        Button, BonusWordStarChimes, CheatLetter, CheatsClick, LetterSwirl, OutOfHints, OutOfShuffles, Quit,
        Reshuffle, Stuck, WellDone
    };
    VOR_ENUM_NAMES_IN_CLASS(LevelSounds, Button, BonusWordStarChimes, CheatLetter, CheatsClick, LetterSwirl,
                            OutOfHints, OutOfShuffles, Quit, Reshuffle, Stuck, WellDone)

    enum class LetterContainerSounds
    {
        AlreadyFound, BluePoints, FirstWord, NotFound, PlusCoins, PointsCounter, PointsIn, SelectEnd, WordFound,
        WordFoundWon
    };
    VOR_ENUM_NAMES_IN_CLASS(LetterContainerSounds, AlreadyFound, BluePoints, FirstWord, NotFound, PlusCoins,
                            PointsCounter, PointsIn, SelectEnd, WordFound, WordFoundWon)

    enum class DailyChallengeSounds
    {
        BgMusicLast, BgMusicMain, BonusTokens, Button, CheatsClick, ConfirmButton, CountDown, Fireworks,
        FireworksShort, GiftBox, GoalWordsFound, GoalWordsTrophy, GreatGame, ProcessingTokensTransition, Reshuffle,
        ScoreMultiplier, SwhooshInCollectTokens, TimeEnding, TimesUp, TokensConfirmed, WordsFound, YourScore,
        YourTokens
    };
    VOR_ENUM_NAMES_IN_CLASS(DailyChallengeSounds, BgMusicLast, BgMusicMain, BonusTokens, Button, CheatsClick,
                            ConfirmButton, CountDown, Fireworks, FireworksShort, GiftBox, GoalWordsFound,
                            GoalWordsTrophy, GreatGame, ProcessingTokensTransition, Reshuffle, ScoreMultiplier,
                            SwhooshInCollectTokens, TimeEnding, TimesUp, TokensConfirmed, WordsFound, YourScore,
                            YourTokens)

    enum class LobbySounds
    {
        MenuIntro, MusicMenuCalm, MusicMenuChaos, SpeedRoundFeatureActivate, SpeedRoundFeatureDeactivate,
        SpeedRoundSubActivate, SpeedRoundSubClockActivate, WordUp
    };
    VOR_ENUM_NAMES_IN_CLASS(LobbySounds, MenuIntro, MusicMenuCalm, MusicMenuChaos, SpeedRoundFeatureActivate,
                            SpeedRoundFeatureDeactivate, SpeedRoundSubActivate, SpeedRoundSubClockActivate, WordUp)

    enum class GameEndSounds
    {
        AnimateItems, CheckMark, GamesCounter, Unlock, LevelProgressBar, WellDone
    };
    VOR_ENUM_NAMES_IN_CLASS(GameEndSounds, AnimateItems, CheckMark, GamesCounter, Unlock, LevelProgressBar, WellDone)

    enum class HowItWorksSounds
    {
        Start, Button
    };
    VOR_ENUM_NAMES_IN_CLASS(HowItWorksSounds, Start, Button)

    enum class LevelCompleteSounds
    {
        BannerArrives, AnimateItems, ChestOpening
    };
    VOR_ENUM_NAMES_IN_CLASS(LevelCompleteSounds, BannerArrives, AnimateItems, ChestOpening)

    enum class Misc
    {
        NiceJob2, NiceJob3
    };
    VOR_ENUM_NAMES_IN_CLASS(Misc, NiceJob2, NiceJob3)

    enum class PieWordCounter
    {
        GoalWordsFound, PieSlice
    };
    VOR_ENUM_NAMES_IN_CLASS(PieWordCounter, GoalWordsFound, PieSlice)

    enum class ZentoriaSounds
    {
        BadgeBackground, BadgeEndHit, BadgeHit, BadgesIntro
    };
    VOR_ENUM_NAMES_IN_CLASS(ZentoriaSounds, BadgeBackground, BadgeEndHit, BadgeHit, BadgesIntro)

    // The clip of a component's list whose name equals the member's name; null when the list has none
    // (the sound then plays nothing).
    template <class E>
    static ClipPtr FindClip(const std::vector<ClipPtr>& clips, E sound)
    {
        return FindClipByName(clips, engine::EnumName(sound));
    }
    static ClipPtr FindClipByName(const std::vector<ClipPtr>& clips, const std::string& name);
    // Plays, as an effect, every clip of a component's list whose name equals the member's name.
    template <class E>
    static void PlayNamedEffect(const std::vector<ClipPtr>& clips, E sound)
    {
        PlayEffectsNamed(clips, std::string(engine::EnumName(sound)));
    }
    static void PlayEffectsNamed(const std::vector<ClipPtr>& clips, const std::string& name);

    // --- stored switches ----------------------------------------------------------------------------
    // The stored record's musicToggle and sfxToggle, read on every use. A reader set here replaces the
    // record (tests, tools).
    static inline std::function<bool()> MusicToggleReader;
    static inline std::function<bool()> SfxToggleReader;
    static bool MusicOn();
    static bool SfxOn();

    // The instance; creates the persistent object "[Audio Controller]" when none exists.
    static AudioController* GetInstance();
    // Forgets the instance and the switch readers (tests; the runtime's reset destroys the object).
    static void ResetStatics();

    void PlayBg(ClipPtr clip, bool loop, float volume);
    void PauseBg();
    void ResumeBg();
    void ToggleMusic(bool status);
    // The effect switch works through the check in PlaySoundEffect; effects already playing play out.
    void ToggleSfx(bool status);
    // Handlers of the hub's MusicMuted and MusicUnMuted (ads).
    void SilenceMusic();
    void ResumeMusic();
    void PlaySoundEffect(ClipPtr clip, const std::string& customName = {}, bool loop = false, float volume = 1.0f);
    // Stops and removes the effect source stored under the clip's name (not one under a custom name).
    void KillAudio(const ClipPtr& clip);

    // --- state (read by tests and the debug tools) ------------------------------------------------
    engine::audio::AudioSource* BgAudio1() const { return _bgAudio1.Get(); }
    engine::audio::AudioSource* BgAudio2() const { return _bgAudio2.Get(); }
    engine::audio::AudioSource* ActiveSource() const { return _activeSource.Get(); }
    engine::audio::AudioSource* SoundEffectSource(const std::string& name) const;
    int SoundEffectSourceCount() const { return static_cast<int>(_soundEffectSources.size()); }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void EnsureMusicSources();
    // Loop flag and clip at once; the play (volume > 0) or pause (volume == 0) a tween step later.
    static void ActivateSource(engine::audio::AudioSource* source, const ClipPtr& clip, bool loop, float volume);

    engine::Handle<engine::audio::AudioSource> _bgAudio1;
    engine::Handle<engine::audio::AudioSource> _bgAudio2;
    engine::Handle<engine::audio::AudioSource> _activeSource;
    std::map<std::string, engine::Handle<engine::audio::AudioSource>> _soundEffectSources;

    static inline AudioController* _instance = nullptr;
};

} // namespace Controller
