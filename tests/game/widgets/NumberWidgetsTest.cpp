/*
 * Checks a counter that rolls a number up or down on a label, together with the moves, scalings
 * and pops of the container around it, and a variant that fits its width to the number. Each case
 * builds a container with a label inside, lets one frame pass so that the starting place is
 * recorded, starts an animation and reads the label or the rect after exact amounts of simulated
 * time. Many checks come before the first step, since the start value has to be visible in the
 * frame of the call.
 */
#include "WidgetFixture.h"

#include "game/widgets/DynamicNumberContainer.h"
#include "game/widgets/TokenBalance.h"

#include "engine/tween/Tweens.h"

namespace
{

using engine::Vector3;
using GameObjects::DynamicNumberContainer;
using GameObjects::TokenBalance;

// Builds the counter under test and keeps its label at hand, as most cases judge the result by the
// text shown.
class NumberWidgetsTest : public WidgetFixture
{
protected:
    // T can be any component with containerRect and label fields; the default suits most cases,
    // and the token balance case passes its own type. Both fields are filled before the frame
    // runs, so that Start finds them.
    template <class T = DynamicNumberContainer>
    T* MakeCounter(Vector3 containerPosition = {10, 20, 0})
    {
        auto& container = MakeRect("Container");
        container.SetLocalPosition(containerPosition);
        auto* counter = container.GetObject().AddComponent<T>();
        counter->containerRect = &container;
        label = &MakeLabel("Count", "", &container.GetObject());
        counter->label = label;
        Frames(1); // Start records the container's place
        return counter;
    }

    // Steps of 0.05 s: a sequence built now plays its first step in the next one.
    static void PlayFor(float seconds) { Steps(static_cast<int>(seconds / 0.05f + 0.5f), 0.05f); }

