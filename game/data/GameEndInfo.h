#pragma once

#include "game/data/AppParams.h"
#include "game/data/GameEndResponse.h"

#include "engine/core/Enum.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace PersistentData
{

// Copies of the game configuration that the end of a game needs, and the result of the last game
// (not stored on the device). Main thread only.
class GameEndInfo final
{
public:
    GameEndInfo() = delete;

    enum class GameType
    {
        None = 0,
        Level = 1,
        DailyChallenge = 2
    };
    VOR_ENUM_NAMES_IN_CLASS(GameType, None, Level, DailyChallenge)

    // --- configuration copies -----------------------------------------------------------------------
    // First-gameplay offer art and key.
    static inline std::string zentoriaTileImagePath;
    static inline std::string zentoriaRewardImagePath;
    static inline std::string zentoriaRewardKey;
    static inline std::string ZentoriaRules;
    static inline std::string ZentoriaFacts;
    static inline std::vector<std::int32_t> GameAdIndex;
    static inline std::vector<std::int32_t> GameRewardedAdIndex;
    static inline std::vector<Responses::LevelAdRange> LevelAdRanges;
    static inline std::vector<Responses::SpeedRoundAdRange> SpeedRoundAdRanges;
    static inline bool DailyChallengeShowInterstitialAd = false;
    static inline bool DailyChallengeShowRewardedAd = false;

    // --- the last game ------------------------------------------------------------------------------
    static inline GameType Type = GameType::None;
    static inline std::int32_t Score = 0;
    // Speed rounds: the header's total and found words.
    static inline std::int32_t TotalWords = 0;
    static inline std::int32_t WordsFound = 0;
    static inline std::int32_t TrueTokenBalance = 0;
    static inline std::int32_t TokensBalance = 0;
    static inline std::int32_t TokensAwarded = 0;
    static inline std::int32_t TokensEarned = 0;
    static inline bool MaxTokens = false;
    static inline std::int32_t EntriesAwarded = 0;
    // Reward tokens that the end screens claim.
    static inline std::string FirstGameplayToken;
    static inline std::string VideoRewardToken;
    static inline std::string PrizeBoxToken;
    static inline std::int32_t PrizeBoxStatus = 0;
    static inline std::int32_t PrizeBoxTotal = 0;
    static inline std::optional<Responses::PrizeBoxData> PrizeBoxData;
    static inline std::int32_t BonusTokensAwarded = 0;
    static inline std::int32_t BonusTokensEarned = 0;
    static inline std::int32_t WordBonusTokensAwarded = 0;
    static inline std::int32_t WordBonusTokensEarned = 0;
    static inline bool WordBonusEarned = false;
    static inline bool OfferZentoria = false;
    static inline std::int32_t ZentoriaDeclineTimeout = 0;
    // Speed rounds only.
    static inline std::int32_t GamesPlayed = 0;

    // Copies a game-end answer field by field. The level game leaves `games_played` out
    // (copyGamesPlayed false); the speed round copies it.
    static void CopyFrom(const Responses::GameEndResponse& answer, bool copyGamesPlayed);

    // Resets the result of the last game before a user-status load. Deliberately keeps TotalWords,
    // WordsFound, TrueTokenBalance, EntriesAwarded, PrizeBoxToken, OfferZentoria,
    // ZentoriaDeclineTimeout, GamesPlayed and the configuration copies: later screens still read
    // them.
    static void ClearData();

    // Every field back to its start value (tests).
    static void ResetStatics();
};

} // namespace PersistentData
