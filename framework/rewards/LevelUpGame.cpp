#include "framework/rewards/LevelUpGame.h"

#include "framework/core/Controller.h"
#include "framework/core/Qor.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/StaticState.h"

namespace qor
{

void LevelUpGame::Awake()
{
    if (!Instance)
        Instance = this;
}

void LevelUpGame::Start()
{
    Qor::LevelUpButtonClickedEvent = engine::Bind(this, &LevelUpGame::ShowWheel);
    Qor::LevelUpContinueClickedEvent = engine::Bind(this, &LevelUpGame::ContinueClicked);
}

void LevelUpGame::OnDestroy()
{
    Qor::LevelUpButtonClickedEvent -= engine::Bind(this, &LevelUpGame::ShowWheel);
    Qor::LevelUpContinueClickedEvent -= engine::Bind(this, &LevelUpGame::ContinueClicked);
    if (Instance == this)
        Instance = nullptr;
}

engine::Task<void> LevelUpGame::LoadLevelUpGame()
{
    // The wheel of the current rewards level loads from the level-up endpoint; none without it.
    co_return;
}

void LevelUpGame::PlaySoundEffect(SoundEffects effect)
{
    const std::string name = engine::EnumName(effect);
    for (const auto& clip : audioClips)
        if (clip && clip->Name() == name)
        {
            Controller::GetInstance()->PlaySoundEffect(clip);
            return;
        }
}

void LevelUpGame::ShowWheel()
{
    _wheelShown = true;
}

void LevelUpGame::Continue()
{
    Qor::LevelUpContinueClickedEvent.Invoke();
}

void LevelUpGame::ContinueClicked()
{
    _wheelShown = false;
}

VOR_REGISTER_STATICS("qor::LevelUpGame", engine::StaticState::Layer::Framework, &LevelUpGame::ResetStatics)

} // namespace qor
