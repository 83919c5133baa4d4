/*
 * Checks a progress meter that shows found words against a goal through a fill image, a glow, a
 * spoken label and a row of dots that turn into checkmarks. The fixture wires these parts and
 * steps once; tests then set a goal with InitializeWordGoalMeter, report counts with
 * UpdateWordGoalMeter and let the animations run before reading the result. The last test calls
 * the fill formula directly and needs no scene.
 */
#include "GameSceneFixture.h"

#include "game/widgets/ParticleEffect.h"
#include "game/level/WordGoalMeter.h"

#include "engine/access/AccessibleLabel.h"
#include "engine/core/Template.h"
#include "engine/ui/Image.h"

namespace
{

using GameObjects::WordGoalMeter;

class GoalMeter : public GameSceneFixture
{
protected:
    void SetUp() override
    {
        GameSceneFixture::SetUp();
        auto* root = Ui("Meter");
        meter = root->AddComponent<WordGoalMeter>();
        glow = &Rect(Ui("Glow", root));
        // Must be set before the first step. The meter takes these anchors as the glow's full
        // range, here 0.1 to 0.9, a width of 0.8.
        glow->SetAnchors({0.1f, 0}, {0.9f, 1});
        fill = Ui("Fill", root)->AddComponent<engine::ui::Image>();
        spoken = Ui("Spoken", root)->AddComponent<engine::access::AccessibleLabel>();
        container = Ui("Dots", root);
        meter->meterGlowRect = glow;
        meter->meterFillMaskImage = fill;
        meter->meterAccessibleLabel = spoken;
        meter->meterContainer = container;
        meter->meterDotObject = engine::Template<>::WithTransform<engine::ui::RectTransform>("Dot", [](engine::Object&) {});
        // The checkmark carries a particle effect on a child, so the meter has to search below the
        // checkmark to play it.
        meter->meterCheckmarkObject = engine::Template<>::WithTransform<engine::ui::RectTransform>(
            "Check", [](engine::Object& o) {
                engine::Object::Create<engine::ui::RectTransform>("Sparkle", &o)->AddComponent<GameObjects::ParticleEffect>();
            });
        RT().Step(0.016f); // the meter starts and remembers the glow's anchors
    }

    // The glow's right anchor, the side that moves as the meter fills.
    float GlowEdge() const { return glow->AnchorMax().x; }
    // Counts visible dots only; Dots() also holds the hidden ones kept from a larger goal.
    int ActiveDots() const
    {
        int n = 0;
        for (auto* d : meter->Dots())
            n += d->ActiveSelf() ? 1 : 0;
        return n;
    }

    WordGoalMeter* meter = nullptr;
    engine::ui::RectTransform* glow = nullptr;
    engine::ui::Image* fill = nullptr;
    engine::access::AccessibleLabel* spoken = nullptr;
    engine::Object* container = nullptr;
};

// The fill stops in the middle of the last found dot: one of four gives (1 - 0.5) / 4 = 0.125.
// Only the full goal gives 1.
TEST_F(GoalMeter, FillsHalfADotShortUntilTheGoalIsComplete)
{
    meter->InitializeWordGoalMeter(4);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0);
    EXPECT_FLOAT_EQ(GlowEdge(), 0.1f); // a glow of no width
    EXPECT_EQ(spoken->Text(), "You have found 0 of 4 words");

    meter->UpdateWordGoalMeter(1);
    RT().RunFor(1.0);
    EXPECT_NEAR(fill->FillAmount(), 0.125f, 1e-5);
    // The glow reaches slightly past the fill, 0.165 against 0.125 of its width, so its edge lies
    // at 0.1 + 0.132 = 0.232.
    EXPECT_NEAR(GlowEdge(), 0.1f + 0.165f * 0.8f, 1e-5);
    EXPECT_EQ(spoken->Text(), "You have found 1 of 4 words");
    EXPECT_NEAR(meter->Dots()[0]->GetTransform().LocalScale().x, 0, 1e-5);
    EXPECT_NEAR(meter->Checkmarks()[0]->GetTransform().LocalScale().x, 1, 1e-5);
    auto* sparkle = meter->Checkmarks()[0]->GetComponentInChildren<GameObjects::ParticleEffect>(true);
    ASSERT_NE(sparkle, nullptr);
    EXPECT_TRUE(sparkle->IsPlaying());

    meter->UpdateWordGoalMeter(4);
    RT().RunFor(1.0);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 1);
    EXPECT_NEAR(GlowEdge(), 0.9f, 1e-5); // the glow spans the whole width
}

// With the half-dot rule alone, one of one would stop at 0.5; reaching the goal takes precedence.
TEST_F(GoalMeter, AGoalOfOneFillsAtTheFirstWord)
{
    meter->InitializeWordGoalMeter(1);
    meter->UpdateWordGoalMeter(1);
    RT().RunFor(0.5);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 1);
}

TEST_F(GoalMeter, InstancesGrowOnDemandAndExtraOnesHide)
{
    meter->InitializeWordGoalMeter(4);
    EXPECT_EQ(meter->Dots().size(), 4u);
    meter->InitializeWordGoalMeter(7);
    EXPECT_EQ(meter->Dots().size(), 7u);
    EXPECT_EQ(meter->Checkmarks().size(), 7u);
    EXPECT_EQ(ActiveDots(), 7);
    meter->InitializeWordGoalMeter(4);
    EXPECT_EQ(meter->Dots().size(), 7u); // kept, never destroyed
    EXPECT_EQ(ActiveDots(), 4);
    EXPECT_FALSE(meter->Checkmarks()[6]->ActiveSelf());
    // Setting a goal also restarts the count, so the spoken text goes back to 0.
    meter->InitializeWordGoalMeter(5);
    EXPECT_EQ(spoken->Text(), "You have found 0 of 5 words");
}

// Counts are clamped to the range from 0 to the goal. With a goal of 0, a count of 3 becomes 0 of
// 0, which counts as complete and fills the meter.
TEST_F(GoalMeter, CountsOutsideTheGoalAndAnEmptyGoalAreSafe)
{
    meter->InitializeWordGoalMeter(0);
    meter->UpdateWordGoalMeter(0);
    meter->UpdateWordGoalMeter(3);
    RT().RunFor(0.5);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 1);
    EXPECT_EQ(spoken->Text(), "You have found 0 of 0 words");

    meter->InitializeWordGoalMeter(4);
    meter->UpdateWordGoalMeter(0);
    // Becomes 0, so the fill stays empty and no dot shrinks into a checkmark.
    meter->UpdateWordGoalMeter(-2);
    RT().RunFor(0.5);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0);
    for (auto* d : meter->Dots())
        EXPECT_FLOAT_EQ(d->GetTransform().LocalScale().x, 1);

    meter->UpdateWordGoalMeter(9); // clamped to the goal
    RT().RunFor(0.5);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 1);
    EXPECT_EQ(spoken->Text(), "You have found 4 of 4 words");
}

TEST(GoalMeterFill, FillValues)
{
    EXPECT_FLOAT_EQ(WordGoalMeter::FillFor(1, 4), 0.125f);
    // (3 - 0.5) / 4 = 0.625.
    EXPECT_FLOAT_EQ(WordGoalMeter::FillFor(3, 4), 0.625f);
    EXPECT_FLOAT_EQ(WordGoalMeter::FillFor(4, 4), 1.0f);
    // A goal of 0 must be caught before the division.
    EXPECT_FLOAT_EQ(WordGoalMeter::FillFor(0, 0), 1.0f);
    EXPECT_FLOAT_EQ(WordGoalMeter::FillFor(0, 4), 0.0f);
}

} // namespace
