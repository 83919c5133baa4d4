/*
 * Drives the coaching board through the steps that follow its two spelled words, and through the
 * ways it can end. A test starts the board, solves, skips or interrupts it, and reads the result
 * from the dialogue text, the canvases and the fixture's records of routed scenes, tracked events
 * and finish calls. The order is pre-step, shuffle, hint, final, hand-over; the pre-step also
 * moves on by itself after 10 s. The hand-over routes once and reports completion once, whether a
 * tap, the skip button or a user load asked for it.
 */
#include "CoachingFixture.h"

using namespace coaching;

namespace
{

constexpr const char* kPreStep = "You're a natural!";
constexpr const char* kShuffle = "If you get stuck you can use SHUFFLE to reorder the letters";
constexpr const char* kHint = "Or, use the HINT button to reveal a letter!";

// Takes the dialogue's anchor before the board starts, so that tests can measure the one downward
// shift of 0.3 against it.
class CoachingSteps : public CoachingFixture
{
protected:
    void SetUp() override
    {
        CoachingFixture::SetUp();
        anchorAtStart = AnchorMin();
    }
    engine::Vector2 anchorAtStart;
};

} // namespace

TEST_F(CoachingSteps, CompletedGridOpensThePreStepWithTheTenSecondWait)
{
    StartBoard();
    SolveBoard();
    EXPECT_TRUE(Grid()->CheckGridStatus());
    EXPECT_TRUE(SoundPlayed("WordFoundWon"));
    EXPECT_EQ(Dialogue()->Text(), kPreStep);
    EXPECT_EQ(AvatarShown(), "Surprise");
    EXPECT_TRUE(CallToActionShown());
    EXPECT_EQ(CallToAction(), "TAP ANYWHERE TO CONTINUE");
    EXPECT_TRUE(BlockerCatchesTaps());
    EXPECT_NEAR(BlockerAlpha(), 0, 1e-3); // catching, not yet shown
    EXPECT_TRUE(Dialogue()->accessibleNextBtn->Enabled());
    // Once the words are solved, the letters and the grid leave the reader groups while the
    // dialogue stays in them.
    EXPECT_FALSE(board->letterContainerGroupRoot->Enabled());
    EXPECT_FALSE(board->wordGridGroupRoot->Enabled());
    EXPECT_TRUE(board->dialogueGroupRoot->Enabled());
    EXPECT_TRUE(board->AutomaticMoveOnRunning());

    // Without a tap the board moves on after 10 s, and only then.
    RunFor(9.8);
    // 9.8 s is just short of the wait; the next 0.3 s bring the total to 10.1 s and cross it.
    EXPECT_EQ(Dialogue()->Text(), kPreStep);
    RunFor(0.3);
    EXPECT_EQ(Dialogue()->Text(), kShuffle);
    EXPECT_FALSE(board->AutomaticMoveOnRunning());
    EXPECT_NEAR(AnchorMin().y, anchorAtStart.y - 0.3f, 1e-4);

    // The step after it still waits for a tap.
    RunFor(12);
    EXPECT_EQ(Dialogue()->Text(), kShuffle);
    TapAnywhere();
    EXPECT_EQ(Dialogue()->Text(), kHint);
}

