#include "tests/framework/dailyprize/DailyPrizeFixture.h"

#include "framework/core/Tracker.h"
#include "framework/dailyprize/DailyPrizeScreen.h"
#include "framework/dailyprize/PrizeBoxView.h"
#include "framework/records/GetAppServicesConfigResponse.h"

#include "engine/core/Transform.h"
#include "engine/ui/Screen.h"

namespace
{

using PrizeFake = qor::testsupport::FakeDailyPrizeEndpoints;

// The swivel panel and the more-winners panel of the screen as the app lays it out.
class SwivelPanelTest : public DailyPrizeFixture
{
protected:
    void SetUp() override
    {
        DailyPrizeFixture::SetUp();
        engine::ui::Screen::SetSize(1080, 1920);
        auto config = std::make_shared<qor::Responses::GetAppServicesConfigResponse>();
        config->featured_prize = "weeklyprize";
        config->app_params.emplace();
        qor::Uninav::ConfigResponse = config;
        // Half past the hour: the footer's countdown goes on through the test.
        engine::json::Value status = PrizeFake::StatusWithManifest();
        status.Set("time_to_contest_end", std::int64_t{(5 * 3600 + 1800) * 1000});
        fake.DailyPrize().SetStatus(status);
        SignIn(Levels::FULL_REG_GOLD);
    }

    // The screen, started, after its first refresh.
    void Build()
    {
        engine::Object* canvas = Node("Framework Canvas", nullptr);
        canvas->AddComponent<engine::ui::Canvas>();
        engine::Object* root = Node("Daily Prize", canvas);
        auto& rect = root->TransformAs<engine::ui::RectTransform>();
        rect.SetAnchors({0, 0}, {1, 1});
        rect.SetOffsets({0, 0}, {0, 0});
        prize = qor::DailyPrizeScreen::Build(*root);
        view = prize->GetComponent<qor::DailyPrizeView>();
        // The places as laid out, before the panels go below the screen.
        headerHome = Y(view->headerTransform);
        bodyHome = Y(view->bodyTransform);
        moreWinnersHome = Y(view->moreWinnersTransform);
        buttonHome = view->howItWorksBtnTransform->LocalPosition().y;
        Frames(1);
        ASSERT_TRUE(Settle());
        height = engine::ui::Screen::Height();
        qor::Qor::DailyPrizeSwivelOpened += [this] { ++opened; };
        qor::Qor::DailyPrizeSwivelClosed += [this] { ++closed; };
    }

    static float Y(const engine::Handle<engine::Transform>& frame) { return frame->Position().y; }
    float Header() const { return Y(view->headerTransform); }
    float Body() const { return Y(view->bodyTransform); }
    static bool Shown(const engine::Handle<engine::Transform>& frame)
    {
        return frame->GetObject().ActiveSelf();
    }
    // Frames of `seconds`, with the header's and the body's heights after each.
    std::vector<std::pair<float, float>> Track(double seconds)
    {
        std::vector<std::pair<float, float>> heights;
        for (double done = 0; done < seconds - 1e-9; done += 0.0625)
        {
            Advance(0.0625);
            heights.emplace_back(Header(), Body());
        }
        return heights;
    }

