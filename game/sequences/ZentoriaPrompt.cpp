#include "game/sequences/ZentoriaPrompt.h"

#include "game/data/GameEndInfo.h"
#include "game/lobby/LobbyController.h"
#include "game/sequences/RegComplete.h"
#include "game/sequences/ZentoriaEntries.h"
#include "game/shell/LoaderController.h"

#include "framework/core/Qor.h"
#include "framework/records/QorUser.h"

#include "engine/ui/Button.h"

namespace AnimationSequences
{

using Controller::LobbyController;
using PersistentData::GameEndInfo;

void ZentoriaPrompt::Init(EndCallback endOfSequence, QueueCallback addAnimation, QueueCallback removeAnimation)
{
    BaseAnimationSequence::Init(std::move(endOfSequence), std::move(addAnimation), std::move(removeAnimation));
    BindButtons();
    _userLoaded = false;
    _lobbyLoaded = false;
    qor::Qor::UserLoadedEvent -= engine::Bind(this, &ZentoriaPrompt::UserLoaded);
    qor::Qor::UserLoadedEvent += engine::Bind(this, &ZentoriaPrompt::UserLoaded);
    LobbyController::LobbyInitialized = engine::Bind(this, &ZentoriaPrompt::LobbyReloaded);
    ToggleScreen(1, true);
}

void ZentoriaPrompt::BindButtons()
{
    BindButton(acceptBtn.Get(), [this] { Accept(); });
    BindButton(declineBtn.Get(), [this] { Decline(); });
}

void ZentoriaPrompt::ClearButtons()
{
    if (auto* b = acceptBtn.Get())
        b->onClick.RemoveAllListeners();
    if (auto* b = declineBtn.Get())
        b->onClick.RemoveAllListeners();
}

void ZentoriaPrompt::Accept()
{
    ClearButtons();
    qor::Qor::UserFlowClosedEvent = engine::Bind(this, &ZentoriaPrompt::UserFlowClosed);
    qor::Qor::LoadRegistration(qor::Qor::UserRegLevels::FULL_REG_GOLD);
}

void ZentoriaPrompt::UserFlowClosed(bool userLoaded)
{
    // Closed without a new user: the player may retry or decline.
    if (!userLoaded)
        BindButtons();
}

void ZentoriaPrompt::UserLoaded(const qor::Objects::QorUser& /*user*/)
{
    qor::Qor::UserLoadedEvent -= engine::Bind(this, &ZentoriaPrompt::UserLoaded);
    BaseAnimationSequence::PreEndSequence();
    _userLoaded = true;
    DataLoaded();
}

void ZentoriaPrompt::LobbyReloaded()
{
    LobbyController::LobbyInitialized = nullptr;
    _lobbyLoaded = true;
    DataLoaded();
}

void ZentoriaPrompt::DataLoaded()
{
    if (!_userLoaded || !_lobbyLoaded)
        return;
    const auto user = qor::Qor::GetUserData();
    if (!user || user->RegLevel != qor::Qor::UserRegLevels::FULL_REG_GOLD || GameEndInfo::FirstGameplayToken.empty())
    {
        qor::Qor::Track("SweepsEntry_Dismissed", {});
        EndSequence();
        return;
    }
    qor::Qor::Track("SweepsEntry_Earned", {});
    StartTask(GameReward(GameEndInfo::FirstGameplayToken,
                         [this](const Responses::GameRewardResponse* response) { OnGameReward(response); }, false));
}

void ZentoriaPrompt::OnGameReward(const Responses::GameRewardResponse* response)
{
    if (response)
        AddToAnimation(zentoriaEntries.Get());
    AddToAnimation(regComplete.Get());
    if (auto* loader = Controller::LoaderController::GetLoader())
        loader->HideLoader();
    EndSequence();
}

void ZentoriaPrompt::Decline()
{
    ClearButtons();
    qor::Qor::UserLoadedEvent -= engine::Bind(this, &ZentoriaPrompt::UserLoaded);
    LobbyController::LobbyInitialized = nullptr;
    qor::Qor::Track("SweepsEntry_Dismissed", {});
    BaseAnimationSequence::PreEndSequence();
    EndSequence();
}

void ZentoriaPrompt::OnDestroy()
{
    qor::Qor::UserLoadedEvent -= engine::Bind(this, &ZentoriaPrompt::UserLoaded);
}

} // namespace AnimationSequences
