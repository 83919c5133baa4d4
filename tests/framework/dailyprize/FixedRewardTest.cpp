/*
 * Plays the fixed bonus offer from its opening through claim or refusal to the closed modal.
 * FixedRewardTest builds the controller by hand and takes the decision in a callback, so the test
 * itself supplies the awarded entries and calls AdComplete. FixedDecisionTest ties the same
 * controller to the prize object, where a claim goes out as a PUT to a fake endpoint and, with an
 * ad loaded, through a rewarded video. Order matters throughout: configuration and stored state
 * first, then the offer, then enough simulated time for the opening before a button is pressed.
 */
#include "tests/framework/dailyprize/DailyPrizeFixture.h"

#include "tests/support/framework/FakePrizeRewardEndpoints.h"

#include "framework/core/QorDataManager.h"
#include "framework/dailyprize/FixedRewardController.h"
#include "framework/navigation/Uninav.h"
#include "framework/records/GetAppServicesConfigResponse.h"
#include "framework/records/GetDailyPrizeStatusResponse.h"

#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Material.h"
#include "engine/ui/Screen.h"

#include <vector>

namespace
{

using Fixed = qor::Objects::Controllers::DailyPrize::FixedRewardController;

// Tests the controller without a server: the offer's outcome ends in the decisions list instead of
// a request.
class FixedRewardTest : public DailyPrizeFixture
{
protected:
    void SetUp() override
    {
        DailyPrizeFixture::SetUp();
        config = std::make_shared<qor::Responses::GetAppServicesConfigResponse>();
        config->app_params.emplace();
        // Uninav holds the same object as config, so a test can still change app_params
        // afterwards, as the claim test does with enablePrizeBgEffects before it makes its offer.
        qor::Uninav::ConfigResponse = config;
        // The distance the modal slides is taken from the screen height, so the size is fixed
        // before the controller starts.
        engine::ui::Screen::SetSize(1080, 1920);
    }

    Fixed* MakeOffer()
    {
        BuildScreen();
        engine::Object* canvas = Node("Offer Canvas", nullptr);
        canvas->AddComponent<engine::ui::Canvas>();
        engine::Object* object = Node("Fixed Reward", canvas);
        fixed = object->AddComponent<Fixed>();
        fixed->headerTransform = &Node("Header", object)->TransformAs<engine::ui::RectTransform>();
        fixed->bodyTransform = &Node("Body", object)->TransformAs<engine::ui::RectTransform>();
        // These are the resting places the slide returns to, and they must be set before the
        // controller starts. With a height of 1920 the hidden body waits at 900 - 1920 = -1020 and
        // comes back to 900.
        fixed->headerTransform->SetPosition({540, 1700, 0});
        fixed->bodyTransform->SetPosition({540, 900, 0});
        fixed->confirmBtnTransform = &Node("Buttons", object)->TransformAs<engine::ui::RectTransform>();
        fixed->offerHeaderTransform = &Node("Offer Header", object)->TransformAs<engine::ui::RectTransform>();
        fixed->claimedHeaderTransform = &Node("Claimed Header", object)->TransformAs<engine::ui::RectTransform>();
        fixed->valueBgLabel = Text("Value Bg", object);
        fixed->valueMgLabel = Text("Value Mg", object);
        fixed->valueFgLabel = Text("Value Fg", object);
        fixed->mainPanelLabel = Text("Copy", object);
        fixed->bottomCloseCopy = Text("Bottom Copy", object);
        fixed->confirmBtn = Btn("Confirm", object);
        fixed->claimBtn = Btn("Claim", object);
        fixed->topCloseBtn = Btn("Top Close", object);
        fixed->bottomCloseBtn = Btn("Bottom Close", object);
        fixed->blurImage = Picture("Blur", object);
        fixed->bgRays = Picture("Rays", object);
        fixed->groupRoot = object->AddComponent<engine::access::AccessibleGroupRoot>();
        fixed->bgParticleSystem = Node("Stars", object)->AddComponent<engine::fx::ParticleSystem>();
        fixed->counterParticleSystem = Node("Sparkles", object)->AddComponent<engine::fx::ParticleSystem>();
        fixed->maxEntriesPopupController = maxPopup;
        resources["FixedRewardSkin"] = R"({"type":"FixedRewardData","enableBackgroundStarsParticleEffect":true,
            "enableBackgroundRays":true,"enableValueBgFont":true,"enableValueFgFont":true})";
        // The frame that lets the controller start comes after its fields and its skin are filled
        // in, because AddComponent created it with none of them set.
        Frames(1);
        qor::Qor::DailyPrizeSwivelOpened += [this] { ++opened; };
        qor::Qor::DailyPrizeSwivelClosed += [this] { ++closed; };
        return fixed;
    }

    void Offer(const std::string& rewardId = "")
    {
        // The callback only appends, so an offer decided twice would show as two entries. The 25
        // is the amount the labels are expected to carry.
        fixed->OfferFixedReward([this](bool accept, const std::string& id) { decisions.emplace_back(accept, id); },
                                nullptr, 25, qor::Responses::Contest{}, rewardId);
    }
    float Blur() const { return fixed->BlurMaterial()->GetFloat(Fixed::BlurProperty); }

    std::shared_ptr<qor::Responses::GetAppServicesConfigResponse> config;
    Fixed* fixed = nullptr;
    // One pair for each decision: whether the offer was accepted, and the reward id handed back.
    std::vector<std::pair<bool, std::string>> decisions;
    // Counts the swivel events over the whole test. A claimed offer raises closed twice, once
    // after the claim and once after the confirm.
    int opened = 0;
    int closed = 0;
};

