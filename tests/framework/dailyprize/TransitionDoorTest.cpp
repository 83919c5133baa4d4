#include "tests/framework/dailyprize/DailyPrizeFixture.h"

#include "framework/dailyprize/DailyPrizeScreen.h"
#include "framework/dailyprize/TransitionDoorController.h"

#include <cmath>
#include <limits>

namespace
{

using Door = qor::Objects::Controllers::DailyPrize::TransitionDoorController;

// The door as the daily prize screen lays it out.
class TransitionDoorTest : public DailyPrizeFixture
{
protected:
    void SetUp() override
    {
        DailyPrizeFixture::SetUp();
        engine::Object* canvas = Node("Framework Canvas", nullptr);
        canvas->AddComponent<engine::ui::Canvas>();
        engine::Object* root = Node("[Daily Prize]", canvas);
        qor::DailyPrizeScreen::Build(*root);
        engine::Object* object = root->FindChild("Transition Door");
        ASSERT_NE(object, nullptr);
        door = object->GetComponent<Door>();
        ASSERT_NE(door, nullptr);
        Frames(1);
    }

    static qor::Responses::DailyPrizeCache& Cache() { return Store::GetStoredData().dailyPrizeCache; }
    float ScreenAlpha() const { return door->mainCanvas->Alpha(); }
    float FrameAlpha() const { return door->doorFrameCanvasGroup->Alpha(); }
    float FrameScale() const { return door->frameRect->LocalScale().x; }
    float TopY() const { return door->doorTop->AnchoredPosition().y; }
    float BottomY() const { return door->doorBottom->AnchoredPosition().y; }
    bool PreviousShown() const { return door->previousContainerRect->GetObject().ActiveSelf(); }
    bool CurrentShown() const { return door->currentContainerRect->GetObject().ActiveSelf(); }
    bool FireworksShown() const { return door->fireWorks->ActiveSelf(); }

    // Plays the door and lets it run to its end; whether it started.
    bool PlayedThrough()
    {
        door->HideScreen();
        door->ShowTransition();
        const bool started = ScreenAlpha() == 1.0f;
        Advance(6);
        return started;
    }

