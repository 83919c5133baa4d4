/*
 * Checks the timing and the look of the loading popup, the goal celebration and the plain badge,
 * without playing a round. The popup and the celebration come from the loaded daily challenge
 * scene, while the badge is put together from bare objects. Most checks bracket a moment: time is
 * moved to just before a limit and then just past it, with the state read on both sides.
 */
#include "tests/game/speedrounds/SpeedRoundFixture.h"

#include "game/speedrounds/DailyChallengeBadge.h"
#include "game/speedrounds/DailyChallengeGoalWordsFinish.h"

#include "engine/access/AccessibleLabel.h"
#include "engine/access/ScreenReader.h"
#include "engine/text/Label.h"
#include "engine/ui/Image.h"

namespace gameboot::testing
{
namespace
{

class SpeedRoundWidgets : public SpeedRoundFixture
{
protected:
    // A failed ASSERT in SetUp keeps the test framework from running the test body, so the tests
    // use scene and popup without checking them for null.
    void SetUp() override
    {
        SpeedRoundFixture::SetUp();
        LoadScenes({Controller::Scenes::DailyChallenge});
        RunFrames(2);
        scene = Controller::DailyChallengeController::GetScene();
        ASSERT_NE(scene, nullptr);
        popup = scene->loadingPopup.Get();
        ASSERT_NE(popup, nullptr);
    }

