#pragma once

#include "game/data/AdPlacementData.h"

#include <cstdint>
#include <string>
#include <vector>

namespace PersistentData
{

// Letters revealed by hints in one theme word.
struct ThemeWordLetter
{
    std::string word;
    std::vector<std::int32_t> letterIndex;

    template <class V> void Fields(V& v)
    {
        v("word", word);
        v("letterIndex", letterIndex);
    }
};

// The puzzle in progress.
struct LocalGameData
{
    std::int32_t gameNumber = 0;
    std::int32_t levelNumber = 0;
    // Theme words found.
    std::vector<std::string> themeWords;
    std::vector<ThemeWordLetter> themeLetters;
    std::vector<std::string> bonusWords;

    template <class V> void Fields(V& v)
    {
        v("gameNumber", gameNumber);
        v("levelNumber", levelNumber);
        v("themeWords", themeWords);
        v("themeLetters", themeLetters);
        v("bonusWords", bonusWords);
    }
};

// Progress of the tracking-permission pre-prompt schedule.
struct UserIdfaData
{
    bool idfaTriggeredThisVisit = false;
    std::int32_t visits = 0;
    std::int32_t gamesPlayed = 0;
    std::int32_t idfaCheckStep = 1;
    std::int32_t idfaIteration = 1;
    std::int32_t idfaVariantsSeen = 0;
    std::int32_t loopCompletionVisit = 3;

    template <class V> void Fields(V& v)
    {
        v("idfaTriggeredThisVisit", idfaTriggeredThisVisit);
        v("visits", visits);
        v("gamesPlayed", gamesPlayed);
        v("idfaCheckStep", idfaCheckStep);
        v("idfaIteration", idfaIteration);
        v("idfaVariantsSeen", idfaVariantsSeen);
        v("loopCompletionVisit", loopCompletionVisit);
    }
};

// The game's own record on the device ("/LocalVorbalinaDataZ11.dat"), one for all environments and
// users. The JSON keys and their order are those of stored files: keep both.
struct StoredPersistentData
{
    // "yyyy/MM/dd" of the last lobby visit; another date starts a new day.
    std::string lastVisitDate;
    bool coachingTipsShown = false;
    bool homeFtuxFinished = false;
    bool appPrizeFtuxFinished = false;
    bool rewardsFtuxFinished = false;
    bool registrationFtuxFinished = false;
    bool speedRoundFtuxFinished = false;
    bool earnHintsFtuxFinished = false;
    bool earnShufflesFtuxFinished = false;
    bool dailyPrizeCoachingShown = false;
    bool dailyChallengeSplashShown = false;
    bool musicToggle = true;
    bool sfxToggle = true;
    // Level numbers whose splash screen was shown.
    std::vector<std::int32_t> levelSplashViewed;
    // Short date ("d") on which the token-cap notice was last shown.
    std::string maxTokenShownDate;
    LocalGameData storedGame;
    UserIdfaData idfaProgress;
    // Granted today without an ad; reset on a new day.
    std::int32_t adFreeHintsUsed = 0;
    std::int32_t adFreeShufflesUsed = 0;
    std::int32_t currentChest = 1;
    std::int32_t hintCoachingShown = 0;
    std::int32_t shuffleCoachingShown = 0;
    AdPlacementData adPlacementData;
    // Short date ("d") before which the top-prize offer is held back; empty when none.
    std::string zentoriaOfferDate;

    template <class V> void Fields(V& v)
    {
        v("lastVisitDate", lastVisitDate);
        v("coachingTipsShown", coachingTipsShown);
        v("homeFtuxFinished", homeFtuxFinished);
        v("appPrizeFtuxFinished", appPrizeFtuxFinished);
        v("rewardsFtuxFinished", rewardsFtuxFinished);
        v("registrationFtuxFinished", registrationFtuxFinished);
        v("speedRoundFtuxFinished", speedRoundFtuxFinished);
        v("earnHintsFtuxFinished", earnHintsFtuxFinished);
        v("earnShufflesFtuxFinished", earnShufflesFtuxFinished);
        v("dailyPrizeCoachingShown", dailyPrizeCoachingShown);
        v("dailyChallengeSplashShown", dailyChallengeSplashShown);
        v("musicToggle", musicToggle);
        v("sfxToggle", sfxToggle);
        v("levelSplashViewed", levelSplashViewed);
        v("maxTokenShownDate", maxTokenShownDate);
        v("storedGame", storedGame);
        v("idfaProgress", idfaProgress);
        v("adFreeHintsUsed", adFreeHintsUsed);
        v("adFreeShufflesUsed", adFreeShufflesUsed);
        v("currentChest", currentChest);
        v("hintCoachingShown", hintCoachingShown);
        v("shuffleCoachingShown", shuffleCoachingShown);
        v("adPlacementData", adPlacementData);
        v("zentoriaOfferDate", zentoriaOfferDate);
    }
};

} // namespace PersistentData
