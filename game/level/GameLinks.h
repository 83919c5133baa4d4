#pragma once

#include "game/data/UserSpeedRoundData.h"

#include "engine/core/Task.h"

#include <functional>
#include <string>
#include <vector>

namespace Controller
{

// The calls that still have no owner in the game: the speed-round scene and the lobby's speed-round
// panel (not built yet: their controllers fill these links in their Start and clear them in their
// OnDestroy). Everything else is called directly on its owner's static instance.
//
// A link that is not set falls back to the behaviour written beside it, so that the lobby, the
// routing and the end screens run before the speed rounds exist:
// - the data loader completes at once (the day's rounds count as loaded, nothing is downloaded);
// - every other operation does nothing, the panel's current round is 0, the day count is 0.
// Main thread only.
struct GameLinks
{
    GameLinks() = delete;

    using Rounds = std::vector<Objects::UserSpeedRoundData>;

    // --- speed-round scene --------------------------------------------------------------------------
    struct SpeedRoundScene
    {
        // Loads the first round of each mode whose code changed, then calls `onLoaded`.
        static inline std::function<engine::Task<void>(Rounds rounds, std::function<void()> onLoaded)>
            LoadDailyChallengeDataFromServer;
        // Starts the round of the mode that the text names ("rush", "mystery", "crossword").
        static inline std::function<void(const std::string& modeText)> LoadSpeedRoundFromString;
        static inline std::function<void()> LoadScene;
        static inline std::function<void()> HideScene;
        static inline std::function<void()> InitScene;
        // Empties the scene's end-of-game queue.
        static inline std::function<void()> ClearAnimations;
        static inline std::function<void(bool status)> SetAdaStatus;
        // The speed-round tutorial's steps on the scene.
        static inline std::function<void()> FtuxGuessStep;
        static inline std::function<void()> FtuxWordLengthStep;
        static inline std::function<void()> FtuxGetReadyStep;
        static inline std::function<void()> FtuxStartGame;
        static inline std::function<void(std::function<void()> endOfTutorial)> FtuxEndingStep;
    };

    // --- the lobby's speed-round panel --------------------------------------------------------------
    struct SpeedRoundPanel
    {
        // Builds or updates the panel's tiles from the day's rounds.
        static inline std::function<void(const Rounds& rounds)> Setup;
        static inline std::function<int()> CurrentRoundIndex;
        static inline std::function<void()> Show;
        static inline std::function<void()> Hide;
        // Lifts the panel above a tutorial overlay (true) or puts it back (false).
        static inline std::function<void(bool lifted)> OverrideSorting;
        // The speed-round demo switch of the debug menu and the refresh of every tile.
        static inline std::function<bool()> UnlockFutureSpeedRounds;
        static inline std::function<void(bool unlock)> SetUnlockFutureSpeedRounds;
    };

    // The loader through the link, or one that calls back at once when none is set.
    static engine::Task<void> LoadDailyChallengeData(Rounds rounds, std::function<void()> onLoaded);

    // Every link cleared (tests).
    static void ResetStatics();
};

} // namespace Controller