TEST_F(FixedRewardTest, TheOfferShowsItsAmountAndSlidesInOverTheBlur)
{
    MakeOffer();
    const float height = engine::ui::Screen::Height();
    EXPECT_FALSE(fixed->headerTransform->GetObject().ActiveSelf());
    EXPECT_NEAR(fixed->bodyTransform->Position().y, 900 - height, 1e-3f);

    fixed->groupRoot->SetEnabled(false); // as the scene keeps the hidden modal
    Offer();
    EXPECT_EQ(fixed->mainPanelLabel->Text(), "Claim <b>25 bonus entries</b> now\nby watching a video");
    for (const auto* label : {&fixed->valueBgLabel, &fixed->valueMgLabel, &fixed->valueFgLabel})
        EXPECT_EQ((*label)->Text(), "25");
    EXPECT_EQ(fixed->bottomCloseCopy->Text(), "No Thanks");
    EXPECT_TRUE(fixed->headerTransform->GetObject().ActiveSelf());
    EXPECT_FALSE(fixed->confirmBtn->GetObject().ActiveSelf());
    EXPECT_EQ(opened, 1);
    // At 2.5 seconds the slide and the blur are done but the group is still disabled. It is
    // enabled by 2.875 seconds, when the buttons have reached full scale.
    Advance(2.5);
    EXPECT_FALSE(fixed->groupRoot->Enabled());
    EXPECT_NEAR(fixed->headerTransform->Position().y, 1700, 1e-3f);
    EXPECT_NEAR(fixed->bodyTransform->Position().y, 900, 1e-3f);
    EXPECT_NEAR(Blur(), Fixed::BlurAmount, 1e-6f);
    EXPECT_TRUE(fixed->blurImage->GetObject().ActiveSelf());
    Advance(0.375);
    EXPECT_TRUE(fixed->groupRoot->Enabled());
    EXPECT_EQ(fixed->confirmBtnTransform->LocalScale(), engine::Vector3(1, 1, 1));
    // Background effects are off in the configuration: the stars never play.
    EXPECT_EQ(fixed->bgParticleSystem->PlayCount(), 0);
}

