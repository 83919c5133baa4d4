/*
 * Plays the prize panel's timed steps, namely opening, closing and the doubler-accepted screen, on
 * a view of their own and reads positions, texts and events at chosen moments. Each test starts
 * with MakeView, which lets the view see its parts at home for one frame before moving them
 * off-screen. The times are mostly picked just before and just after an expected change, so
 * altering a duration in the view can move a check to the wrong side.
 */
#include "tests/framework/dailyprize/DailyPrizeFixture.h"

#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Screen.h"

namespace
{

class PanelStepsTest : public DailyPrizeFixture
{
protected:
    // A second view with the panel's moving parts, under its own canvas (the screen's daily prize
    // stays the one the steps call back into).
    qor::DailyPrizeView* MakeView()
    {
        // The partial opening drops by a share of the screen's height, so the size is fixed before
        // anything is built.
        engine::ui::Screen::SetSize(1080, 1920);
        BuildScreen();
        engine::Object* canvas = Node("Steps Canvas", nullptr);
        canvas->AddComponent<engine::ui::Canvas>();
        engine::Object* object = Node("Steps View", canvas);
        steps = object->AddComponent<qor::DailyPrizeView>();
        steps->bodyTransform = &Node("Body", object)->GetTransform();
        steps->headerTransform = &Node("Header", object)->GetTransform();
        steps->howItWorksBtnTransform = &Node("How It Works Button", object)->GetTransform();
        steps->partialHowItWorksTransform = &Node("Partial How It Works", object)->GetTransform();
        steps->footerGiftBoxTransform = &Node("Footer Gift Box", object)->GetTransform();
        steps->glowPlatformTransform = &Node("Glow Platform", object)->GetTransform();
        steps->doublerStickerTransform = &Node("Sticker", object)->GetTransform();
        steps->uiBlur = &Node("Blur", object)->GetTransform();
        steps->ticketLabel = Text("Tickets", object, "10");
        steps->awardEntriesParticleSystem = Node("Award", object)->AddComponent<engine::fx::ParticleSystem>();
        // These are the home positions, and they must be in place for the frame below, when the
        // view takes note of them. Moving the parts away before that frame would make -3000 their
        // home, and opening would bring them nowhere.
        steps->bodyTransform->SetLocalPosition({0, 500, 0});
        steps->headerTransform->SetLocalPosition({0, 1500, 0});
        steps->partialHowItWorksTransform->SetLocalPosition({0, -321, 0});
        Frames(1);
        // The panel waits off-screen.
        steps->bodyTransform->SetLocalPosition({0, -3000, 0});
        steps->headerTransform->SetLocalPosition({0, -3000, 0});
        return steps;
    }

    // Null until MakeView has run.
    qor::DailyPrizeView* steps = nullptr;
};

TEST_F(PanelStepsTest, OpeningMovesBodyAndHeaderHomeOrAPartialDropBelowIt)
{
    MakeView();
    const float height = engine::ui::Screen::Height();
    steps->OpenMainUi(true);
    Advance(0.25);
    // The button takes the partial place, -321, only later in the opening: not yet at 0.25 s, but
    // exactly there by 1.5 s.
    EXPECT_NE(steps->howItWorksBtnTransform->LocalPosition().y, -321);
    Advance(1.25);
    // With a height of 1920 the drop is 768, so the body rests at 500 - 768 = -268 and the header
    // at 1500 - 768 = 732.
    EXPECT_NEAR(steps->bodyTransform->LocalPosition().y, 500 - 0.4f * height, 0.01f);
    EXPECT_NEAR(steps->headerTransform->LocalPosition().y, 1500 - 0.4f * height, 0.01f);
    EXPECT_EQ(steps->howItWorksBtnTransform->LocalPosition().y, -321);

    steps->OpenMainUi(false);
    Advance(1.5);
    EXPECT_NEAR(steps->bodyTransform->LocalPosition().y, 500, 0.01f);
    EXPECT_NEAR(steps->headerTransform->LocalPosition().y, 1500, 0.01f);

    // Combined, only the header moves.
    steps->bodyTransform->SetLocalPosition({0, -3000, 0});
    // Both parts go back off-screen first; otherwise a body already at home would look the same as
    // one left alone.
    steps->headerTransform->SetLocalPosition({0, -3000, 0});
    steps->SetCombine(true);
    steps->OpenMainUi(false);
    Advance(1.5);
    EXPECT_NEAR(steps->bodyTransform->LocalPosition().y, -3000, 0.01f);
    EXPECT_NEAR(steps->headerTransform->LocalPosition().y, 1500, 0.01f);
}

TEST_F(PanelStepsTest, ClosingRaisesTheSwivelClosedEventOnceHalfASecondIn)
{
    MakeView();
    int closed = 0;
    qor::Qor::DailyPrizeSwivelClosed += [&] { ++closed; };
    steps->CloseMainUi();
    // The two checks fall at 0.4375 s and 0.5625 s, either side of the half second. The later wait
    // shows that the event is not raised again when the closing finishes.
    Advance(0.4375);
    EXPECT_EQ(closed, 0);
    Advance(0.125);
    EXPECT_EQ(closed, 1);
    Advance(2);
    EXPECT_EQ(closed, 1);
}

TEST_F(PanelStepsTest, TheDoublerAcceptedScreenCountsUpAndCompletesOnceAtItsEnd)
{
    MakeView();
    engine::text::Label* entries = Text("Accepted Entries", nullptr);
    int completed = 0;
    int ended = 0;
    qor::Qor::DailyPrizeSubmissionComplete += [&] { ++completed; };
    // With 10 and 30 the label starts at 20 and ends at 30, so only the last 10 entries are
    // counted up.
    steps->ShowDoublerAccepted(entries, 10, 30, [&] { ++ended; });
    Advance(1.9375);
    EXPECT_TRUE(steps->uiBlur->GetObject().ActiveSelf());
    EXPECT_EQ(entries->Text(), "20 Entries"); // the count's starting figure, shown from the start
    // Twenty steps of 0.0625 s cover 1.9375 s to 3.1875 s, and a text is kept only when it differs
    // from the one before. The first is checked by its leading digit alone, as the exact figure
    // depends on where the frame falls.
    std::vector<std::string> shown;
    for (int frame = 0; frame < 20; ++frame)
    {
        Advance(0.0625);
        if (!entries->Text().empty() && (shown.empty() || shown.back() != entries->Text()))
            shown.push_back(entries->Text());
    }
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front().substr(0, 1), "2");
    EXPECT_EQ(shown.back(), "30 Entries");
    EXPECT_EQ(completed, 0);
    int closed = 0;
    qor::Qor::DailyPrizeSwivelClosed += [&] { ++closed; };
    // This brings the clock to 6.1875 s, just past the slide's start. The completion event and the
    // callback wait for the slide's end, which the next second covers.
    Advance(3);
    // At 6 s the blur goes and the offer slides away; the screen ends once it is down.
    EXPECT_FALSE(steps->uiBlur->GetObject().ActiveSelf());
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(completed, 0);
    Advance(1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(ended, 1);
    Advance(2);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(closed, 1);
}

} // namespace
