/*
 * The tests drive the hint and shuffle buttons of a loaded level against a fake server that holds
 * the same two balances. A tap changes the device balance at once, a POST then carries both
 * totals, and the button takes no further tap until the answer has been handled. With a balance of
 * zero the tap opens a popup instead, where an ad or a stored allowance pays the boosters. Start
 * has to run before a test touches the buttons or the popup, because it loads the level they
 * belong to.
 */
#include "LevelGameFixture.h"

#include "game/tutorials/FtuxDialogue.h"

#include "framework/ads/AdManager.h"

#include "engine/sdk/LocalAdMediation.h"
#include "framework/records/Transaction.h"

#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"

#include <gmock/gmock.h>

namespace levelgame
{
namespace
{

using PersistentData::UserGameInfo;
using Transaction = qor::Objects::Transaction;

constexpr const char* kLoot = FakeGameEndpoints::kLootPath;

class Boosters : public LevelGameFixture
{
protected:
    // The level on screen with these balances on the device and on the server.
    void Start(int hints, int shuffles)
    {
        // Server and device start from the same numbers, so a later difference between them comes
        // from the spend, the answer or a reload. They are set before the scene loads because the
        // labels show them as soon as the level is up.
        fake.Game().SetLoot(hints, shuffles);
        UserGameInfo::SetHints(hints);
        UserGameInfo::SetShuffles(shuffles);
        LoadLevelScene();
        StartPuzzle();
        hint = level->GetHintButton();
        shuffle = level->GetShuffleButton();
        // Only the hint button's popup is kept, so the offer tests all go through hints.
        popup = hint->earnHintsPopup;
    }
    bool WaitArmed(GameObjects::BoosterButton* button)
    {
        // The handler comes off when a booster is spent and goes back on once the answer, good or
        // bad, has been handled. Its return therefore marks the end of the whole round trip, not
        // just the arrival of the POST.
        return RunUntil([button] { return button->HandlerAttached(); });
    }
    std::size_t LootPosts() const { return fake.CountOf("POST", kLoot); }
    std::string LastLootBody() const
    {
        // With no POST so far the result is an empty string, so a comparison with the expected
        // JSON fails normally instead of reading a request that is not there.
        auto request = fake.LastRequestTo("POST", kLoot);
        return request ? request->body : std::string();
    }
    // One more rewarded ad "in stock" for every ask, paying `reward` boosters.
    static void StockAds(int reward, std::vector<std::string>* asks = nullptr)
    {
        // The hook keeps the raw pointer, so the vector passed as asks must live as long as the
        // popup can still ask. Each ask is stored as group/content/kind/limits, for example
        // "vorbalina_ads_max/game_hints/boosters/bypass".
        GameObjects::EarnUtilsPopup::Ads.getNext = [reward, asks](const std::string& group, const std::string& content,
                                                                  bool tokenReward, bool bypassLimits) {
            if (asks)
                asks->push_back(group + "/" + content + "/" + (tokenReward ? "tokens" : "boosters") + "/" +
                                (bypassLimits ? "bypass" : "limits"));
            return reward;
        };
    }

    // The rewarded group the popup asks for, with one front slot of the mediation SDK.
    static void OneRewardedSlot(bool loaded)
    {
        qor::AdManager::AdGroup group;
        group.name = "vorbalina_ads_max";
        qor::AdManager::CacheableAdData slot;
        slot.networks = {{"", "AppLovin MAX", "max-rewarded"}};
        // Index 0 points at the single network entry above, and -1 says that no network has an ad
        // loaded.
        slot.loadedIndex = loaded ? 0 : -1;
        group.rewardedCachedAds.push_back(slot);
        // The assignment replaces the whole list, so a test can call this again to turn a slot
        // that is not loaded into a loaded one.
        qor::AdManager::AdGroups = {group};
    }