TEST_F(FixedRewardTest, AClaimCountsUpToTheEntriesTheServerAwarded)
{
    MakeOffer();
    // Has to be on before the offer opens, as the stars start within its first 0.8 seconds. The
    // skin enables them too, yet without this switch they stay still.
    config->app_params->enablePrizeBgEffects = true;
    Offer();
    Advance(0.8);
    EXPECT_EQ(fixed->bgParticleSystem->PlayCount(), 1);
    Advance(2.2);
    fixed->claimBtn->Press();
    // The second press must be ignored: the claim is already decided, and decisions keeps a single
    // entry.
    fixed->claimBtn->Press();
    Advance(1);
    ASSERT_EQ(decisions.size(), 1u);
    EXPECT_TRUE(decisions[0].first);
    EXPECT_EQ(decisions[0].second, "");
    EXPECT_TRUE(fixed->Claimed());
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(fixed->mainPanelLabel->Text(), "<b>0 bonus entries</b> claimed!");
    EXPECT_TRUE(fixed->confirmBtn->GetObject().ActiveSelf());
    EXPECT_FALSE(fixed->claimBtn->GetObject().ActiveSelf());
    EXPECT_NEAR(Blur(), Fixed::BlurAmount, 1e-6f); // the blur stayed while the video plays

    // The count drops the fraction, so 40.9 ends as 40 and not 41. The award is set before
    // AdComplete, which starts the count towards it.
    qor::DailyPrize::userEntriesInfo.UserEntriesAwarded = 40.9f;
    fixed->AdComplete();
    // The count does not start at once: 2.75 seconds after AdComplete the label still reads 0, and
    // by 3.875 seconds it has reached 40.
    Advance(2.75);
    EXPECT_EQ(fixed->mainPanelLabel->Text(), "<b>0 bonus entries</b> claimed!");
    Advance(1.125);
    EXPECT_EQ(fixed->mainPanelLabel->Text(), "<b>40 bonus entries</b> claimed!");
    EXPECT_EQ(fixed->counterParticleSystem->PlayCount(), 1);
    EXPECT_TRUE(fixed->groupRoot->Enabled());

    int completed = 0;
    qor::Qor::DailyPrizeSubmissionComplete += [&] { ++completed; };
    fixed->confirmBtn->Press();
    Advance(1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(closed, 2);
    // Confirming only closes the claimed screen; it is not a second decision.
    EXPECT_EQ(decisions.size(), 1u);
    EXPECT_FALSE(fixed->blurImage->GetObject().ActiveSelf());
}

TEST_F(FixedRewardTest, ClosingUnclaimedDeclinesWithTheSameRewardId)
{
    for (const char* id : {"", "promo_bonus_10"})
    {
        // The modal is built once and offered twice, so the second round also shows that a
        // declined offer opens afresh and can be decided again.
        if (!fixed)
            MakeOffer();
        decisions.clear();
        Offer(id);
        Advance(3);
        fixed->bottomCloseBtn->Press();
        // This tap lands while the modal is closing from the other button and must not add a
        // second refusal.
        fixed->topCloseBtn->Press();
        Advance(1);
        ASSERT_EQ(decisions.size(), 1u) << id;
        EXPECT_FALSE(decisions[0].first);
        EXPECT_EQ(decisions[0].second, id);
        EXPECT_FALSE(fixed->blurImage->GetObject().ActiveSelf());
        EXPECT_NEAR(Blur(), 0, 1e-6f);
    }
}

TEST_F(FixedRewardTest, AtMaxEntriesTheMaxPopupOpensOnceAfterTheCloseAndOtherListenersKeepRunning)
{
    MakeOffer();
    int maxOpened = 0;
    qor::Qor::MaxEntriesOpened += [&] { ++maxOpened; };
    // The maximum is set in the stored cache before the offer, so it is known by the time the
    // claimed screen closes.
    qor::Utils::QorDataManager::GetStoredData().dailyPrizeCache.maxEntries = true;
    Offer();
    Advance(3);
    fixed->claimBtn->Press();
    Advance(1);
    fixed->AdComplete();
    Advance(4);
    EXPECT_EQ(closed, 1);
    fixed->confirmBtn->Press();
    Advance(0.5);
    // Half a second after the press the modal is still closing, and the max popup waits for that
    // to finish.
    EXPECT_EQ(maxOpened, 0);
    Advance(0.5);
    EXPECT_EQ(maxOpened, 1);
    EXPECT_EQ(closed, 2);
    // Raises one more close by hand. The popup must not open again, while the counter added in
    // MakeOffer still runs and goes from 2 to 3.
    qor::Qor::DailyPrizeSwivelClosed.Invoke();
    EXPECT_EQ(maxOpened, 1);
    EXPECT_EQ(closed, 3);
}

// Sends the decision through the prize object to the fake server, so the tests cover the request,
// the answer and what the offer does with it.
class FixedDecisionTest : public FixedRewardTest
{
protected:
    void SetUp() override
    {
        FixedRewardTest::SetUp();
        rewards = std::make_unique<qor::testsupport::FakePrizeRewardEndpoints>(fake);
        SignIn(Levels::FULL_REG_GOLD);
        MakeOffer();
        prize->fixedRewardController = fixed;
        // The sign-in's prize refresh is answered first, however slowly, so that its status cannot
        // replace the one set here.
        ASSERT_TRUE(qor::testsupport::RunFramesUntil([] { return engine::HttpClient::Shared().PendingCount() == 0; },
                                                     2000, std::chrono::milliseconds(2)));
        auto status = std::make_shared<qor::Responses::GetDailyPrizeStatusResponse>();
        status->rewards.emplace();
        // Gives promo_x an amount of 12. The offer is looked up by name in this list, so the entry
        // must exist before ClaimPromo runs.
        status->rewards->push_back({"promo_x", 12, true});
        qor::DailyPrize::SetPrizeStatus(status);
        qor::Qor::DailyPrizeSubmissionComplete += [this] { ++submissions; };
    }
    // Claims the promo's offer and waits for the server's answer.
    void ClaimPromo()
    {
        // Only the name is passed; the 12 on the label comes from the prize status.
        prize->OfferFixedFromPromo("promo_x");
        EXPECT_EQ(fixed->valueMgLabel->Text(), "12");
        Advance(3);
        fixed->claimBtn->Press();
        Advance(1);
        // A recorded request does not mean its answer has been taken in, so the client must also
        // have nothing pending. The ASSERT macros are also why this helper returns void.
        ASSERT_TRUE(qor::testsupport::RunFramesUntil(
            [this] {
                return !fake.RequestsTo("PUT", "/v1/prize/reward/monthlyprize").empty() &&
                    engine::HttpClient::Shared().PendingCount() == 0;
            },
            2000, std::chrono::milliseconds(2)));
        const auto request = fake.LastRequestTo("PUT", "/v1/prize/reward/monthlyprize");
        ASSERT_TRUE(request);
        EXPECT_NE(request->body.find("\"reward_name\":\"promo_x\""), std::string::npos);
        EXPECT_NE(request->body.find("\"accept\":true"), std::string::npos);
    }

    std::unique_ptr<qor::testsupport::FakePrizeRewardEndpoints> rewards;
    int submissions = 0;
};

TEST_F(FixedDecisionTest, AnAcceptedClaimWithoutAVideoCountsTheAwardedEntries)
{
    // Awards 9 entries and gives 40 as the new total. The offer promised 12, so a 9 on the claimed
    // screen shows that the server's figure is used.
    rewards->SetAnswer(qor::testsupport::FakePrizeRewardEndpoints::Answer(9, 40));
    ClaimPromo();
    Advance(4);
    EXPECT_EQ(fixed->mainPanelLabel->Text(), "<b>9 bonus entries</b> claimed!");
    EXPECT_FLOAT_EQ(qor::DailyPrize::userEntriesInfo.UserCurrentEntriesTotal, 40);
    EXPECT_TRUE(prize->FooterInteractable());
    // The submission is announced when the claimed screen is closed, and here it is still open.
    EXPECT_EQ(submissions, 0);
}

TEST_F(FixedDecisionTest, AnUnreadableAnswerIsAFailedClaimThatClosesTheOffer)
{
    // The request succeeds with status 200 but the JSON breaks off, so the failure appears only in
    // parsing. The offer then closes without a confirm, announces the submission and stores no
    // award.
    rewards->SetAnswer("{\"entries_awarded\":", 200);
    ClaimPromo();
    Advance(4);
    EXPECT_EQ(submissions, 1);
    EXPECT_TRUE(prize->FooterInteractable());
    EXPECT_FALSE(fixed->blurImage->GetObject().ActiveSelf());
    EXPECT_FALSE(fixed->groupRoot->Enabled());
    EXPECT_FALSE(qor::Utils::QorDataManager::GetStoredData().dailyPrizeCache.maxEntries);
    EXPECT_FLOAT_EQ(qor::DailyPrize::userEntriesInfo.UserEntriesAwarded, 0);
}

TEST_F(FixedDecisionTest, TheClaimPlaysTheCountedVideoAndAFailedVideoStillShowsTheClaim)
{
    using Format = engine::sdk::IAdMediation::Format;
    auto& mediation = engine::sdk::LocalAdMediation::Instance();
    // With an ad loaded before the claim, the same ClaimPromo leads through the video.
    LoadDoublerAd(*config);
    // A watched video refreshes the prize status: the promo's reward is still listed there.
    engine::json::Value status = qor::testsupport::FakeDailyPrizeEndpoints::DefaultStatus();
    engine::json::Value listed = engine::json::Value::EmptyArray();
    listed.Push(qor::testsupport::FakeDailyPrizeEndpoints::Reward("promo_x", 12, true));
    status.Set("rewards", listed);
    fake.DailyPrize().SetStatus(status);
    rewards->SetAnswer(qor::testsupport::FakePrizeRewardEndpoints::Answer(9, 40));
    ClaimPromo();
    Advance(0.125);
    // The claim was recorded before the video: the video is the day's first fixed-reward one.
    EXPECT_EQ(ShownPlacement(), "GrandPrize_Fixed_Accepted_1");
    // The ending of the placement follows this stored count: 1 for this claim, 2 for the next.
    EXPECT_EQ(qor::Utils::QorDataManager::GetStoredData().grandPrizeFixedAd.GetCount(), 1);
    EXPECT_EQ(fixed->mainPanelLabel->Text(), "<b>0 bonus entries</b> claimed!");
    // The label stays at 0 while the video plays; its completion sets off the count to 9.
    ASSERT_TRUE(mediation.CompleteShow(Format::Rewarded, kDoublerUnit));
    Advance(4);
    EXPECT_EQ(fixed->mainPanelLabel->Text(), "<b>9 bonus entries</b> claimed!");
    EXPECT_TRUE(qor::Qor::AdCompleteEvent.Empty()); // the handler went with its one use
    EXPECT_TRUE(qor::Qor::AdFailedEvent.Empty());

    // A second claim's video fails to show: the claimed screen comes all the same.
    fixed->confirmBtn->Press();
    Advance(1);
    // The first video has been used, so another is loaded for the second claim to show.
    mediation.CompleteLoad(Format::Rewarded, kDoublerUnit);
    // The total moves from 40 to 44 with the 4 entries awarded.
    rewards->SetAnswer(qor::testsupport::FakePrizeRewardEndpoints::Answer(4, 44));
    ClaimPromo();
    // The first claim's PUT is still on record and already meets the wait inside ClaimPromo, so
    // the second is awaited by its number.
    ASSERT_TRUE(qor::testsupport::RunFramesUntil(
        [this] {
            return fake.RequestsTo("PUT", "/v1/prize/reward/monthlyprize").size() == 2 &&
                engine::HttpClient::Shared().PendingCount() == 0;
        },
        2000, std::chrono::milliseconds(2)));
    Advance(0.125);
    EXPECT_EQ(ShownPlacement(), "GrandPrize_Fixed_Accepted_2");
    // The award came with the answer to the PUT, so the count can run to 4 even though no video
    // was shown.
    mediation.FireDisplayFailed(Format::Rewarded, kDoublerUnit, {});
    Advance(4);
    EXPECT_EQ(fixed->mainPanelLabel->Text(), "<b>4 bonus entries</b> claimed!");
    EXPECT_EQ(submissions, 1); // the first offer's close only
}

} // namespace
