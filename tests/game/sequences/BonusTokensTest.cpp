#include "QueueProbe.h"
#include "TokenScreenFixture.h"

#include "game/level/TokenScreenParts.h"
#include "game/sequences/BonusTokens.h"
#include "game/widgets/DynamicNumberContainer.h"

#include "engine/ui/RectTransform.h"

namespace
{

using AnimationSequences::BonusTokens;
using PersistentData::GameEndInfo;

class BonusTokensTest : public TokenScreenFixture
{
protected:
    void SetUp() override
    {
        TokenScreenFixture::SetUp();
        screen = Screen<BonusTokens>("Bonus Tokens",
                                     [](BonusTokens& s) { Controller::SceneParts::LayOutBonusTokens(s); });
        RT().Step(0.016f); // the screen and its widgets record their places
    }

    void Show(int balance, int earned, int awarded)
    {
        GameEndInfo::TokensBalance = balance;
        GameEndInfo::BonusTokensEarned = earned;
        GameEndInfo::BonusTokensAwarded = awarded;
        probe.Start(*screen);
    }

    // The opened box's parts and the closed box, as they stand.
    std::vector<engine::Vector3> Poses() const
    {
        std::vector<engine::Vector3> poses;
        for (const auto& part : {screen->closedBox, screen->openBoxLid, screen->boxCoins,
                                 screen->openBoxLeftRibbon, screen->openBoxRightRibbon})
        {
            poses.push_back(part->LocalPosition());
            poses.push_back(part->LocalEulerAngles());
            poses.push_back(part->LocalScale());
        }
        return poses;
    }

    BonusTokens* screen = nullptr;
    QueueProbe probe;
};

// The box opens at 2.5 s, the balance counts for 3.75 s and pauses 0.5 s: the screen ends at about
// 6.75 s, tracked once, the balance up by the bonus awarded while the label shows the bonus earned.
TEST_F(BonusTokensTest, OpensTheBoxCountsTheBonusAndEndsTrackedOnce)
{
    Show(200, 40, 25);
    EXPECT_TRUE(screen->IsShowing());
    EXPECT_EQ(GameEndInfo::TokensBalance, 225);
    EXPECT_EQ(Shown(screen->tokenLabel.Get()), "40");
    EXPECT_EQ(Shown(screen->totalTokensLabel.Get()), "200");
    EXPECT_FLOAT_EQ(screen->message->Alpha(), 0);
    EXPECT_TRUE(Played("GiftBox"));

    RT().RunFor(2.4);
    EXPECT_FLOAT_EQ(screen->openBoxFrame->Alpha(), 0);
    EXPECT_FLOAT_EQ(screen->message->Alpha(), 1);
    RT().RunFor(0.2); // 2.6 s: opened
    EXPECT_FLOAT_EQ(screen->openBoxFrame->Alpha(), 1);
    EXPECT_FLOAT_EQ(screen->closedBox->GetObject().GetComponent<engine::ui::CanvasGroup>()->Alpha(), 0);

    RT().RunFor(4.0); // 6.6 s
    EXPECT_EQ(Shown(screen->totalTokensLabel.Get()), "225");
    EXPECT_EQ(probe.ends, 0);
    EXPECT_TRUE(Tracked(BonusTokens::ClaimedEvent).empty());
    RT().RunFor(0.3); // 6.9 s
    EXPECT_EQ(probe.ends, 1);
    EXPECT_FALSE(screen->IsShowing());
    const auto claimed = Tracked(BonusTokens::ClaimedEvent);
    ASSERT_EQ(claimed.size(), 1u);
    EXPECT_TRUE(claimed[0].empty());
}

// Every showing starts from the authored box: the opening's lid, coins, ribbons and the squashed,
// tilted closed box of a former showing do not carry over.
TEST_F(BonusTokensTest, ASecondShowingOpensTheSameBox)
{
    Show(0, 10, 10);
    RT().RunFor(2.6);
    const std::vector<engine::Vector3> opened = Poses();
    RT().RunFor(6.0); // ribbons done too
    ASSERT_EQ(probe.ends, 1);

    Show(10, 10, 10);
    RT().RunFor(2.6);
    const std::vector<engine::Vector3> again = Poses();
    ASSERT_EQ(again.size(), opened.size());
    for (size_t i = 0; i < opened.size(); ++i)
    {
        EXPECT_NEAR(again[i].x, opened[i].x, 1e-2) << i;
        EXPECT_NEAR(again[i].y, opened[i].y, 1e-2) << i;
        EXPECT_NEAR(again[i].z, opened[i].z, 1e-2) << i;
    }
    RT().RunFor(4.5);
    EXPECT_EQ(probe.ends, 2);
    EXPECT_EQ(Shown(screen->totalTokensLabel.Get()), "20");
}

} // namespace
