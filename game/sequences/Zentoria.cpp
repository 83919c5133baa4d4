#include "game/sequences/Zentoria.h"

#include "game/data/DataManager.h"
#include "game/data/GameEndInfo.h"
#include "game/lobby/LobbyController.h"
#include "game/sequences/ZentoriaEntries.h"
#include "game/sequences/ZentoriaPrompt.h"

#include "framework/core/Qor.h"
#include "framework/records/QorUser.h"

#include "engine/culture/Culture.h"
#include "engine/time/DateTime.h"
#include "engine/ui/Button.h"

namespace AnimationSequences
{

using Controller::LobbyController;
using PersistentData::GameEndInfo;

void Zentoria::InitData()
{
    _rulesUrl = GameEndInfo::ZentoriaRules;
    _factsUrl = GameEndInfo::ZentoriaFacts;
    if (auto* entries = zentoriaEntries.Get())
        entries->Prepare();
}

void Zentoria::Init(EndCallback endOfSequence, QueueCallback addAnimation, QueueCallback removeAnimation)
{
    HideDailyPrizeFooterWhenLoading();
    BaseAnimationSequence::Init(std::move(endOfSequence), std::move(addAnimation), std::move(removeAnimation));
    const auto user = qor::Qor::GetUserData();
    const bool fullyRegistered = user && user->RegLevel == qor::Qor::UserRegLevels::FULL_REG_GOLD;
    if (fullyRegistered)
        BindButton(acceptBtn.Get(), [this] { ShowEntries(); });
    else
        BindButton(acceptBtn.Get(), [this] { ShowRegPrompt(); });
    BindButton(declineBtn.Get(), [this] { Decline(); });
    if (!offerCopy.empty())
        qor::Qor::SpeakText(offerCopy);
    ToggleScreen(1, true);
    LobbyController::LobbyInitialized = engine::Bind(this, &Zentoria::LobbyReloaded);
}

void Zentoria::ClearButtons()
{
    if (auto* b = acceptBtn.Get())
        b->onClick.RemoveAllListeners();
    if (auto* b = declineBtn.Get())
        b->onClick.RemoveAllListeners();
}

void Zentoria::LobbyReloaded()
{
    LobbyController::LobbyInitialized = nullptr;
}

void Zentoria::ShowEntries()
{
    ClearButtons(); // one claim per showing
    qor::Qor::Track("SweepsEntry_Earned", {});
    StartTask(GameReward(GameEndInfo::FirstGameplayToken,
                         [this](const Responses::GameRewardResponse* response) { OnGameReward(response); }, false));
}

void Zentoria::OnGameReward(const Responses::GameRewardResponse* response)
{
    if (response)
        AddToAnimation(zentoriaEntries.Get());
    PreEndSequence();
}

void Zentoria::ShowRegPrompt()
{
    ClearButtons();
    AddToAnimation(zentoriaPrompt.Get());
    PreEndSequence();
}

void Zentoria::Decline()
{
    ClearButtons();
    auto& stored = Utils::DataManager::GetPersistentData();
    const engine::DateTime comeBack =
        engine::DateTime::Today().Add(engine::TimeSpan::FromDays(GameEndInfo::ZentoriaDeclineTimeout));
    stored.zentoriaOfferDate = engine::Culture::Current().Format(comeBack, "d");
    Utils::DataManager::SavePersistentData(stored);
    qor::Qor::Track("SweepsEntry_Dismissed", {});
    LobbyController::LobbyInitialized = nullptr;
    PreEndSequence();
}

void Zentoria::PreEndSequence()
{
    BaseAnimationSequence::PreEndSequence();
    EndSequence();
}

} // namespace AnimationSequences
