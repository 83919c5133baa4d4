#include "QueueProbe.h"
#include "TokenScreenFixture.h"

#include "game/level/TokenScreenParts.h"
#include "game/sequences/CollectTokens.h"
#include "game/sequences/RewardedAd.h"
#include "game/sequences/RewardedAdOffer.h"
#include "game/widgets/DynamicNumberContainer.h"

#include "framework/ads/AdManager.h"

#include "engine/access/AccessibleLabel.h"
#include "engine/sdk/LocalAdMediation.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

#include <deque>

namespace
{

using AnimationSequences::BaseAnimationSequence;
using AnimationSequences::CollectTokens;
using AnimationSequences::RewardedAd;
using PersistentData::GameEndInfo;

class RewardedAdTest : public TokenScreenFixture
{
protected:
    void SetUp() override
    {
        TokenScreenFixture::SetUp();
        collect = Screen<CollectTokens>("Collect Tokens", [](CollectTokens& s)
                                        { Controller::SceneParts::LayOutCollectTokens(s); });
        screen = Screen<RewardedAd>("Rewarded Ad", [this](RewardedAd& s)
                                    { Controller::SceneParts::LayOutRewardedAd(s, collect); });
        offer = screen->rewardedAdScreen.Get();
        getPlace = offer->getTokensBtnRect->LocalPosition();
        declinePlace = offer->declineBtnRect->LocalPosition();
        headerPlace = screen->header->LocalPosition();
        RT().Step(0.016f); // the screens and their widgets record their places
    }

    // The group the step asks for, with one front slot of the mediation SDK.
    static void OneRewardedSlot(bool loaded)
    {
        qor::AdManager::AdGroup group;
        group.name = RewardedAd::AdGroup;
        qor::AdManager::CacheableAdData slot;
        slot.networks = {{"", "AppLovin MAX", "max-rewarded"}};
        slot.loadedIndex = loaded ? 0 : -1;
        group.rewardedCachedAds.push_back(slot);
        qor::AdManager::AdGroups = {group};
    }

    // Shows the step and plays its entrance until both buttons stand in their places.
    void ShowOffer(GameEndInfo::GameType type)
    {
        GameEndInfo::Type = type;
        GameEndInfo::TrueTokenBalance = 1234;
        probe.Start(*screen);
        RT().RunFor(3.4);
    }