    float headerHome = 0, bodyHome = 0, moreWinnersHome = 0, buttonHome = 0, height = 0;
    int opened = 0, closed = 0;
};

TEST_F(SwivelPanelTest, TheFooterRaisesThePanelFromBelowTheScreenAndItsCloseButtonLowersIt)
{
    Build();
    ASSERT_GT(height, 0);
    EXPECT_NEAR(Header(), headerHome - height, 0.01f);
    EXPECT_NEAR(Body(), bodyHome - height, 0.01f);

    prize->footerPrizeBtn->Press();
    EXPECT_EQ(opened, 1);
    // The opening is tracked under the shown prize's word, always as a manual one.
    int manualOpenings = 0;
    for (const auto& call : qor::Tracker::TrackingEventQueue())
        if (call.EventName == qor::DailyPrize::PrizeTrackingString() + "_Swivel_Open" && call.Parameters)
            for (const auto& [name, value] : *call.Parameters)
                manualOpenings += name == "Method" && engine::sdk::ValueText(value) == "Manual" ? 1 : 0;
    EXPECT_EQ(manualOpenings, 1);
    EXPECT_TRUE(Shown(view->entriesPanelTransform));
    EXPECT_TRUE(Shown(view->uiBlockerHeader));
    const auto rise = Track(1.5);
    // The body rises from the start, the header from 0.23 s; both climb all the way and stop home.
    EXPECT_GT(rise[1].second, bodyHome - height);
    EXPECT_NEAR(rise[2].first, headerHome - height, 0.01f);
    for (std::size_t i = 1; i < rise.size(); ++i)
    {
        EXPECT_GE(rise[i].first, rise[i - 1].first - 1e-3f);
        EXPECT_GE(rise[i].second, rise[i - 1].second - 1e-3f);
    }
    EXPECT_NEAR(Header(), headerHome, 0.01f);
    EXPECT_NEAR(Body(), bodyHome, 0.01f);
    EXPECT_TRUE(prize->uiCanvasGroup->BlocksRaycasts());

    // While open the footer does nothing; the close button, bound once the footer has faded in,
    // closes the panel.
    prize->footerPrizeBtn->Press();
    EXPECT_EQ(opened, 1);
    ASSERT_EQ(prize->topCloseBtn->onClick.ListenerCount(), 1);
    prize->topCloseBtn->Press();
    const auto fall = Track(1.0);
    EXPECT_EQ(fall[6].first < headerHome && fall[6].first > headerHome - height, true); // the header, mid-way
    EXPECT_NEAR(fall[9].second, bodyHome - height, 0.01f); // the body, down at 0.57 s
    for (std::size_t i = 1; i < fall.size(); ++i)
    {
        EXPECT_LE(fall[i].first, fall[i - 1].first + 1e-3f);
        EXPECT_LE(fall[i].second, fall[i - 1].second + 1e-3f);
    }
    EXPECT_NEAR(Header(), headerHome - height, 0.01f);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(prize->uiCanvasGroup->BlocksRaycasts());

    // Down again, the footer opens it once more; with the footer's interactions off (the hub closes
    // the panel first) a tap does nothing until they are on again.
    prize->footerPrizeBtn->Press();
    EXPECT_EQ(opened, 2);
    qor::Qor::DisableDailyPrizeInteractions();
    EXPECT_FALSE(prize->IsPanelOpen());
    Advance(1.0);
    prize->footerPrizeBtn->Press();
    EXPECT_EQ(opened, 2);
    qor::Qor::EnableDailyPrizeInteractions();
    prize->footerPrizeBtn->Press();
    EXPECT_EQ(opened, 3);
}

TEST_F(SwivelPanelTest, APartialOpeningStopsLowerWithoutTheEntriesPanelAndAFullOneRestoresTheButton)
{
    Build();
    const float partialPlace = view->partialHowItWorksTransform->LocalPosition().y;
    ASSERT_NE(partialPlace, buttonHome);
    qor::Qor::PopPartialPrizeUi();
    EXPECT_FALSE(Shown(view->entriesPanelTransform));
    EXPECT_FALSE(Shown(view->uiBlockerHeader));
    Advance(0.25);
    EXPECT_EQ(view->howItWorksBtnTransform->LocalPosition().y, buttonHome);
    Advance(1.25);
    EXPECT_EQ(view->howItWorksBtnTransform->LocalPosition().y, partialPlace);
    EXPECT_NEAR(Header(), headerHome - 0.4f * height, 0.01f);
    EXPECT_NEAR(Body(), bodyHome - 0.4f * height, 0.01f);

    // A partial panel closes like a full one; the button keeps its place until the next opening.
    prize->HideUi();
    Advance(1.0);
    EXPECT_NEAR(Header(), headerHome - height, 0.01f);
    EXPECT_NEAR(Body(), bodyHome - height, 0.01f);
    EXPECT_EQ(view->howItWorksBtnTransform->LocalPosition().y, partialPlace);
    prize->footerPrizeBtn->Press();
    EXPECT_EQ(view->howItWorksBtnTransform->LocalPosition().y, buttonHome);
    EXPECT_TRUE(Shown(view->entriesPanelTransform));
    Advance(1.5);
    EXPECT_NEAR(Header(), headerHome, 0.01f);
}

TEST_F(SwivelPanelTest, TheMoreWinnersPanelListsTheEarlierDrawingsAndSlidesInAndOut)
{
    Build();
    // One box per earlier drawing, the previous drawing's first.
    std::vector<std::string> rows;
    for (const auto& made : prize->moreWinnersTransforms)
        rows.push_back(made->GetComponent<qor::PrizeBoxView>()->prizeLabel->Text());
    EXPECT_EQ(rows, (std::vector<std::string>{"Old Prize", "Pending Prize", "Delivered Prize"}));
    EXPECT_EQ(prize->moreWinnersContainer->GetObject().ChildCount(), 3);
    EXPECT_EQ(prize->moreWinnersTransforms[0]->GetComponent<qor::PrizeBoxView>()->nameLabel->Text(),
              "Jane D.");

    // Hidden below the screen until its button is tapped.
    const auto& group = view->moreWinnersCanvasGroup;
    EXPECT_EQ(group->Alpha(), 0.0f);
    EXPECT_FALSE(group->BlocksRaycasts());
    EXPECT_FALSE(view->moreWinnersGroupRoot->Enabled());
    EXPECT_NEAR(Y(view->moreWinnersTransform), moreWinnersHome - height, 0.01f);

    prize->footerPrizeBtn->Press();
    Advance(1.5);
    prize->moreWinnersBtn->Press();
    EXPECT_TRUE(group->BlocksRaycasts());
    EXPECT_TRUE(view->moreWinnersGroupRoot->Enabled());
    Advance(0.25);
    EXPECT_NEAR(group->Alpha(), 1.0f, 1e-4f);
    Advance(0.75);
    EXPECT_NEAR(Y(view->moreWinnersTransform), moreWinnersHome, 0.01f);

    // Opened twice, it still has one close listener; closing slides it down and leaves the screen
    // reader's group, while it stays drawn.
    prize->moreWinnersBtn->Press();
    EXPECT_EQ(view->moreWinnersTopCloseBtn->onClick.ListenerCount(), 1);
    Advance(1.0);
    view->moreWinnersTopCloseBtn->Press();
    EXPECT_EQ(view->moreWinnersTopCloseBtn->onClick.ListenerCount(), 0);
    Advance(0.125);
    EXPECT_NEAR(Y(view->moreWinnersTransform), moreWinnersHome, 0.01f); // it starts 0.13 s in
    Advance(0.5);
    EXPECT_NEAR(Y(view->moreWinnersTransform), moreWinnersHome - height, 0.01f);
    EXPECT_FALSE(view->moreWinnersGroupRoot->Enabled());
    EXPECT_EQ(group->Alpha(), 1.0f);
    // The swivel under it is still open.
    EXPECT_TRUE(prize->IsPanelOpen());
}

// A picture path that begins with "midtier" is fetched from the mid-tier host without that prefix;
// any other path, the current prize's too, from the assets host.
TEST_F(SwivelPanelTest, MoreWinnersPicturesUnderMidtierComeFromTheMidTierHost)
{
    const auto drawing = [](const std::string& date, const std::string& name, const std::string& picture) {
        engine::json::Value contest = PrizeFake::Contest(date, date + "T21:00:00", name, "10.00");
        engine::json::Value prize = contest.Get("prize");
        prize.Set("prize_main_image", picture);
        contest.Set("prize", prize);
        return contest;
    };
    engine::json::Value contests = engine::json::Value::EmptyArray();
    contests.Push(drawing("2099-12-18", "Big Prize", "midtier/prizes/images/Big-Prize.png"));
    contests.Push(drawing("2024-04-30", "Old Prize", "midtier/prizes/images/Old-Prize.png"));
    contests.Push(drawing("2024-04-23", "Older Prize", "midtier/prizes/images/Older-Prize.png"));
    contests.Push(drawing("2024-04-16", "Oldest Prize", "prizes/images/midtier-Oldest.png"));
    engine::json::Value manifest = engine::json::Value::EmptyObject();
    manifest.Set("contest", contests);
    fake.DailyPrize().SetManifest(manifest);
    Build();

    using Role = qor::Utils::AppServicesHosts::Role;
    const auto hostOf = [this](const std::string& path) {
        const auto request = fake.LastRequestTo("GET", path);
        if (!request)
            return std::string("none");
        const std::string host = request->Header("Host");
        return host.substr(0, host.find(':'));
    };
    const std::string midTier = fake.Hosts().HostName(Role::MidTier, qor::Qor::Env);
    const std::string assets = fake.Hosts().HostName(Role::Assets, qor::Qor::Env);
    EXPECT_EQ(hostOf("/prizes/images/Old-Prize.png"), midTier);
    EXPECT_EQ(hostOf("/prizes/images/Older-Prize.png"), midTier);
    EXPECT_EQ(hostOf("/prizes/images/midtier-Oldest.png"), assets);
    EXPECT_EQ(hostOf("midtier/prizes/images/Big-Prize.png"), "none");
    EXPECT_EQ(hostOf("/midtier/prizes/images/Big-Prize.png"), assets); // 404 there: the card keeps no picture
    ASSERT_EQ(prize->moreWinnersTransforms.size(), 3u);
    for (const auto& made : prize->moreWinnersTransforms)
        EXPECT_TRUE(made->GetComponent<qor::PrizeBoxView>()->prizeImage->GetTexture())
            << made->GetComponent<qor::PrizeBoxView>()->prizeLabel->Text();
}

// A swivel skin that combines header and body puts the body under the header, in its place on screen:
// only the header moves and the body rides along; the titles and backgrounds follow the skin.
TEST_F(SwivelPanelTest, ACombiningSkinHangsTheBodyFromTheHeader)
{
    qor::QorSettings::Instance().prizeSwivelSkin = "Combined";
    resources["Combined"] = R"({"type":"PrizeSwivelData","combineHeaderAndBody":true,"headerFgFont":""})";
    Build();
    EXPECT_EQ(view->bodyTransform->Parent(), view->headerTransform.Get());
    EXPECT_NEAR(Body(), bodyHome - height, 0.01f);
    EXPECT_FALSE(view->headerLabel->GetObject().ActiveSelf());
    EXPECT_TRUE(view->headerCombinedBodyLabel->GetObject().ActiveSelf());
    EXPECT_FALSE(view->headerCombinedBodyLabelFg->GetObject().ActiveSelf());
    EXPECT_FALSE(view->bodyBgImage->GetObject().ActiveSelf());

    prize->footerPrizeBtn->Press();
    Advance(0.125);
    EXPECT_NEAR(Body(), bodyHome - height, 0.01f); // the header starts at 0.23 s, the body with it
    Advance(1.375);
    EXPECT_NEAR(Header(), headerHome, 0.01f);
    EXPECT_NEAR(Body(), bodyHome, 0.01f);
    prize->HideUi();
    Advance(1.0);
    EXPECT_NEAR(Body(), bodyHome - height, 0.01f);
}

} // namespace