TEST_F(CoachingSteps, TapsWalkThroughShuffleHintAndFinalAndHandOverToTheLevel)
{
    StartBoard();
    SolveBoard();
    // Two seconds stay well inside the 10 s wait, so the tap and not the timer opens the shuffle
    // step.
    RunFor(2);
    TapAnywhere();

    // Shuffle: the tap cancelled the wait; the bubble moved down once; the shuffle button is lifted
    // over the visible blocker.
    EXPECT_EQ(Dialogue()->Text(), kShuffle);
    EXPECT_EQ(AvatarShown(), "PointingUp");
    EXPECT_FALSE(board->AutomaticMoveOnRunning());
    EXPECT_NEAR(AnchorMin().y, anchorAtStart.y - 0.3f, 1e-4);
    // Both button canvases are enabled from this step on; the sorting override alone singles out
    // the button being explained.
    EXPECT_TRUE(board->shuffleCanvas->Enabled());
    EXPECT_TRUE(board->hintCanvas->Enabled());
    EXPECT_TRUE(board->shuffleCanvas->OverrideSorting());
    EXPECT_EQ(board->shuffleCanvas->SortingOrder(), UserCoachingController::HighlightSortingOrder);
    EXPECT_FALSE(board->hintCanvas->OverrideSorting());
    RunFor(0.3);
    EXPECT_NEAR(BlockerAlpha(), Ftux::FtuxDialogue::BlockerVisibleAlpha, 1e-3);

    TapAnywhere();
    EXPECT_EQ(Dialogue()->Text(), kHint);
    EXPECT_EQ(AvatarShown(), "PointingUp");
    EXPECT_FALSE(board->shuffleCanvas->OverrideSorting());
    EXPECT_TRUE(board->hintCanvas->OverrideSorting());
    EXPECT_EQ(board->hintCanvas->SortingOrder(), UserCoachingController::HighlightSortingOrder);
    EXPECT_EQ(CallToAction(), "TAP ANYWHERE TO CONTINUE");

    // The cancelled wait never fires: 10 s later the hint step is still up and the bubble moved once.
    RunFor(10);
    // At least 12.3 s (2 + 0.3 + 10) have passed since the pre-step opened. A timer left running
    // would have advanced the hint step or shifted the bubble again.
    EXPECT_EQ(Dialogue()->Text(), kHint);
    EXPECT_NEAR(AnchorMin().y, anchorAtStart.y - 0.3f, 1e-4);

    TapAnywhere();
    EXPECT_EQ(Dialogue()->Text(), "Great job! Now let's start level 1.");
    EXPECT_EQ(AvatarShown(), "Excited");
    EXPECT_FALSE(board->hintCanvas->OverrideSorting());
    RunFor(0.3);
    EXPECT_NEAR(BlockerAlpha(), 0, 1e-3);
    EXPECT_TRUE(BlockerCatchesTaps());
    // Opening the final step commits nothing: the blocker fades but keeps catching taps, and
    // routing and the completion report wait for the next one.
    EXPECT_TRUE(routed.empty());
    EXPECT_TRUE(Tracked("Onboarding_Tutorial_Complete").empty());

    TapAnywhere();
    EXPECT_EQ(routed, (std::vector<VorbalinaScenes>{VorbalinaScenes::LevelGame}));
    const auto completes = Tracked("Onboarding_Tutorial_Complete");
    ASSERT_EQ(completes.size(), 1u);
    EXPECT_TRUE(HasNoProperties(completes[0]));
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(board->HandedOver());
    // The board leaves the screen.
    EXPECT_FALSE(board->canvasGroup->BlocksRaycasts());
    RunFor(1.1);
    EXPECT_NEAR(board->canvasGroup->Alpha(), 0, 1e-3);
}

TEST_F(CoachingSteps, WithoutALevelOrItsCodeTheFinalTapGoesToTheLobby)
{
    struct Case
    {
        int level;
        const char* code;
        const char* finalText;
    };
    // Each case lacks one of the two things a level start needs, its number or its code, and
    // lacking either one is enough for the lobby. The final text names the level number all the
    // same, even 0.
    for (const Case& c : {Case{0, "level-0-code", "Great job! Now let's start level 0."},
                          Case{1, "", "Great job! Now let's start level 1."}})
    {
        SCOPED_TRACE(c.finalText);
        // The same board runs twice, so the per-run records are cleared here. The tracked events
        // are not, which is why their totals after the loop are 2.
        routed.clear();
        finished = 0;
        LevelInfo::CurrentLevel = c.level;
        LevelInfo::CurrentLevelCode = c.code;
        StartBoard();
        SolveBoard();
        // These three taps pass the pre-step, shuffle and hint; the fourth, after the text check,
        // hands over.
        TapAnywhere();
        TapAnywhere();
        TapAnywhere();
        EXPECT_EQ(Dialogue()->Text(), c.finalText);
        TapAnywhere();
        EXPECT_EQ(routed, (std::vector<VorbalinaScenes>{VorbalinaScenes::Lobby}));
        EXPECT_EQ(finished, 1);
        RunFor(1.1); // the board has faded out before it runs again
    }
    // Each run reported its start and its end once.
    EXPECT_EQ(Tracked("Onboarding_Tutorial_Start").size(), 2u);
    EXPECT_EQ(Tracked("Onboarding_Tutorial_Complete").size(), 2u);
}

