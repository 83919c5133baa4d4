#include "tests/framework/dailyprize/DailyPrizeFixture.h"

#include "framework/ads/AdManager.h"
#include "framework/dailyprize/WelcomeEntriesPopupController.h"
#include "framework/navigation/Uninav.h"
#include "framework/records/GetAppServicesConfigResponse.h"

#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/json/Record.h"
#include "engine/sdk/LocalAdMediation.h"
#include "engine/sdk/LocalHeaderBidding.h"
#include "engine/ui/Material.h"

#include <algorithm>

namespace
{

using State = qor::Qor::DailyPrizeFooterState;
using Format = engine::sdk::IAdMediation::Format;

// The footer's moving parts on the screen's own view.
class FooterTest : public DailyPrizeFixture
{
protected:
    void SetUp() override
    {
        DailyPrizeFixture::SetUp();
        BuildScreen();
        engine::Object* root = &prize->GetObject();
        bar = &Node("Footer Bar", root)->GetTransform();
        button = &Node("Prize Button", root)->GetTransform();
        view->footerBgRectTransform = bar;
        view->footerPrizeButtonRectTransform = button;
        view->glowRay = Picture("Glow Ray", root);
        view->glowRay->SetAlpha(0);
        view->footerGlowRingsCanvasGroup = Node("Glow Rings", root)->AddComponent<engine::ui::CanvasGroup>();
        view->footerRays = Picture("Rays", root);
        view->footerGiftBoxTransform = &Node("Footer Gift Box", root)->GetTransform();
        view->glowPlatformTransform = &Node("Glow Platform", root)->GetTransform();
        view->ticketLabelTransform = &Node("Tickets", root)->GetTransform();
        view->ticketLabel = Text("Tickets Label", &view->ticketLabelTransform->GetObject(), "10");
        view->awardEntriesParticleSystem = Node("Sparks", root)->AddComponent<engine::fx::ParticleSystem>();
        view->footerAnimationDuration = 0.5f;
        bar->SetLocalPosition({0, -600, 0});
        button->SetLocalPosition({0, -600, 0});
        config = std::make_shared<qor::Responses::GetAppServicesConfigResponse>();
        config->app_params.emplace();
        qor::Uninav::ConfigResponse = config;
    }

    // The doubler's rewarded ad loaded and the user able to double today's entries.
    void DoublerReady()
    {
        config->app_params->dailyPrizeAutoPop = true;
        LoadDoublerAd(*config);
        qor::DailyPrize::userEntriesInfo.UserDoublerActive = true;
    }

    // How many after-game offers opened (the fixed-reward offer's event: the prize is not the daily one).
    static int Offers() { return CountOf(QueuedEvents(), "DailyPrize_multiplier_Offer"); }

