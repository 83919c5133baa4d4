/*
 * Creates the popup from its default template and drives it frame by frame. UseVariants puts a
 * configuration in place, Load picks a variant by its exact name and waits until loading ends, and
 * a press on a button leads to the confirm or cancel callback. The tests then read the canvases,
 * labels and buttons, the art requests at the fake server and the queued tracking events. A
 * variant that is missing confirms at once, while a load that takes too long hides the popup and
 * calls nobody.
 */
#include "tests/framework/core/HubFixture.h"
#include "tests/support/framework/FakeNavigationEndpoints.h"

#include "framework/consent/TransparencyPopup.h"
#include "framework/core/Communication.h"
#include "framework/core/QorDataManager.h"
#include "framework/records/GetAppServicesConfigResponse.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/json/Record.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

#include <string>
#include <vector>

using qor::Objects::TransparencyPopup;
using Config = qor::Responses::GetAppServicesConfigResponse;
using Role = qor::Utils::AppServicesHosts::Role;

namespace
{

class TransparencyPopupTest : public HubFixture
{
protected:
    void SetUp() override
    {
        HubFixture::SetUp();
        popup = TransparencyPopup::DefaultTemplate().Instantiate(nullptr);
        // Gives the new popup a frame to start before a test drives it.
        Frames(1);
        // Both callbacks write to one list, so a single comparison shows which came, how often and
        // in what order.
        popup->confirmBtnClick = [this] { calls.push_back("confirm"); };
        popup->cancelBtnClick = [this] { calls.push_back("cancel"); };
    }

    std::string Art(const std::string& name) const
    {
        // The address uses the fake's own assets host, so the downloads land there and ArtRequests
        // can count them by path.
        return "https://" + fake.Hosts().HostName(Role::Assets, qor::Qor::Env) + "/prizes/" + name + ".png";
    }

    Config::AppTransparencyPopup Variant(const std::string& name, const std::string& confirmAt,
                                         const std::string& cancelAt) const
    {
        // The texts and colours are chosen for the tests: "#00FF00" can be read and "not a colour"
        // cannot, and the cancel copy is too long for the full font size while "Allow" is short.
        Config::AppTransparencyPopup variant;
        variant.name = name;
        variant.bgImage = Art("ptt-bg-" + name);
        variant.headerCopy = "Stay in the game";
        variant.confirmBtnLocation = confirmAt;
        variant.confirmBtnCopy = "Allow";
        variant.confirmBtnColor = "#00FF00";
        variant.confirmBtnImage = Art("ptt-confirm");
        variant.cancelBtnLocation = cancelAt;
        variant.cancelBtnCopy = "Ask App Not to Track Me, Please";
        variant.cancelBtnColor = "not a colour";
        return variant;
    }

    void UseVariants(std::vector<Config::AppTransparencyPopup> variants, bool displayXBtn)
    {
        // Each call replaces the whole configuration and must come before the load. The cross
        // belongs to the app parameters and not to a variant, so it is set here once for all
        // variants.
        auto config = std::make_shared<Config>();
        config->popupVariants = std::move(variants);
        auto& transparency = config->app_params.emplace().appTransparency.emplace();
        transparency.displayXBtn = displayXBtn;
        transparency.xBtnImage = Art("ptt-x");
        qor::Uninav::ConfigResponse = config;
    }

    // Loads a variant until its content is shown (or the load ends otherwise).
    bool Load(const std::string& name)
    {
        popup->LoadPopup(name);
        // True says only that loading ended. A timeout or a missing variant ends it too, so the
        // tests still check what is on the screen.
        const bool done = qor::testsupport::RunFramesUntil([this] { return !popup->IsLoading(); });
        Frames(30); // the fades
        return done;
    }

    static bool Shown(const engine::Handle<engine::ui::Button>& button)
    {
        // A button that was never set counts as not shown. The alpha of the canvases plays no part
        // here and is checked separately.
        return button && button->GetObject().ActiveSelf();
    }

    std::size_t ArtRequests(const std::string& name) const { return fake.RequestsTo("GET", "/prizes/" + name + ".png").size(); }

    static std::vector<std::string> Events()
    {
        std::vector<std::string> out;
        // One line of text per event, such as "PTT_Shown {Image Name: ...}", so that a test can
        // compare the whole queue at once. An event without parameters ends in a single space.
        for (const auto& call : qor::Tracker::TrackingEventQueue())
            out.push_back(call.EventName + " " + (call.Parameters ? engine::sdk::PropertiesText(*call.Parameters) : ""));
        return out;
    }

    TransparencyPopup* popup = nullptr;
    std::vector<std::string> calls;
};

} // namespace

