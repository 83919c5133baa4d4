/*
 * Puts the static award fields of GameEndInfo back to zero, false or empty in one call. The state
 * is shared by the whole program, so whatever reads these fields afterwards finds no award.
 */
#include "game/level/GameEndAwards.h"

#include "game/data/GameEndInfo.h"

namespace Controller
{

void GameEndAwards::Reset()
{
    using Info = PersistentData::GameEndInfo;
    Info::TokensAwarded = 0;
    Info::TokensEarned = 0;
    Info::MaxTokens = false;
    Info::EntriesAwarded = 0;
    Info::FirstGameplayToken.clear();
    Info::VideoRewardToken.clear();
    Info::PrizeBoxToken.clear();
    Info::PrizeBoxData.reset();
    Info::BonusTokensAwarded = 0;
    Info::BonusTokensEarned = 0;
    Info::WordBonusTokensAwarded = 0;
    Info::WordBonusTokensEarned = 0;
    Info::WordBonusEarned = false;
}

} // namespace Controller
