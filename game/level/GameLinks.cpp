#include "game/level/GameLinks.h"

#include "engine/core/StaticState.h"

namespace Controller
{

engine::Task<void> GameLinks::LoadDailyChallengeData(Rounds rounds, std::function<void()> onLoaded)
{
    if (SpeedRoundScene::LoadDailyChallengeDataFromServer)
    {
        engine::Task<void> load = SpeedRoundScene::LoadDailyChallengeDataFromServer(std::move(rounds), onLoaded);
        co_await load;
        co_return;
    }
    // No speed-round scene yet: the day's data counts as loaded.
    if (onLoaded)
        onLoaded();
}

void GameLinks::ResetStatics()
{
    SpeedRoundScene::LoadDailyChallengeDataFromServer = nullptr;
    SpeedRoundScene::LoadSpeedRoundFromString = nullptr;
    SpeedRoundScene::LoadScene = nullptr;
    SpeedRoundScene::HideScene = nullptr;
    SpeedRoundScene::InitScene = nullptr;
    SpeedRoundScene::ClearAnimations = nullptr;
    SpeedRoundScene::SetAdaStatus = nullptr;
    SpeedRoundScene::FtuxGuessStep = nullptr;
    SpeedRoundScene::FtuxWordLengthStep = nullptr;
    SpeedRoundScene::FtuxGetReadyStep = nullptr;
    SpeedRoundScene::FtuxStartGame = nullptr;
    SpeedRoundScene::FtuxEndingStep = nullptr;

    SpeedRoundPanel::Setup = nullptr;
    SpeedRoundPanel::CurrentRoundIndex = nullptr;
    SpeedRoundPanel::Show = nullptr;
    SpeedRoundPanel::Hide = nullptr;
    SpeedRoundPanel::OverrideSorting = nullptr;
    SpeedRoundPanel::UnlockFutureSpeedRounds = nullptr;
    SpeedRoundPanel::SetUnlockFutureSpeedRounds = nullptr;
}
VOR_REGISTER_STATICS("Controller::GameLinks", engine::StaticState::Layer::Game, &GameLinks::ResetStatics)

} // namespace Controller