TEST_F(TransparencyPopupTest, AtStartItIsHiddenAndAMissingVariantCountsAsAgreedAtOnce)
{
    EXPECT_EQ(popup->canvas->Alpha(), 0.0f);
    EXPECT_FALSE(popup->canvas->BlocksRaycasts());
    UseVariants({Variant("a", "left", "right")}, true);
    // Only "a" is configured. The confirm is called inside LoadPopup, as the next line sees it
    // before a frame has run.
    popup->LoadPopup("A"); // names are compared exactly
    EXPECT_EQ(calls, (std::vector<std::string>{"confirm"}));
    EXPECT_FALSE(popup->IsLoading());
    // Enough frames for a fade to show up, had one been started.
    Frames(30);
    EXPECT_EQ(popup->canvas->Alpha(), 0.0f);
    EXPECT_TRUE(Events().empty());
    EXPECT_TRUE(fake.Requests().empty());
}

TEST_F(TransparencyPopupTest, LeftAndRightButtonsShareTheSmallerFontSizeAndTheTapsAreTracked)
{
    // The menu's parent: the frame covers the menu while shown, and goes home when hidden.
    engine::Object* menuParent = engine::Object::Create<engine::ui::RectTransform>("MenuCanvas");
    engine::Object::Create<engine::ui::RectTransform>("Menu", menuParent)->AddComponent<qor::HamburgerMenu>();
    Frames(1);
    // Taken before the load, because showing the popup moves its frame under the menu's parent.
    engine::Object* home = popup->canvas->GetObject().Parent();
    UseVariants({Variant("b", "left", "right")}, true);
    ASSERT_TRUE(Load("b"));
    EXPECT_EQ(popup->canvas->GetObject().Parent(), menuParent);
    EXPECT_TRUE(popup->canvas->BlocksRaycasts());
    EXPECT_EQ(popup->canvas->Alpha(), 1.0f);
    EXPECT_EQ(popup->contentCanvas->Alpha(), 1.0f);
    ASSERT_TRUE(Shown(popup->leftBtn) && Shown(popup->rightBtn));
    EXPECT_FALSE(Shown(popup->topBtn) || Shown(popup->bottomBtn));
    EXPECT_EQ(popup->leftBtnLabel->Text(), "Allow");
    // "#00FF00" is 0, 255, 0, which gives 0, 1, 0 here, with full alpha.
    EXPECT_EQ(popup->leftBtnLabel->GetColor(), (engine::Color{0, 1, 0, 1}));
    EXPECT_EQ(popup->rightBtnLabel->GetColor(), (engine::Color{1, 1, 1, 1})) << "an unreadable colour is white";
    EXPECT_EQ(popup->headerLabel->Text(), "Stay in the game");
    Frames(1);
    // Both labels take the smaller of their two sizes, so the short "Allow" shrinks along with the
    // long cancel copy. The next check shows that the shared size really lies below 60.
    EXPECT_EQ(popup->leftBtnLabel->CurrentFontSize(), popup->rightBtnLabel->CurrentFontSize());
    EXPECT_LT(popup->rightBtnLabel->CurrentFontSize(), 60.0f) << "the long cancel copy had to shrink";
    EXPECT_TRUE(popup->leftBtnImage->GetSprite());
    EXPECT_EQ(ArtRequests("ptt-x"), 1u);

    popup->leftBtn->Press();
    Frames(30);
    EXPECT_EQ(calls, (std::vector<std::string>{"confirm"}));
    EXPECT_EQ(popup->canvas->Alpha(), 0.0f);
    EXPECT_FALSE(popup->canvas->BlocksRaycasts());
    EXPECT_EQ(popup->canvas->GetObject().Parent(), home);
    // Both events name the background art, which tells the variants apart in the tracking.
    const std::string image = Art("ptt-bg-b");
    EXPECT_EQ(Events(), (std::vector<std::string>{"PTT_Shown {Image Name: " + image + "}",
                                                  "PTT_Tap {Option: Confirm, Image Name: " + image + "}"}));
}

TEST_F(TransparencyPopupTest, NoCancelPlaceLeavesTheCrossAndWithoutTheCrossNoArtIsFetched)
{
    UseVariants({Variant("c", "bottom", "none")}, true);
    ASSERT_TRUE(Load("c"));
    EXPECT_TRUE(Shown(popup->bottomBtn));
    EXPECT_FALSE(Shown(popup->leftBtn) || Shown(popup->rightBtn) || Shown(popup->topBtn));
    // With "none" there is no cancel button at all, so the cross is the way to decline. It uses
    // the cancel callback, but is tracked as Close.
    ASSERT_TRUE(Shown(popup->closeBtn));
    popup->closeBtn->Press();
    EXPECT_EQ(calls, (std::vector<std::string>{"cancel"}));
    EXPECT_EQ(Events().back(), "PTT_Tap {Option: Close, Image Name: " + Art("ptt-bg-c") + "}");

    // The first showing fetched the art of the cross, so the count has to start again for the
    // second.
    fake.ClearRequests();
    UseVariants({Variant("c", "bottom", "none")}, false);
    ASSERT_TRUE(Load("c"));
    EXPECT_FALSE(Shown(popup->closeBtn));
    EXPECT_EQ(ArtRequests("ptt-x"), 0u);
}

