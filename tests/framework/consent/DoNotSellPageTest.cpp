/*
 * Opens the do-not-sell page in the local web view, fires the messages a page sends and checks
 * what they change. Opening needs a configured page and takes the ids from the stored user, so
 * SetUp puts both in place first. A message can change the flag in the stored data and in the
 * current user, and the uuid in the stored data; in every case it refreshes the bar and closes the
 * view. A page of the accessible platform goes out through UrlClickedEvent instead and creates no
 * view.
 */
#include "tests/framework/consent/ConsentFixture.h"

#include "engine/ui/Screen.h"

using qor::ConsentManagement;
using qor::Qor;
using Level = qor::Qor::UserRegLevels;

namespace
{

class DoNotSellPageTest : public ConsentFixture
{
protected:
    void SetUp() override
    {
        ConsentFixture::SetUp();
        // The environment shows up in the page's address as env=STG.
        Qor::Env = Qor::Environment::Stg;
        ConfigWithPage("https://privacy.example/dns");
        user = User(Level::FULL_REG_GOLD, false, "g 1", "uuid-1");
    }

    // Opens the page and returns the stand-in that shows it.
    std::shared_ptr<engine::sdk::LocalWebView> Open()
    {
        ConsentManagement::OpenWebView();
        return Views().Last();
    }

    // The same object that QorUserService::User holds, so a change made by the consent code can be
    // read here.
    std::shared_ptr<qor::Objects::QorUser> user;
};

} // namespace

TEST_F(DoNotSellPageTest, ThePageOpensOverTheWholeScreenWithTheStoredIdsAndTheToolbar)
{
    const auto view = Open();
    ASSERT_TRUE(view);
    // The parameter e carries the stored Gmt, "g 1" encoded as g%201, and not the stored Emh.
    EXPECT_EQ(view->Url(), "https://privacy.example/dns?e=g%201&ccpauuId=uuid-1&propId=Vorbalina%20App&env=STG");
    EXPECT_EQ(view->CurrentFrame().width, engine::ui::Screen::Width());
    EXPECT_EQ(view->CurrentFrame().height, engine::ui::Screen::Height());
    EXPECT_TRUE(view->Shown());
    EXPECT_EQ(view->Calls().Lines().back(), "Show(noFade, noSlide, 0.4)");

    // The view's close control: allowed, the reference dropped, nothing stored.
    EXPECT_TRUE(view->FireCloseRequest());
    EXPECT_FALSE(ConsentManagement::WebView());
    EXPECT_EQ(Store::Ud.Ccpauuid, "uuid-1");
}