    // Taken from the scene's handle and not owned here; it is good for as long as that scene stays
    // loaded.
    GameObjects::SpeedRoundLoadingPopup* popup = nullptr;
};

TEST_F(SpeedRoundWidgets, ThePopupsMinimumWaitIsItsConfiguredTimeOrNoneWithSkipLoad)
{
    popup->ShowScreen(Mode::WordRush);
    EXPECT_TRUE(popup->IsShowing());
    EXPECT_FALSE(popup->IsMinimumWaitTimeOver());
    // 4.9 s and then 0.12 s more make 5.02 s, which brackets the configured 5 s.
    Advance(4.9f);
    EXPECT_FALSE(popup->IsMinimumWaitTimeOver());
    Advance(0.12f);
    EXPECT_TRUE(popup->IsMinimumWaitTimeOver());

    // Shown again: the count starts over, and SkipLoad ends the wait at once.
    popup->ShowScreen(Mode::MysteryWords);
    EXPECT_FALSE(popup->IsMinimumWaitTimeOver());
    // Set after ShowScreen and effective at once: the flag is read when the wait is asked about,
    // not when the popup opens.
    popup->SkipLoad = true;
    EXPECT_TRUE(popup->IsMinimumWaitTimeOver());
    popup->SkipLoad = false;

    // Hiding calls back as it begins to fade out.
    bool called = false;
    // The callback comes within 0.02 s, while the popup is still showing; 0.2 s later it is gone.
    // Code run from the callback must not take the popup for hidden.
    popup->HideScreen([&] { called = true; });
    Advance(0.02f);
    EXPECT_TRUE(called);
    EXPECT_TRUE(popup->IsShowing());
    Advance(0.2f);
    EXPECT_FALSE(popup->IsShowing());
}

TEST_F(SpeedRoundWidgets, ThePopupShowsTheLogoOfItsModeAndNoneForNone)
{
    // Reads the object's own active flag, whatever the state of its parents.
    auto shown = [](const engine::Handle<engine::Transform>& t) { return t->GetObject().ActiveSelf(); };
    popup->ShowScreen(Mode::CrosswordCountdown);
    EXPECT_TRUE(shown(popup->loadingCrosswordCountdownRect));
    EXPECT_FALSE(shown(popup->loadingWordRushRect));
    EXPECT_TRUE(shown(popup->loadingCrosswordCountdownTicketRect));
    EXPECT_EQ(popup->loadingBackgroundImage->GetSprite(), popup->loadingBackgroundSprites[1]);
    // There is no HideScreen in between, so ShowScreen itself has to switch off the logo and the
    // ticket of the mode before.
    popup->ShowScreen(Mode::None);
    for (const auto* logo : {&popup->loadingClassicSpeedRoundRect, &popup->loadingWordRushRect,
                             &popup->loadingCrosswordCountdownRect, &popup->loadingMysteryWordsRect,
                             &popup->loadingCrosswordCountdownTicketRect})
        EXPECT_FALSE(shown(*logo));
    EXPECT_EQ(popup->loadingBackgroundImage->GetSprite(), popup->loadingBackgroundSprites[1]); // as it was
}

TEST_F(SpeedRoundWidgets, TheCelebrationBlocksTheReaderFromPointTwoToTwoPointNineAndCallsBackAtThree)
{
    GameObjects::DailyChallengeGoalWordsFinish* finish = scene->goalWordsFound.Get();
    ASSERT_NE(finish, nullptr);
    auto& reader = engine::access::ScreenReader::Instance();
    for (int round = 0; round < 2; ++round) // a second celebration starts from the same pose
    {
        // The callback stores the loop's t, which is the time at the start of the step. It can lag
        // by one step of 0.01 s, and the tolerance of 0.02 s covers that.
        float calledAt = -1;
        float t = 0;
        finish->PlayCelebration([&] { calledAt = t; });
        EXPECT_TRUE(finish->mainCanvas->BlocksRaycasts());
        // In the second turn the trophy comes from an alpha of 1, so this also checks that
        // PlayCelebration sets the pose back.
        EXPECT_FLOAT_EQ(finish->trophy->Alpha(), 0.0f);
        float blockedFrom = -1, blockedUntil = -1;
        for (; t < 3.3f; t += 0.01f)
        {
            engine::Runtime::Current().Step(0.01f);
            // The tests against -1 keep the first change of each sort: the first blocked step,
            // then the first free step after it. The free steps before the block are not counted
            // as its end.
            if (reader.IsInputBlocked() && blockedFrom < 0)
                blockedFrom = t;
            if (!reader.IsInputBlocked() && blockedFrom >= 0 && blockedUntil < 0)
                blockedUntil = t;
        }
        EXPECT_NEAR(blockedFrom, 0.2f, 0.02f);
        EXPECT_NEAR(blockedUntil, 2.9f, 0.02f);
        EXPECT_NEAR(calledAt, 3.0f, 0.02f);
        EXPECT_TRUE(finish->mainCanvas->BlocksRaycasts()); // up until HideScreen
        EXPECT_FLOAT_EQ(finish->trophy->Alpha(), 1.0f);
    }
    finish->HideScreen();
    EXPECT_FALSE(finish->mainCanvas->BlocksRaycasts());
}

TEST_F(SpeedRoundWidgets, ThePlainBadgeShowsItsMultiplierAndStaysUpAfterItsPopIn)
{
    engine::Object* object = engine::Object::Create("Badge", &scene->GetObject());
    object->AddComponent<engine::ui::RectTransform>();
    auto* group = object->AddComponent<engine::ui::CanvasGroup>();
    auto* badge = object->AddComponent<GameObjects::DailyChallengeBadge>();
    engine::Object* body = engine::Object::Create("Body", object);
    badge->badge = body->AddComponent<engine::ui::RectTransform>();
    badge->badgeLabelTop = engine::Object::Create("Top", body)->AddComponent<engine::text::Label>();
    badge->badgeLabelMiddle = engine::Object::Create("Middle", body)->AddComponent<engine::text::Label>();
    badge->accessibleLabel = engine::Object::Create("Spoken", body)->AddComponent<engine::access::AccessibleLabel>();
    // The references are set before this frame, so the badge has them from its first frame on.
    RunFrames(1);
    // Init writes the texts but leaves the badge invisible and its spoken label disabled, so a
    // reader is not offered a badge that nobody sees.
    badge->Init(2);
    EXPECT_EQ(badge->badgeLabelTop->Text(), "2x");
    EXPECT_EQ(badge->badgeLabelMiddle->Text(), "2x");
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
    EXPECT_FALSE(badge->accessibleLabel->Enabled());
    // Starts the pop-in as well as returning it: the result is dropped here and the badge still
    // appears.
    badge->GetSequence();
    Advance(1.2f);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
    EXPECT_TRUE(badge->accessibleLabel->Enabled());
    EXPECT_NEAR(badge->badge->LocalScale().x, 1.0f, 1e-3f);
}

} // namespace
} // namespace gameboot::testing
