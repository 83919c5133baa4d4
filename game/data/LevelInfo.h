#pragma once

#include "game/data/PuzzleData.h"

#include "engine/core/Math.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace engine
{
class Texture;
namespace audio
{
class AudioClip;
}
} // namespace engine

namespace PersistentData
{

// Level state and level tuning of the current run (not stored on the device). Filled from the user
// status, the level data and the game configuration; main thread only.
class LevelInfo final
{
public:
    LevelInfo() = delete;

    // The code posted with a finished puzzle; empty when no level is current.
    static inline std::string CurrentLevelCode;
    static inline std::int32_t CurrentLevel = 0;
    // 1 to 10 within the level.
    static inline std::int32_t CurrentUserPuzzle = 0;
    static inline std::int32_t NextLevel = 0;
    static inline std::shared_ptr<engine::Texture> BackgroundTexture;
    static inline std::shared_ptr<engine::Texture> SplashBackgroundTexture;
    static inline std::shared_ptr<engine::Texture> LobbyLevelTexture;
    static inline engine::Color SplashGradientTop = engine::Color::Black();
    static inline engine::Color SplashGradientBottom = engine::Color::Black();
    static inline std::shared_ptr<engine::audio::AudioClip> BackgroundMusic;
    // The downloaded puzzles of the level by puzzle number.
    static inline std::map<std::int32_t, Objects::PuzzleData> Puzzles;
    // Points per letter of a bonus word.
    static inline std::int32_t PointsPerLetter = 10;
    // Shortest theme word that plays the word-found animation. 0 until the configuration arrives
    // (the configuration's own default is 5).
    static inline std::int32_t WordLengthForAnimation = 0;
    static inline std::int32_t DailyChallengePieSliceCount = 0;
    static inline bool DailyChallengePieWordsForWalls = false;
    static inline bool DailyChallengePieWordsForSlices = false;
    static inline std::int32_t InactiveThreshold = 0;
    // Hints and shuffles granted per day without an ad.
    static inline std::int32_t AdFreeHints = 2;
    static inline std::int32_t AdFreeShuffles = 2;
    // Hints or shuffles paid by one rewarded ad.
    static inline std::int32_t HintsAndShufflesFromAds = 3;
    static inline bool LevelEndChestCollected = false;
    static inline std::int32_t UpsellChestNumber = 0;
    static inline std::int32_t ShuffleCoachingLimit = 0;
    static inline std::int32_t HintCoachingLimit = 0;

    // Forgets the current level (code, numbers and puzzles); the tuning stays. Called whenever the
    // lobby's scene is reset.
    static void ClearData();

    // Every field back to its start value (tests).
    static void ResetStatics();
};

} // namespace PersistentData
