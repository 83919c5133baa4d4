/*
 * Builds a level header by hand, with its lobby buttons, timer, points counter, callouts and word
 * label, and checks how it behaves as game time passes. The fixture creates the widgets, hands
 * them to the controller's public fields and steps the runtime once so that they start. Apart from
 * the accessibility test, the tests first choose a mode with InitForLoadLevel or
 * InitForDailyChallenge, then trigger an action, advance the time in small steps and read the
 * result off labels, scales and flags. Because the tests move the time themselves, a check can be
 * placed between two phases of an animation.
 */
#include "GameSceneFixture.h"

#include "game/level/DailyChallengeTimer.h"
#include "game/level/LevelInfoHeaderController.h"
#include "game/widgets/ParticleEffect.h"
#include "game/level/WordGoalMeter.h"
#include "game/widgets/DynamicNumberContainer.h"
#include "game/widgets/LayeredText.h"

#include "engine/access/AccessibleGroupRoot.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

namespace
{

using Controller::LevelInfoHeaderController;

class GameHeader : public GameSceneFixture
{
protected:
    // All references must be assigned before the step at the end: components start in that step,
    // and one wired later would start without its parts.
    void SetUp() override
    {
        GameSceneFixture::SetUp();
        auto* root = Ui("Header");
        header = root->AddComponent<LevelInfoHeaderController>();
        blocker = Ui("Blocker", root)->AddComponent<engine::ui::CanvasGroup>();
        // Starts out open, so that a true value seen later must have come from a callout.
        blocker->SetBlocksRaycasts(false);
        header->blockerCanvasGroup = blocker;
        levelLobby = Ui("LevelLobby", root)->AddComponent<engine::ui::Button>();
        challengeLobby = Ui("ChallengeLobby", root)->AddComponent<engine::ui::Button>();
        header->levelLobbyBtn = levelLobby;
        header->challengeLobbyBtn = challengeLobby;
        header->levelLabel = Ui("Level", root)->AddComponent<engine::text::Label>();
        header->puzzleLabel = Ui("Puzzle", root)->AddComponent<engine::text::Label>();

        auto* timerObject = Ui("Timer", root);
        timer = timerObject->AddComponent<GameObjects::DailyChallengeTimer>();
        timer->timerLabel = Ui("TimerLabel", timerObject)->AddComponent<engine::text::Label>();
        timer->pauseBtn = Ui("PauseBtn", timerObject)->AddComponent<engine::ui::Button>();
        header->dailyChallengeTimer = timer;

        auto* counterObject = Ui("Points", root);
        counter = counterObject->AddComponent<GameObjects::DynamicNumberContainer>();
        counter->containerRect = &Rect(counterObject);
        counterLabel = Ui("PointsLabel", counterObject)->AddComponent<engine::text::Label>();
        counter->label = counterLabel;
        header->pointsCount = counter;
        auto* counterRect = &Rect(Ui("PointsTarget", root));
        // Sets the counter's target apart from the award, so that the flight covers a visible
        // distance along x.
        counterRect->SetAnchoredPosition({300, 100});
        header->pointsCounterRect = counterRect;

        award = &Rect(Ui("Award", root));
        header->floatingAwardedPointsRect = award;
        awardLabel = award->GetObject().AddComponent<GameObjects::LayeredText>();
        awardLabel->background = Ui("Bg", &award->GetObject())->AddComponent<engine::text::Label>();
        awardLabel->foreground = Ui("Fg", &award->GetObject())->AddComponent<engine::text::Label>();
        header->floatingAwardedPointsLabel = awardLabel;

        auto* meterObject = Ui("Meter", root);
        // The meter gets none of its own parts here. The word test reads the header's label and
        // count, which don't depend on them.
        header->wordsCountMeter = meterObject->AddComponent<GameObjects::WordGoalMeter>();
        wordsLabel = Ui("Words", root)->AddComponent<engine::text::Label>();
        header->wordsCountLabel = wordsLabel;

        greatJob = &Rect(Ui("GreatJob", root));
        timesUp = &Rect(Ui("TimesUp", root));
        puzzleComplete = &Rect(Ui("PuzzleComplete", root));
        glow = &Rect(Ui("Glow", root));
        header->calloutGreatJobRect = greatJob;
        header->calloutTimesUpRect = timesUp;
        header->calloutPuzzleCompleteRect = puzzleComplete;
        header->calloutGlowRect = glow;
        stars = Ui("Stars", root)->AddComponent<GameObjects::ParticleEffect>();
        header->calloutStarsParticleSystem = stars;
        header->groupRoot = root->AddComponent<engine::access::AccessibleGroupRoot>();
        RT().Step(0.01f); // everything starts
    }

