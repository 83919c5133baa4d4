/*
 * Tests what a game controller does when a game ends: it queues the result, offer and ad screens,
 * plays them one after another and finally returns to the lobby. The fixture wires a controller to
 * real screen components, a disabled host and a lobby; each test sets the static game-end and
 * level records before calling GameEnd, because the queue is built from them. Ending the current
 * screen moves the queue on. Other tests cover offer dates, screen-reader switching, the level
 * request body and the scene fades.
 */
#include "GameSceneFixture.h"

#include "game/data/PromoInfo.h"
#include "game/level/BaseGameController.h"
#include "game/level/LevelInfoHeaderController.h"
#include "game/sequences/DailyChallengeGameEnd.h"
#include "game/sequences/InterstitialAd.h"
#include "game/sequences/LevelComplete.h"
#include "game/sequences/LevelGameEnd.h"
#include "game/sequences/RewardedAd.h"
#include "game/sequences/TokenCap.h"
#include "game/sequences/Zentoria.h"

#include "engine/core/Log.h"
#include "engine/culture/Culture.h"
#include "engine/text/Label.h"
#include "engine/ui/CanvasGroup.h"

#include <vector>

namespace
{

using AnimationSequences::BaseAnimationSequence;
using Controller::BaseGameController;
using Controller::VorbalinaScenes;
using PersistentData::GameEndInfo;
using PersistentData::LevelInfo;

// A concrete controller whose overrides count calls. GameEndFinished still runs the base
// behaviour, which the tests need in order to see the lobby load.
class TestGameController final : public BaseGameController
{
public:
    void CheckUserSelection(const std::string&) override {}
    void CheckActiveSelection(const std::string&) override {}
    void TurnOnAdaComponents() override { ++adaOn; }
    void TurnOffAdaComponents() override { ++adaOff; }
    void GameEndFinished() override
    {
        ++finished;
        BaseGameController::GameEndFinished();
    }
    int adaOn = 0;
    int adaOff = 0;
    int finished = 0;
};

// Holds the scene for each test. The raw pointers refer to components attached to scene objects,
// so the fixture never deletes them.
class EndOfGameQueue : public GameSceneFixture
{
protected:
    void SetUp() override
    {
        GameSceneFixture::SetUp();
        auto* scene = Ui("Scene");
        game = scene->AddComponent<TestGameController>();
        game->sceneType = VorbalinaScenes::LevelGame;
        game->canvasGroup = scene->AddComponent<engine::ui::CanvasGroup>();
        auto* headerObject = Ui("Header", scene);
        header = headerObject->AddComponent<Controller::LevelInfoHeaderController>();
        header->wordsCountLabel = Ui("Words", headerObject)->AddComponent<engine::text::Label>();
        game->headerInfoDisplay = header;

        levelEnd = Ui("LevelEnd", scene)->AddComponent<AnimationSequences::LevelGameEnd>();
        levelComplete = Ui("LevelComplete", scene)->AddComponent<AnimationSequences::LevelComplete>();
        challengeEnd = Ui("ChallengeEnd", scene)->AddComponent<AnimationSequences::DailyChallengeGameEnd>();
        zentoria = Ui("Zentoria", scene)->AddComponent<AnimationSequences::Zentoria>();
        interstitial = Ui("Interstitial", scene)->AddComponent<AnimationSequences::InterstitialAd>();
        rewarded = Ui("Rewarded", scene)->AddComponent<AnimationSequences::RewardedAd>();
        tokenCap = Ui("TokenCap", scene)->AddComponent<AnimationSequences::TokenCap>();
        game->updatedLevelGameEnd = levelEnd;
        game->levelComplete = levelComplete;
        game->dailyChallengeGameEnd = challengeEnd;
        game->zentoria = zentoria;
        game->interstitialAd = interstitial;
        game->rewardedAd = rewarded;
        game->tokenCap = tokenCap;

        // The real host (disabled) and lobby: each lobby LoadScene records the lobby on the host, and
        // each InitScene starts with the configuration request.
        host = AddHost();
        lobby = AddLobby();
        // Counts loads of the lobby only. The handler captures this fixture, so it must not be
        // called once the fixture is gone.
        Controller::QorFrameworkController::sceneChange += [this](VorbalinaScenes scene) {
            if (scene == VorbalinaScenes::Lobby)
                ++lobbyLoads;
        };
        RT().Step(0.016f);
    }