TEST_F(DoNotSellPageTest, TheMessageSetsDoNotSellFromTheThirdCharacterOfTheUspAndKeepsItWhenThereIsNone)
{
    struct Case
    {
        const char* message;
        bool before;
        bool after;
        const char* uuid;
    };
    // In "1YYN" the third character is Y, which sets the flag; the N in "1YNN" and the dash in
    // "1N-N" clear it. The uuid is taken on its own: "1Y" is too short to change the flag, yet u-3
    // is stored. With pm_cancel neither value is used, though both are there.
    const Case cases[] = {
        {"app://consent?usp=1YYN&ccpaUUID=u-2", false, true, "u-2"},
        {"app://consent?usp=1YNN", true, false, "uuid-1"},
        {"app://consent?usp=1N-N&ccpaUUID=", true, false, "uuid-1"},
        {"app://consent?action=save", true, true, "uuid-1"},   // no "usp"
        {"app://consent?usp=1Y&ccpaUUID=u-3", true, true, "u-3"}, // too short to say
        {"app://consent?action=pm_cancel&usp=1YYN&ccpaUUID=u-4", false, false, "uuid-1"},
    };
    MakeBar();
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.message);
        Store::Ud.DoNotSell = test.before;
        Store::Ud.Ccpauuid = "uuid-1";
        // The file must hold the state from before the message, so that the reload at the end can
        // tell a saved change from an old value.
        Store::SaveUserData();
        user = qor::QorUserService::User; // the bar's refresh may have loaded another one
        ASSERT_TRUE(user);
        user->DoNotSell = test.before;
        // The bar's refresh of the last round loaded the fake's configuration, which has no page.
        ConfigWithPage("https://privacy.example/dns");
        const auto view = Open();
        ASSERT_TRUE(view);
        // Read right before the message and compared before a frame runs, so the queue cannot
        // shrink in between.
        const int queuedBefore = qor::Controller::QueuedCount();
        ASSERT_TRUE(view->FireMessage(test.message));
        EXPECT_EQ(Store::Ud.DoNotSell, test.after);
        EXPECT_EQ(user->DoNotSell, test.after);
        EXPECT_EQ(Store::Ud.Ccpauuid, test.uuid);
        // In every case the bar refreshes and the page goes.
        EXPECT_GT(qor::Controller::QueuedCount(), queuedBefore);
        EXPECT_FALSE(view->IsOpen());
        EXPECT_FALSE(ConsentManagement::WebView());
        // What was saved is what a new run reads.
        const bool saved = Store::Ud.DoNotSell;
        // Memory is set to the opposite value first. Without that, a load that read nothing would
        // still pass.
        Store::Ud.DoNotSell = !saved;
        Store::LoadUserData();
        EXPECT_EQ(Store::Ud.DoNotSell, saved);
        // Lets the queued bar refresh end here, so that it cannot overwrite the user or the
        // configuration in the middle of the next round.
        Settle();
    }
}

TEST_F(DoNotSellPageTest, AnOptOutReachesTheAdSdksAtOnceAndClearsTheIdentityTokens)
{
    Mediation().SetAutoComplete(true);
    Mediation().Initialize();
    Frames(2);
    ASSERT_TRUE(Mediation().IsInitialized());
    // A token has to be there beforehand, or its clearing could not be seen.
    Mediation().SetExtraParameter("uid2_token", "t-1");
    Mediation().ClearCalls();

    auto view = Open();
    ASSERT_TRUE(view->FireMessage("app://consent?usp=1YYN"));
    EXPECT_TRUE(Mediation().DoNotSell());
    EXPECT_TRUE(Mediation().Calls().Contains("SetUserId"));
    for (const auto& [key, value] : Mediation().ExtraParameters())
    {
        // Both a token that was emptied and one that was removed altogether pass this check.
        if (key == "uid2_token" || key == "rampid_token")
        {
            EXPECT_EQ(value, "") << key;
        }
    }

    // No change: nothing more goes to the SDK.
    Mediation().ClearCalls();
    // Each message closes its page, so the next message needs a newly opened one.
    view = Open();
    ASSERT_TRUE(view->FireMessage("app://consent?usp=1YYN"));
    EXPECT_FALSE(Mediation().Calls().Contains("SetDoNotSell"));

    // Opting back in.
    view = Open();
    ASSERT_TRUE(view->FireMessage("app://consent?usp=1YNN"));
    EXPECT_FALSE(Mediation().DoNotSell());
    EXPECT_FALSE(user->DoNotSell);
}

TEST_F(DoNotSellPageTest, APageOfTheAccessiblePlatformOpensThroughTheHubWithoutAView)
{
    std::vector<std::string> opened;
    Qor::UrlClickedEvent += [&](const std::string& url) { opened.push_back(url); };
    ConfigWithPage("https://privacy.example/app-cpra/choices");
    // The web views are shared by the whole process, so the count is compared with its earlier
    // value and not with zero.
    const int before = Views().CreatedCount();
    ConsentManagement::OpenWebView();
    // The hub gets the configured address as it is, without the id and environment parameters that
    // the web view's address carries.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://privacy.example/app-cpra/choices"}));
    EXPECT_EQ(Views().CreatedCount(), before);
    EXPECT_FALSE(ConsentManagement::WebView());

    // Without a configured page nothing opens.
    opened.clear();
    qor::Uninav::ConfigResponse.reset();
    ConsentManagement::OpenWebView();
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(Views().CreatedCount(), before);
}
