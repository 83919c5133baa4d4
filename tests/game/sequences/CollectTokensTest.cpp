#include "QueueProbe.h"
#include "TokenScreenFixture.h"

#include "game/level/TokenScreenParts.h"
#include "game/sequences/CollectTokens.h"
#include "game/widgets/DynamicNumberContainer.h"

#include "engine/ui/RectTransform.h"

namespace
{

using AnimationSequences::CollectTokens;
using PersistentData::GameEndInfo;

class CollectTokensTest : public TokenScreenFixture
{
protected:
    void SetUp() override
    {
        TokenScreenFixture::SetUp();
        screen = Screen<CollectTokens>("Collect Tokens", [](CollectTokens& s)
                                       { Controller::SceneParts::LayOutCollectTokens(s); });
        RT().Step(0.016f); // the screen and its widgets record their places
        headerPlace = screen->header->LocalPosition();
        balancePlace = screen->totalTokensLabel->GetInitialPos();
        for (const auto& star : screen->fancyStars)
            starPlaces.push_back(star->LocalPosition());
    }

    void Show(int balance, int earned, int awarded)
    {
        GameEndInfo::TokensBalance = balance;
        GameEndInfo::TokensEarned = earned;
        GameEndInfo::TokensAwarded = awarded;
        probe.Start(*screen);
    }

    CollectTokens* screen = nullptr;
    QueueProbe probe;
    engine::Vector3 headerPlace;
    engine::Vector3 balancePlace;
    std::vector<engine::Vector3> starPlaces;
};

// A capped reward: the reward label shows what was earned, the balance rises by what was awarded,
// and the screen ends by itself once the count and its pause are over.
TEST_F(CollectTokensTest, CappedRewardCountsTheAwardIntoTheBalanceAndEndsByItself)
{
    Show(1000, 50, 20);
    EXPECT_TRUE(screen->IsShowing());
    EXPECT_EQ(GameEndInfo::TokensBalance, 1020);
    EXPECT_EQ(Shown(screen->tokenLabel.Get()), "50");
    EXPECT_EQ(Shown(screen->totalTokensLabel.Get()), "1,000");
    EXPECT_FLOAT_EQ(screen->header->LocalPosition().y, headerPlace.y + 900);
    EXPECT_FLOAT_EQ(screen->totalTokensLabel->containerRect->LocalPosition().y, balancePlace.y + 700);
    EXPECT_TRUE(Played("NiceJob3"));

    // Stars settle by 1.5 s, labels are back by 2.5 s; the star sparkle shows while coins fly.
    RT().RunFor(2.6);
    EXPECT_NEAR(screen->header->LocalPosition().y, headerPlace.y, 1e-3);
    EXPECT_NEAR(screen->totalTokensLabel->containerRect->LocalPosition().y, balancePlace.y, 1e-3);
    for (size_t i = 0; i < starPlaces.size(); ++i)
        EXPECT_NEAR(screen->fancyStars[i]->LocalPosition().y, starPlaces[i].y, 1e-3) << i;
    EXPECT_TRUE(screen->starConfetti->ActiveSelf());
    EXPECT_EQ(Shown(screen->totalTokensLabel.Get()), "1,000");

    RT().RunFor(3.8); // 6.4 s: counted, pausing
    EXPECT_EQ(Shown(screen->totalTokensLabel.Get()), "1,020");
    EXPECT_FALSE(screen->starConfetti->ActiveSelf());
    EXPECT_EQ(probe.ends, 0);
    RT().RunFor(0.5);
    EXPECT_EQ(probe.ends, 1);
    EXPECT_FALSE(screen->IsShowing());
    RT().RunFor(3);
    EXPECT_EQ(probe.ends, 1);
}

// The same screen shown twice in a run starts the second time from the balance the first left, with
// every part back at its start.
TEST_F(CollectTokensTest, ASecondShowingStartsFromTheNewBalance)
{
    Show(0, 5, 5);
    RT().RunFor(7.0);
    ASSERT_EQ(probe.ends, 1);
    EXPECT_EQ(Shown(screen->totalTokensLabel.Get()), "5");

    GameEndInfo::TokensEarned = 30;
    GameEndInfo::TokensAwarded = 30;
    probe.Start(*screen);
    EXPECT_EQ(Shown(screen->totalTokensLabel.Get()), "5");
    EXPECT_EQ(GameEndInfo::TokensBalance, 35);
    EXPECT_FLOAT_EQ(screen->header->LocalPosition().y, headerPlace.y + 900);
    EXPECT_FALSE(screen->starConfetti->ActiveSelf());
    RT().RunFor(0.3); // the stars rise again from the middle line
    EXPECT_LT(screen->fancyStars[1]->LocalPosition().y, starPlaces[1].y - 100);
    RT().RunFor(6.7);
    EXPECT_EQ(Shown(screen->totalTokensLabel.Get()), "35");
    EXPECT_EQ(probe.ends, 2);
}

// A zero reward, and a balance of 0, still show their numbers.
TEST_F(CollectTokensTest, ZeroRewardKeepsTheBalanceShowing)
{
    Show(0, 0, 0);
    RT().RunFor(7.0);
    EXPECT_EQ(probe.ends, 1);
    EXPECT_EQ(Shown(screen->totalTokensLabel.Get()), "0");
    EXPECT_EQ(GameEndInfo::TokensBalance, 0);
}

} // namespace