    // The queue as it stands, front first.
    std::vector<BaseAnimationSequence*> Queue() const
    {
        // The screen now playing is not included: starting it takes it off the front of the list.
        std::vector<BaseAnimationSequence*> out;
        for (const auto& entry : game->Animations)
            out.push_back(entry.Get());
        return out;
    }

    // Ends every screen in turn and records the order in which they played.
    std::vector<BaseAnimationSequence*> PlayThrough()
    {
        std::vector<BaseAnimationSequence*> played;
        // The guard stops a queue that never finishes after 20 screens, so the test fails on its
        // expectations instead of hanging. A screen that starts and ends inside another's
        // EndSequence is not recorded, as only the screen current at each turn is seen.
        for (int guard = 0; guard < 20 && game->finished == 0; ++guard)
        {
            auto* current = game->CurrentAnimation();
            if (!current)
                break;
            // Recorded before it ends, since EndSequence may already make another screen current.
            played.push_back(current);
            current->EndSequence();
        }
        return played;
    }

    // Formats a date with the current culture's short pattern, the form in which these tests store
    // and pass dates.
    static std::string ShortDate(engine::DateTime date) { return engine::Culture::Current().Format(date, "d"); }

    TestGameController* game = nullptr;
    Controller::LevelInfoHeaderController* header = nullptr;
    AnimationSequences::LevelGameEnd* levelEnd = nullptr;
    AnimationSequences::LevelComplete* levelComplete = nullptr;
    AnimationSequences::DailyChallengeGameEnd* challengeEnd = nullptr;
    AnimationSequences::Zentoria* zentoria = nullptr;
    AnimationSequences::InterstitialAd* interstitial = nullptr;
    AnimationSequences::RewardedAd* rewarded = nullptr;
    AnimationSequences::TokenCap* tokenCap = nullptr;
    // The lobby reloaded in the background (no scene load, a resize) with this level and puzzle to
    // preload: the reload clears LevelInfo, so what the game end left there is read from the lobby.
    void ExpectLobbyReloadedWith(int level, int puzzle) const
    {
        EXPECT_EQ(lobby->PreloadLevel(), level);
        EXPECT_EQ(lobby->PreloadGame(), puzzle);
        EXPECT_FALSE(lobby->LoadsSceneOnComplete());
        EXPECT_TRUE(lobby->ResizesLobby());
    }

