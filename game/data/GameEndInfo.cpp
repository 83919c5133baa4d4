/*
 * Moves the server's game-end answer into static fields that outlive it, so later screens can read
 * the result without holding the response. CopyFrom overwrites the result, ClearData empties part
 * of it, and ResetStatics empties everything by building on ClearData. Type, Score, TotalWords,
 * WordsFound and OfferZentoria are not taken from the answer.
 */
#include "game/data/GameEndInfo.h"

#include "engine/core/StaticState.h"

namespace PersistentData
{

void GameEndInfo::CopyFrom(const Responses::GameEndResponse& answer, bool copyGamesPlayed)
{
    // The names cross here: with a previous_balance of 100 and tokens of 150, TokensBalance
    // becomes 100 and TrueTokenBalance 150.
    TrueTokenBalance = answer.tokens;
    TokensBalance = answer.previous_balance;
    TokensAwarded = answer.tokens_awarded;
    TokensEarned = answer.tokens_earned;
    MaxTokens = answer.max_tokens;
    EntriesAwarded = answer.entries_awarded;
    FirstGameplayToken = answer.first_gameplay_token;
    VideoRewardToken = answer.video_reward_token;
    PrizeBoxToken = answer.prize_box_token;
    PrizeBoxStatus = answer.prize_box_status;
    PrizeBoxTotal = answer.prize_box_total;
    PrizeBoxData = answer.prize_box;
    BonusTokensAwarded = answer.bonus_tokens_awarded;
    BonusTokensEarned = answer.bonus_tokens_earned;
    WordBonusTokensEarned = answer.word_bonus_tokens_earned;
    WordBonusTokensAwarded = answer.word_bonus_tokens_awarded;
    WordBonusEarned = answer.goal_words_found;
    ZentoriaDeclineTimeout = answer.popup_frequency;
    // When the flag is false, GamesPlayed keeps its earlier value; it is not set to 0.
    if (copyGamesPlayed)
        GamesPlayed = answer.games_played;
}

void GameEndInfo::ClearData()
{
    Type = GameType::None;
    Score = 0;
    TokensBalance = 0;
    TokensAwarded = 0;
    TokensEarned = 0;
    PrizeBoxStatus = 0;
    PrizeBoxTotal = 0;
    BonusTokensAwarded = 0;
    BonusTokensEarned = 0;
    WordBonusTokensAwarded = 0;
    WordBonusTokensEarned = 0;
    MaxTokens = false;
    WordBonusEarned = false;
    FirstGameplayToken.clear();
    VideoRewardToken.clear();
    // Leaves no box at all, which differs from a box whose amounts are all 0.
    PrizeBoxData.reset();
}

void GameEndInfo::ResetStatics()
{
    // ClearData covers only part of the fields, so whatever it keeps must be reset below; a new
    // field belongs in one of the two lists.
    ClearData();
    zentoriaTileImagePath.clear();
    zentoriaRewardImagePath.clear();
    zentoriaRewardKey.clear();
    ZentoriaRules.clear();
    ZentoriaFacts.clear();
    GameAdIndex.clear();
    GameRewardedAdIndex.clear();
    LevelAdRanges.clear();
    SpeedRoundAdRanges.clear();
    DailyChallengeShowInterstitialAd = false;
    DailyChallengeShowRewardedAd = false;
    TotalWords = 0;
    WordsFound = 0;
    TrueTokenBalance = 0;
    EntriesAwarded = 0;
    PrizeBoxToken.clear();
    OfferZentoria = false;
    ZentoriaDeclineTimeout = 0;
    GamesPlayed = 0;
}
VOR_REGISTER_STATICS("PersistentData::GameEndInfo", engine::StaticState::Layer::Game,
                     &GameEndInfo::ResetStatics)

} // namespace PersistentData
