#pragma once

#include "engine/core/Enum.h"
#include "engine/core/Event.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine
{
class Object;
}

namespace Objects
{
struct UserSpeedRoundData;
}

namespace Controller
{

// The scenes the framework host records as the one on show (same numbers as the host's list).
enum class VorbalinaScenes
{
    None = 0,
    Coaching = 1,
    Lobby = 2,
    DailyChallenge = 3,
    LevelGame = 4
};
VOR_ENUM_NAMES(VorbalinaScenes, None, Coaching, Lobby, DailyChallenge, LevelGame)

// Links from the game scenes, the end-of-game screens and the tutorials to controllers that live in
// other folders (the framework host, the lobby, the letter wheel, the coaching board, the speed-round
// scene) and to the game's server client. Each owner fills in its links when it starts (and clears
// them when it goes); a link that is not set does nothing, so a scene can be tested on its own.
// Main thread only.
struct GameLinks
{
    GameLinks() = delete;

    // --- framework host -----------------------------------------------------------------------------
    struct Host
    {
        // Raised by the host when the current scene changes / around interstitials (true: screen-reader
        // components off). The game scenes add their handlers with +=.
        static inline engine::Event<VorbalinaScenes> sceneChange;
        static inline engine::Event<bool> pauseGameAda;
        // The host's current scene; read when the reader comes back after a pause.
        static inline std::function<VorbalinaScenes()> CurrentScene;
        static inline std::function<void(float fadeTime)> HideUniNav;
        // Starts the host's promo-prompt task.
        static inline std::function<void()> DisplayPromoPrompts;
        // The coaching board or the home tutorial is done: route to the given scene.
        static inline std::function<void(VorbalinaScenes destination)> CoachingFinished;
    };

    // --- lobby --------------------------------------------------------------------------------------
    struct Lobby
    {
        static inline std::function<void(bool loadSceneOnComplete, bool resizeLobby)> InitScene;
        static inline std::function<void()> LoadScene;
        static inline std::function<void(bool status)> SetAdaStatus;
        static inline std::function<void(bool status)> SetInputSystemStatus;
        static inline std::function<void(std::function<void()> startCoaching)> StartHomeFtuxIntro;
        static inline std::function<void()> EndHomeFtuxIntro;
        static inline std::function<void()> StartSpeedFtuxIntro;
        static inline std::function<void()> PlayFirstLevel;
        // The configuration's requestPushPermissions switch.
        static inline std::function<bool()> RequestPushPermissions;
        // The lobby's events: raised when its ready check finds the level data loaded, and with the
        // day's speed rounds after each user-status load.
        static inline engine::Event<> LobbyInitialized;
        static inline engine::Event<const std::vector<Objects::UserSpeedRoundData>&> SpeedRoundDataLoaded;
    };

    // --- letter wheel -------------------------------------------------------------------------------
    struct Wheel
    {
        // Empties the given wheel (the scene's letter container object).
        static inline std::function<void(engine::Object* letterContainer)> ClearBoard;
    };

    // --- first-run coaching board -------------------------------------------------------------------
    struct Coaching
    {
        static inline std::function<void()> InitScene;
        // Sets the board's CoachingFinished to `onFinished`, then starts the coaching.
        static inline std::function<void(std::function<void()> onFinished)> StartCoaching;
    };

    // --- speed-round scene --------------------------------------------------------------------------
    struct SpeedRoundScene
    {
        static inline std::function<void(bool status)> SetAdaStatus;
        static inline std::function<void()> FtuxGuessStep;
        static inline std::function<void()> FtuxWordLengthStep;
        static inline std::function<void()> FtuxGetReadyStep;
        static inline std::function<void()> FtuxStartGame;
        static inline std::function<void(std::function<void()> endOfTutorial)> FtuxEndingStep;
    };

    // --- game server client -------------------------------------------------------------------------
    struct Client
    {
        // Sends `body` with `method` to `path` on the environment's app-services host and calls
        // `onDone` once with the answer's text (empty when the call failed). An error callback is
        // always given, so a failure shows no error screen. Unset: every call answers empty at once.
        static inline std::function<void(const std::string& method, const std::string& path, const std::string& body,
                                         std::function<void(std::string responseText)> onDone)>
            Send;
    };

    // --- analytics facade ---------------------------------------------------------------------------
    struct Campaign
    {
        struct Info
        {
            std::string EmailCampaignId;
            std::string EmailMessageId;
            std::string EmailModuleId;
            std::string EmailPackageId;
            std::string EmailVendorId;
        };
        // The e-mail campaign of the run, when the facade holds one.
        static inline std::function<std::optional<Info>()> EmailHubCampaignInfo;
    };

    // --- framework user status ---------------------------------------------------------------------
    struct User
    {
        // days_since_first_activity of the framework's last user status.
        static inline std::function<int()> DaysSinceFirstActivity;
    };

    // --- application ----------------------------------------------------------------------------------
    struct App
    {
        static inline std::function<void()> Quit;
        // Opens the account flow's default registration form.
        static inline std::function<void()> OpenDefaultRegistrationForm;
    };

    // Every link and event cleared (tests).
    static void ResetStatics();
};

} // namespace Controller