    Controller::QorFrameworkController* host = nullptr;
    Controller::LobbyController* lobby = nullptr;
    int lobbyLoads = 0;
};

// Builds an ad range for levels from through to; the two lists hold the puzzle numbers that bring
// an interstitial or a rewarded ad.
Responses::LevelAdRange Range(int from, int to, std::vector<std::int32_t> interstitials, std::vector<std::int32_t> rewardeds)
{
    Responses::LevelAdRange r;
    r.rangeStart = from;
    r.rangeEnd = to;
    r.interstitialAds = std::move(interstitials);
    r.rewardedAds = std::move(rewardeds);
    return r;
}

TEST_F(EndOfGameQueue, LevelScreensPlayInOrderAndTheLastReturnsToTheLobby)
{
    GameEndInfo::Type = GameEndInfo::GameType::Level;
    GameEndInfo::TokensAwarded = 1;
    GameEndInfo::TokensEarned = 5;
    GameEndInfo::OfferZentoria = true;
    GameEndInfo::FirstGameplayToken = "first";
    // Level 4 lies in both ranges and puzzle 3 is listed in both, so each range adds one
    // interstitial and the queue holds two.
    GameEndInfo::LevelAdRanges = {Range(1, 5, {3}, {}), Range(4, 4, {1, 3}, {})};
    LevelInfo::CurrentLevel = 4;
    LevelInfo::CurrentUserPuzzle = 3;

    game->GameEnd();
    // Finishing puzzle 3 of level 4 makes puzzle 4 of the same level the one to preload.
    ExpectLobbyReloadedWith(4, 4);
    EXPECT_EQ(game->CurrentAnimation(), levelEnd);
    // Only 1 of the 5 earned tokens was awarded, which brings in the token cap screen; the
    // Zentoria offer follows it, ahead of the ads.
    EXPECT_EQ(Queue(), (std::vector<BaseAnimationSequence*>{tokenCap, zentoria, interstitial, interstitial}));

    // The ad stand-in reports each interstitial as failed at once, so both interstitial steps end
    // on their own right after the offer.
    const auto played = PlayThrough();
    EXPECT_EQ(played, (std::vector<BaseAnimationSequence*>{levelEnd, tokenCap, zentoria}));
    EXPECT_EQ(game->finished, 1);
    EXPECT_EQ(lobbyLoads, 1); // the last screen leads back to the lobby
    // Neither interstitial shows up in the played list, so the init count is what proves that both
    // steps ran.
    EXPECT_EQ(interstitial->InitCount(), 2);
}

TEST_F(EndOfGameQueue, FinishingPuzzleTenStartsTheNextLevel)
{
    GameEndInfo::Type = GameEndInfo::GameType::Level;
    // Puzzle 10 is the last of a level: from level 4 the lobby must preload level 5, puzzle 1, not
    // puzzle 11.
    LevelInfo::CurrentLevel = 4;
    LevelInfo::CurrentUserPuzzle = 10;
    game->GameEnd();
    ExpectLobbyReloadedWith(5, 1);
}

TEST_F(EndOfGameQueue, ASpeedRoundThatEarnedPlaysItsResultTwiceAroundOneInterstitial)
{
    GameEndInfo::Type = GameEndInfo::GameType::DailyChallenge;
    // All 5 earned tokens are awarded, so nothing was capped.
    GameEndInfo::TokensAwarded = 5;
    GameEndInfo::TokensEarned = 5;
    LevelInfo::CurrentLevel = 4;
    LevelInfo::CurrentUserPuzzle = 3;
    // The header supplies both halves of the result string: 8 is the total and 6 the words found,
    // giving "6/8".
    header->InitializeWordCounter(8);
    header->SetWordCounter(6, 0);

    game->GameEnd();
    EXPECT_EQ(challengeEnd->WordsFoundString(), "6/8");
    EXPECT_EQ(game->CurrentAnimation(), challengeEnd);
    // The same screen object is both playing and queued again, so its Played flag has to tell the
    // two passes apart.
    EXPECT_EQ(Queue(), (std::vector<BaseAnimationSequence*>{interstitial, challengeEnd})); // no token cap
    ExpectLobbyReloadedWith(4, 3); // a speed round moves no puzzle

    EXPECT_TRUE(challengeEnd->Played()); // first pass: tally
    challengeEnd->EndSequence(); // the interstitial step plays (and, with no ads configured, ends)
    EXPECT_EQ(interstitial->InitCount(), 1);
    EXPECT_EQ(game->CurrentAnimation(), challengeEnd);
    EXPECT_FALSE(challengeEnd->Played()); // second pass: confirmation
    challengeEnd->EndSequence();
    EXPECT_EQ(game->finished, 1);
}

TEST_F(EndOfGameQueue, ACappedSpeedRoundWithTheReaderOnGoesStraightBack)
{
    engine::access::ScreenReader::Instance().SetEnabled(true);
    GameEndInfo::Type = GameEndInfo::GameType::DailyChallenge;
    // Awarding 3 of 5 tokens would normally call for the cap notice; the date stored below
    // suppresses it. With the reader on, no result or ad screen is queued either, so GameEnd
    // finishes within the call.
    GameEndInfo::TokensAwarded = 3;
    GameEndInfo::TokensEarned = 5;
    auto& stored = Utils::DataManager::GetPersistentData();
    stored.maxTokenShownDate = ShortDate(engine::DateTime::Today()); // the cap notice was shown today
    Utils::DataManager::SavePersistentData(stored);

    game->GameEnd();
    EXPECT_TRUE(game->Animations.empty());
    EXPECT_EQ(game->CurrentAnimation(), nullptr);
    EXPECT_EQ(game->finished, 1);
    EXPECT_EQ(lobbyLoads, 1);
}

TEST_F(EndOfGameQueue, ScreensPushAndDropWhileTheQueuePlays)
{
    game->Animations.emplace_back(tokenCap);
    game->Animations.emplace_back(interstitial);
    game->Animations.emplace_back(rewarded);
    game->Animations.emplace_back(interstitial);
    game->PlayAnimation();
    ASSERT_EQ(game->CurrentAnimation(), tokenCap);

    // After the start the queue is interstitial, rewarded, interstitial. Each addition goes to the
    // front, giving zentoria, levelComplete, interstitial, rewarded, interstitial; the removal
    // then drops both interstitials.
    tokenCap->AddToAnimation(levelComplete);
    tokenCap->AddToAnimation(zentoria); // the last added plays first
    tokenCap->RemoveFromAnimation(interstitial); // every occurrence
    EXPECT_EQ(Queue(), (std::vector<BaseAnimationSequence*>{zentoria, levelComplete, rewarded}));
}

// The offer is due when the stored date is empty, unreadable or before today. Today's date and a
// later one both hold it back.
TEST_F(EndOfGameQueue, TopPrizeOfferDates)
{
    const auto today = engine::DateTime::Today();
    EXPECT_TRUE(BaseGameController::TopPrizeOfferDue(""));
    EXPECT_FALSE(BaseGameController::TopPrizeOfferDue(ShortDate(today)));
    EXPECT_TRUE(BaseGameController::TopPrizeOfferDue(ShortDate(today - engine::TimeSpan::FromDays(1))));
    EXPECT_FALSE(BaseGameController::TopPrizeOfferDue(ShortDate(today + engine::TimeSpan::FromDays(3))));
    EXPECT_TRUE(BaseGameController::TopPrizeOfferDue("not a date"));
}

TEST_F(EndOfGameQueue, ReaderComponentsFollowTheCurrentScene)
{
    // Set directly rather than through SetCurrentScene, which by itself turns the components on
    // when the scene matches, as the last step shows.
    host->CurrentScene = VorbalinaScenes::Lobby;
    host->PauseGameAda(false); // another scene is current: nothing
    EXPECT_EQ(game->adaOn, 0);
    // Turning off does not depend on the current scene: the lobby is still current here, yet the
    // level game's components go off.
    host->PauseGameAda(true);
    EXPECT_EQ(game->adaOff, 1);
    host->SetCurrentScene(VorbalinaScenes::LevelGame);
    EXPECT_EQ(game->adaOn, 1);
}

TEST_F(EndOfGameQueue, LevelCompleteBuildsTheRequestBody)
{
    qor::Tracker::emailHubCampaignInfo.EmailCampaignId = "c";
    qor::Tracker::emailHubCampaignInfo.EmailMessageId = "m";
    qor::Tracker::emailHubCampaignInfo.EmailModuleId = "mo";
    qor::Tracker::emailHubCampaignInfo.EmailPackageId = "p";
    qor::Tracker::emailHubCampaignInfo.EmailVendorId = "v";
    // The score in the request comes from the header's points, not from a field of the controller.
    header->AutofillPoints(120);
    game->Code = "LVL-4-3";
    game->WordsFound = 6;
    game->StartTask(game->LevelComplete());
    RT().Step(0.016f);
    EXPECT_EQ(GameEndInfo::Score, 120);
    EXPECT_EQ(game->Payload.code, "LVL-4-3");
    EXPECT_EQ(game->Payload.score, 120);
    EXPECT_EQ(game->Payload.words, 6);
    EXPECT_EQ(game->Payload.email_vendor_id, "v");
    EXPECT_EQ(game->Payload.email_campaign_id, "c");
    EXPECT_EQ(game->Payload.email_package_id, "p");
    // The count is cleared once it has been copied: the payload keeps 6 while the controller
    // starts again from 0.
    EXPECT_EQ(game->WordsFound, 0);
}

TEST_F(EndOfGameQueue, SceneFadesInAndOut)
{
    // The host's promo prompts run once the scene has faded in: they empty the promo transactions.
    PersistentData::PromoInfo::Transactions.resize(1);
    game->LoadScene();
    RT().RunFor(0.5);
    EXPECT_EQ(PersistentData::PromoInfo::Transactions.size(), 1u);
    RT().RunFor(0.7);
    EXPECT_FLOAT_EQ(game->canvasGroup->Alpha(), 1);
    EXPECT_TRUE(PersistentData::PromoInfo::Transactions.empty());
    // Set by hand so that the reset at the end of the fade-out can be observed.
    game->SceneLoaded = true;
    game->HideScene();
    // Input is cut off as soon as hiding starts, before the alpha has had any frame to fall.
    EXPECT_FALSE(game->canvasGroup->BlocksRaycasts());
    RT().RunFor(1.2);
    EXPECT_FLOAT_EQ(game->canvasGroup->Alpha(), 0);
    EXPECT_FALSE(game->SceneLoaded); // reset for its next use
}

} // namespace