    // Plain pointers to what SetUp created; the fixture never deletes them. A new fixture object
    // is made for each test, so no state carries over.
    LevelInfoHeaderController* header = nullptr;
    engine::ui::CanvasGroup* blocker = nullptr;
    engine::ui::Button* levelLobby = nullptr;
    engine::ui::Button* challengeLobby = nullptr;
    GameObjects::DailyChallengeTimer* timer = nullptr;
    GameObjects::DynamicNumberContainer* counter = nullptr;
    engine::text::Label* counterLabel = nullptr;
    engine::ui::RectTransform* award = nullptr;
    GameObjects::LayeredText* awardLabel = nullptr;
    engine::text::Label* wordsLabel = nullptr;
    engine::ui::RectTransform* greatJob = nullptr;
    engine::ui::RectTransform* timesUp = nullptr;
    engine::ui::RectTransform* puzzleComplete = nullptr;
    engine::ui::RectTransform* glow = nullptr;
    GameObjects::ParticleEffect* stars = nullptr;
};

// Follows an award of 40 on top of 30. Points holds the new total of 70 at once, while the visible
// label keeps 30 until the award has flown and only then rolls up, so game logic must read Points
// and not the label.
TEST_F(GameHeader, AwardedPointsRollUpOnTheirTimeline)
{
    header->InitForLoadLevel([] {}, "LEVEL 4", "3 / 10");
    header->AutofillPoints(30);
    header->AwardPoints(40, 0.2f);
    EXPECT_EQ(header->Points, 70);
    EXPECT_EQ(counterLabel->Text(), "30");
    EXPECT_EQ(awardLabel->GetStringValue(), "+40");

    // World position before any time has passed, the reference for telling whether the award has
    // started to fly.
    const engine::Vector3 rest = award->Position();
    // The runs add up to 0.52, 0.95, 1.10 and 1.60 s after the award, and each stop falls inside a
    // different phase. Changing a delay or duration in the header can move a phase past its stop.
    RT().RunFor(0.52, 0.01f);
    EXPECT_NEAR(award->Position().x, rest.x, 1e-3); // not flying yet
    EXPECT_GT(award->LocalScale().x, 0.5f);          // popped

    RT().RunFor(0.43, 0.01f); // ~0.95 s: flying, the counter still shows the old total
    EXPECT_GT(award->Position().x, rest.x + 1.0f);
    EXPECT_EQ(counterLabel->Text(), "30");

    RT().RunFor(0.15, 0.01f); // ~1.1 s: rolling; the award is back at rest
    EXPECT_NE(counterLabel->Text(), "30");
    EXPECT_NEAR(award->LocalPosition().x, 0, 1e-3);

    RT().RunFor(0.5, 0.01f);
    EXPECT_EQ(counterLabel->Text(), "70");
}

// Callouts share one blocker, so two must not overlap. Starting a second one finishes the first,
// with its clean-up, instead of dropping it halfway.
TEST_F(GameHeader, ANewCalloutCompletesThePreviousOne)
{
    header->InitForDailyChallenge(60, [] {}, [] {}, [] {});
    header->FlashGreatJobCallout(0, 1);
    RT().RunFor(0.5, 0.05f);
    EXPECT_TRUE(blocker->BlocksRaycasts());
    EXPECT_TRUE(stars->IsPlaying());
    EXPECT_GT(greatJob->LocalScale().x, 0.5f);
    // Keeps a handle to the running sequence, because the next flash gives the header a new one.
    auto first = header->CalloutSequence();

    header->FlashTimesUpCallout(0, 1);
    // The great-job callout ran to its end at once: hidden, stars stopped, blocker released.
    EXPECT_FALSE(first.IsActive());
    EXPECT_NEAR(greatJob->LocalScale().x, 0, 1e-5);
    EXPECT_FALSE(stars->IsPlaying());
    // The blocker is free at this point because the new callout takes it only when time moves on,
    // which the next short run shows.
    EXPECT_FALSE(blocker->BlocksRaycasts());

    RT().RunFor(0.1, 0.05f);
    EXPECT_TRUE(blocker->BlocksRaycasts());
    // Together with the 0.1 s before, 1.8 s is enough for the second callout to end and let input
    // through again.
    RT().RunFor(1.7, 0.05f);
    EXPECT_FALSE(blocker->BlocksRaycasts());
    EXPECT_NEAR(timesUp->LocalScale().x, 0, 1e-5);
}

// Unlike the other two banners, this one doesn't hide when its flash is over: at 2 s it is still
// at full scale. Clearing it is up to the next InitializeCallouts call.
TEST_F(GameHeader, PuzzleCompleteStaysVisibleUntilTheNextCallouts)
{
    header->InitForDailyChallenge(60, [] {}, [] {}, [] {});
    header->FlashPuzzleCompleteCallout(0, 0.5f);
    RT().RunFor(2.0, 0.05f);
    EXPECT_NEAR(puzzleComplete->LocalScale().x, 1, 1e-4);
    header->InitializeCallouts(true);
    EXPECT_NEAR(puzzleComplete->LocalScale().x, 0, 1e-5);
}

// The fixture assigns no congratulation banners, so there is nothing to choose from. The call must
// then return an inactive sequence and leave the blocker alone, or input would stay blocked with
// nothing on screen.
TEST_F(GameHeader, RandomCongratulationsWithNoBannersDoNothing)
{
    header->InitForDailyChallenge(60, [] {}, [] {}, [] {});
    EXPECT_FALSE(header->FlashRandomCongratulationsCallout(0, 1, true, true).IsActive());
    RT().RunFor(0.5);
    EXPECT_FALSE(blocker->BlocksRaycasts());
}

TEST_F(GameHeader, WordCounterText)
{
    header->InitForDailyChallenge(60, [] {}, [] {}, [] {});
    header->InitializeWordCounter(8);
    EXPECT_EQ(header->GetWordsString(), "0/8");
    // Three increments take the text from 0/8 to 3/8; label and WordsFound must move together.
    for (int i = 0; i < 3; ++i)
        header->IncrementWordCounter(0);
    EXPECT_EQ(wordsLabel->Text(), "3/8");
    EXPECT_EQ(header->WordsFound, 3);
}

// The daily challenge shows its own lobby button and hides the level one. Both buttons'
// interactable state follows the running timer, even for the hidden button.
TEST_F(GameHeader, SpeedRoundModeForwardsToTheTimerAndLobbyButtonsFollowIt)
{
    int timeUps = 0;
    header->InitForDailyChallenge(2, [&] { ++timeUps; }, [] {}, [] {});
    EXPECT_FALSE(levelLobby->GetObject().ActiveSelf());
    EXPECT_TRUE(challengeLobby->GetObject().ActiveSelf());
    header->StartTimer();
    RT().RunFor(0.5, 0.1f);
    EXPECT_TRUE(challengeLobby->Interactable());
    header->StopTimer();
    RT().Step(0.1f);
    EXPECT_FALSE(challengeLobby->Interactable());
    EXPECT_FALSE(levelLobby->Interactable());
    // Two seconds less the 0.5 s run leaves 1.5 s. The tolerance is a little over one 0.1 s frame,
    // so it doesn't matter whether the frame at the start or stop is counted.
    EXPECT_NEAR(header->GetTime(), 1.5f, 0.11f);
    EXPECT_EQ(timeUps, 0);
}

// Turning the status off must not disable the group root, which stays enabled as it was when
// added.
TEST_F(GameHeader, AdaStatusIsIgnoredWhenTheReaderWasOffAtStart)
{
    header->SetAdaStatus(false);
    EXPECT_TRUE(header->groupRoot->Enabled());
}

} // namespace
