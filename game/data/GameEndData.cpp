/*
 * Takes a snapshot of the last game's result for the result screen, so GameEndInfo must be filled
 * before SetFromGameEndInfo runs.
 */
#include "game/data/GameEndData.h"

#include "game/data/GameEndInfo.h"

#include "engine/core/StaticState.h"

namespace Objects
{

void GameEndData::SetFromGameEndInfo()
{
    using Info = PersistentData::GameEndInfo;
    TokenBalance = Info::TokensBalance;
    TokensEarned = Info::TokensEarned;
    TokensAwarded = Info::TokensAwarded;
    // PrizeBoxStatus counts down: with a total of 5 and a status of 2, 3 plays are earned.
    ChestPlaysEarned = Info::PrizeBoxTotal - Info::PrizeBoxStatus;
    ChestPlaysNeeded = Info::PrizeBoxTotal;
}

void GameEndData::ResetStatics()
{
    TokenBalance = 0;
    TokensEarned = 0;
    TokensAwarded = 0;
    ChestPlaysEarned = 0;
    ChestPlaysNeeded = 0;
}
VOR_REGISTER_STATICS("Objects::GameEndData", engine::StaticState::Layer::Game, &GameEndData::ResetStatics)

} // namespace Objects
