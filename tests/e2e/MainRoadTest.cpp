#include "tests/e2e/MainRoadFixture.h"

#include "app/sandbox/SandboxServer.h"
#include "tests/support/framework/FakeDailyPrizeEndpoints.h"
#include "tests/support/framework/FakeNavigationEndpoints.h"

#include "game/data/DataManager.h"
#include "game/data/GameEndPayload.h"
#include "game/data/UserGameInfo.h"
#include "game/data/LevelInfo.h"
#include "game/level/DailyChallengeTimer.h"
#include "game/level/LevelInfoHeaderController.h"
#include "game/speedrounds/DailyChallengeController.h"
#include "game/speedrounds/SpeedRoundLoadingPopup.h"

#include "engine/ui/CanvasGroup.h"

#include "framework/account/ContinueButtonController.h"
#include "framework/account/DropdownController.h"
#include "framework/account/FormController.h"
#include "framework/account/InputFieldController.h"
#include "framework/account/UserFlow.h"
#include "framework/core/Communication.h"
#include "framework/core/Controller.h"
#include "framework/core/Qor.h"
#include "framework/core/QorDataManager.h"
#include "framework/core/QorSettings.h"
#include "framework/core/QorUserService.h"
#include "framework/core/Tracker.h"
#include "framework/records/QorUser.h"
#include "tests/support/framework/LoginErrorBody.h"

#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"

#include "engine/core/Runtime.h"
#include "engine/sdk/LocalProductAnalytics.h"
#include "engine/io/TempFolder.h"
#include "engine/io/Files.h"
#include "engine/sdk/LocalAdMediation.h"

#include "framework/ads/AdManager.h"
#include "framework/core/QorDataManager.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include <functional>
#include <string>
#include <vector>

namespace e2e
{
namespace
{

using Controller::VorbalinaScenes;
using PersistentData::LevelInfo;

class MainRoad : public MainRoadFixture
{
protected:
    // When the speed round's popup came up, when its countdown began and when the round's timer
    // started running, in game seconds; -1 for what did not happen.
    struct RoundTimes
    {
        float popupUp = -1, countdown = -1, started = -1;
    };

