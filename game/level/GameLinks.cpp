#include "game/level/GameLinks.h"

namespace Controller
{

void GameLinks::ResetStatics()
{
    Host::sceneChange = nullptr;
    Host::pauseGameAda = nullptr;
    Host::CurrentScene = nullptr;
    Host::HideUniNav = nullptr;
    Host::DisplayPromoPrompts = nullptr;
    Host::CoachingFinished = nullptr;

    Lobby::InitScene = nullptr;
    Lobby::LoadScene = nullptr;
    Lobby::SetAdaStatus = nullptr;
    Lobby::SetInputSystemStatus = nullptr;
    Lobby::StartHomeFtuxIntro = nullptr;
    Lobby::EndHomeFtuxIntro = nullptr;
    Lobby::StartSpeedFtuxIntro = nullptr;
    Lobby::PlayFirstLevel = nullptr;
    Lobby::RequestPushPermissions = nullptr;
    Lobby::LobbyInitialized = nullptr;
    Lobby::SpeedRoundDataLoaded = nullptr;

    Wheel::ClearBoard = nullptr;

    Coaching::InitScene = nullptr;
    Coaching::StartCoaching = nullptr;

    SpeedRoundScene::SetAdaStatus = nullptr;
    SpeedRoundScene::FtuxGuessStep = nullptr;
    SpeedRoundScene::FtuxWordLengthStep = nullptr;
    SpeedRoundScene::FtuxGetReadyStep = nullptr;
    SpeedRoundScene::FtuxStartGame = nullptr;
    SpeedRoundScene::FtuxEndingStep = nullptr;

    Client::Send = nullptr;
    Campaign::EmailHubCampaignInfo = nullptr;
    User::DaysSinceFirstActivity = nullptr;
    App::Quit = nullptr;
    App::OpenDefaultRegistrationForm = nullptr;
}

} // namespace Controller