    // These stay null until Start has run. They point at objects of the loaded level, and the
    // fixture does not delete them.
    GameObjects::HintButton* hint = nullptr;
    GameObjects::ShuffleButton* shuffle = nullptr;
    GameObjects::EarnUtilsPopup* popup = nullptr;
};

TEST_F(Boosters, AHintIsSpentAtOnceAndTheServerTotalsConfirmIt)
{
    // The answer of 7 and 3 cannot come from local arithmetic, which gives 3 - 1 = 2 hints. A
    // label of 7 at the end thus proves that the server's totals replace the device's own.
    fake.Route("POST", kLoot, Reply::Json(200, "{\"hints_awarded\":7,\"shuffles_awarded\":3}"));
    Start(3, 3);
    EXPECT_EQ(hint->hintCountLabel->Text(), "3");
    EXPECT_TRUE(hint->HandlerAttached());

    Tap(*hint->hintBtn);
    EXPECT_EQ(hint->hintCountLabel->Text(), "2");
    EXPECT_EQ(UserGameInfo::GetHints(), 2);
    EXPECT_FALSE(hint->HandlerAttached()); // no second spend until the server answers
    EXPECT_EQ(hint->GetHintsUsed(), 1);
    EXPECT_TRUE(SoundPlayed("CheatsClick"));
    EXPECT_TRUE(SoundPlayed("CheatLetter"));
    ASSERT_EQ(Stored().storedGame.themeLetters.size(), 1u); // one letter revealed and stored

    ASSERT_TRUE(WaitArmed(hint));
    // The body holds absolute totals, not differences: 3 - 1 = 2 hints, and the 3 shuffles that
    // were not touched.
    EXPECT_EQ(LastLootBody(), "{\"hints\":2,\"shuffles\":3}");
    EXPECT_EQ(UserGameInfo::GetHints(), 7);
    EXPECT_EQ(hint->hintCountLabel->Text(), "7");
}

TEST_F(Boosters, AShuffleReordersTheWheelAndPostsOnlyItsOwnChange)
{
    Start(3, 3);
    Tap(*shuffle->shuffleBtn);
    EXPECT_EQ(shuffle->shuffleCountLabel->Text(), "2");
    EXPECT_TRUE(SoundPlayed("Reshuffle"));
    // The shuffle button has a lock of its own beside the handler: it is not interactable 0.1 s
    // after the tap and is free again by 0.6 s, whatever the server does.
    RunFor(0.1);
    EXPECT_FALSE(shuffle->shuffleBtn->Interactable());
    RunFor(0.5);
    EXPECT_TRUE(shuffle->shuffleBtn->Interactable());
    ASSERT_TRUE(WaitArmed(shuffle));
    EXPECT_EQ(LastLootBody(), "{\"hints\":3,\"shuffles\":2}");
    EXPECT_EQ(shuffle->GetShufflesUsed(), 1);
    // The fake has taken over the posted total, so both sides agree on 2 again.
    EXPECT_EQ(fake.Game().Shuffles(), 2);
}

TEST_F(Boosters, TheLastHintOpensTheCoachingBubbleASecondAfterTheAnswer)
{
    Start(1, 3);
    Tap(*hint->hintBtn);
    EXPECT_EQ(hint->hintCountLabel->Text(), "0");
    // The device balance is already zero from the tap, so that condition alone would pass too
    // early. The fake's own zero shows that the POST has been processed.
    ASSERT_TRUE(RunUntil([&] { return LootPosts() == 1 && UserGameInfo::GetHints() == 0 && fake.Game().Hints() == 0; }));
    // A few frames let the answer reach the button. The bubble must still be down here, because
    // its delay of one second has only just begun, and the 1.1 s below step past it.
    Frames(3);
    EXPECT_FALSE(hint->earnHintsFtux->InProgress());
    RunFor(1.1);
    EXPECT_TRUE(hint->earnHintsFtux->InProgress());
    EXPECT_EQ(hint->earnHintsFtux->startingDialogue->Text(), "For more hints, click the hint button again!");
    EXPECT_EQ(Stored().hintCoachingShown, 1);
    EXPECT_TRUE(hint->HandlerAttached());

    // The next tap hides the bubble and, with no hint left, offers the popup.
    Tap(*hint->hintBtn);
    EXPECT_FALSE(hint->earnHintsFtux->InProgress());
    EXPECT_TRUE(popup->Showing());
}

TEST_F(Boosters, TheCoachingAtItsLimitFinishesAndTheButtonStaysUsable)
{
    // The stored count is already at the limit before the level loads, so the last hint must mark
    // the coaching as finished instead of raising the bubble a fourth time.
    Stored().hintCoachingShown = 3;
    Start(1, 3);
    Tap(*hint->hintBtn);
    ASSERT_TRUE(WaitArmed(hint));
    // This is well past the one-second delay, so a missing bubble means it was suppressed and not
    // merely late.
    RunFor(1.5);
    EXPECT_FALSE(hint->earnHintsFtux->InProgress());
    EXPECT_TRUE(Stored().earnHintsFtuxFinished);
    EXPECT_TRUE(hint->HandlerAttached());
}

// Each booster's coaching keeps its own bubble: a tap on the lifted booster runs its action and
// hides the bubble, and the coaching may come again.
TEST_F(Boosters, TappingTheBoosterUnderItsBubbleRunsItAndHidesTheBubble)
{
    Start(1, 3);
    // The bubble is raised directly while one hint is still left. The tap therefore has a hint to
    // spend, and the label falls from 1 to 0 instead of the popup opening.
    hint->earnHintsFtux->ClickForMoreStep();
    EXPECT_TRUE(hint->earnHintsFtux->InProgress());
    EXPECT_FALSE(shuffle->earnShufflesFtux->InProgress());
    Tap(*hint->hintBtn);
    EXPECT_FALSE(hint->earnHintsFtux->InProgress());
    EXPECT_EQ(hint->hintCountLabel->Text(), "0");
    ASSERT_TRUE(WaitArmed(hint));
    // That tap spent the last hint, so the usual delayed coaching follows and brings the bubble
    // back. The stored count is 1 although the bubble has been up twice.
    RunFor(1.5);
    EXPECT_TRUE(hint->earnHintsFtux->InProgress());
    EXPECT_EQ(Stored().hintCoachingShown, 1);
    EXPECT_TRUE(hint->HandlerAttached());
}

TEST_F(Boosters, AFailedLootPostReloadsTheBalancesAndReArmsTheButton)
{
    Start(3, 3);
    // The server's balances change only after Start, so the device still believes in 3 and 3. The
    // 5 and 4 can reach it only through a reload.
    fake.Game().SetLoot(5, 4); // what the server really holds
    fake.Fail("POST", kLoot, FakeAppServices::Failure::ServerError, 1);
    Tap(*hint->hintBtn);
    // The spend is applied locally before the failure is known: 3 - 1 = 2. The reload then
    // overwrites this value, so the lost spend costs nothing and the label shows 5.
    EXPECT_EQ(UserGameInfo::GetHints(), 2);
    ASSERT_TRUE(WaitArmed(hint));
    EXPECT_EQ(fake.CountOf("GET", kLoot), 1u);
    EXPECT_EQ(UserGameInfo::GetHints(), 5);
    EXPECT_EQ(UserGameInfo::GetShuffles(), 4);
    EXPECT_EQ(hint->hintCountLabel->Text(), "5");
    // And it spends again.
    Tap(*hint->hintBtn);
    EXPECT_EQ(hint->hintCountLabel->Text(), "4");
    ASSERT_TRUE(WaitArmed(hint));
    // The second spend starts from the reloaded balances: 5 - 1 = 4 hints, with the 4 shuffles of
    // the server.
    EXPECT_EQ(LastLootBody(), "{\"hints\":4,\"shuffles\":4}");
}

TEST_F(Boosters, TheRewardedOfferNamesItsPlacementsAndAFailedAdStillPays)
{
    std::vector<std::string> asks;
    StockAds(3, &asks);
    // With no hints at the start, the first tap opens the offer instead of spending.
    Start(0, 3);
    Tap(*hint->hintBtn);
    EXPECT_TRUE(SoundPlayed("OutOfHints"));
    ASSERT_TRUE(popup->Showing());
    EXPECT_EQ(popup->headerMessage->Text(), "Out Of Hints!");
    EXPECT_EQ(popup->footerMessage->Text(), "Want Another?");
    const auto served = Tracked("Ad_Rewarded_Modal_Serve");
    ASSERT_EQ(served.size(), 1u);
    EXPECT_EQ(Property(served[0], "Content"), engine::sdk::Value(std::string("Hints")));
    RunFor(0.3);

    // The group's ad has not loaded: the outcome is a failure, which pays all the same.
    OneRewardedSlot(false);
    popup->acceptButton->Press();
    EXPECT_THAT(asks, ::testing::ElementsAre("vorbalina_ads_max/game_hints/boosters/bypass"));
    // Nothing was handed to the mediation SDK for display, yet the reward of 3 is paid on the
    // balance of 0.
    EXPECT_FALSE(engine::sdk::LocalAdMediation::Instance().Calls().Contains("Show"));
    EXPECT_FALSE(popup->Showing());
    ASSERT_TRUE(RunUntil([&] { return hint->hintCountLabel->Text() == "3"; }));
    EXPECT_EQ(LastLootBody(), "{\"hints\":3,\"shuffles\":3}");
    const auto accepted = Tracked("Ad_Rewarded_Accept");
    ASSERT_EQ(accepted.size(), 1u);
    EXPECT_EQ(Property(accepted[0], "Location"), engine::sdk::Value(std::string("Hints")));

    // The second accepted rewarded ad of the day is shown under its placement; never reported on
    // screen, it counts as watched after three seconds.
    OneRewardedSlot(true);
    // The offer is opened directly because the balance is now 3, and a tap on the button would
    // spend a hint instead.
    popup->OfferAd();
    popup->acceptButton->Press();
    const auto* shown = engine::sdk::LocalAdMediation::Instance().Calls().Last("Show");
    // The pointer is null when no Show call was recorded, so the test has to stop here before it
    // reads the arguments.
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->args, (std::vector<std::string>{"Rewarded", "max-rewarded", "LevelGame_Rewarded_2"}));
    // The second reward adds to the first, 3 + 3 = 6. The wait also spans the three seconds after
    // which the ad counts as watched.
    ASSERT_TRUE(RunUntil([&] { return hint->hintCountLabel->Text() == "6"; }));
    // Closing after accepting reports no decline.
    popup->closeButton->Press();
    EXPECT_TRUE(Tracked("Ad_Rewarded_Decline").empty());
}

TEST_F(Boosters, ClosingAnOfferReportsOneDecline)
{
    Start(0, 3);
    Tap(*hint->hintBtn);
    ASSERT_TRUE(popup->Showing());
    popup->closeButton->Press();
    EXPECT_FALSE(popup->Showing());
    // The close above has already reported the decline. This further call must add nothing, which
    // the size of 1 below checks.
    popup->DeclineAd();
    const auto declined = Tracked("Ad_Rewarded_Decline");
    ASSERT_EQ(declined.size(), 1u);
    EXPECT_EQ(Property(declined[0], "Location"), engine::sdk::Value(std::string("Hints")));
}

TEST_F(Boosters, WithNoAdTheAllowanceComesFirstAndThenTheButtonIsDimmed)
{
    Start(0, 3);
    // No ad is stocked in this test, so accepting the offer falls through to the allowance kept in
    // the stored data.
    Tap(*hint->hintBtn);
    popup->acceptButton->Press(); // no ad ready: 0 of 2 allowances used
    EXPECT_FALSE(popup->Showing());
    EXPECT_EQ(Stored().adFreeHintsUsed, 1);
    ASSERT_TRUE(RunUntil([&] { return hint->hintCountLabel->Text() == "3"; }));
    EXPECT_EQ(LastLootBody(), "{\"hints\":3,\"shuffles\":3}");

    // Both allowances used: dimmed, and the no-more message with only the close button.
    Stored().adFreeHintsUsed = 2;
    UserGameInfo::SetHints(0);
    hint->UpdateCounter(-1);
    Tap(*hint->hintBtn);
    popup->acceptButton->Press();
    EXPECT_TRUE(hint->Dimmed());
    EXPECT_FALSE(hint->hintBtn->Interactable());
    EXPECT_FLOAT_EQ(hint->icon->Alpha(), 0.54f);
    EXPECT_FALSE(hint->hintCountContainer->GetObject().ActiveSelf());
    ASSERT_TRUE(popup->Showing());
    EXPECT_EQ(popup->headerMessage->Text(), "Uh-Oh! \nNo More Hints!");
    EXPECT_EQ(popup->footerMessage->Text(), "Keep trying -- more\nwill be available soon!");
    // Without the accept button the layout needs other values: bottom padding 200 instead of 120,
    // and a maximum font size of 125 instead of 153.
    EXPECT_FALSE(popup->acceptButton->GetObject().ActiveSelf());
    EXPECT_EQ(popup->mainGroup->Padding().bottom, 200);
    EXPECT_FLOAT_EQ(popup->headerMessageBg->FontSizeMax(), 125);
    // A refused request does not count, so the number stays at 2.
    EXPECT_EQ(Stored().adFreeHintsUsed, 2);

    popup->closeButton->Press();
    // Closing must put the normal layout back, because the same popup object can be opened again
    // for an ordinary offer.
    EXPECT_EQ(popup->mainGroup->Padding().bottom, 120);
    EXPECT_FLOAT_EQ(popup->headerMessageBg->FontSizeMax(), 153);
    // The next puzzle wakes the button again.
    hint->Init(level);
    EXPECT_FALSE(hint->Dimmed());
    EXPECT_TRUE(hint->hintBtn->Interactable());
    EXPECT_FLOAT_EQ(hint->icon->Alpha(), 1.0f);
}

TEST_F(Boosters, APromoReloadsOnlyTheBalanceOfItsKind)
{
    Start(3, 3);
    // Both server balances now differ from the device's 3 and 3, so a reload that touched the
    // wrong kind would show up as an 8 or a 9 in the wrong place.
    fake.Game().SetLoot(8, 9);
    auto shuffles = std::make_shared<Transaction>();
    // The transaction type alone selects which balance is taken over.
    shuffles->Type = Transaction::TransactionType::Shuffles;
    qor::Qor::PromoHandled.Invoke(shuffles);
    ASSERT_TRUE(RunUntil([&] { return shuffle->shuffleCountLabel->Text() == "9"; }));
    EXPECT_EQ(UserGameInfo::GetShuffles(), 9);
    EXPECT_EQ(UserGameInfo::GetHints(), 3);
    EXPECT_EQ(hint->hintCountLabel->Text(), "3");

    auto hints = std::make_shared<Transaction>();
    hints->Type = Transaction::TransactionType::Hints;
    qor::Qor::PromoHandled.Invoke(hints);
    ASSERT_TRUE(RunUntil([&] { return hint->hintCountLabel->Text() == "8"; }));
    EXPECT_EQ(fake.CountOf("GET", kLoot), 2u);

    // Other promos are ignored.
    qor::Qor::PromoHandled.Invoke(std::make_shared<qor::Objects::Promo>());
    // The wait gives an unwanted request time to appear. The count stays at 2, one GET for each of
    // the two transactions above.
    RunFor(0.3);
    EXPECT_EQ(fake.CountOf("GET", kLoot), 2u);
}

TEST_F(Boosters, APromoAwardIsNeverNegative)
{
    Start(3, 3);
    bool done = false;
    // The button, amount and flag are passed as parameters and not captured. A coroutine keeps
    // copies of its parameters in its own frame, while captures stay in the lambda object and
    // would dangle if that died first.
    auto award = [](GameObjects::HintButton* button, int amount, bool* finished) -> engine::Task<void> {
        engine::Task<void> update = button->UserEarnedHintsFromPromo(amount);
        co_await update;
        *finished = true;
    };
    engine::Runtime::Current().StartTask(award(hint, -5, &done));
    ASSERT_TRUE(RunUntil([&] { return done; }));
    // The award of -5 is treated as zero: the totals are still posted, but with 3 hints and not
    // -2.
    EXPECT_EQ(LastLootBody(), "{\"hints\":3,\"shuffles\":3}");
    EXPECT_EQ(UserGameInfo::GetHints(), 3);

    done = false;
    engine::Runtime::Current().StartTask(award(hint, 2, &done));
    ASSERT_TRUE(RunUntil([&] { return done; }));
    // A positive award is added in full, 3 + 2 = 5.
    EXPECT_EQ(hint->hintCountLabel->Text(), "5");
}

} // namespace
} // namespace levelgame
