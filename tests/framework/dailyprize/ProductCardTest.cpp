/*
 * Drives the prize card through button presses, a new contest, its pulse and a change of skin, and
 * checks what it shows while game time is stepped by hand. The shared fixture supplies the screen,
 * and the setup loads one prize so that the card is ready for its first press. Animations are
 * judged in mid-flight: the helpers advance small frames and read angles, scales and visibility
 * between them. The waits are therefore part of the checks, since each expectation belongs to one
 * moment of a flip, pulse or fade.
 */
#include "tests/framework/dailyprize/DailyPrizeFixture.h"

#include "framework/core/Controller.h"
#include "framework/dailyprize/PrizeArt.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

#include "engine/text/FontAsset.h"
#include "engine/ui/Material.h"
#include "engine/ui/Sprite.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace
{

using engine::Color;
using engine::text::FontAsset;
using qor::Objects::Controllers::DailyPrize::PrizeArt;

class ProductCardTest : public DailyPrizeFixture
{
protected:
    void SetUp() override
    {
        DailyPrizeFixture::SetUp();
        BuildScreen();
        qor::Responses::Contest contest;
        contest.prize = qor::Responses::Prize{};
        contest.prize->prize_name = "Big Prize";
        contest.prize->prize_value = "750.00";
        // The card has had one Init before a test body starts, so a test that calls it again
        // checks a second Init on the same card.
        card->Init(nullptr, contest);
    }

    // The turn about the vertical axis, in -180..180 degrees.
    static float Turn(const engine::Transform& part)
    {
        // fmod keeps the sign of its input, so the result lies between -360 and 360 and one
        // correction either way is enough: 270 becomes -90, and -270 becomes 90. Without this, a
        // turn towards -90 that is stored as 270 would fail the sign checks in the flip tests.
        float y = std::fmod(part.LocalEulerAngles().y, 360.0f);
        if (y > 180)
            y -= 360;
        if (y < -180)
            y += 360;
        return y;
    }
    float PanelTurn() const { return Turn(*card->panelTransform); }
    float ValueTurn() const { return Turn(*card->productValueContainerTransform); }
    bool OverlayShown() const { return card->productOverlay->GetObject().ActiveSelf(); }
    bool BackShown() const { return card->productInfoBackBtn->GetObject().ActiveSelf(); }

    // Frames of `dt` until `done` holds or `seconds` have passed; whether it held.
    bool StepUntil(const std::function<bool()>& done, double seconds, float dt = 0.02f)
    {
        for (double t = 0; t < seconds; t += dt)
        {
            // The condition is tested before the frame is advanced, so one that already holds
            // costs no time, and the caller sees the card in the very frame where it first became
            // true.
            if (done())
                return true;
            Advance(dt, dt);
        }
        // The last frame advanced in the loop has not been tested yet.
        return done();
    }

    // Steps through `seconds` and gives the largest scale the value block reached.
    float LargestValueScale(double seconds)
    {
        float largest = 0;
        // The condition doubles as a sampler: it returns false every time, so the whole span is
        // run and the scale is read before each frame and once after the last.
        StepUntil(
            [&]
            {
                largest = std::max(largest, card->productValueContainerTransform->LocalScale().x);
                return false;
            },
            seconds);
        return largest;
    }
};

TEST_F(ProductCardTest, TheInfoButtonFlipsToTheOverlayAndTheBackButtonFlipsBack)
{
    const auto spin = engine::audio::AudioClip::Create("ProductInfoSpin", 0.3f);
    // The clip with the longer name stands first, so a search by prefix or by part of the name
    // would play the wrong one.
    card->audioClips = {engine::audio::AudioClip::Create("ProductInfoSpinLong", 0.3f), spin};
    qor::Qor::SetAudio(qor::Qor::AudioChannels::SoundFx, true);
    qor::Controller* host = qor::Controller::GetInstance();

    card->productInfoBtn->Press();
    // The flip's sound, and only the clip of exactly its name.
    EXPECT_EQ(host->SoundEffectSourceCount(), 1);
    ASSERT_NE(host->GetObject().GetComponent<engine::audio::AudioSource>(), nullptr);
    EXPECT_EQ(host->GetObject().GetComponent<engine::audio::AudioSource>()->Clip(), spin);
    // At once: the view is reported, the overlay's reader group and the back button are on, but the
    // overlay itself waits for the card to be edge-on.
    EXPECT_EQ(CountOf(QueuedEvents(), "DailyPrize_Swivel_MoreInfo"), 1);
    EXPECT_TRUE(card->productOverlayGroupRoot->Enabled());
    EXPECT_TRUE(BackShown());
    EXPECT_FALSE(OverlayShown());
    EXPECT_TRUE(card->IsShowingInfo());

    Advance(0.1, 0.02f);
    EXPECT_FALSE(OverlayShown());
    EXPECT_LT(PanelTurn(), -20.0f); // turning towards -90
    EXPECT_LT(ValueTurn(), -20.0f);
    // Stopping in the frame of the switch lets the next line read the angle at which the overlay
    // came on. The limit of -70 instead of -90 leaves room for the frame falling a little beside
    // the exact edge.
    ASSERT_TRUE(StepUntil([&] { return OverlayShown(); }, 0.2));
    EXPECT_LT(PanelTurn(), -70.0f); // the overlay appears with the card edge-on
    Advance(0.3, 0.02f);
    EXPECT_TRUE(OverlayShown());
    EXPECT_NEAR(PanelTurn(), 0.0f, 1e-3f);
    EXPECT_NEAR(ValueTurn(), 0.0f, 1e-3f);

    card->productInfoBackBtn->Press();
    EXPECT_FALSE(card->productOverlayGroupRoot->Enabled());
    EXPECT_FALSE(BackShown());
    // The back button gives up its listener when pressed; otherwise listeners would pile up with
    // each opening.
    EXPECT_EQ(card->productInfoBackBtn->onClick.ListenerCount(), 0);
    EXPECT_TRUE(OverlayShown()); // until the card is edge-on again, the other way
    Advance(0.1, 0.02f);
    EXPECT_GT(PanelTurn(), 20.0f);
    ASSERT_TRUE(StepUntil([&] { return !OverlayShown(); }, 0.2));
    EXPECT_GT(PanelTurn(), 70.0f);
    Advance(0.3, 0.02f);
    EXPECT_NEAR(PanelTurn(), 0.0f, 1e-3f);
    EXPECT_NEAR(ValueTurn(), 0.0f, 1e-3f);
    EXPECT_FALSE(card->IsShowingInfo());
}

TEST_F(ProductCardTest, OpeningTheOverlayTwiceLeavesOneBackListenerAndAnOpenOverlay)
{
    card->productInfoBtn->Press();
    Advance(0.06, 0.02f);
    // Three frames of 0.02 s have passed, and the previous test shows the overlay still hidden at
    // 0.1 s, so this press lands before the card is edge-on. It is reported as a second view but
    // must not add a second back listener.
    card->productInfoBtn->Press(); // in the middle of the first flip
    EXPECT_EQ(card->productInfoBackBtn->onClick.ListenerCount(), 1);
    EXPECT_EQ(CountOf(QueuedEvents(), "DailyPrize_Swivel_MoreInfo"), 2);
    Advance(0.5, 0.02f);
    EXPECT_TRUE(OverlayShown());
    EXPECT_NEAR(PanelTurn(), 0.0f, 1e-3f);

    card->productInfoBackBtn->Press();
    Advance(0.5, 0.02f);
    EXPECT_FALSE(OverlayShown());
}

TEST_F(ProductCardTest, ANewPrizeInTheMiddleOfAFlipShowsTheFront)
{
    card->productInfoBtn->Press();
    Advance(0.06, 0.02f);
    qor::Responses::Contest next;
    next.prize = qor::Responses::Prize{};
    next.prize->prize_value = "20";
    // Init has to stop the running flip as well as reset the angles. A flip left alive would turn
    // the overlay on later, which is why the state is checked again after another half second.
    card->Init(nullptr, next);
    EXPECT_NEAR(PanelTurn(), 0.0f, 1e-3f);
    Advance(0.5, 0.02f);
    EXPECT_FALSE(OverlayShown());
    EXPECT_FALSE(BackShown());
    EXPECT_FALSE(card->productOverlayGroupRoot->Enabled());
    EXPECT_NEAR(PanelTurn(), 0.0f, 1e-3f);
    EXPECT_NEAR(ValueTurn(), 0.0f, 1e-3f);
    // Two Inits have run on this card, and a press must still be handled once.
    EXPECT_EQ(card->productInfoBtn->onClick.ListenerCount(), 1);
}

TEST_F(ProductCardTest, ThePulseGlowsInWholeBytesAndReturnsToTheOutlineItWasBuiltWith)
{
    // A font of the card's own, so that the pulse touches no other test's labels.
    auto font = FontAsset::CreateDefault("Card Value");
    card->productValueBg->SetFont(font);
    const auto& material = font->SharedMaterial();
    // Red 10.5 goes to the even 10, green 127.5 to the even 128.
    material->SetColor(Card::OutlineColor, Color(10.5f / 255.0f, 0.5f, 0.2f, 1));
    // The outline to return to is read while the animation is built, so the colour has to be set
    // before this call and the red after it.
    card->AttractAnimation();
    material->SetColor(Card::OutlineColor, Color::Red()); // after building: not what it returns to

    float largestScale = 0, largestGreen = 0;
    bool wholeBytes = true;
    StepUntil(
        [&]
        {
            largestScale = std::max(largestScale, card->productValueContainerTransform->LocalScale().x);
            const Color c = material->GetColor(Card::OutlineColor);
            largestGreen = std::max(largestGreen, c.g);
            // A channel scaled to 255 must sit on a whole number, within float error. One frame
            // with an in-between value clears the flag for good.
            for (float channel : {c.r, c.g, c.b, c.a})
                wholeBytes = wholeBytes && std::abs(channel * 255 - std::round(channel * 255)) < 1e-3f;
            return false;
        },
        1.0, 0.01f);
    // Frames of 0.01 s sample the pulse finely enough to catch its peak within this tolerance; the
    // glow below gets one byte of slack for the same reason.
    EXPECT_NEAR(largestScale, Card::AttractScale, 0.01f);
    EXPECT_GE(largestGreen * 255, 254.0f); // the glow is (255, 255, 166)
    EXPECT_TRUE(wholeBytes);
    EXPECT_EQ(card->productValueContainerTransform->LocalScale(), engine::Vector3(1, 1, 1));
    EXPECT_EQ(material->GetColor(Card::OutlineColor), Color::FromBytes(10, 128, 51, 255));
}

TEST_F(ProductCardTest, OpeningThePanelEndsWithThePulseAndClosingItTurnsTheCardBack)
{
    prize->PopUi(false, false);
    EXPECT_GT(LargestValueScale(4), 1.45f);
    EXPECT_EQ(card->productValueContainerTransform->LocalScale(), engine::Vector3(1, 1, 1));

    card->productInfoBtn->Press();
    Advance(0.5);
    prize->HideUi();
    Advance(0.75);
    EXPECT_TRUE(OverlayShown()); // the panel is still fading out
    // This makes 1.5 s since the panel was hidden. The card turns back after the fade, so the
    // player does not see it happen.
    Advance(0.75);
    EXPECT_FALSE(OverlayShown());
    EXPECT_FALSE(card->IsShowingInfo());

    // Opened again before the fade-out ends, the panel keeps the overlay the player opened.
    card->productInfoBtn->Press();
    Advance(0.5);
    prize->HideUi();
    // Half a second is inside the fade, as the check at 0.75 s above shows. Reopening must cancel
    // the pending turn back, and the later wait of 1.5 s is long enough for one left behind to
    // close the overlay.
    Advance(0.5);
    prize->PopUi(false, false);
    card->productInfoBtn->Press();
    Advance(1.5);
    EXPECT_TRUE(OverlayShown());
}

TEST_F(ProductCardTest, TheSkinSetsBordersFontsAndPictures)
{
    resources["ProductControllerDefaultSkin"] = R"({"type":"ProductControllerData","enableOuterBorder":true,
        "enableInnerBorder":false,"prizeValueFont":"Gold","bannerFont":"Banner","takeTheCashFont":"Cash",
        "nextButtonImage":"Next","prizeImageMask":"Round","titleBackgroundImage":"Ribbon"})";
    resources["Gala"] =
        R"({"type":"ProductControllerData","enableInnerBorder":true,"prizeTitleFont":"Gold"})";
    // The skin refers to fonts and pictures by name, so they are registered before Reskin looks
    // them up.
    for (const char* name : {"Gold", "Banner", "Cash"})
        PrizeArt::RegisterFont(FontAsset::CreateDefault(name));
    for (const char* name : {"Next", "Round", "Ribbon"})
        PrizeArt::RegisterSprite(engine::ui::Sprite::Create(name, engine::Vector2{2, 2}));
    const auto sprite = [](const engine::Handle<engine::ui::Image>& image)
    {
        const auto& s = image->GetSprite();
        // An image without a sprite gives an empty name, so the comparison fails with a readable
        // message instead of a null access.
        return s ? s->name : std::string();
    };

    card->Reskin();
    EXPECT_TRUE(card->outerBorder->Enabled());
    EXPECT_FALSE(card->innerBorder->Enabled());
    EXPECT_EQ(card->productValue->Font()->Name(), "Gold");
    EXPECT_EQ(card->valueBannerLabel->Font()->Name(), "Banner");
    EXPECT_EQ(card->valueBannerOverlayLabel->Font()->Name(), "Banner");
    EXPECT_EQ(card->takeTheCashLabel->Font()->Name(), "Cash");
    EXPECT_EQ(card->takeTheCashOverlayLabel->Font()->Name(), "Cash");
    EXPECT_EQ(card->titleLabel->Font(), FontAsset::Default()); // no title font in this skin
    EXPECT_EQ(sprite(card->productInfoBtnImage), "Next");
    EXPECT_EQ(sprite(card->productInfoBackBtnImage), "Next");
    EXPECT_EQ(sprite(card->productImageMask), "Round");
    EXPECT_EQ(sprite(card->productTitleBg), "Ribbon");

    // The skin the settings name comes first.
    settings->productControllerSkin = "Gala";
    card->Reskin();
    // Gala says nothing about the outer border, and the one switched on by the earlier skin goes
    // off: a missing setting counts as false and is not carried over.
    EXPECT_FALSE(card->outerBorder->Enabled());
    EXPECT_TRUE(card->innerBorder->Enabled());
    EXPECT_EQ(card->titleLabel->Font()->Name(), "Gold");
}

} // namespace