    Door* door = nullptr;
};

TEST_F(TransitionDoorTest, TheDoorStartsHiddenWithItsFrameTransparent)
{
    EXPECT_EQ(ScreenAlpha(), 0.0f);
    EXPECT_FALSE(door->mainCanvas->BlocksRaycasts());
    EXPECT_EQ(FrameAlpha(), 0.0f);
    EXPECT_FALSE(FireworksShown());
}

TEST_F(TransitionDoorTest, TheStepsCloseOverYesterdaysPrizeAndOpenOnTodays)
{
    door->ShowTransition();
    const float height = door->doorTop->Height();
    ASSERT_GT(height, 0.0f);
    // At once: open around yesterday's card, the frame zoomed out, the screen up.
    EXPECT_TRUE(PreviousShown());
    EXPECT_FALSE(CurrentShown());
    EXPECT_EQ(FrameScale(), Door::FrameOutScale);
    EXPECT_EQ(TopY(), height);
    EXPECT_EQ(BottomY(), -door->doorBottom->Height());
    EXPECT_EQ(ScreenAlpha(), 1.0f);
    EXPECT_TRUE(door->mainCanvas->BlocksRaycasts());

    struct Step
    {
        double at;
        float frameAlpha, frameScale, topY;
        bool previous, fireworks;
        float turn;
    };
    // Moments between the steps; a value still moving there is left out (NaN).
    const float moving = std::numeric_limits<float>::quiet_NaN();
    const Step steps[] = {
        {0.4, 0, Door::FrameOutScale, height, true, false, 0},
        {1.25, 1, 1, height, true, false, 0},
        {2.1, 1, 1, 0, false, false, 0},
        {2.75, 1, 1, moving, false, true, 90},
        {3.3, 1, moving, height, false, true, 90},
        {4.5, 0, Door::FrameOutScale, height, false, true, 90},
        {5.5, 0, Door::FrameOutScale, height, false, false, 90},
    };
    double now = 0;
    for (const Step& step : steps)
    {
        Advance(step.at - now, 0.025f);
        now = step.at;
        SCOPED_TRACE(step.at);
        EXPECT_NEAR(FrameAlpha(), step.frameAlpha, 1e-3f);
        if (!std::isnan(step.frameScale))
        {
            EXPECT_NEAR(FrameScale(), step.frameScale, 1e-3f);
        }
        if (!std::isnan(step.topY))
        {
            EXPECT_NEAR(TopY(), step.topY, 1e-2f);
            EXPECT_NEAR(BottomY(), -step.topY, 1e-2f);
        }
        EXPECT_EQ(PreviousShown(), step.previous);
        EXPECT_EQ(CurrentShown(), !step.previous);
        EXPECT_EQ(FireworksShown(), step.fireworks);
        EXPECT_NEAR(door->doorContainer->LocalEulerAngles().z, step.turn, 1e-2f);
    }
    // The screen stays up until it is hidden.
    EXPECT_EQ(ScreenAlpha(), 1.0f);
    door->HideScreen();
    EXPECT_EQ(ScreenAlpha(), 0.0f);
    EXPECT_FALSE(door->mainCanvas->BlocksRaycasts());
}

TEST_F(TransitionDoorTest, TheDoorPlaysOnceADayByTheLocalDate)
{
    // Just before midnight UTC, already the next day where the player is.
    clock->SetUtcNow(engine::DateTime(2024, 5, 1, 23, 30, 0, engine::DateTime::Kind::Utc));
    clock->SetUtcOffset(engine::TimeSpan::FromHours(2));

    // First start: the new cache's date is long past.
    EXPECT_EQ(Cache().cacheDate, "2019-11-21");
    EXPECT_TRUE(PlayedThrough());
    EXPECT_EQ(Cache().cacheDate, "2024-05-02");
    EXPECT_TRUE(Cache().tomorrowsPrizeShown);

    // Same day, also after the next start (the mark was written).
    Store::ResetStatics();
    EXPECT_EQ(Cache().cacheDate, "2024-05-02");
    EXPECT_FALSE(PlayedThrough());

    // Next day.
    clock->Advance(engine::TimeSpan::FromDays(1));
    EXPECT_TRUE(PlayedThrough());
    EXPECT_EQ(Cache().cacheDate, "2024-05-03");
    EXPECT_FALSE(PlayedThrough());
}

TEST_F(TransitionDoorTest, ACacheReplacedByANewDrawingPlaysTheDoorAgainTheSameDay)
{
    EXPECT_TRUE(PlayedThrough());
    // A new drawing's countdown replaces the cache; its date is the drawing's own text.
    Cache() = qor::Responses::DailyPrizeCache{};
    Cache().cacheDate = Door::Today();
    EXPECT_TRUE(PlayedThrough());
    Cache() = qor::Responses::DailyPrizeCache{};
    Cache().cacheDate = "2024-05-01T00:00:00";
    EXPECT_TRUE(PlayedThrough());
    EXPECT_EQ(Cache().cacheDate, Door::Today());
}

TEST_F(TransitionDoorTest, ADoorStartedAgainWhilePlayingStartsOver)
{
    door->ShowTransition();
    Advance(2.5, 0.025f); // shut, turning
    Cache().tomorrowsPrizeShown = false;
    door->ShowTransition();
    EXPECT_TRUE(PreviousShown());
    EXPECT_EQ(door->doorContainer->LocalEulerAngles().z, 0.0f);
    Advance(1.0, 0.025f);
    EXPECT_TRUE(PreviousShown()); // the earlier run's switch does not come
    EXPECT_FALSE(FireworksShown());
    Advance(5, 0.025f);
    EXPECT_TRUE(CurrentShown());
    EXPECT_FALSE(FireworksShown());
    EXPECT_NEAR(FrameScale(), Door::FrameOutScale, 1e-3f);
}

} // namespace
