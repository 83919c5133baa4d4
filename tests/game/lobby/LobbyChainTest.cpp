#include "tests/game/lobby/LobbyFixture.h"

#include "game/data/CacheFiles.h"
#include "game/speedrounds/DailyChallengeController.h"
#include "game/tutorials/HomeFtux.h"

#include "framework/core/Qor.h"

#include "engine/access/AccessibleGroupRoot.h"
#include "engine/io/Files.h"
#include "engine/sdk/LocalUrlOpener.h"

#include <algorithm>

namespace gameboot::testing
{
namespace
{

using PersistentData::DailyChallengeInfo;
using PersistentData::GameEndInfo;
using PersistentData::LevelInfo;

class LobbyChain : public LobbyFixture
{
protected:
    // The order in which the chain's own requests came in.
    std::vector<std::string> ChainRequests() const
    {
        std::vector<std::string> paths;
        for (const auto& request : fake.Requests())
        {
            const std::string& p = request.path;
            if (p == FakeGameEndpoints::kConfigPath || p == FakeGameEndpoints::kUserStatusPath ||
                p.rfind(FakeGameEndpoints::kLevelDataPrefix, 0) == 0)
                paths.push_back(p);
        }
        return paths;
    }

    void Configure(const std::function<void(::Responses::ConfigResponse&)>& change)
    {
        ::Responses::ConfigResponse config = FakeGameEndpoints::DefaultConfig();
        change(config);
        fake.Game().SetConfig(config);
    }
};

TEST_F(LobbyChain, LoadsConfigThenStatusThenLevelAndSpeedRoundDataAndReportsReady)
{
    LoadScenes({Controller::Scenes::DailyChallenge});
    Controller::LobbyController* lobby = StartLobby();
    ASSERT_NE(lobby, nullptr);
    using Mode = Controller::DailyChallengeController::SpeedRoundMode;
    const auto* speedRounds = Controller::DailyChallengeController::GetScene();
    ASSERT_NE(speedRounds, nullptr);

    // The day's rounds load on the speed-round scene beside the level data; the ready check runs again
    // when they are in.
    ASSERT_TRUE(RunChain(false, 1));
    const int reports = initialized;
    ASSERT_TRUE(Until([speedRounds] { return speedRounds->IsLoaded(Mode::WordRush); }, 1500));
    RunFrames(3);
    EXPECT_GE(initialized, reports);
    EXPECT_EQ(ChainRequests(), (std::vector<std::string>{FakeGameEndpoints::kConfigPath,
                                                         FakeGameEndpoints::kUserStatusPath, "/vorbalina/levels/1.json"}));
    EXPECT_TRUE(lobby->DataLoaded());

    // The day's rounds: raised with the event and handed to the speed-round loader.
    ASSERT_EQ(roundsRaised.size(), 1u);
    EXPECT_EQ(roundsRaised[0].size(), 3u);
    for (Mode mode : {Mode::WordRush, Mode::CrosswordCountdown, Mode::MysteryWords})
        EXPECT_TRUE(speedRounds->IsLoaded(mode)) << engine::EnumName(mode);
    EXPECT_TRUE(DailyChallengeInfo::DailyChallengeAvailability);
    EXPECT_EQ(DailyChallengeInfo::code, "SR-20240315");

    // The user status and the level data.
    EXPECT_EQ(LevelInfo::CurrentLevel, 1);
    EXPECT_EQ(LevelInfo::CurrentUserPuzzle, 1);
    EXPECT_EQ(LevelInfo::NextLevel, 2);
    EXPECT_EQ(LevelInfo::CurrentLevelCode, "L1");
    EXPECT_EQ(LevelInfo::Puzzles.size(), 10u);
    EXPECT_NE(LevelInfo::BackgroundTexture, nullptr);
    EXPECT_NE(LevelInfo::SplashBackgroundTexture, nullptr);
    EXPECT_NE(LevelInfo::LobbyLevelTexture, nullptr);
    EXPECT_NE(LevelInfo::BackgroundMusic, nullptr);
    EXPECT_EQ(LevelInfo::SplashGradientTop, engine::Color::FromBytes(0x11, 0x22, 0x33));
    EXPECT_EQ(LevelInfo::SplashGradientBottom, engine::Color::FromBytes(0x44, 0x55, 0x66));
    EXPECT_EQ(PersistentData::UserGameInfo::GetHints(), 3);
    EXPECT_EQ(PersistentData::UserGameInfo::GetShuffles(), 3);

    // The level's four files are in the cache index on disk, as a new run reads it.
    const ::Responses::LevelDataResponse level = FakeGameEndpoints::LevelData(1, AssetsHost());
    Utils::CacheFiles::ResetStatics();
    for (const std::string& url : {level.assets.background, level.assets.splash, level.assets.lobbytile,
                                   level.music_assets.background})
        EXPECT_TRUE(Utils::CacheFiles::IsCacheFile(Utils::CacheFiles::FilePathFor(url).value_or(""))) << url;

    // The level tile shows the current level and leads to the level game, not to the popup.
    LobbyComponents::LobbyLevelFeature* tile = lobby->levelFeature.Get();
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->levelFeatureNumber->Text(), "Level 1");
    EXPECT_EQ(tile->levelFeatureCanvas->Alpha(), 1.0f);
    Tap(*tile->levelFeaturePlayBtn);
    RunFrames(5);
    EXPECT_FALSE(PromptUp(lobby->noMoreLevelsPrompt.Get()));
}

TEST_F(LobbyChain, CopiesTheConfigurationIntoTheRunState)
{
    Configure([](::Responses::ConfigResponse& config) {
        auto& p = config.app_params;
        p.PointsPerLetter = 12;
        p.WordLengthForAnimation = 6;
        p.AdFreeHints = 4;
        p.AdFreeShuffles = 5;
        p.upsellChestNumber = 7;
        p.shuffleCoachingLimit = 8;
        p.hintCoachingLimit = 9;
        p.DailyChallengeDefaultPieSliceCount = 12;
        p.DailyChallengePieWordsForWalls = true;
        p.InactiveThreshold = 30;
        p.DailyChallengeShowRewardedAd = true;
        p.ShowLobbyBanner = false;
        p.idfaParameters.days_before_repeat = 9;
        p.idfaParameters.popup_variants = {"x"};
        // Two payout groups: the last qualifying one wins; one without a rewarded block never counts.
        ::Responses::AppServicesAdConfig later;
        later.title = "VORBALINA_ADS_MAX";
        later.RewardedAd = ::Responses::AdContainer{0, 4, 0};
        ::Responses::AppServicesAdConfig noBlock;
        noBlock.title = "vorbalina_ads_max";
        noBlock.RewardedAd.reset();
        config.ad_configuration.push_back(later);
        config.ad_configuration.push_back(noBlock);
    });
    StartLobby();
    ASSERT_TRUE(RunChain(false, 1));

    EXPECT_EQ(GameEndInfo::GameAdIndex, (std::vector<std::int32_t>{3, 6, 9}));
    EXPECT_EQ(GameEndInfo::GameRewardedAdIndex, (std::vector<std::int32_t>{2, 5, 8}));
    EXPECT_TRUE(GameEndInfo::DailyChallengeShowRewardedAd);
    EXPECT_FALSE(GameEndInfo::DailyChallengeShowInterstitialAd);
    EXPECT_EQ(GameEndInfo::ZentoriaRules, "https://" + AssetsHost() + "/vorbalina/rules.html");
    EXPECT_EQ(GameEndInfo::ZentoriaFacts, "https://" + AssetsHost() + "/vorbalina/facts.html");
    EXPECT_FALSE(GameEndInfo::OfferZentoria);
    EXPECT_EQ(LevelInfo::PointsPerLetter, 12);
    EXPECT_EQ(LevelInfo::WordLengthForAnimation, 6);
    EXPECT_EQ(LevelInfo::AdFreeHints, 4);
    EXPECT_EQ(LevelInfo::AdFreeShuffles, 5);
    EXPECT_EQ(LevelInfo::UpsellChestNumber, 7);
    EXPECT_EQ(LevelInfo::ShuffleCoachingLimit, 8);
    EXPECT_EQ(LevelInfo::HintCoachingLimit, 9);
    EXPECT_EQ(LevelInfo::HintsAndShufflesFromAds, 4);
    EXPECT_EQ(LevelInfo::DailyChallengePieSliceCount, 12);
    EXPECT_TRUE(LevelInfo::DailyChallengePieWordsForWalls);
    EXPECT_EQ(LevelInfo::InactiveThreshold, 30);
    EXPECT_EQ(PersistentData::IdfaParameters::daysBeforeRepeat, 9);
    EXPECT_EQ(PersistentData::IdfaParameters::popupVariants, (std::vector<std::string>{"x"}));
    EXPECT_EQ(Lobby()->AppStoreUrl(), "https://store.invalid/vorbalina");
    EXPECT_EQ(Lobby()->GetConfigs().app_params.maxHints, 20);

    // The first-gameplay offer's keys go to the end screens even with the banner switched off.
    EXPECT_EQ(GameEndInfo::zentoriaRewardKey, "first_hints");
    EXPECT_EQ(GameEndInfo::zentoriaTileImagePath, "https://" + AssetsHost() + "/vorbalina/art/first/tile.png");
    EXPECT_EQ(GameEndInfo::zentoriaRewardImagePath, "https://" + AssetsHost() + "/vorbalina/art/first/reward.png");
    EXPECT_EQ(Lobby()->sweepsBannerCanvas->Alpha(), 0.0f);
}

TEST_F(LobbyChain, WithoutTheSpeedRoundSceneTheDayDataCountsAsLoadedAtOnce)
{
    StartLobby();
    ASSERT_TRUE(RunChain(false, 1));
    RunFrames(5);
    // The day's data "arrived" before the level data, so only the level data's check reports.
    EXPECT_EQ(initialized, 1);
}

TEST_F(LobbyChain, UpdateGateStopsTheChainOnlyForAnOlderBuild)
{
    struct Case
    {
        const char* minBuild;
        bool gated;
    };
    // The app reports version 1.0.0.
    for (const Case& c : {Case{"1.0.1", true}, Case{"2", true}, Case{"1.0.0", false}, Case{"", false},
                          Case{"1.0.x", false}, Case{"0.9.9", false}})
    {
        SCOPED_TRACE(c.minBuild);
        engine::Runtime::Reset();
        ResetGame();
        Controller::Scenes::RegisterAll();
        qor::Controller::BeforeFirstScene();
        qor::Tracker::ResetStatics();
        initialized = 0;
        fake.ClearRequests();
        Configure([&c](::Responses::ConfigResponse& config) { config.app_params.MinAndroidBuild = c.minBuild; });
        StartLobby();
        Lobby()->InitScene(false, true);
        ASSERT_TRUE(Until([this] { return ConfigRequests() == 1; }));

        if (c.gated)
        {
            auto* error = Controller::ErrorController::GetErrorController();
            ASSERT_TRUE(Until([error] { return error && error->IsShown(); }));
            EXPECT_EQ(error->CurrentType(), Controller::ErrorController::ErrorType::Update);
            EXPECT_TRUE(Tracked("Upgrade_Prompt"));
            ASSERT_TRUE(Settle());
            EXPECT_EQ(StatusRequests(), 0u);
            EXPECT_EQ(initialized, 0);
            // The dialog's button opens the store page.
            error->InvokeButtonAction();
            const auto& opened = engine::sdk::LocalUrlOpener::Instance().OpenedUrls();
            ASSERT_FALSE(opened.empty());
            EXPECT_EQ(opened.back(), "https://store.invalid/vorbalina");
        }
        else
        {
            EXPECT_TRUE(Until([this] { return initialized >= 1; }));
            EXPECT_EQ(StatusRequests(), 1u);
            EXPECT_FALSE(Tracked("Upgrade_Prompt"));
        }
    }
}

TEST_F(LobbyChain, NoCurrentLevelSkipsTheLevelDataAndTheTileOpensTheOutOfLevelsPopup)
{
    ServeStatus(0, 0, 7);
    // A returning player: no home tutorial takes the input away when the lobby shows.
    auto& stored = Utils::DataManager::GetPersistentData();
    stored.homeFtuxFinished = true;
    Utils::DataManager::SavePersistentData(stored);
    Controller::LobbyController* lobby = StartLobby();
    ASSERT_TRUE(RunChain(true));
    RunFrames(10);
    EXPECT_EQ(initialized, 1); // no speed rounds: one ready report
    EXPECT_EQ(Count("GET", "/vorbalina/levels/0.json"), 0u);
    EXPECT_FALSE(DailyChallengeInfo::DailyChallengeAvailability);
    EXPECT_TRUE(roundsRaised.at(0).empty());
    EXPECT_EQ(PersistentData::UserGameInfo::GetHints(), 4);
    EXPECT_EQ(lobby->levelFeature->levelFeatureNumber->Text(), "Level 7");

    // Shown without speed rounds: the lobby's "word up" sound, not the intro.
    auto* audio = Controller::AudioController::GetInstance();
    EXPECT_NE(audio->SoundEffectSource("WordUp"), nullptr);
    EXPECT_EQ(audio->SoundEffectSource("MenuIntro"), nullptr);

    EXPECT_FALSE(PromptUp(lobby->noMoreLevelsPrompt.Get()));
    Tap(*lobby->levelFeature->levelFeaturePlayBtn);
    EXPECT_TRUE(Until([lobby] { return PromptUp(lobby->noMoreLevelsPrompt.Get()); }, 30));
}

TEST_F(LobbyChain, EndScreenStateIsClearedOnlyWhenLevelAndPuzzleBothMoveOn)
{
    StartLobby();
    ASSERT_TRUE(RunChain(false, 1));
    struct Step
    {
        int level;
        int game;
        bool cleared;
    };
    // From level 1 puzzle 1: the next puzzle, the same puzzle number in a new level, then both new.
    for (const Step& step : {Step{1, 2, false}, Step{2, 2, false}, Step{3, 3, true}})
    {
        SCOPED_TRACE(std::to_string(step.level) + "/" + std::to_string(step.game));
        GameEndInfo::Score = 50;
        fake.Game().SetLevel(step.level, step.game);
        ASSERT_TRUE(RunChain(false, 1));
        EXPECT_EQ(GameEndInfo::Score, step.cleared ? 0 : 50);
    }
}

TEST_F(LobbyChain, CachePruningNeverTouchesTheStoreFiles)
{
    // A level whose background URL names no folder: a folder built from the raw URL would be the
    // data folder itself.
    ::Responses::LevelDataResponse level = FakeGameEndpoints::LevelData(1, AssetsHost());
    level.assets.background = "https://" + AssetsHost();
    fake.Route("GET", "/vorbalina/levels/1.json", qor::testsupport::Reply::Json(200, engine::json::ToJson(level)));
    const std::string stored = Utils::DataManager::LocalPersistentDataFilePath();

    StartLobby();
    ASSERT_TRUE(RunChain(false, 1));
    EXPECT_TRUE(engine::Files::Exists(stored));
    EXPECT_EQ(LevelInfo::Puzzles.size(), 10u);
}

TEST_F(LobbyChain, FailedConfigurationEndsTheChainSilently)
{
    fake.Fail("GET", FakeGameEndpoints::kConfigPath, FakeAppServices::Failure::ServerError);
    StartLobby();
    LevelInfo::CurrentLevel = 3;
    Lobby()->InitScene(false, true);
    ASSERT_TRUE(Until([this] { return ConfigRequests() == 1; }));
    ASSERT_TRUE(Settle()); // the failure is answered and the chain has had its chance to go on
    EXPECT_EQ(StatusRequests(), 0u);
    EXPECT_EQ(initialized, 0);
    EXPECT_EQ(LevelInfo::CurrentLevel, 0); // cleared by InitScene
}

TEST_F(LobbyChain, HomeTutorialIsScheduledOnceAndTheRegisterHandlerAddedOnce)
{
    Controller::LobbyController* lobby = StartLobby();
    ASSERT_TRUE(RunChain(true, 1)); // the first show schedules the tutorial (delay 2 s)
    lobby->LoadScene();             // a second show within the delay
    ASSERT_TRUE(RunChain(true, 1)); // and a third
    RunFrames(200);                 // past the delay
    EXPECT_EQ(engine::Runtime::Current().FindObjectsOfType<Ftux::HomeFtux>().size(), 1u);
    EXPECT_NE(lobby->HomeFtuxObj(), nullptr);
    lobby->LoadScene();
    RunFrames(200);
    EXPECT_EQ(engine::Runtime::Current().FindObjectsOfType<Ftux::HomeFtux>().size(), 1u);

    // Three InitScene calls, one subscription.
    EXPECT_EQ(qor::Qor::RegisterButtonClickedEvent.Count(), 1);
}

TEST_F(LobbyChain, ScreenReaderGroupsLeaveAHiddenBannerOff)
{
    Controller::LobbyController* lobby = StartLobby();
    ASSERT_TRUE(RunChain(false, 1));
    lobby->SetAdaStatus(false);
    EXPECT_FALSE(lobby->levelHeroAdaGroupRoot->Enabled());
    lobby->SetAdaStatus(true);
    EXPECT_TRUE(lobby->levelHeroAdaGroupRoot->Enabled());
    EXPECT_TRUE(lobby->speedRoundsFeatureGroupRoot->Enabled());
    EXPECT_FALSE(lobby->sweepsGroupRoot->Enabled()); // the banner is hidden
}

} // namespace
} // namespace gameboot::testing

namespace gameboot::testing
{
namespace
{

// The lobby waits for the day's rewards beside the other waiters, once.
TEST_F(LobbyChain, DailyRewardsWaitKeepsTheOtherWaitersAndRunsOnce)
{
    Controller::LobbyController* lobby = StartLobby();
    ASSERT_NE(lobby, nullptr);
    int others = 0;
    qor::Qor::DailyRewardsFinished += [&others] { ++others; };
    lobby->StartDailyRewards();
    lobby->StartDailyRewards(); // asked twice: still one wait of the lobby's
    EXPECT_EQ(qor::Qor::DailyRewardsFinished.Count(), 2);

    qor::Qor::DailyRewardsFinished.Invoke();
    EXPECT_EQ(others, 1);
    EXPECT_EQ(qor::Qor::DailyRewardsFinished.Count(), 1); // the lobby's handler removed itself
    qor::Qor::DailyRewardsFinished.Invoke();
    EXPECT_EQ(others, 2);
}

} // namespace
} // namespace gameboot::testing