    // Null until MakeCounter has run, and replaced by each further call.
    engine::text::Label* label = nullptr;
};

TEST_F(NumberWidgetsTest, CountRollsUpWithOutQuadAndShowsGroupedWholeNumbers)
{
    auto* counter = MakeCounter();
    counter->SetText(0, 20000, 1, false);
    EXPECT_EQ(label->Text(), "0");

    // out-quad: 1 - (1 - t)^2 of the way.
    const std::vector<std::pair<float, std::string>> expected = {
        {0.25f, "8,750"}, {0.25f, "15,000"}, {0.25f, "18,750"}, {0.25f, "20,000"}};
    for (const auto& [step, text] : expected)
    {
        PlayFor(step);
        EXPECT_EQ(label->Text(), text);
    }
}

TEST_F(NumberWidgetsTest, CountsOfOneOrLessEndBlankUnlessAllowed)
{
    struct Case
    {
        // atOnce is the text right after the call and atEnd the text once the count has finished.
        float from, to;
        bool allowOne;
        std::string atOnce, atEnd;
    };
    const std::vector<Case> cases = {
        {0, 0, false, "0", ""},   // the digit at once, blank once the tween runs
        {5, 1, true, "5", "1"},   // allowed: ends on the digit 1
        {5, 1, false, "5", ""},   //
        {0, 2, false, "0", "2"},  // two or more shows its value
        {3, -4, true, "3", "-4"}, // negative values are shown when allowed
    };
    // One counter serves all cases, so each call also has to replace the text left by the one
    // before. The wait of 0.6 s outlasts the 0.5 s count, which keeps the cases from overlapping.
    auto* counter = MakeCounter();
    for (const Case& c : cases)
    {
        counter->SetText(c.from, c.to, 0.5f, c.allowOne);
        EXPECT_EQ(label->Text(), c.atOnce) << c.from << " -> " << c.to;
        PlayFor(0.6f);
        EXPECT_EQ(label->Text(), c.atEnd) << c.from << " -> " << c.to;
    }
}

TEST_F(NumberWidgetsTest, ZeroDurationCountShowsItsEndAtOnce)
{
    auto* counter = MakeCounter();
    counter->SetText(0, 1234567, 0, false);
    EXPECT_EQ(label->Text(), "1,234,567");
    // The blanking rule holds without a tween too: the label goes straight to blank and does not
    // keep the start value 10.
    counter->SetText(10, 1, 0, false);
    EXPECT_EQ(label->Text(), "");
}

TEST_F(NumberWidgetsTest, InitialTextShowsAtOnceWithoutBlanking)
{
    auto* counter = MakeCounter();
    counter->SetInitialText(1);
    EXPECT_EQ(label->Text(), "1");
    counter->SetInitialText(0);
    EXPECT_EQ(label->Text(), "0");
    // Fractions are rounded, not cut off: 12345.5 shows as 12,346.
    counter->SetInitialText(12345.5f);
    EXPECT_EQ(label->Text(), "12,346");
}

TEST_F(NumberWidgetsTest, ContainerMovesRelativeToItsRecordedPlaceAtZDepthZero)
{
    // A depth of 5 makes it visible which moves drop z and which restore it.
    auto* counter = MakeCounter({10, 20, 5});
    EXPECT_EQ(counter->GetInitialPos(), Vector3(10, 20, 5));

    // Duration 0: there at once, in the same frame.
    counter->AdjustContainerPosition(0, 700, 0, engine::Ease::Linear);
    EXPECT_EQ(counter->containerRect->LocalPosition(), Vector3(10, 720, 0));

    engine::Sequence back = counter->MoveContainerToOriginalPos(0.5f, engine::Ease::Linear);
    EXPECT_FLOAT_EQ(back.Duration(), 0.5f);
    PlayFor(0.25f);
    // Halfway from 720 back to 20.
    EXPECT_NEAR(counter->containerRect->LocalPosition().y, 370, 1e-3);
    PlayFor(0.3f);
    EXPECT_EQ(counter->containerRect->LocalPosition(), Vector3(10, 20, 5));

    // The offset is added to the recorded (10, 20), and z becomes 0 again: (10 - 10, 20 + 400, 0).
    counter->AdjustContainerPosition(-10, 400, 0.5f, engine::Ease::OutQuad);
    PlayFor(0.6f);
    EXPECT_EQ(counter->containerRect->LocalPosition(), Vector3(0, 420, 0));
}

TEST_F(NumberWidgetsTest, ScaleAndPopStartFromTheirScaleAtOnce)
{
    auto* counter = MakeCounter();
    auto& rect = *counter->containerRect;

    counter->ScaleContainer(0, 0, 0);
    EXPECT_EQ(rect.LocalScale(), Vector3::Zero());

    // The arguments are start scale, end scale and duration. The start of 2 is applied in the call
    // itself, before any step.
    counter->ScaleContainer(2, 1, 0.5f);
    EXPECT_EQ(rect.LocalScale(), Vector3::One() * 2.0f);
    PlayFor(0.25f); // out-bounce at 0.5: 0.765625 of the way
    // The scale goes down from 2 to 1, so the covered part is subtracted: 2 - 0.765625 = 1.234375.
    EXPECT_NEAR(rect.LocalScale().x, 2 - 0.765625f, 1e-4);
    PlayFor(0.3f);
    EXPECT_EQ(rect.LocalScale(), Vector3::One());

    // A pop runs from zero to full scale, so the container vanishes at once and is at 0.5 after
    // half of the time.
    counter->PopContainer(0.5f, engine::Ease::Linear);
    EXPECT_EQ(rect.LocalScale(), Vector3::Zero());
    PlayFor(0.25f);
    EXPECT_NEAR(rect.LocalScale().x, 0.5f, 1e-4);
}

TEST_F(NumberWidgetsTest, PopWithScorePopsInAQuarterSecondAndCountsForOne)
{
    auto* counter = MakeCounter();
    engine::Sequence pop = counter->PopContainerWithScore(0, 500);
    // The pop and the count start together, so the total is the longer of 0.25 s and 1 s, not
    // their sum.
    EXPECT_FLOAT_EQ(pop.Duration(), 1.0f);
    EXPECT_EQ(counter->containerRect->LocalScale(), Vector3::Zero());
    EXPECT_EQ(label->Text(), "0");

    PlayFor(0.25f);
    EXPECT_EQ(counter->containerRect->LocalScale(), Vector3::One());
    EXPECT_EQ(label->Text(), "219"); // out-quad at 0.25 of 500: 218.75
    PlayFor(0.75f);
    EXPECT_EQ(label->Text(), "500");
    EXPECT_FALSE(pop.IsActive());
}

TEST_F(NumberWidgetsTest, CountWithPopSwellsTheLabelAndCanContinueFromTheLastCount)
{
    auto* counter = MakeCounter();
    engine::Transform& labelTransform = label->GetTransform();
    counter->SetTextWithPop(0, 100, 1, false);
    PlayFor(0.75f);
    // The label swells while counting and is at 1.5 times its size at 0.75 s; by the end it must
    // be back at exactly 1.
    EXPECT_NEAR(labelTransform.LocalScale().x, 1.5f, 1e-4);
    PlayFor(0.3f);
    EXPECT_EQ(labelTransform.LocalScale(), Vector3::One());
    EXPECT_EQ(label->Text(), "100");

    // From the last count's start value (0), not the given one.
    counter->SetTextWithPop(900, 1, 1, true);
    EXPECT_EQ(label->Text(), "0");
    PlayFor(1.1f);
    EXPECT_EQ(label->Text(), ""); // no allowOne here
}

TEST_F(NumberWidgetsTest, TitlesAreSetWhereverPresent)
{
    auto* counter = MakeCounter();
    // Both title labels are optional and independent: the calls run with none, with the background
    // only and then with both.
    counter->SetTitle("ENTRIES"); // no titles: nothing happens
    auto& bg = MakeLabel("TitleBg");
    counter->titleBg = &bg;
    counter->SetTitle("TOKENS");
    EXPECT_EQ(bg.Text(), "TOKENS");
    auto& fg = MakeLabel("TitleFg");
    counter->titleFg = &fg;
    counter->SetTitle("SCORE");
    EXPECT_EQ(bg.Text(), "SCORE");
    EXPECT_EQ(fg.Text(), "SCORE");
}

TEST_F(NumberWidgetsTest, CounterWithoutContainerOrLabelDoesNotCrash)
{
    auto& o = MakeRect("Bare");
    auto* counter = o.GetObject().AddComponent<DynamicNumberContainer>();
    Frames(1);
    // Without their targets the animations still run to their end, so a timeline waiting on them
    // goes on.
    int completed = 0;
    // Captures the counter by reference, so the sequences must finish while this test is still
    // running. The final 4 shows that each of the four completed once.
    auto count = [&completed] { ++completed; };
    counter->SetText(0, 10, 0.2f, false).OnComplete(count);
    counter->PopContainerWithScore(0, 10).OnComplete(count);
    counter->ScaleContainer(0, 1, 0.2f).OnComplete(count);
    counter->AdjustContainerPosition(1, 1, 0.2f, engine::Ease::Linear).OnComplete(count);
    counter->SetInitialText(3);
    // Longer than the longest of them, the pop with its count of 1 s.
    PlayFor(1.5f);
    EXPECT_EQ(completed, 4);
}

TEST_F(NumberWidgetsTest, TokenBalanceFrameGrowsWithTheRenderedNumber)
{
    auto* balance = MakeCounter<TokenBalance>();
    balance->containerRect->SetSizeDelta({50, 80});
    // The frame after the text change matters: the width is adjusted during the frame, from the
    // size of the text as rendered.
    balance->SetInitialText(1234567);
    Frames(1);
    const float rendered = label->GetRenderedValues().x;
    EXPECT_GT(rendered, 0);
    EXPECT_FLOAT_EQ(balance->containerRect->Width(), rendered + 190);
    EXPECT_FLOAT_EQ(balance->containerRect->Height(), 80);

    balance->SetInitialText(1);
    // The width also shrinks again with a shorter number, so it follows the text and does not just
    // keep the largest width reached.
    Frames(1);
    EXPECT_FLOAT_EQ(balance->containerRect->Width(), label->GetRenderedValues().x + 190);
    EXPECT_LT(balance->containerRect->Width(), rendered + 190);

    // No height: left alone.
    balance->containerRect->SetSizeDelta({50, 0});
    Frames(1);
    EXPECT_FLOAT_EQ(balance->containerRect->Width(), 50);
}

} // namespace