TEST_F(TransparencyPopupTest, TwoDismissalsAcrossTwoShowingsCountTwoOffers)
{
    UseVariants({Variant("d", "left", "right")}, false);
    // The count is kept in a file and need not start at zero, so the test adds to what it finds.
    const int before = qor::Utils::QorDataManager::GetAppIdData().idfaOfferCount;
    for (int round = 0; round < 2; ++round)
    {
        ASSERT_TRUE(Load("d"));
        ASSERT_TRUE(Shown(popup->rightBtn));
        // Variant "d" has its cancel on the right, so this press is a dismissal. The frames after
        // it let the popup fade out before the next round loads it again.
        popup->rightBtn->Press();
        Frames(30);
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"cancel", "cancel"}));
    EXPECT_EQ(qor::Utils::QorDataManager::GetAppIdData().idfaOfferCount, before + 2);
    // Stored at once: a fresh read of the file has it too.
    qor::Utils::QorDataManager::ResetStatics();
    EXPECT_EQ(qor::Utils::QorDataManager::GetAppIdData().idfaOfferCount, before + 2);
}

TEST_F(TransparencyPopupTest, MoreInfoSwapsTheArtBackAndForth)
{
    auto variant = Variant("e", "top", "bottom");
    variant.moreInfoBtn = true;
    variant.moreInfoBgImage = Art("ptt-more");
    UseVariants({variant}, false);
    ASSERT_TRUE(Load("e"));
    ASSERT_TRUE(Shown(popup->moreInfoBtn));
    EXPECT_EQ(popup->moreInfoLabel->Text(), "MORE INFO");
    // The swap is done within the press, so no frame is needed before the checks. It works through
    // alpha: the main art goes to 0 and the canvas with the other art to 1, and the second press
    // turns that round.
    popup->moreInfoBtn->Press();
    EXPECT_EQ(popup->moreInfoLabel->Text(), "LESS INFO");
    EXPECT_EQ(popup->bgImage->GetColor().a, 0.0f);
    EXPECT_EQ(popup->moreInfoBgCanvas->Alpha(), 1.0f);
    popup->moreInfoBtn->Press();
    EXPECT_EQ(popup->moreInfoLabel->Text(), "MORE INFO");
    EXPECT_EQ(popup->bgImage->GetColor().a, 1.0f);
}

TEST_F(TransparencyPopupTest, ALoadThatNeverEndsHidesAfterEightSecondsWithoutACallback)
{
    // "middle" is not one of the places the other tests use, which are left, right, top, bottom
    // and none. With it the load never gets as far as showing its content.
    UseVariants({Variant("f", "left", "middle")}, false);
    popup->LoadPopup("f");
    // LoadPopup is called directly because Load would wait for the end of loading. Here the frame
    // is already visible while the load still runs, which is the state to look at.
    ASSERT_TRUE(qor::testsupport::RunFramesUntil([this] { return popup->canvas->Alpha() == 1.0f; }));
    EXPECT_TRUE(popup->IsLoading());
    // The spinner turns while it waits.
    const float angle = popup->loadingIcon->LocalEulerAngles().z;
    Frames(10);
    EXPECT_NE(popup->loadingIcon->LocalEulerAngles().z, angle);
    // Half a second more than the limit, in which the fade-out has to finish as well.
    engine::Runtime::Current().RunFor(8.5);
    EXPECT_FALSE(popup->IsLoading());
    EXPECT_EQ(popup->canvas->Alpha(), 0.0f);
    EXPECT_EQ(popup->contentCanvas->Alpha(), 0.0f);
    // A timeout is no decision of the user: neither callback comes, and since the content never
    // appeared there is no PTT_Shown either.
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(Events().empty());
}

TEST_F(TransparencyPopupTest, TheFakesDefaultConfigurationCarriesAVariantThatShows)
{
    const std::string clientId = settings->GetAppServicesAccessByName(qor::Qor::Env)->clientId;
    auto config = std::make_shared<Config>();
    std::string text;
    ASSERT_TRUE(Run(
        [](std::string url, std::string* out) -> engine::Task<void>
        {
            // The lambda captures nothing and gets its data as parameters. A coroutine keeps its
            // parameters in its own frame, while captures would stay in the lambda object. The out
            // pointer leads to a local of the test, which is still there when Run returns.
            engine::Task<std::string> call = qor::Utils::Communication::ServerCallText("GET", url, {}, false, false);
            *out = co_await call;
        }(qor::Utils::Communication::HostUrl(Role::Assets, qor::testsupport::FakeNavigationEndpoints::ConfigPath(clientId)),
          &text)));
    ASSERT_TRUE(engine::json::FromJson(text, *config)) << text;
    ASSERT_TRUE(config->popupVariants && !config->popupVariants->empty());
    qor::Uninav::ConfigResponse = config;
    // Takes the first variant under whatever name it has, so the test does not depend on the names
    // in the fake's configuration.
    ASSERT_TRUE(Load(config->popupVariants->front().name));
    EXPECT_EQ(popup->contentCanvas->Alpha(), 1.0f);
    EXPECT_TRUE(Shown(popup->leftBtn) && Shown(popup->rightBtn) && Shown(popup->closeBtn));
    EXPECT_TRUE(popup->bgImage->GetTexture());
}