    // PlayUntilDone, watching the speed-round scene's visible state on every frame.
    bool PlayWatchingTheRound(RoundTimes& times, int maxFrames = 40000)
    {
        auto& runtime = engine::Runtime::Current();
        float now = 0;
        for (int frame = 0; frame < maxFrames; ++frame)
        {
            if (!player || player->GetOutcome() != App::ScriptedPlayer::Outcome::Playing)
                break;
            runtime.Step(1.0f / 60.0f);
            now += 1.0f / 60.0f;
            if (const auto* scene = Controller::DailyChallengeController::GetScene())
            {
                if (times.popupUp < 0 && scene->loadingPopup && scene->loadingPopup->IsShowing())
                    times.popupUp = now;
                if (times.popupUp >= 0 && times.countdown < 0 && scene->countdownFrame &&
                    scene->countdownFrame->BlocksRaycasts())
                    times.countdown = now;
                const auto* header = scene->headerInfoDisplay.Get();
                const auto* timer = header ? header->dailyChallengeTimer.Get() : nullptr;
                if (times.countdown >= 0 && times.started < 0 && timer && !timer->IsPaused())
                    times.started = now;
            }
            if (engine::HttpClient::Shared().PendingCount() > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return player && player->GetOutcome() == App::ScriptedPlayer::Outcome::Finished;
    }

    std::vector<RecordedRequest> RoundPosts() const
    {
        return fake.RequestsTo("POST", FakeGameEndpoints::kSpeedRoundCompletePath);
    }

    // The scene after BackToLobby: no kind, no mode, no code, challenge number 0.
    static void ExpectCleanedUp()
    {
        const auto* scene = Controller::DailyChallengeController::GetScene();
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(scene->SelectedKind(), nullptr);
        EXPECT_EQ(scene->ChallengeMode(), Controller::DailyChallengeController::SpeedRoundMode::None);
        EXPECT_EQ(scene->ChallengeNumber(), 0);
        EXPECT_TRUE(scene->Code.empty());
        EXPECT_EQ(Host()->CurrentScene, VorbalinaScenes::Lobby);
    }
};

constexpr const char* kTokenPath = "/v1/auth/token";
constexpr const char* kGuestPath = "/v1/user/guest";
// The session id that the fake's token answer hands out.
constexpr const char* kStoredSession = "\"gmt\":\"fake-gmt\"";

// The start-up's rows: token, guest account and the navigation bar's refresh, in arrival order.
std::vector<std::string> StartupRows(const std::vector<RecordedRequest>& requests)
{
    std::vector<std::string> rows;
    for (const RecordedRequest& request : requests)
    {
        if (request.path == kTokenPath || request.path == kGuestPath || request.path == "/v1/user/status" ||
            request.path == "/v2/feature" || request.path.ends_with("/config/app.json"))
            rows.push_back(request.method + " " + request.path);
    }
    return rows;
}

// The install id every request of a run carries (one value, or empty when they differ).
std::string AppIdOf(const std::vector<RecordedRequest>& requests)
{
    std::string id;
    for (const RecordedRequest& request : requests)
    {
        if (!request.HasHeader("App-Id"))
            continue;
        if (!id.empty() && request.Header("App-Id") != id)
            return {};
        id = request.Header("App-Id");
    }
    return id;
}

// The ad SDK's callbacks the ad manager subscribed (seven interstitial, eight rewarded).
int MediationSubscriptions()
{
    int count = 0;
    for (auto format : {engine::sdk::IAdMediation::Format::Interstitial, engine::sdk::IAdMediation::Format::Rewarded})
    {
        const auto& events = engine::sdk::LocalAdMediation::Instance().Events(format);
        count += events.loaded.Count() + events.loadFailed.Count() + events.displayed.Count() +
                 events.displayFailed.Count() + events.clicked.Count() + events.hidden.Count() +
                 events.revenuePaid.Count() + events.rewardReceived.Count();
    }
    return count;
}

const qor::AdManager::AdGroup* AdGroup(const std::string& name)
{
    for (const auto& group : qor::AdManager::AdGroups)
        if (group.name == name)
            return &group;
    return nullptr;
}

TEST_F(MainRoad, AFreshInstallIsCoachedPlaysItsFirstPuzzleAndTheNextRunGoesOnFromThere)
{
    // The build's mediation key; no hints on the server, so the player takes the hint offer; an
    // interstitial after every puzzle of level 1.
    qor::QorSettings::Instance().maxSdkKey = "dummy-max-key";
    fake.Game().SetLoot(0, 3);
    ::Responses::ConfigResponse config = FakeGameEndpoints::DefaultConfig();
    ::Responses::LevelAdRange range;
    range.rangeStart = 1;
    range.rangeEnd = 1;
    range.interstitialAds = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    config.app_params.levelAdRanges = {range};
    fake.Game().SetConfig(config);

    // --- first run: a fresh data folder --------------------------------------------------------------
    StartApp();
    player->speedRoundModes.clear(); // the puzzle's road only
    auto& runtime = engine::Runtime::Current();
    for (const char* name : {"[QOR Framework]", "[QOR Ad Manager]", "[QorAppsFlyer]", "[Audio Controller]"})
        EXPECT_NE(runtime.FindObject(name), nullptr) << name;

    ASSERT_TRUE(PlayUntilDone()) << Transcript();
    EXPECT_TRUE(Said("boot: scenes loaded: Scenes/Error Scenes/Framework Scenes/Lobby Scenes/LoadLevel "
                     "Scenes/DailyChallenge Scenes/Coaching"))
        << Transcript();
    EXPECT_TRUE(SaidWith("boot: user ", ", registration Guest")) << Transcript();
    EXPECT_TRUE(Said("lobby: level 1, puzzle 1 of 10")) << Transcript();
    // The first-run player goes through the coaching board before the level.
    EXPECT_TRUE(Said("coaching board: first run")) << Transcript();
    EXPECT_TRUE(Said("coaching board: finished")) << Transcript();
    EXPECT_TRUE(Said("level game: level 1, puzzle 1")) << Transcript();
    EXPECT_TRUE(Utils::DataManager::GetPersistentData().homeFtuxFinished);
    // A wrong word, a bonus word and every theme word of the puzzle the server sent went across the
    // wheel.
    EXPECT_TRUE(SaidWith("level game: dragged ", ": Word Not Found")) << Transcript();
    EXPECT_TRUE(SaidWith("level game: dragged ", ": bonus word counted")) << Transcript();
    const auto served = FakeGameEndpoints::LevelData(1, "assets.example").content;
    ASSERT_FALSE(served.empty());
    for (const auto& theme : served.front().content.theme_words)
        EXPECT_TRUE(Said("level game: dragged " + theme.word + ": theme word found")) << theme.word << "\n" << Transcript();
    EXPECT_TRUE(Said("level game: every theme word found")) << Transcript();

    // A new install: the token was asked for without a stored session, then a guest account, then
    // the bar's refresh. One game-end payload with the level's code and the points of the words.
    const std::vector<RecordedRequest> firstTokens = fake.RequestsTo("POST", kTokenPath);
    ASSERT_FALSE(firstTokens.empty());
    EXPECT_EQ(firstTokens[0].body.find(kStoredSession), std::string::npos) << firstTokens[0].body;
    const std::vector<std::string> rows = StartupRows(fake.Requests());
    ASSERT_GE(rows.size(), 5u);
    const std::string configPath =
        "/" + qor::QorSettings::Instance().GetAppServicesAccessByName(qor::Qor::Env)->clientId + "/config/app.json";
    const std::vector<std::string> expectedRows{"POST /v1/auth/token", "POST /v1/user/guest", "GET /v1/user/status",
                                                "POST /v2/feature", "GET " + configPath};
    EXPECT_EQ(std::vector<std::string>(rows.begin(), rows.begin() + 5), expectedRows)
        << Transcript();
    EXPECT_TRUE(Said("navigation bar: logged-out layout, 0 tokens, configuration loaded")) << Transcript();
    EXPECT_FALSE(Said("navigation bar: welcome tokens dropdown")) << Transcript();
    std::vector<RecordedRequest> posted = Posted();
    ASSERT_EQ(posted.size(), 1u);
    Payloads::GameEndPayload payload;
    ASSERT_TRUE(engine::json::FromJson(posted[0].body, payload)) << posted[0].body;
    EXPECT_EQ(payload.code, "L1");
    EXPECT_GT(payload.score, 0);
    // The end-of-game queue played to its end and the next puzzle is on.
    ASSERT_NE(player, nullptr);
    ASSERT_FALSE(player->ScreensPlayed().empty()) << Transcript();
    EXPECT_EQ(player->ScreensPlayed().front(), "Level Game End");
    // The result screen ends by itself: the player saw the score, tokens, entries and chest
    // progress, and tapped the prize tutorial away (the panel it opens closed first).
    EXPECT_TRUE(SaidWith("level result: score ", ", chest 2 / 3")) << Transcript();
    EXPECT_TRUE(Said("level result: 10 Daily Prize Entries")) << Transcript();
    EXPECT_TRUE(Said("level result: prize tutorial: There's a new Grand Prize every day!")) << Transcript();
    EXPECT_TRUE(Utils::DataManager::GetPersistentData().appPrizeFtuxFinished);
    EXPECT_EQ(LevelInfo::CurrentUserPuzzle, 2);
    EXPECT_EQ(Host()->CurrentScene, VorbalinaScenes::LevelGame);
    const std::string firstAppId = AppIdOf(fake.Requests());
    EXPECT_FALSE(firstAppId.empty());

    // The ad start: the guest's id, the build's key, initialised, every callback subscribed once.
    const auto& mediation = engine::sdk::LocalAdMediation::Instance();
    EXPECT_EQ(mediation.SdkKey(), "dummy-max-key");
    EXPECT_EQ(mediation.UserId().rfind("GUEST_", 0), 0u) << mediation.UserId();
    EXPECT_TRUE(mediation.IsInitialized());
    EXPECT_EQ(MediationSubscriptions(), 15);
    EXPECT_TRUE(Said("ads: 2 groups built vorbalina_ads_max vorbalina_ads")) << Transcript();
    EXPECT_TRUE(Said("ads: ad SDK initialised")) << Transcript();
    // The hint offer's rewarded ad, then the level's interstitial: each through the SDK, the music
    // muted and back around it, and one outcome each.
    EXPECT_EQ(player->AdEvents(),
              (std::vector<std::string>{"muted", "shown Rewarded fake-max-rewarded LevelGame_Rewarded_1", "complete", "unmuted",
                                        "muted", "shown Interstitial fake-max-interstitial LevelGame_Interstitial_1",
                                        "unmuted", "complete"}))
        << Transcript();
    EXPECT_TRUE(Said("level game: hint offer paid, hints 1")) << Transcript();
    EXPECT_NE(std::find(player->ScreensPlayed().begin(), player->ScreensPlayed().end(), "Interstitial Ad"),
              player->ScreensPlayed().end());
    const std::string firstRun = Transcript();
    const std::string storedToken = qor::Utils::QorDataManager::Ud.AuthToken;
    const std::string firstUser = qor::Utils::QorDataManager::Ud.Oat;
    ASSERT_FALSE(storedToken.empty());

    // --- second run: the same data folder ------------------------------------------------------------
    const std::size_t requestsBefore = fake.Requests().size();
    Restart();
    StartApp();
    player->speedRoundModes.clear();
    // The day's ad counts go on from the first run's: one rewarded and one interstitial shown.
    for (int frame = 0; frame < 30000 && !qor::AdManager::Initialized(); ++frame)
    {
        engine::Runtime::Current().Step(1.0f / 60.0f);
        if (engine::HttpClient::Shared().PendingCount() > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(qor::AdManager::Initialized()) << Transcript();
    const qor::AdManager::AdGroup* group = AdGroup("vorbalina_ads_max");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->rewardedImpression, 2);
    EXPECT_EQ(group->interstitialImpression, 2);
    ASSERT_TRUE(PlayUntilDone()) << "first run:\n" << firstRun << "second run:\n" << Transcript();
    EXPECT_TRUE(SaidWith("boot: user ", ", registration Guest")) << Transcript();
    EXPECT_TRUE(Said("lobby: level 1, puzzle 2 of 10")) << Transcript();
    EXPECT_FALSE(Said("coaching board")) << Transcript();
    EXPECT_TRUE(Said("level game: level 1, puzzle 2")) << Transcript();
    EXPECT_FALSE(Said("level result: prize tutorial")) << Transcript(); // seen in the first run

    // The same user: its stored token is still valid, so no token call; the first request goes out
    // with that token, under the same install id.
    const std::vector<RecordedRequest> all = fake.Requests();
    const std::vector<RecordedRequest> second(all.begin() + static_cast<std::ptrdiff_t>(requestsBefore), all.end());
    EXPECT_EQ(AppIdOf(second), firstAppId);
    EXPECT_EQ(std::count_if(second.begin(), second.end(),
                            [](const RecordedRequest& request) { return request.path == kTokenPath; }),
              0);
    ASSERT_FALSE(second.empty());
    EXPECT_EQ(second.front().Header("Authentication"), storedToken);
    EXPECT_EQ(qor::Utils::QorDataManager::Ud.Oat, firstUser);
    posted = Posted();
    ASSERT_EQ(posted.size(), 2u);
    ASSERT_TRUE(engine::json::FromJson(posted[1].body, payload)) << posted[1].body;
    EXPECT_EQ(payload.code, "L1");
    EXPECT_EQ(LevelInfo::CurrentUserPuzzle, 3);

    // --- log-out: a new guest, and the old token never goes out again ---------------------------------
    const std::string oldToken = qor::Utils::Communication::AppServicesAccessToken;
    const std::size_t beforeLogOut = fake.Requests().size();
    int loaded = 0;
    qor::Qor::UserLoadedEvent += [&loaded](const qor::Objects::QorUser&) { ++loaded; };
    qor::Qor::LogOut();
    auto& runtime2 = engine::Runtime::Current();
    for (int frame = 0; frame < 3000 && (loaded == 0 || qor::Controller::QueuedCount() > 0); ++frame)
    {
        runtime2.Step(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(loaded, 1);
    const std::vector<RecordedRequest> afterAll = fake.Requests();
    const std::vector<RecordedRequest> afterLogOut(afterAll.begin() + static_cast<std::ptrdiff_t>(beforeLogOut),
                                                   afterAll.end());
    ASSERT_FALSE(afterLogOut.empty());
    for (const RecordedRequest& request : afterLogOut)
    {
        EXPECT_NE(request.Header("Authentication"), oldToken) << request.path;
        EXPECT_NE(request.Header("Authentication"), storedToken) << request.path;
    }
    EXPECT_EQ(fake.CountOf("POST", kGuestPath), 3u);
    ASSERT_NE(qor::QorUserService::User, nullptr);
    EXPECT_EQ(qor::QorUserService::User->RegLevel, qor::Qor::UserRegLevels::Guest);
    EXPECT_TRUE(fake.Unrouted().empty()) << fake.Unrouted().front().path;
}

// A registered user whose navigation answer awards welcome tokens: the lobby's arrival pops the
// welcome-tokens panel, and the framework task queued meanwhile starts only once the pop is over.
TEST_F(MainRoad, ARegisteredUserArrivesInTheLobbyToTheWelcomeTokensPop)
{
    fake.SetUser(FakeAppServices::DefaultUser()); // fully registered
    engine::json::Value feature = qor::testsupport::FakeNavigationEndpoints::DefaultFeature();
    engine::json::Value uninav = feature.Get("uninav");
    engine::json::Value welcome = uninav.Get("welcome_tokens");
    welcome.Set("tokens_awarded", 500);
    welcome.Set("welcome_token_description", "Welcome to the rewards");
    uninav.Set("welcome_tokens", welcome);
    feature.Set("uninav", uninav);
    fake.Navigation().SetFeature(feature);
    // A stored account whose token has run out: one token call with its ids, no guest.
    qor::Utils::QorDataManager::Ud.Gmt = "fake-gmt";
    qor::Utils::QorDataManager::Ud.Emh = "fake-emh";
    qor::Utils::QorDataManager::SaveUserData();

    StartApp();
    auto& runtime = engine::Runtime::Current();
    bool marked = false;
    bool queued = false;
    bool closedWhenMarked = false;
    auto mark = [](bool* flag) -> engine::Task<void>
    {
        *flag = true;
        co_return;
    };
    for (int frame = 0; frame < 30000; ++frame)
    {
        runtime.Step(1.0f / 60.0f);
        if (engine::HttpClient::Shared().PendingCount() > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (!queued && Said("navigation bar: welcome tokens dropdown open"))
        {
            queued = true;
            qor::Controller::AddToQueue(mark(&marked));
        }
        if (marked)
        {
            closedWhenMarked = Said("navigation bar: welcome tokens dropdown closed");
            break;
        }
    }
    ASSERT_TRUE(marked) << Transcript();
    EXPECT_TRUE(Said("navigation bar: logged-in layout")) << Transcript();
    EXPECT_TRUE(closedWhenMarked) << Transcript();
    EXPECT_EQ(fake.CountOf("POST", kGuestPath), 0u);
    bool lobbyReady = false;
    for (const auto& event : engine::sdk::LocalProductAnalytics::Instance().TrackedEvents())
        lobbyReady = lobbyReady || event.name == "Lobby_Ready";
    for (const auto& call : qor::Tracker::TrackingEventQueue())
        lobbyReady = lobbyReady || call.EventName == "Lobby_Ready";
    EXPECT_TRUE(lobbyReady);
}

// A returning guest's first lobby of the day offers the welcome entries of its visit run; the claim
// posts the bonus and the rewards streak animates today. The next arrival that day offers nothing.
TEST_F(MainRoad, TheDaysFirstLobbyOffersTheWelcomeEntriesAndTheStreakAnimatesToday)
{
    fake.DailyPrize().SetConsecutiveVisits(3);
    auto& stored = Utils::DataManager::GetPersistentData();
    stored.homeFtuxFinished = true;
    Utils::DataManager::SavePersistentData(stored);
    auto& dates = qor::Utils::QorDataManager::GetAppIdData();
    dates.appInstallDate = "3/1/2024"; // installed two weeks ago
    dates.appUpdateDate = "";
    qor::Utils::QorDataManager::SaveAppIdData();

    const auto playUntil = [this](const std::string& line, int maxFrames) {
        auto& runtime = engine::Runtime::Current();
        for (int frame = 0; frame < maxFrames && !Said(line); ++frame)
        {
            runtime.Step(1.0f / 60.0f);
            if (engine::HttpClient::Shared().PendingCount() > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return Said(line);
    };

    StartApp();
    player->speedRoundModes.clear();
    ASSERT_TRUE(playUntil("daily prize: today's rewards finished", 30000)) << Transcript();
    EXPECT_TRUE(Said("daily prize: welcome entries popup: \xC3\x97" "15")) << Transcript();
    EXPECT_TRUE(Said("daily prize: welcome entries claimed")) << Transcript();
    EXPECT_TRUE(Said("daily prize: daily rewards streak: day 3, tiles Day 1 to Day 6, 15 entries")) << Transcript();
    const auto bonus = fake.RequestsTo("PUT", "/v1/prize/bonus/dailyprize");
    ASSERT_EQ(bonus.size(), 1u);
    EXPECT_EQ(bonus.front().body, R"({"entries":15})");
    EXPECT_FALSE(qor::Qor::DailyRewardsAvailable());

    // --- the same day, a new run: straight to the lobby's level tile ------------------------------------
    Restart();
    StartApp();
    player->speedRoundModes.clear();
    ASSERT_TRUE(playUntil("lobby: tapped the level tile", 30000)) << Transcript();
    EXPECT_FALSE(Said("daily prize: welcome entries popup")) << Transcript();
    EXPECT_EQ(fake.RequestsTo("PUT", "/v1/prize/bonus/dailyprize").size(), 1u);
}

// A result the server did not take and answer is a failed run, whatever the end screens would show.
TEST_F(MainRoad, AResultThatIsNotAnsweredFailsThePlayerAndSaysWhy)
{
    const std::string path = FakeGameEndpoints::kLevelCompletePath;
    struct Case
    {
        const char* what;
        std::function<void()> arrange;
        const char* reason;
    };
    const Case cases[] = {
        {"5xx", [&] { fake.Fail("POST", path, FakeAppServices::Failure::ServerError); }, "the post failed"},
        {"dropped", [&] { fake.Route("POST", path, Reply::Dropped()); }, "the post failed"},
        {"malformed", [&] { fake.Route("POST", path, Reply::Json(200, FakeAppServices::kMalformedBody)); },
         "the answer was not a game end"},
        {"empty", [&] { fake.Route("POST", path, Reply::Json(200, "")); }, "the answer was empty"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Restart();
        // A fresh install each time: the failed game is kept in the data folder and would resume.
        engine::TempFolder data;
        engine::Files::SetPersistentDataPath(data.Path());
        fake.ClearFailures();
        c.arrange();
        StartApp();
        EXPECT_FALSE(PlayUntilDone()) << Transcript();
        ASSERT_EQ(player->GetOutcome(), App::ScriptedPlayer::Outcome::Failed) << Transcript();
        EXPECT_EQ(player->Failure(), std::string("the result was not posted and answered: ") + c.reason)
            << Transcript();
        EXPECT_FALSE(Said("awards: ")) << Transcript();
        engine::HttpClient::Shared().CancelAll(); // before the folder goes
        engine::Runtime::Reset();
    }
}

// The road of the README's run command: the sandbox's generated puzzle, real words from the word
// list, the app reaching the sandbox by its start line's port and authority as "--sandbox-port" and
// "--ca-file" make it do.
TEST_F(MainRoad, TheScriptedPlayerFinishesTheSandboxsFirstPuzzle)
{
    Sandbox::SandboxServer sandbox(Sandbox::SandboxServer::Options{});
    ASSERT_TRUE(sandbox.IsRunning()) << sandbox.Error();
    auto& client = engine::HttpClient::Shared();
    client.ClearConnectTo();
    client.SetCaFile(sandbox.CaFile());
    for (const std::string& host : sandbox.HostNames())
        client.AddConnectTo(host, 443, "127.0.0.1", sandbox.Port());

    StartApp();
    ASSERT_TRUE(PlayUntilDone()) << Transcript();
    EXPECT_EQ(fake.Requests().size(), 0u); // everything went to the sandbox
    const auto level = sandbox.Level(1, sandbox.HostNames().at(1));
    ASSERT_FALSE(level.content.empty());
    for (const auto& theme : level.content.front().content.theme_words)
        EXPECT_TRUE(Said("level game: dragged " + theme.word + ": theme word found")) << theme.word << "\n"
                                                                                     << Transcript();
    // What scripts/run prints of the bar: its first refresh.
    EXPECT_TRUE(Said("navigation bar: logged-out layout, 0 tokens, configuration loaded")) << Transcript();
    EXPECT_TRUE(Said("result posted: code L1, score ")) << Transcript();
    EXPECT_TRUE(Said("awards: ")) << Transcript();
    // The sandbox's new player meets the hint offer and the level's interstitial; the player says both.
    EXPECT_TRUE(Said("ads: rewarded ad played: fake-max-rewarded (LevelGame_Rewarded_1)")) << Transcript();
    EXPECT_TRUE(Said("ads: interstitial ad played: fake-max-interstitial (LevelGame_Interstitial_1)")) << Transcript();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "ads: outcome: ad complete"), 2) << Transcript();
    client.CancelAll(); // before the sandbox goes
}

// After the puzzle, back in the lobby: the Word Rush tile starts a round that the player plays by
// dragging across the wheel; it ends at the goal, and in the next run at time-up.
TEST_F(MainRoad, TheWordRushTileStartsARoundThatEndsAtTheGoalOrAtTimeUpAndIsPosted)
{
    // --- first run: to the goal --------------------------------------------------------------------
    StartApp();
    player->speedRoundModes = {"rush"};
    RoundTimes times;
    ASSERT_TRUE(PlayWatchingTheRound(times)) << Transcript();
    EXPECT_TRUE(Said("lobby: tapped the Word Rush tile (")) << Transcript();
    EXPECT_TRUE(Said("speed round: loading popup up")) << Transcript();
    EXPECT_TRUE(Said("speed round: countdown 3-2-1-GO")) << Transcript();
    // The popup stays its minimum time (5 s, the data being in long before); the kind starts 4.3 s
    // into the countdown.
    EXPECT_GE(times.countdown - times.popupUp, 5.0f - 1e-3f);
    EXPECT_LT(times.countdown - times.popupUp, 5.1f);
    EXPECT_NEAR(times.started - times.countdown, 4.3f, 1.5f / 60.0f);

    // Words judged against the round's list: the wrong one is not found, the list's words count.
    const auto data = FakeGameEndpoints::SpeedRoundData("rush", "");
    EXPECT_TRUE(SaidWith("speed round: dragged ", ": Word Not Found")) << Transcript();
    int found = 0;
    for (const std::string& word : data.content.bonus_words)
        found += Said("speed round: dragged " + word + ": word found");
    EXPECT_EQ(found, data.word_goal) << Transcript();
    EXPECT_TRUE(Said("speed round: every goal word found")) << Transcript();

    // One post with the kind's result, then the round's end screens and the way back.
    std::vector<RecordedRequest> posts = RoundPosts();
    ASSERT_EQ(posts.size(), 1u) << Transcript();
    Payloads::GameEndPayload body;
    ASSERT_TRUE(engine::json::FromJson(posts[0].body, body)) << posts[0].body;
    EXPECT_EQ(body.code, "SR-rush");
    EXPECT_EQ(body.words, data.word_goal);
    EXPECT_GE(body.entries, 10);
    EXPECT_LE(body.entries, data.max_entries);
    EXPECT_EQ(body.tokens, 0);
    EXPECT_TRUE(Said("speed round result posted: mode rush, code SR-rush, words 5, entries " +
                     std::to_string(body.entries) + ", tokens 0"))
        << Transcript();
    EXPECT_TRUE(Said("speed round end screen: ")) << Transcript();
    EXPECT_TRUE(Said("speed round: back in the lobby")) << Transcript();
    ExpectCleanedUp();

    // --- second run: a short round that the clock ends ------------------------------------------------
    Restart();
    fake.Game().SetSpeedRoundSources({}, [](const std::string& name, const std::string& assets) {
        auto round = FakeGameEndpoints::SpeedRoundData(name.substr(0, name.find('.')), assets);
        round.time = 6;
        return std::optional(round);
    });
    StartApp();
    player->speedRoundModes = {"rush"};
    player->letSpeedRoundsTimeOut = true;
    RoundTimes second;
    ASSERT_TRUE(PlayWatchingTheRound(second)) << Transcript();
    EXPECT_TRUE(Said("speed round: time up")) << Transcript();
    EXPECT_FALSE(Said("speed round: every goal word found")) << Transcript();
    posts = RoundPosts();
    ASSERT_EQ(posts.size(), 2u) << Transcript();
    ASSERT_TRUE(engine::json::FromJson(posts[1].body, body)) << posts[1].body;
    EXPECT_EQ(body.code, "SR-rush");
    EXPECT_EQ(body.words, 0);
    EXPECT_EQ(body.entries, 10);
    EXPECT_EQ(body.tokens, 0);
    EXPECT_TRUE(Said("speed round: back in the lobby")) << Transcript();
    ExpectCleanedUp();
}

// The crossword's and the Mystery Words' tiles: each round played through pointer input to its goal,
// posted with its code and followed by its end screens.
TEST_F(MainRoad, TheCrosswordAndMysteryWordsTilesRoundsArePlayedToTheGoalAndPosted)
{
    StartApp();
    player->speedRoundModes = {"crossword", "mystery"};
    ASSERT_TRUE(PlayUntilDone(60000)) << Transcript();
    EXPECT_TRUE(Said("lobby: tapped the Crossword Countdown tile (")) << Transcript();
    EXPECT_TRUE(Said("lobby: tapped the Mystery Words tile (")) << Transcript();
    EXPECT_TRUE(Said("speed round: Crossword Countdown SR-crossword started")) << Transcript();
    EXPECT_TRUE(Said("speed round: Mystery Words SR-mystery started")) << Transcript();
    // The fake's Mystery Words round hides "star" and then "tears".
    EXPECT_TRUE(Said("speed round: dragged star: word found")) << Transcript();
    EXPECT_TRUE(Said("speed round: dragged tears: word found")) << Transcript();
    const std::vector<RecordedRequest> posts = RoundPosts();
    ASSERT_EQ(posts.size(), 2u) << Transcript();
    Payloads::GameEndPayload crossword, mystery;
    ASSERT_TRUE(engine::json::FromJson(posts[0].body, crossword)) << posts[0].body;
    ASSERT_TRUE(engine::json::FromJson(posts[1].body, mystery)) << posts[1].body;
    EXPECT_EQ(crossword.code, "SR-crossword");
    EXPECT_EQ(mystery.code, "SR-mystery");
    EXPECT_EQ(mystery.words, 2);
    EXPECT_GE(crossword.words, 2);
    for (const auto& body : {crossword, mystery})
    {
        EXPECT_GE(body.entries, 10);
        EXPECT_LE(body.entries, 100);
        EXPECT_EQ(body.tokens, 0);
    }
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) { return line == "speed round: every goal word found"; }),
              2)
        << Transcript();
    EXPECT_TRUE(Said("speed round: back in the lobby")) << Transcript();
    ExpectCleanedUp();
}

// The account road from the lobby: a wrong password shows the server's message under its field;
// then a guest registers through the mini-plus form and goes on to full registration in the same
// flow, against the fake server, and the flow closes with the user reloaded as fully registered.
TEST_F(MainRoad, AGuestRegistersThroughMiniPlusThenFullAndAWrongPasswordShowsTheServersMessage)
{
    using Code = qor::UserFlow::FieldCodeTypes;
    using Forms = qor::UserFlow::RegForms;
    using qor::Objects::Controllers::Registration::FormController;
    qor::QorSettings::Instance().defaultRegSignUp = qor::Qor::UserRegLevels::MINI_REG_PLUS;
    // The app without the scripted player: it waits in the lobby.
    Controller::Scenes::StartApp();
    ASSERT_TRUE(qor::testsupport::RunFramesUntil([] {
        return qor::UserFlow::UserFlowInitialized && qor::QorUserService::User && !qor::Qor::UserLoading() &&
               Host() && Host()->CurrentScene == VorbalinaScenes::Lobby;
    }, 3000));
    ASSERT_EQ(qor::QorUserService::User->RegLevel, qor::Qor::UserRegLevels::Guest);
    std::vector<bool> closed;
    qor::Qor::UserFlowClosedEvent += [&](bool loaded) { closed.push_back(loaded); };
    qor::UserFlow* flow = qor::UserFlow::Instance;
    const auto type = [&](Code code, const std::string& text) {
        flow->Form()->GetInputByFieldCode(code)->inputField->SetText(text);
    };
    const auto submit = [&](const std::string& method, const std::string& path) {
        const std::size_t before = fake.CountOf(method, path);
        const engine::Handle<FormController> form(flow->Form());
        ASSERT_TRUE(form->continueBtn->IsOn());
        form->continueBtn->continueBtnOn->Press();
        ASSERT_TRUE(qor::testsupport::RunFramesUntil(
            [&] { return fake.CountOf(method, path) > before && (!form || !form->Submitting()); }, 1000));
        qor::testsupport::RunFrames(5);
    };

    // A wrong password.
    fake.Route("POST", "/v1/auth/login",
               qor::testsupport::LoginErrorBody().FieldError(22, 4, "That password is not right.").Reply());
    qor::Qor::LoadLogin();
    qor::testsupport::RunFrames(5);
    ASSERT_EQ(flow->CurrentForm(), Forms::Login);
    type(Code::Email, "ann.lee@example.com");
    type(Code::Password, "wrong-one");
    submit("POST", "/v1/auth/login");
    EXPECT_EQ(flow->Form()->GetInputByFieldCode(Code::Password)->footerLabel->Text(), "That password is not right.");
    EXPECT_FALSE(flow->Form()->continueBtn->IsOn());
    flow->backBtn->Press();
    ASSERT_TRUE(qor::testsupport::RunFramesUntil([&] { return !closed.empty(); }, 200));
    EXPECT_EQ(closed, std::vector<bool>{false});

    // Mini-plus registration, then full registration in the same flow.
    closed.clear();
    engine::json::Value user = FakeAppServices::DefaultUser();
    user.Set("reg_level", "MiniPlus");
    fake.SetUser(user);
    qor::Qor::LoadRegistration(qor::Qor::UserRegLevels::FULL_REG_GOLD);
    qor::testsupport::RunFrames(5);
    ASSERT_EQ(flow->CurrentForm(), Forms::MiniRegPlus);
    type(Code::Email, "ann.lee@example.com");
    type(Code::Password, "secret1");
    type(Code::FirstName, "Ann");
    type(Code::LastName, "Lee");
    submit("POST", "/v1/user/account");
    ASSERT_TRUE(qor::testsupport::RunFramesUntil([&] { return flow->CurrentForm() == Forms::MiniPlusToFull; }, 200));
    qor::testsupport::RunFrames(5);
    EXPECT_EQ(qor::QorUserService::User->RegLevel, qor::Qor::UserRegLevels::MINI_REG_PLUS);

    user.Set("reg_level", "Full");
    fake.SetUser(user);
    type(Code::AddressLine1, "12 Main St");
    type(Code::City, "Springfield");
    type(Code::ZipCode, "62701");
    const std::pair<Code, int> picks[] = {{Code::Title, 1}, {Code::State, 14}, {Code::Month, 3},
                                          {Code::Day, 9},   {Code::Year, 30}};
    for (const auto& [code, index] : picks)
        flow->Form()->GetDropdownByFieldCode(code)->dropdown->SetValue(index);
    submit("PUT", "/v1/user/account");
    ASSERT_TRUE(qor::testsupport::RunFramesUntil([&] { return !closed.empty(); }, 1000));
    EXPECT_EQ(closed, std::vector<bool>{true});
    EXPECT_EQ(qor::QorUserService::User->RegLevel, qor::Qor::UserRegLevels::FULL_REG_GOLD);
    const auto upgrade = fake.LastRequestTo("PUT", "/v1/user/account");
    ASSERT_TRUE(upgrade);
    EXPECT_NE(upgrade->body.find("\"state\":\"IL\""), std::string::npos) << upgrade->body;
    EXPECT_NE(upgrade->body.find("\"auth_ticket\":\"fake-ticket-"), std::string::npos) << upgrade->body;
    // The stored user is the registered one.
    EXPECT_FALSE(qor::Utils::QorDataManager::Ud.AuthToken.empty());
    EXPECT_EQ(fake.CountOf("POST", "/v1/auth/validateticket"), 0u);
}

} // namespace
} // namespace e2e