namespace
{

TEST_F(SwivelPanelTest, TheHeaderLinksFollowTheFeaturedPrizeAtTheTap)
{
    auto& params = *qor::Uninav::ConfigResponse->app_params;
    params.privacyPolicy = "https://p.test/privacy";
    params.WeeklyPrizeRules = "https://p.test/weekly-rules";
    params.WeeklyPrizeFacts = "https://p.test/weekly-facts";
    params.GrandPrizeRules = "https://p.test/grand-rules";
    Build();
    EXPECT_EQ(prize->headerLabel->Text(),
              "<link=\"https://p.test/privacy\">Privacy Policy</link>|  "
              "<link=\"https://p.test/weekly-rules\">Official Rules</link>  |  "
              "<link=\"https://p.test/weekly-facts\">Prize Facts</link>");

    std::vector<std::string> opened;
    qor::Qor::UrlClickedEvent += [&](const std::string& url) { opened.push_back(url); };
    prize->privacyBtn->Press();
    prize->factsBtn->Press();
    // The configuration changes its featured prize: the rules button opens the grand prize's rules.
    qor::Uninav::ConfigResponse->featured_prize = "monthlyprize";
    prize->rulesBtn->Press();
    EXPECT_EQ(opened, (std::vector<std::string>{"https://p.test/privacy", "https://p.test/weekly-facts",
                                                "https://p.test/grand-rules"}));
}

} // namespace
