#include "tests/support/game/GameTestStatics.h"

#include "game/data/Communication.h"
#include "game/data/DailyChallengeInfo.h"
#include "game/data/DataManager.h"
#include "game/data/GameEndData.h"
#include "game/data/GameEndInfo.h"
#include "game/data/IdfaParameters.h"
#include "game/data/LevelInfo.h"
#include "game/data/PromoInfo.h"
#include "game/data/UserGameInfo.h"
#include "game/level/EarnUtilsPopup.h"
#include "game/level/GameLinks.h"
#include "game/level/LevelController.h"
#include "game/level/UserCoachingController.h"
#include "game/lobby/LobbyController.h"
#include "game/shell/AudioController.h"
#include "game/shell/CacheFiles.h"
#include "game/shell/ErrorController.h"
#include "game/shell/IComponentSettings.h"
#include "game/shell/LoaderController.h"
#include "game/shell/QorFrameworkController.h"
#include "game/shell/UtilFunctions.h"
#include "game/tutorials/EarnUtilsFtux.h"
#include "game/tutorials/SpeedRoundFtux.h"

#include "framework/core/Qor.h"

#include "engine/core/StaticState.h"

#include <memory>

namespace game::testsupport
{

void ResetGameStatics()
{
    Utils::Communication::ResetStatics();
    Utils::CacheFiles::ResetStatics();
    Utils::UtilFunctions::ResetStatics();
    Utils::DataManager::ResetStatics();
    Controller::ErrorController::ResetStatics();
    Controller::LoaderController::ResetStatics();
    Controller::AudioController::ResetStatics();
    Controller::GameLinks::ResetStatics();
    Controller::QorFrameworkController::ResetStatics();
    Controller::LobbyController::ResetStatics();
    Controller::LevelController::ResetStatics();
    Controller::UserCoachingController::ResetStatics();
    GameObjects::EarnUtilsPopup::ResetStatics();
    Ftux::EarnUtilsFtux::ResetStatics();
    Ftux::SpeedRoundFtux::ResetStatics();
    IComponentSettings::ResetStatics();
    PersistentData::LevelInfo::ResetStatics();
    PersistentData::GameEndInfo::ResetStatics();
    PersistentData::DailyChallengeInfo::ResetStatics();
    PersistentData::IdfaParameters::ResetStatics();
    PersistentData::PromoInfo::ResetStatics();
    PersistentData::UserGameInfo::ResetStatics();
    Objects::GameEndData::ResetStatics();
    engine::StaticState::ResetAll();
}

void UseGameEnvironment(IComponentSettings::Environment env)
{
    auto settings = std::make_shared<IComponentSettings>();
    settings->serverEnvironment = env;
    IComponentSettings::SetInstance(settings);
}

void UseDevEnvironments()
{
    qor::Qor::SetEnvironment(qor::Qor::Environment::Dev);
    qor::Qor::BuildNo = "321";
    UseGameEnvironment(IComponentSettings::Environment::Dev);
}

} // namespace game::testsupport