    std::shared_ptr<qor::Responses::GetAppServicesConfigResponse> config;
    engine::Transform* bar = nullptr;
    engine::Transform* button = nullptr;
};

TEST_F(FooterTest, ShowsSlideInToFullOrPartialAndHidingSlidesOut)
{
    EXPECT_EQ(prize->GetFooterState(), State::None);
    prize->ShowFooter(true, true);
    EXPECT_EQ(prize->GetFooterState(), State::Transition);
    // From None the gift box drops in (it starts from nothing) and the glow ray comes up.
    EXPECT_EQ(view->footerGiftBoxTransform->LocalScale().x, 0);
    Advance(0.5);
    EXPECT_NEAR(view->glowRay->Alpha(), 0.75f, 1e-3f);
    EXPECT_EQ(prize->GetFooterState(), State::Transition); // the bar is still settling, the box dropping
    Advance(2.25);
    EXPECT_EQ(prize->GetFooterState(), State::Full);
    EXPECT_NEAR(bar->LocalPosition().y, 0, 1e-3f);
    EXPECT_NEAR(button->LocalPosition().y, 0, 1e-3f);
    EXPECT_EQ(view->footerGiftBoxTransform->LocalScale().x, 1);

    // Already full: only the previous state is noted.
    prize->ShowFooter(true, true);
    EXPECT_EQ(prize->GetFooterState(), State::Full);
    EXPECT_EQ(view->PreviousFooterState(), State::Full);

    // Full to the gift box alone: no glow fade and no drop, even when asked for.
    view->glowRay->SetAlpha(0.3f);
    prize->ShowGiftBox(true, true);
    EXPECT_EQ(view->footerGiftBoxTransform->LocalScale().x, 1);
    Advance(1);
    EXPECT_EQ(prize->GetFooterState(), State::Partial);
    EXPECT_NEAR(bar->LocalPosition().y, -500, 1e-3f);
    EXPECT_NEAR(view->glowRay->Alpha(), 0.3f, 1e-3f);

    prize->HideFooter(true);
    EXPECT_FALSE(prize->FooterInteractable());
    Advance(1);
    EXPECT_EQ(prize->GetFooterState(), State::None);
    EXPECT_NEAR(bar->LocalPosition().y, -600, 1e-3f);
    EXPECT_NEAR(button->LocalPosition().y, -600, 1e-3f);
    EXPECT_NEAR(view->glowRay->Alpha(), 0, 1e-3f);
    EXPECT_EQ(view->PreviousFooterState(), State::Partial);
}

TEST_F(FooterTest, AShowWithoutAnimationIsFullOnTheNextFrameAndAShowInterruptsASlide)
{
    prize->ShowFooter(false, false);
    EXPECT_EQ(prize->GetFooterState(), State::Transition);
    Frames(1);
    EXPECT_EQ(prize->GetFooterState(), State::Full);
    EXPECT_NEAR(bar->LocalPosition().y, 0, 1e-3f);

    // A hide cut short by a show jumps to its end first.
    prize->HideFooter(true);
    Advance(0.125);
    prize->ShowGiftBox(false, false);
    EXPECT_NEAR(view->glowRay->Alpha(), 0, 1e-3f);
    Frames(1);
    EXPECT_EQ(prize->GetFooterState(), State::Partial);
    EXPECT_NEAR(bar->LocalPosition().y, -500, 1e-3f);
    EXPECT_EQ(view->PreviousFooterState(), State::Transition);
}

TEST_F(FooterTest, TheGlowFadesAtOnceOrOverItsTime)
{
    auto* rings = view->footerGlowRingsCanvasGroup.Get();
    auto* rays = view->footerRays.Get();
    prize->FadeFooterGlow(0, 0);
    EXPECT_EQ(rings->Alpha(), 0);
    EXPECT_EQ(rays->Alpha(), 0);
    engine::Sequence fade = prize->FadeFooterGlow(1, 1);
    EXPECT_FLOAT_EQ(fade.Duration(), 1);
    Advance(0.5);
    EXPECT_GT(rings->Alpha(), 0.1f);
    EXPECT_LT(rings->Alpha(), 0.9f);
    Advance(0.625);
    EXPECT_EQ(rings->Alpha(), 1);
    EXPECT_EQ(rays->Alpha(), 1);
}

TEST_F(FooterTest, AWaitForTheWelcomeBonusKeepsTheLobbysHandlerAndFollowsAnEndedSlide)
{
    DoublerReady();
    ASSERT_TRUE(qor::WelcomeEntriesPopupController::IsEligible());
    int lobby = 0;
    qor::Qor::DailyRewardsFinished = [&lobby] {
        ++lobby;
        qor::Qor::DailyRewardsFinished = nullptr; // as the lobby's own handler does
    };
    prize->ShowFooter(true, true);
    Advance(3);
    EXPECT_EQ(prize->GetFooterState(), State::Full);
    EXPECT_FALSE(view->FooterDoublerActive());
    EXPECT_EQ(Offers(), 0);

    // The day's rewards end after the slide: the doubler look and the offer come as their own sequence.
    qor::Qor::DailyRewardsFinished.Invoke();
    EXPECT_EQ(lobby, 1);
    Advance(0.125);
    EXPECT_TRUE(view->FooterDoublerActive());
    Advance(2.5);
    EXPECT_EQ(Offers(), 1);
    qor::Qor::DailyRewardsFinished.Invoke();
    Advance(2);
    EXPECT_EQ(Offers(), 1);
}

TEST_F(FooterTest, WithoutAWelcomeBonusDueTheOfferFollowsTheShowAndAnEarlyEndWaitsForTheSlide)
{
    DoublerReady();
    qor::Utils::QorDataManager::GetAppIdData().dailyRewardsSeen = engine::Culture::Current().Format(engine::DateTime::Now(), "d");
    prize->ShowFooter(true, false);
    EXPECT_TRUE(view->FooterDoublerActive()); // the look is built with the sequence
    Advance(1.5);
    EXPECT_EQ(Offers(), 0);
    Advance(3);
    EXPECT_EQ(Offers(), 1);

    // A user no longer eligible leaves the look on the next show.
    prize->HideFooter(false);
    Frames(1);
    qor::DailyPrize::userEntriesInfo.UserMaxBonusEntries = true;
    prize->ShowFooter(false, false);
    EXPECT_FALSE(view->FooterDoublerActive());

    // The welcome bonus due again: an end during the slide lets the slide finish first.
    qor::DailyPrize::userEntriesInfo.UserMaxBonusEntries = false;
    qor::Utils::QorDataManager::GetAppIdData().dailyRewardsSeen.clear();
    prize->HideFooter(false);
    Frames(1);
    prize->ShowFooter(true, false);
    Advance(0.25);
    qor::Qor::DailyRewardsFinished.Invoke();
    Advance(0.25);
    EXPECT_FALSE(view->FooterDoublerActive());
    Advance(4.5);
    EXPECT_TRUE(view->FooterDoublerActive());
    EXPECT_EQ(Offers(), 2);
}

TEST_F(FooterTest, EntriesAwardedShowsTheFooterCountsAndSparks)
{
    // Footer None: it shows and the gift box drops at once.
    auto* sparks = view->awardEntriesParticleSystem.Get();
    view->EntriesAwardedAnimation(30, false);
    EXPECT_EQ(view->footerGiftBoxTransform->LocalScale().x, 0);
    EXPECT_EQ(view->ticketLabel->Text(), "10"); // the starting figure, at once
    Advance(0.125);
    EXPECT_EQ(prize->GetFooterState(), State::Transition);
    Advance(0.8125); // 0.9375 s
    EXPECT_EQ(view->ticketLabel->Text(), "10");
    EXPECT_FALSE(sparks->IsPlaying());
    Advance(0.125);
    EXPECT_TRUE(sparks->IsPlaying());
    EXPECT_GT(view->ticketLabelTransform->LocalScale().x, 1.4f);
    Advance(1);
    EXPECT_EQ(view->ticketLabel->Text(), "30");
    Advance(0.625); // 2.6875 s
    EXPECT_FALSE(sparks->IsPlaying());
    Advance(0.25);
    EXPECT_NEAR(view->ticketLabelTransform->LocalScale().x, 1, 1e-3f);

    // Footer Full: no drop.
    Advance(2);
    ASSERT_EQ(prize->GetFooterState(), State::Full);
    view->EntriesAwardedAnimation(1234, false);
    EXPECT_EQ(view->footerGiftBoxTransform->LocalScale().x, 1);
    Advance(2.5);
    EXPECT_EQ(view->ticketLabel->Text(), "1,234");
}

TEST_F(FooterTest, TheAttractAnimationHopsSquashesAndGlowsTheGiftBoxAndFlaresOnlyWithoutTheDoublerLook)
{
    engine::Object* root = &prize->GetObject();
    view->footerGiftShadowImage = Picture("Gift Shadow", root);
    view->footerPlatformGlowImage = Picture("Platform Glow", root);
    view->footerGiftBoxMaterial = std::make_shared<engine::ui::Material>();
    view->noiseGlowMaterial = std::make_shared<engine::ui::Material>();
    view->noiseGlowTransform = &Node("Noise Glow", root)->GetTransform();
    view->noiseGlowTransform->SetLocalScale({0, 0, 0});
    view->footerStarsParticleSystem = Node("Stars", root)->AddComponent<engine::fx::ParticleSystem>();
    auto& box = view->footerGiftBoxTransform->GetObject().TransformAs<engine::ui::RectTransform>();
    const auto glow = [this]
    { return view->footerGiftBoxMaterial->GetFloat(qor::DailyPrizeView::GlowProperty); };
    const auto noise = [this]
    { return view->noiseGlowMaterial->GetFloat(qor::DailyPrizeView::NoiseAlphaProperty); };
    prize->ShowFooter(false, false);
    Advance(0.125);
    ASSERT_EQ(prize->GetFooterState(), State::Full);

    struct Peaks
    {
        float hop = 0, squash = 1, glow = 0, noise = 0, noiseScale = 0, shadowLow = 1;
        bool stars = false;
    };
    const auto play = [&]
    {
        Peaks peaks;
        view->FooterAttractAnimation();
        for (double t = 0; t < 3.5; t += 0.03125)
        {
            Advance(0.03125, 0.03125f);
            peaks.hop = std::max(peaks.hop, box.AnchoredPosition().y);
            peaks.squash = std::min(peaks.squash, box.LocalScale().y);
            peaks.glow = std::max(peaks.glow, glow());
            peaks.noise = std::max(peaks.noise, noise());
            peaks.noiseScale = std::max(peaks.noiseScale, view->noiseGlowTransform->LocalScale().x);
            peaks.shadowLow = std::min(peaks.shadowLow, view->footerGiftShadowImage->Alpha());
            peaks.stars = peaks.stars || view->footerStarsParticleSystem->IsPlaying();
        }
        return peaks;
    };
    const Peaks plain = play();
    EXPECT_NEAR(plain.hop, 90, 2);
    EXPECT_NEAR(plain.squash, 0.8f, 0.02f);
    EXPECT_NEAR(plain.glow, 0.95f, 0.02f);
    EXPECT_NEAR(plain.noise, 4, 0.05f);
    EXPECT_NEAR(plain.noiseScale, 1, 0.01f);
    EXPECT_NEAR(plain.shadowLow, 0, 0.05f);
    EXPECT_TRUE(plain.stars);
    // Everything settles back; the flare has died down.
    EXPECT_NEAR(box.AnchoredPosition().y, 0, 1e-3f);
    EXPECT_EQ(box.LocalScale(), engine::Vector3(1, 1, 1));
    EXPECT_NEAR(glow(), 0, 1e-3f);
    EXPECT_NEAR(noise(), 0, 1e-3f);
    EXPECT_NEAR(view->footerPlatformGlowImage->Alpha(), 0, 1e-3f);
    EXPECT_NEAR(view->footerGiftShadowImage->Alpha(), 1, 1e-3f);
    EXPECT_FALSE(view->footerStarsParticleSystem->IsPlaying());

    // With the doubler look on, the box still hops and glows, but nothing flares.
    view->DoublerFooterAnimation();
    Advance(2.5);
    view->noiseGlowTransform->SetLocalScale({0, 0, 0});
    const Peaks doubled = play();
    EXPECT_NEAR(doubled.hop, 90, 2);
    EXPECT_NEAR(doubled.glow, 0.95f, 0.02f);
    EXPECT_EQ(doubled.noise, 0);
    EXPECT_EQ(doubled.noiseScale, 0);
    EXPECT_FALSE(doubled.stars);
    EXPECT_NEAR(view->footerPlatformGlowImage->Alpha(), 0.9f, 1e-3f);
}

TEST_F(FooterTest, TheAttractStepShowsAHiddenFootersGiftBoxAndTheDropPausesTheDoublerEffects)
{
    // Out of sight: the gift box alone comes up, without its drop.
    view->FooterAttractAnimation();
    Advance(1);
    EXPECT_EQ(prize->GetFooterState(), State::Partial);
    EXPECT_EQ(view->footerGiftBoxTransform->LocalScale().x, 1);
    // In sight: the footer is left as it is.
    view->FooterAttractAnimation();
    Advance(1);
    EXPECT_EQ(view->PreviousFooterState(), State::None);

    // The drop pauses the doubler look's effects and brings them back as the box lands, unless told
    // to leave them off.
    view->DoublerFooterAnimation();
    Advance(2);
    view->ActivateDoublerBackgroundAnimations(true);
    view->AnimateGiftBox(false);
    EXPECT_FALSE(view->DoublerBackgroundAnimating());
    Advance(0.75);
    EXPECT_TRUE(view->DoublerBackgroundAnimating());
    Advance(3);
    view->AnimateGiftBox(true);
    Advance(3);
    EXPECT_FALSE(view->DoublerBackgroundAnimating());
    EXPECT_TRUE(view->FooterDoublerActive());

    // Hiding the footer stops the effects at once and keeps the look.
    view->ActivateDoublerBackgroundAnimations(true);
    ASSERT_NE(prize->GetFooterState(), State::None);
    view->HideFooter(true);
    EXPECT_FALSE(view->DoublerBackgroundAnimating());
    EXPECT_TRUE(view->FooterDoublerActive());
    Advance(2);

    // Leaving the doubler look during a drop is not undone by the drop.
    view->AnimateGiftBox(false);
    Advance(0.25);
    view->ResetFooter();
    Advance(3);
    EXPECT_FALSE(view->FooterDoublerActive());
}

// A refresh that finds the doubler due while the panel is open starts the look once, when the panel
// closes (3 s later the look, then the offer); closing the panel again starts nothing more. A user
// no longer eligible leaves the look; a hidden footer is left alone.
TEST_F(FooterTest, ARefreshWithThePanelOpenStartsTheDoublerOnceWhenItCloses)
{
    prize->ShowFooter(false, false);
    Advance(1);
    ASSERT_EQ(prize->GetFooterState(), State::Full);
    DoublerReady();
    prize->PopUi(false, false);
    Advance(1.5);
    view->RefreshDoublerState(true);
    view->RefreshDoublerState(true);
    Advance(5);
    EXPECT_FALSE(view->FooterDoublerActive());
    EXPECT_EQ(Offers(), 0);

    prize->HideUi();
    EXPECT_TRUE(view->FooterDoublerActive()); // the look is built as the start is made
    Advance(2.5);
    EXPECT_EQ(Offers(), 0);
    Advance(3);
    EXPECT_EQ(Offers(), 1);

    view->RefreshDoublerState(false);
    EXPECT_FALSE(view->FooterDoublerActive());
    prize->PopUi(false, false);
    Advance(1.5);
    prize->HideUi();
    Advance(6);
    EXPECT_FALSE(view->FooterDoublerActive());
    EXPECT_EQ(Offers(), 1);

    // With the panel closed a due look starts at once; hidden, nothing starts.
    prize->HideFooter(false);
    Advance(1);
    view->RefreshDoublerState(true);
    EXPECT_FALSE(view->FooterDoublerActive());
    qor::DailyPrize::userEntriesInfo.UserDoublerActive = false; // the show itself offers nothing
    prize->ShowFooter(false, false);
    Advance(1);
    ASSERT_FALSE(view->FooterDoublerActive());
    view->RefreshDoublerState(true);
    EXPECT_TRUE(view->FooterDoublerActive());
}

} // namespace
