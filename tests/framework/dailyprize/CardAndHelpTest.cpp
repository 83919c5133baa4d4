#include "tests/framework/dailyprize/DailyPrizeFixture.h"

#include "engine/core/Log.h"
#include "engine/image/Texture.h"
#include "engine/tween/Tweens.h"

#include <utility>

namespace
{

class CardAndHelpTest : public DailyPrizeFixture
{
protected:
    void SetUp() override
    {
        DailyPrizeFixture::SetUp();
        BuildScreen();
    }

    static qor::Responses::Contest Contest(const std::string& value)
    {
        qor::Responses::Contest contest;
        contest.prize = qor::Responses::Prize{};
        contest.prize->prize_name = "Big Prize";
        contest.prize->prize_detail = "A big one";
        contest.prize->prize_value = value;
        return contest;
    }
};

TEST_F(CardAndHelpTest, TheCopyNamesThePrizeKindAndTheDrawingTimeOnce)
{
    bool closed = false;
    help->Init(qor::Qor::PrizeType::Weekly, engine::DateTime(2026, 12, 18, 21, 0, 0), [&] { closed = true; });
    EXPECT_EQ(help->playCopy->Text(), "Play to earn Weekly entries, Weekly every day");
    EXPECT_EQ(help->earnCopy->Text(), "Earn Weekly entries");
    EXPECT_EQ(help->footerDynamicLabel->Text(), "Weekly Prize");
    EXPECT_EQ(help->winCopy->Text(), "Drawing at 09:00 PM");
    EXPECT_EQ(help->canvas->Alpha(), 0.0f);
    EXPECT_EQ(help->playTransform->LocalEulerAngles().y, 90.0f);

    // The placeholders are gone: a later Init leaves the copy as it is.
    help->Init(qor::Qor::PrizeType::Daily, engine::DateTime(2026, 12, 18, 9, 5, 0), [&] { closed = true; });
    EXPECT_EQ(help->earnCopy->Text(), "Earn Weekly entries");

    help->ShowUi();
    Advance(1.5);
    EXPECT_EQ(help->canvas->Alpha(), 1.0f);
    EXPECT_TRUE(help->canvas->BlocksRaycasts());
    EXPECT_NEAR(help->winTransform->LocalEulerAngles().y, 0.0f, 1e-3f);
    help->closeBtn->Press();
    Advance(0.5);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(help->canvas->BlocksRaycasts());
}

TEST_F(CardAndHelpTest, APrizeTypeOutOfRangeIsAnErrorThatChangesNothing)
{
    engine::LogCapture log;
    help->Init(static_cast<qor::Qor::PrizeType>(7), engine::DateTime(2026, 12, 18, 21, 0, 0), {});
    EXPECT_TRUE(log.Contains(engine::Log::Level::Error, "out of range"));
    EXPECT_EQ(help->earnCopy->Text(), "Earn {PrizeType} entries");
    EXPECT_EQ(help->winCopy->Text(), "Drawing at {DrawingTime}");
}

TEST_F(CardAndHelpTest, TheCardShowsTheWholeValueOnItsBanners)
{
    auto picture = std::make_shared<engine::Texture>(8, 4);
    card->Init(picture, Contest("750.00"));
    EXPECT_EQ(card->titleLabel->Text(), "Big Prize");
    EXPECT_EQ(card->productCopyLabel->Text(), "A big one");
    EXPECT_EQ(card->valueBannerLabel->Text(), "$750 VALUE");
    EXPECT_EQ(card->prizeDetailValueBannerLabel->Text(), "$750 VALUE");
    EXPECT_EQ(card->productValue->Text(), "$750");
    EXPECT_EQ(card->productValueBg->Text(), "$750");
    EXPECT_FLOAT_EQ(card->productAspectRatio->AspectRatio(), 2.0f);
    ASSERT_NE(card->productImage->GetTexture(), nullptr);
    EXPECT_EQ(card->productImage->GetTexture()->width, 8);
    EXPECT_FALSE(card->productOverlay->GetObject().ActiveSelf());
    EXPECT_FALSE(card->productInfoBackBtn->GetObject().ActiveSelf());
    EXPECT_TRUE(card->productInfoBtn->GetObject().ActiveSelf());

    // The value is cut at its first point, never rounded; a value without one is kept whole.
    for (const auto& [value, shown] : {std::pair{"1200", "$1200"}, std::pair{"1234.56", "$1234"},
                                       std::pair{"99.99.5", "$99"}, std::pair{"", "$"}})
    {
        card->Init(nullptr, Contest(value));
        EXPECT_EQ(card->valueBannerLabel->Text(), std::string(shown) + " VALUE") << value;
        EXPECT_EQ(card->prizeDetailValueBannerLabel->Text(), std::string(shown) + " VALUE") << value;
        EXPECT_EQ(card->productValue->Text(), shown) << value;
        EXPECT_EQ(card->productValueBg->Text(), shown) << value;
    }
}

TEST_F(CardAndHelpTest, ScalingTheBannersToZeroInNoTimeCollapsesThemAtOnce)
{
    card->ScaleBanners(0, 0);
    EXPECT_EQ(card->productOverlay->GetTransform().LocalScale(), engine::Vector3(0, 0, 0));
    EXPECT_EQ(card->productGameObject->GetTransform().LocalScale(), engine::Vector3(0, 0, 0));
    EXPECT_EQ(card->productTitleContainerTransform->LocalScale(), engine::Vector3(0, 0, 0));
    EXPECT_EQ(card->productValueContainerTransform->LocalScale(), engine::Vector3(0, 0, 0));

    card->ScaleBanners(1, 0.5f);
    Advance(0.25);
    const float half = card->productValueContainerTransform->LocalScale().x;
    EXPECT_NEAR(half, 0.5f, 0.07f); // a straight line without a curve
    Advance(0.5);
    EXPECT_EQ(card->productValueContainerTransform->LocalScale(), engine::Vector3(1, 1, 1));
}

} // namespace
