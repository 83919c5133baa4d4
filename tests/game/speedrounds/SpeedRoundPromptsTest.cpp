/*
 * Checks the two prompts that can stand before a speed round: the locked one, which names the hour
 * it opens, and the unlock one, which offers a video for a missed round. Tests show a prompt, then
 * press its confirm button or use the screen reader's back gesture, which acts as the close
 * button. The unlock prompt loads its round's data while it is up, so its tests depend on whether
 * the answer or the data comes first.
 */
#include "tests/game/speedrounds/SpeedRoundFixture.h"

#include "game/speedrounds/SpeedRoundLockedPrompt.h"
#include "game/speedrounds/SpeedRoundUnlockPrompt.h"
#include "game/widgets/LayeredText.h"

#include "engine/access/AccessibleLabel.h"
#include "engine/access/ScreenReader.h"

namespace gameboot::testing
{
namespace
{

using GameObjects::SpeedRoundLockedPrompt;
using GameObjects::SpeedRoundUnlockPrompt;

TEST(SpeedRoundLockedPromptTime, TheHourAloneWithAmOrPm)
{
    // Hours 0 and 12 both read as 12, and later ones lose 12, so 17 becomes "5pm". Minutes are
    // dropped and not rounded: 9:59 is still "9am".
    const std::pair<engine::DateTime, const char*> cases[] = {
        {engine::DateTime(2024, 3, 15, 0, 30, 0), "12am"}, {engine::DateTime(2024, 3, 15, 9, 59, 0), "9am"},
        {engine::DateTime(2024, 3, 15, 12, 0, 0), "12pm"}, {engine::DateTime(2024, 3, 15, 17, 45, 0), "5pm"},
        {engine::DateTime(2024, 3, 15, 23, 0, 0), "11pm"}};
    for (const auto& [time, text] : cases)
        EXPECT_EQ(SpeedRoundLockedPrompt::MakeTimeString(time), text) << time.Hour();
}

class SpeedRoundPrompts : public SpeedRoundFixture
{
protected:
    void SetUp() override
    {
        SpeedRoundFixture::SetUp();
        StartRounds();
        // The true includes inactive objects, so a prompt is found even while it is hidden.
        locked = scene->GetObject().GetComponentInChildren<SpeedRoundLockedPrompt>(true);
        unlock = scene->GetObject().GetComponentInChildren<SpeedRoundUnlockPrompt>(true);
        ASSERT_NE(locked, nullptr);
        ASSERT_NE(unlock, nullptr);
        engine::access::ScreenReader::Instance().SetEnabled(true);
    }

    // Reads the icon's own active flag, which tells which of the mode icons ShowScreen picked.
    static bool Shown(const engine::Handle<engine::Transform>& icon) { return icon->GetObject().ActiveSelf(); }

