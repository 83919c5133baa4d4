/*
 * Resets the shared level state at two depths: ClearData drops what belongs to the current level,
 * and ResetStatics calls it and then restores the rest.
 */
#include "game/data/LevelInfo.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/StaticState.h"
#include "engine/image/Texture.h"

namespace PersistentData
{

void LevelInfo::ClearData()
{
    CurrentLevelCode.clear();
    CurrentLevel = 0;
    CurrentUserPuzzle = 0;
    Puzzles.clear();
}

void LevelInfo::ResetStatics()
{
    ClearData();
    // ClearData leaves NextLevel alone, so it needs its own reset.
    NextLevel = 0;
    BackgroundTexture.reset();
    SplashBackgroundTexture.reset();
    LobbyLevelTexture.reset();
    SplashGradientTop = engine::Color::Black();
    SplashGradientBottom = engine::Color::Black();
    BackgroundMusic.reset();
    // The values from here on repeat the initialisers in the header; a default changed there must
    // change here too.
    PointsPerLetter = 10;
    WordLengthForAnimation = 0;
    DailyChallengePieSliceCount = 0;
    DailyChallengePieWordsForWalls = false;
    DailyChallengePieWordsForSlices = false;
    InactiveThreshold = 0;
    AdFreeHints = 2;
    AdFreeShuffles = 2;
    HintsAndShufflesFromAds = 3;
    LevelEndChestCollected = false;
    UpsellChestNumber = 0;
    ShuffleCoachingLimit = 0;
    HintCoachingLimit = 0;
}
VOR_REGISTER_STATICS("PersistentData::LevelInfo", engine::StaticState::Layer::Game, &LevelInfo::ResetStatics)

} // namespace PersistentData
