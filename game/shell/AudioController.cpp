#include "game/shell/AudioController.h"

#include "game/data/DataManager.h"

#include "framework/core/Qor.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/StaticState.h"
#include "engine/tween/Tweens.h"

namespace Controller
{

using engine::audio::AudioSource;

AudioController::ClipPtr AudioController::FindClipByName(const std::vector<ClipPtr>& clips, const std::string& name)
{
    for (const auto& clip : clips)
        if (clip && clip->Name() == name)
            return clip;
    return nullptr;
}

void AudioController::PlayEffectsNamed(const std::vector<ClipPtr>& clips, const std::string& name)
{
    AudioController* audio = GetInstance();
    if (!audio)
        return;
    for (const auto& clip : clips)
        if (clip && clip->Name() == name)
            audio->PlaySoundEffect(clip, {}, false, 1.0f);
}

bool AudioController::MusicOn()
{
    return MusicToggleReader ? MusicToggleReader() : Utils::DataManager::GetPersistentData().musicToggle;
}

bool AudioController::SfxOn()
{
    return SfxToggleReader ? SfxToggleReader() : Utils::DataManager::GetPersistentData().sfxToggle;
}

AudioController* AudioController::GetInstance()
{
    if (_instance && _instance->IsAlive())
        return _instance;
    engine::Object* object = engine::Object::Create("[Audio Controller]");
    engine::Runtime::Current().DontDestroyOnLoad(object);
    // Published here as well as in Awake: inside a build scope Awake waits for the scope to close.
    _instance = object->AddComponent<AudioController>();
    return _instance;
}

void AudioController::ResetStatics()
{
    _instance = nullptr;
    MusicToggleReader = nullptr;
    SfxToggleReader = nullptr;
}
VOR_REGISTER_STATICS("Controller::AudioController", engine::StaticState::Layer::Game,
                     &AudioController::ResetStatics)

void AudioController::Awake() { _instance = this; }

void AudioController::Start()
{
    EnsureMusicSources();
    // Assigned, not added: the hub keeps one audio handler pair. A handle guards against the hub
    // outliving this object (its statics survive a runtime reset).
    engine::Handle<AudioController> self(this);
    qor::Qor::MusicMuted = [self] {
        if (self)
            self->SilenceMusic();
    };
    qor::Qor::MusicUnMuted = [self] {
        if (self)
            self->ResumeMusic();
    };
}

void AudioController::OnDestroy()
{
    if (_instance == this)
        _instance = nullptr;
}

void AudioController::EnsureMusicSources()
{
    if (_bgAudio1 && _bgAudio2)
        return;
    auto make = [this] {
        auto* source = GetObject().AddComponent<AudioSource>();
        source->SetPlayOnAwake(false);
        return source;
    };
    _bgAudio1 = make();
    _bgAudio2 = make();
}

void AudioController::ActivateSource(AudioSource* source, const ClipPtr& clip, bool loop, float volume)
{
    if (!source)
        return;
    source->SetLoop(loop);
    if (clip)
        source->SetClip(clip);
    if (volume < 0)
        return;
    // Issued from a sequence callback, so the play or pause lands on the tween engine's next update:
    // a pause and a play requested in the same frame (PlayBg) then take effect together.
    engine::Handle<AudioSource> target(source);
    const bool play = volume > 0;
    engine::Tweens::CreateSequence().AppendCallback([target, play] {
        if (!target)
            return;
        if (play)
        {
            if (target->Clip()) // music resumed before any clip was set: nothing to play
                target->Play();
        }
        else
            target->Pause();
    });
}

void AudioController::PlayBg(ClipPtr clip, bool loop, float volume)
{
    EnsureMusicSources();
    const bool musicOn = MusicOn();
    // Volumes never change, so _bgAudio1 is always the one silenced and _bgAudio2 always plays; the
    // choice is kept in this form so that a volume change elsewhere would still cross-switch.
    AudioSource* silenced = _bgAudio1->Volume() > 0 ? _bgAudio1.Get() : _bgAudio2.Get();
    AudioSource* receiving = silenced == _bgAudio1.Get() ? _bgAudio2.Get() : _bgAudio1.Get();
    ActivateSource(silenced, nullptr, true, 0);
    ActivateSource(receiving, clip, loop, musicOn ? volume : 0);
    _activeSource = receiving;
}

void AudioController::PauseBg()
{
    ActivateSource(_bgAudio1.Get(), nullptr, true, 0);
    ActivateSource(_bgAudio2.Get(), nullptr, true, 0);
}

void AudioController::ResumeBg()
{
    if (_activeSource)
        ActivateSource(_activeSource.Get(), nullptr, true, 1);
}

void AudioController::ToggleMusic(bool status)
{
    if (status)
        ResumeBg();
    else
        PauseBg();
}

void AudioController::ToggleSfx(bool /*status*/) {}

void AudioController::SilenceMusic()
{
    if (MusicOn())
        PauseBg();
}

void AudioController::ResumeMusic()
{
    if (MusicOn())
        ResumeBg();
}

void AudioController::PlaySoundEffect(ClipPtr clip, const std::string& customName, bool loop, float volume)
{
    if (!SfxOn())
        return;
    const std::string name = !customName.empty() ? customName : (clip ? clip->Name() : std::string());
    auto it = _soundEffectSources.find(name);
    if (it == _soundEffectSources.end() || !it->second)
    {
        // A component without a clip of the sound's name plays nothing (and creates no source).
        if (!clip)
            return;
        auto* source = GetObject().AddComponent<AudioSource>();
        source->SetPlayOnAwake(false);
        source->SetClip(clip);
        it = _soundEffectSources.insert_or_assign(name, engine::Handle<AudioSource>(source)).first;
    }
    // An existing source keeps the clip it was made with.
    AudioSource* source = it->second.Get();
    source->SetLoop(loop);
    source->SetVolume(volume);
    source->Stop();
    source->Play();
}

void AudioController::KillAudio(const ClipPtr& clip)
{
    if (!clip)
        return;
    auto it = _soundEffectSources.find(clip->Name());
    if (it == _soundEffectSources.end())
        return;
    if (AudioSource* source = it->second.Get())
        engine::Destroy(source);
    _soundEffectSources.erase(it);
}

AudioSource* AudioController::SoundEffectSource(const std::string& name) const
{
    auto it = _soundEffectSources.find(name);
    return it == _soundEffectSources.end() ? nullptr : it->second.Get();
}

void AudioController::Update()
{
    // A one-shot's source lives until the frame after it ends; a looping one until KillAudio.
    for (auto it = _soundEffectSources.begin(); it != _soundEffectSources.end();)
    {
        AudioSource* source = it->second.Get();
        if (source && source->IsPlaying())
        {
            ++it;
            continue;
        }
        if (source)
            engine::Destroy(source);
        it = _soundEffectSources.erase(it);
    }
}

} // namespace Controller