TEST_F(CoachingSteps, HandOverHappensOnceWhateverAsksAgain)
{
    StartBoard();
    SolveBoard();
    for (int i = 0; i < 4; ++i)
        TapAnywhere(); // pre-step, shuffle, hint, final: hand over
    ASSERT_EQ(routed.size(), 1u);

    // The final step's blocker still catches taps, a sign-in may load a user, a scene binding may
    // call the hand-over: none routes again or reports the tutorial complete twice.
    TapAnywhere();
    qor::Qor::UserLoadedEvent.Invoke(qor::Objects::QorUser{});
    // Asks for a scene other than the one already routed, so a second hand-over would show as an
    // extra Lobby entry.
    board->LetsPlay(VorbalinaScenes::Lobby);
    Frames(3);
    EXPECT_EQ(routed, (std::vector<VorbalinaScenes>{VorbalinaScenes::LevelGame}));
    EXPECT_EQ(Tracked("Onboarding_Tutorial_Complete").size(), 1u);
    EXPECT_EQ(finished, 1);
}

TEST_F(CoachingSteps, UserLoadDuringTheBoardLeavesForTheLobby)
{
    StartBoard();
    // Only the first of the two words is solved, so it is the event that ends the board. It leads
    // to the lobby although the same setup ends in LevelGame after the final tap.
    Spell("now");
    qor::Qor::UserLoadedEvent.Invoke(qor::Objects::QorUser{});
    EXPECT_EQ(routed, (std::vector<VorbalinaScenes>{VorbalinaScenes::Lobby}));
    EXPECT_EQ(Tracked("Onboarding_Tutorial_Complete").size(), 1u);
    EXPECT_EQ(finished, 1);

    // The handler is gone with the hand-over.
    qor::Qor::UserLoadedEvent.Invoke(qor::Objects::QorUser{});
    EXPECT_EQ(routed.size(), 1u);
}

TEST_F(CoachingSteps, UserLoadOnThePreStepAlsoStopsTheAutomaticMoveOn)
{
    StartBoard();
    SolveBoard();
    ASSERT_TRUE(board->AutomaticMoveOnRunning());
    qor::Qor::UserLoadedEvent.Invoke(qor::Objects::QorUser{});
    EXPECT_FALSE(board->AutomaticMoveOnRunning());
    // Eleven seconds outlast the 10 s wait, so a timer that survived the hand-over would have
    // replaced the pre-step text.
    RunFor(11);
    EXPECT_EQ(Dialogue()->Text(), kPreStep);
    EXPECT_EQ(routed, (std::vector<VorbalinaScenes>{VorbalinaScenes::Lobby}));
}

TEST_F(CoachingSteps, SkipButtonDisablesThePlayAreasAndHandsOver)
{
    // Level 0 makes the hand-over choose the lobby, as in the case table above.
    LevelInfo::CurrentLevel = 0;
    StartBoard();
    Tap(*board->skipBtn);
    for (auto* group : {board->letterContainerCanvasGroup.Get(), board->arrowFrameCanvasGroup.Get(),
                        board->shufflesCanvasGroup.Get(), board->hintsCanvasGroup.Get()})
    {
        EXPECT_EQ(group->Alpha(), 0);
        EXPECT_FALSE(group->BlocksRaycasts());
    }
    EXPECT_FALSE(board->skipBtn->GetObject().ActiveSelf());
    EXPECT_FALSE(board->letterContainerGroupRoot->Enabled());
    EXPECT_FALSE(board->wordGridGroupRoot->Enabled());
    EXPECT_EQ(routed, (std::vector<VorbalinaScenes>{VorbalinaScenes::Lobby}));
}

TEST_F(CoachingSteps, SceneChangesSwitchTheReaderGroups)
{
    StartBoard();
    // The reader groups follow the framework's current scene: leaving Coaching switches these four
    // roots off, and coming back switches them on without a new start of the board.
    Controller::QorFrameworkController::GetFramework()->SetCurrentScene(VorbalinaScenes::Lobby);
    for (auto* root : {board->coachingParentGroupRoot.Get(), board->letterContainerGroupRoot.Get(),
                       board->wordGridGroupRoot.Get(), board->dialogueGroupRoot.Get()})
        EXPECT_FALSE(root->Enabled());
    Controller::QorFrameworkController::GetFramework()->SetCurrentScene(VorbalinaScenes::Coaching);
    for (auto* root : {board->coachingParentGroupRoot.Get(), board->letterContainerGroupRoot.Get(),
                       board->wordGridGroupRoot.Get(), board->dialogueGroupRoot.Get()})
        EXPECT_TRUE(root->Enabled());
}
