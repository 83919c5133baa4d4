/*
 * Drives the daily challenge scene's pie counter directly and checks its number, gradient fill,
 * mask position and slice sounds. Two static LevelInfo settings decide whether a full pie is the
 * word count given to InitiatePie or a fixed slice count, so tests that depend on the fill set
 * them before that call. The pie changes over time, which is why most checks follow an Advance.
 */
#include "tests/game/speedrounds/SpeedRoundFixture.h"

#include "game/data/LevelInfo.h"
#include "game/widgets/PieWordCounter.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/NullAudioBackend.h"

#include <algorithm>
#include "engine/text/Label.h"
#include "engine/ui/Image.h"

namespace gameboot::testing
{
namespace
{

using PersistentData::LevelInfo;

class PieWordCounter : public SpeedRoundFixture
{
protected:
    // Loads only the scene, without StartRounds, since the pie is driven by hand and needs no
    // round data. The scene gets two frames before it is looked up.
    void SetUp() override
    {
        SpeedRoundFixture::SetUp();
        LoadScenes({Controller::Scenes::DailyChallenge});
        RunFrames(2);
        scene = Controller::DailyChallengeController::GetScene();
        ASSERT_NE(scene, nullptr);
        pie = scene->pieWordCounter.Get();
        ASSERT_NE(pie, nullptr);
    }
    GameObjects::PieWordCounter* pie = nullptr;
};

TEST_F(PieWordCounter, InitiateShowsZeroAndKeepsTheScaleWithoutSpin)
{
    // Shrinks the pie to 0 first. At the normal scale of 1, a call that leaves the scale alone
    // would look the same as one that restores it.
    pie->ScalePie(0, 0, engine::Ease::Linear);
    Advance(0.05f);
    pie->InitiatePie(12, false);
    Advance(0.6f);
    EXPECT_EQ(pie->pieNumberLabel->Text(), "0");
    EXPECT_FLOAT_EQ(pie->pieContainer->LocalScale().x, 0.0f);
    EXPECT_EQ(pie->PiePiecesCount(), 12);
    pie->InitiatePie(12, true);
    Advance(0.6f);
    EXPECT_NEAR(pie->pieContainer->LocalScale().x, 1.0f, 1e-3f);
}

TEST_F(PieWordCounter, FourOfSixteenSlicesFillAQuarterAndTurnTheMaskAQuarterClockwise)
{
    // The divisor is now the 16 slices and not the 10 words: 4 / 16 = 0.25, where the words would
    // give 0.4.
    LevelInfo::DailyChallengePieWordsForSlices = false;
    LevelInfo::DailyChallengePieSliceCount = 16;
    pie->InitiatePie(10, true);
    Advance(0.6f);
    pie->IncrementPie(4);
    Advance(0.5f);
    EXPECT_NEAR(pie->gradientOverlay->FillAmount(), 0.25f, 1e-4f);
    // From (0, 130) a quarter turn clockwise seen from the front is (130, 0).
    EXPECT_NEAR(pie->circleMask->LocalPosition().x, 130.0f, 0.01f);
    EXPECT_NEAR(pie->circleMask->LocalPosition().y, 0.0f, 0.01f);
    // The gradient is offset by the opposite of the mask's position, 130 against -130.
    EXPECT_NEAR(pie->maskedGradient->LocalPosition().x, -130.0f, 0.01f);
    EXPECT_EQ(pie->pieNumberLabel->Text(), "4");
}

TEST_F(PieWordCounter, ASliceDivisorOfZeroShowsAnEmptyPieThatDoesNotTurn)
{
    // Both ways to get a zero divisor: no words while words are the slices, and no slices while
    // the fixed count is used. The other number in each row is not zero, which shows that it is
    // not used as a fallback.
    for (const auto& [forWords, slices, words] : {std::tuple{true, 16, 0}, std::tuple{false, 0, 10}})
    {
        LevelInfo::DailyChallengePieWordsForSlices = forWords;
        LevelInfo::DailyChallengePieSliceCount = slices;
        pie->InitiatePie(words, false);
        pie->IncrementPie(3);
        Advance(0.5f);
        EXPECT_FLOAT_EQ(pie->gradientOverlay->FillAmount(), 0.0f);
        EXPECT_NEAR(pie->circleMask->LocalPosition().x, 0.0f, 1e-4f);
        // (0, 130) is the mask's unturned position.
        EXPECT_NEAR(pie->circleMask->LocalPosition().y, 130.0f, 1e-4f);
        pie->AnimatePieFill(5);
        Advance(2);
        EXPECT_FLOAT_EQ(pie->gradientOverlay->FillAmount(), 0.0f);
    }
}

TEST_F(PieWordCounter, TheCountUpEndsAtItsCountWithOneSliceSoundAQuarterSecondApart)
{
    // The null backend makes no sound but records the clip names, so the test can count the
    // slices.
    auto backend = std::make_shared<engine::audio::NullAudioBackend>();
    engine::audio::AudioListener::SetBackend(backend);
    Controller::AudioController::SfxToggleReader = [] { return true; };
    LevelInfo::DailyChallengePieWordsForSlices = true;
    PersistentData::GameEndInfo::WordBonusEarned = false;
    pie->InitiatePie(10, false);
    pie->AnimatePieFill(1);
    Advance(1.6f);
    EXPECT_EQ(pie->pieNumberLabel->Text(), ""); // one or less writes nothing

    // Drops what the first count-up recorded, so that the tally matches heard, which starts at 0.
    backend->Clear();
    pie->AnimatePieFill(5);
    std::vector<float> sliceTimes;
    std::size_t heard = 0;
    for (float now = 0; now < 1.6f; now += 0.01f)
    {
        const auto played = backend->PlayedClips();
        const auto slices = static_cast<std::size_t>(std::count(played.begin(), played.end(), "PieSlice"));
        // Gives every newly recorded slice the current time, even if several arrive in one frame.
        for (; heard < slices; ++heard)
            sliceTimes.push_back(now);
        engine::Runtime::Current().Step(0.01f);
    }
    EXPECT_EQ(pie->pieNumberLabel->Text(), "5");
    // Five of the ten words fill half the pie.
    EXPECT_NEAR(pie->gradientOverlay->FillAmount(), 0.5f, 1e-4f);
    ASSERT_EQ(sliceTimes.size(), 5u);
    // Five sounds 0.25 s apart span one second, well inside the 1.6 s loop. The tolerance is two
    // frames of 0.01 s.
    for (std::size_t i = 1; i < sliceTimes.size(); ++i)
        EXPECT_NEAR(sliceTimes[i] - sliceTimes[i - 1], 0.25f, 0.02f) << i;
}

TEST_F(PieWordCounter, TheShineOnAnInactivePieOnlyHidesTheMask)
{
    pie->InitiatePie(10, false);
    pie->IncrementPie(2);
    Advance(0.3f);
    pie->GetObject().SetActive(false);
    engine::Sequence shine = pie->ShineAnimation();
    // ActiveSelf is the mask's own flag, so the pie being inactive cannot satisfy this check by
    // itself.
    EXPECT_FALSE(pie->circleMask->GetObject().ActiveSelf());
    EXPECT_FLOAT_EQ(shine.Duration(), 0.0f);
    pie->GetObject().SetActive(true);
}

} // namespace
} // namespace gameboot::testing