    CollectTokens* collect = nullptr;
    RewardedAd* screen = nullptr;
    Ads::RewardedAdOffer* offer = nullptr;
    QueueProbe probe;
    engine::Vector3 getPlace;
    engine::Vector3 declinePlace;
    engine::Vector3 headerPlace;
};

TEST_F(RewardedAdTest, TheOfferEntersAndADeclineEndsTheStepOnce)
{
    OneRewardedSlot(true);
    // Before any showing the panel waits hidden, its buttons below their places.
    EXPECT_FLOAT_EQ(offer->frameCanvasGroup->Alpha(), 0);
    EXPECT_LT(offer->declineBtnRect->LocalPosition().y, declinePlace.y - 500);
    GameEndInfo::Type = GameEndInfo::GameType::Level;
    GameEndInfo::TrueTokenBalance = 1234;
    probe.Start(*screen);
    EXPECT_TRUE(screen->IsShowing());
    EXPECT_FLOAT_EQ(screen->header->LocalPosition().y, headerPlace.y + 900);
    EXPECT_EQ(Shown(screen->totalTokensLabel.Get()), "1,234");
    const auto served = Tracked("Ad_Rewarded_Modal_Serve");
    ASSERT_EQ(served.size(), 1u);
    EXPECT_EQ(Text(served[0], "Content"), "Level");
    EXPECT_EQ(screen->groupRoot->startElement.Get(),
              static_cast<engine::access::AccessibleElement*>(screen->titleLabelAda.Get()));

    RT().Step(0.016f); // the timeline's first step sounds it
    EXPECT_TRUE(Played("NiceJob2"));
    RT().RunFor(3.4); // header 0.75 s, balance 0.5 s, panel 2 s
    EXPECT_NEAR(screen->header->LocalPosition().y, headerPlace.y, 1e-3);
    EXPECT_FLOAT_EQ(offer->frameCanvasGroup->Alpha(), 1);
    EXPECT_TRUE(offer->frameCanvasGroup->BlocksRaycasts());
    EXPECT_NEAR(offer->textAmount->LocalScale().x, 1, 1e-3);
    EXPECT_NEAR(offer->getTokensBtnRect->LocalPosition().y, getPlace.y, 1e-3);
    EXPECT_NEAR(offer->declineBtnRect->LocalPosition().y, declinePlace.y, 1e-3);

    offer->declineBtn->Press();
    EXPECT_EQ(probe.ends, 1);
    EXPECT_FALSE(screen->IsShowing());
    EXPECT_EQ(qor::AdManager::AdGroups.at(0).rewardedTokenDecline, 1);
    const auto declined = Tracked("Ad_Rewarded_Decline");
    ASSERT_EQ(declined.size(), 1u);
    EXPECT_EQ(Text(declined[0], "Location"), "Level");
    // The parts wait for the next showing; a late second tap on either button does nothing.
    EXPECT_FLOAT_EQ(offer->star->LocalScale().x, 0);
    EXPECT_LT(offer->getTokensBtnRect->LocalPosition().y, getPlace.y - 500);
    offer->declineBtn->Press();
    offer->getTokensBtn->Press();
    EXPECT_EQ(probe.ends, 1);
    EXPECT_EQ(Tracked("Ad_Rewarded_Decline").size(), 1u);
    EXPECT_TRUE(Tracked("Ad_Rewarded_Accept").empty());
    EXPECT_EQ(qor::AdManager::AdGroups.at(0).rewardedTokenDecline, 1);
}

// After a speed round: the ad plays under the day's speed-round placement; once watched, the reward
// is claimed and the collect screen queued with the paid figures.
TEST_F(RewardedAdTest, AWatchedAdClaimsTheRewardAndQueuesTheCollectScreen)
{
    OneRewardedSlot(true);
    http.answerText = R"({"previous_balance":1234,"tokens_awarded":20,"tokens_earned":50})";
    GameEndInfo::VideoRewardToken = "video-1";
    ShowOffer(GameEndInfo::GameType::DailyChallenge);

    offer->getTokensBtn->Press();
    const auto accepted = Tracked("Ad_Rewarded_Accept");
    ASSERT_EQ(accepted.size(), 1u);
    EXPECT_EQ(Text(accepted[0], "Location"), "DailyChallenge");
    const auto* shown = engine::sdk::LocalAdMediation::Instance().Calls().Last("Show");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->args, (std::vector<std::string>{"Rewarded", "max-rewarded", "SpeedRound_Rewarded_1"}));
    EXPECT_TRUE(screen->loadIconRect->GetObject().ActiveSelf()); // waiting on the ad
    EXPECT_FLOAT_EQ(screen->contentCanvasGroup->Alpha(), 0);
    EXPECT_TRUE(screen->IsShowing());
    offer->declineBtn->Press(); // one choice per showing
    EXPECT_EQ(probe.ends, 0);

    ASSERT_TRUE(RT().RunUntil([&] { return probe.ends > 0; }, 900));
    EXPECT_EQ(probe.ends, 1);
    EXPECT_EQ(probe.queue, (std::deque<BaseAnimationSequence*>{collect}));
    EXPECT_EQ(GameEndInfo::TokensBalance, 1234);
    EXPECT_EQ(GameEndInfo::TokensAwarded, 20);
    EXPECT_EQ(GameEndInfo::TokensEarned, 50);
    EXPECT_EQ(http.CountTo("/v1/game/reward"), 1);
    EXPECT_FALSE(qor::Qor::AdCompleteEvent);
    EXPECT_FALSE(qor::Qor::AdFailedEvent);
}

// An ad that cannot play ends the step without a reward claim; the next showing starts afresh and
// counts the day's next placement.
TEST_F(RewardedAdTest, AFailedAdEndsWithoutAClaimAndTheNextShowingStartsAfresh)
{
    OneRewardedSlot(false);
    ShowOffer(GameEndInfo::GameType::Level);
    offer->getTokensBtn->Press();
    EXPECT_EQ(probe.ends, 1);
    EXPECT_TRUE(probe.queue.empty());
    RT().RunFrames(4);
    EXPECT_EQ(http.CountTo("/v1/game/reward"), 0);

    OneRewardedSlot(true);
    ShowOffer(GameEndInfo::GameType::Level);
    EXPECT_EQ(Tracked("Ad_Rewarded_Modal_Serve").size(), 2u);
    EXPECT_FALSE(screen->loadIconRect->GetObject().ActiveSelf());
    EXPECT_FLOAT_EQ(screen->contentCanvasGroup->Alpha(), 1);
    offer->getTokensBtn->Press();
    const auto* shown = engine::sdk::LocalAdMediation::Instance().Calls().Last("Show");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->args,
              (std::vector<std::string>{"Rewarded", "max-rewarded", "RewardVideoTokens_Rewarded_2"}));
}

} // namespace
