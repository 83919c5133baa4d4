#include "game/sequences/TokenCap.h"

#include "game/data/DataManager.h"
#include "game/lobby/LobbyController.h"
#include "game/sequences/RegComplete.h"

#include "framework/account/UserFlow.h"
#include "framework/core/Qor.h"
#include "framework/records/QorUser.h"

#include "engine/ui/Button.h"

namespace AnimationSequences
{

using Controller::LobbyController;

void TokenCap::Init(EndCallback endOfSequence, QueueCallback addAnimation, QueueCallback removeAnimation)
{
    BaseAnimationSequence::Init(std::move(endOfSequence), std::move(addAnimation), std::move(removeAnimation));
    BindButton(loginBtn.Get(), [this] { LoginBtnClick(); });
    BindButton(registerBtn.Get(), [this] { RegisterBtnClick(); });
    BindButton(noThanksBtn.Get(), [this] { NoThanksBtnClick(); });
    _userLoaded = false;
    _lobbyLoaded = false;
    qor::Qor::UserLoadedEvent -= engine::Bind(this, &TokenCap::UserLoaded);
    qor::Qor::UserLoadedEvent += engine::Bind(this, &TokenCap::UserLoaded);
    LobbyController::LobbyInitialized = engine::Bind(this, &TokenCap::LobbyReloaded);

    auto& stored = Utils::DataManager::GetPersistentData();
    stored.maxTokenShownDate = TodayShortDate();
    Utils::DataManager::SavePersistentData(stored);
    ToggleScreen(1, true);
}

void TokenCap::LoginBtnClick()
{
    qor::Qor::LoadLogin();
}

void TokenCap::RegisterBtnClick()
{
    if (qor::UserFlow::Instance)
        qor::UserFlow::Instance->LoadDefaultRegistrationForm();
}

void TokenCap::NoThanksBtnClick()
{
    qor::Qor::UserLoadedEvent -= engine::Bind(this, &TokenCap::UserLoaded);
    LobbyController::LobbyInitialized = nullptr;
    BaseAnimationSequence::PreEndSequence();
    EndSequence();
}

void TokenCap::UserLoaded(const qor::Objects::QorUser& /*user*/)
{
    qor::Qor::UserLoadedEvent -= engine::Bind(this, &TokenCap::UserLoaded);
    BaseAnimationSequence::PreEndSequence();
    _userLoaded = true;
    DataLoaded();
}

void TokenCap::LobbyReloaded()
{
    LobbyController::LobbyInitialized = nullptr;
    _lobbyLoaded = true;
    DataLoaded();
}

void TokenCap::DataLoaded()
{
    if (!_userLoaded || !_lobbyLoaded)
        return;
    const auto user = qor::Qor::GetUserData();
    if (user && static_cast<int>(user->RegLevel) > 2)
        AddToAnimation(regComplete.Get());
    EndSequence();
}

void TokenCap::OnDestroy()
{
    qor::Qor::UserLoadedEvent -= engine::Bind(this, &TokenCap::UserLoaded);
}

} // namespace AnimationSequences