    SpeedRoundLockedPrompt* locked = nullptr;
    SpeedRoundUnlockPrompt* unlock = nullptr;
};

TEST_F(SpeedRoundPrompts, TheLockedPromptSaysWhenTheRoundOpensAndTheBackGestureClosesIt)
{
    auto& reader = engine::access::ScreenReader::Instance();
    EXPECT_FALSE(reader.Back()); // nothing bound while no prompt is up
    int confirmed = 0;
    locked->ShowScreen(Mode::CrosswordCountdown, engine::DateTime(2024, 3, 15, 17, 45, 0), [&] { ++confirmed; });
    // Gives the opening animation time to finish, as the frame's scale is expected to be 1 below.
    Advance(0.4f);
    EXPECT_TRUE(locked->IsShowing());
    EXPECT_EQ(locked->headerLabel->GetStringValue(), "LOCKED!");
    EXPECT_EQ(locked->footerLabel->GetStringValue(), "Come back at 5pm\nto play this round!");
    // The spoken copy has a space where the visible label breaks its line, so it reads as one
    // sentence.
    EXPECT_EQ(locked->footerLabelAda->Text(), "Come back at 5pm to play this round!");
    EXPECT_EQ(locked->buttonLabel->GetStringValue(), "OKAY");
    EXPECT_TRUE(Shown(locked->lockedCrosswordCountdownRect));
    EXPECT_FALSE(Shown(locked->lockedSpeedRoundRect));
    EXPECT_FALSE(Shown(locked->lockedWordRushRect));
    EXPECT_NEAR(locked->frame->LocalScale().x, 1.0f, 1e-4f);

    // True this time, because showing the prompt bound a back action.
    EXPECT_TRUE(reader.Back());
    Advance(0.4f);
    EXPECT_FALSE(locked->IsShowing());
    EXPECT_EQ(confirmed, 0); // the close button, not the confirm button
    // Closing must also unbind the action, or a later back gesture would still reach the closed
    // prompt.
    EXPECT_FALSE(reader.HasBackAction(locked));

    // The confirm button hides it and then runs the callback; an unknown mode shows the generic icon.
    locked->ShowScreen(Mode::Classic, engine::DateTime(2024, 3, 15, 0, 5, 0), [&] { ++confirmed; });
    EXPECT_TRUE(Shown(locked->lockedSpeedRoundRect));
    EXPECT_EQ(locked->footerLabel->GetStringValue(), "Come back at 12am\nto play this round!");
    locked->confirmBtn->Press();
    EXPECT_EQ(confirmed, 1);
    // No frame runs between the press and this check, so IsShowing has to turn false at once and
    // not after a closing animation.
    EXPECT_FALSE(locked->IsShowing());
}

TEST_F(SpeedRoundPrompts, TheUnlockPromptBeginsTheRoundWhenTakenEvenWithoutAVideo)
{
    // Built from the same fake endpoint as the served round, to compare its code with what the
    // scene received.
    auto data = FakeGameEndpoints::SpeedRoundData("mystery", AssetsHost());
    const std::string url = fake.Game().DayRounds(AssetsHost()).back().url;
    unlock->ShowScreen(url, 3, Mode::MysteryWords, "SR-mystery");
    EXPECT_TRUE(unlock->IsShowing());
    EXPECT_EQ(unlock->headerLabel->GetStringValue(), "YOU MISSED");
    EXPECT_EQ(unlock->footerLabel->GetStringValue(), "Watch a video to\nunlock this round?");
    EXPECT_EQ(unlock->footerLabelAda->Text(), "Watch a video to unlock this round?");
    EXPECT_EQ(unlock->buttonLabel->GetStringValue(), "WATCH");
    EXPECT_TRUE(Shown(unlock->missedMysteryWordsRect));
    EXPECT_TRUE(Tracked("Ad_Rewarded_Modal_Serve"));

    // Its round's data set the scene up (and select its mode).
    ASSERT_TRUE(Until([this] { return !unlock->Loading(); }));
    EXPECT_EQ(scene->ChallengeMode(), Mode::MysteryWords);
    ASSERT_NE(scene->ChallengeData(), nullptr);
    EXPECT_EQ(scene->ChallengeData()->code, data.code);

    // No rewarded video here: taking the offer begins the round at once.
    unlock->confirmBtn->Press();
    EXPECT_TRUE(Tracked("Ad_Rewarded_Accept"));
    EXPECT_FALSE(unlock->IsShowing());
    // With no host, the fallback equals the expected value, so the scene is compared only when
    // there is a host.
    EXPECT_EQ(Host() ? Host()->CurrentScene : Controller::VorbalinaScenes::DailyChallenge,
              Controller::VorbalinaScenes::DailyChallenge);
}

TEST_F(SpeedRoundPrompts, AnUnlockPromptDeclinedBeforeItsDataArriveNeverSetsTheSceneUp)
{
    unlock->ShowScreen(fake.Game().DayRounds(AssetsHost()).front().url, 1, Mode::WordRush, "SR-rush");
    // The decline has to come while the request is still open. If the data were already in, the
    // rest would test nothing, hence the ASSERT.
    ASSERT_TRUE(unlock->Loading());
    EXPECT_TRUE(engine::access::ScreenReader::Instance().Back()); // the close button declines
    EXPECT_TRUE(Tracked("Ad_Rewarded_Decline"));
    // Declining ends the loading state at once, without waiting for an answer.
    EXPECT_FALSE(unlock->Loading());
    // Leaves time for a late answer, which must not reach the scene.
    RunFrames(30);
    // StartRounds loaded the day's rounds without choosing one, so data here could only have come
    // from the declined prompt.
    EXPECT_EQ(scene->ChallengeData(), nullptr);
    EXPECT_EQ(scene->SelectedKind(), nullptr);
}

} // namespace
} // namespace gameboot::testing
