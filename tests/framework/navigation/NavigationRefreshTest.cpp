/*
 * Runs the navigation bar's loading steps against fake services and checks which requests go out,
 * in what order, and what each answer leaves behind. A test either queues a whole refresh with
 * LoadUninav and lets Settle drain it, or drives a single step such as LoadConfig with Run.
 * Results land partly in the bar and the current user, and partly in static members of Uninav and
 * Qor. That shared state outlives a single step, so the order of loads within a test matters.
 */
#include "tests/framework/navigation/NavigationFixture.h"

#include "framework/navigation/UninavDropdowns.h"
#include "framework/navigation/UninavScreen.h"
#include "framework/records/GetAppServicesConfigResponse.h"

#include "engine/core/Log.h"
#include "engine/culture/Culture.h"
#include "engine/text/Label.h"
#include "engine/sdk/LocalJavaBridge.h"
#include "engine/ui/Button.h"


using qor::Qor;
using qor::Uninav;
using qor::testsupport::FakeAppServices;
using qor::testsupport::FakeNavigationEndpoints;
using L = qor::Qor::UserRegLevels;

namespace
{

// Adds a recorder for opened links to the navigation fixture. BarWithVipHelp hooks the recorder
// up, and PressVipHelp then reads from it.
class NavigationRefresh : public NavigationFixture
{
protected:
    // The bar with a VIP panel whose help button records the URL it opens.
    Uninav* BarWithVipHelp()
    {
        engine::Object* object = engine::Object::Create("Bar");
        auto* vip = object->AddComponent<qor::UninavDropdowns::VipDropdown>();
        vip->vipHelpButton = object->AddComponent<engine::ui::Button>();
        auto* bar = object->AddComponent<Uninav>();
        // The dropdown is attached before the frame is stepped, so the bar already has it when it
        // starts. Call this helper once per test: each call adds another handler to the static
        // event, and a link would then be recorded twice.
        bar->vipDropdown = vip;
        Frames(1);
        Qor::UrlClickedEvent += [this](const std::string& url) { opened.push_back(url); };
        return bar;
    }

    std::string PressVipHelp(Uninav* bar)
    {
        // Clearing first ties the result to this press. The placeholder text separates "no event
        // was raised" from an event that carried an empty address.
        opened.clear();
        bar->vipDropdown->vipHelpButton->Press();
        return opened.empty() ? std::string("(nothing)") : opened.back();
    }

    // Resolved from Qor::Env at the time of the call, so the expected links follow the environment
    // the fixture runs in.
    std::string StaticHost() const { return fake.Hosts().HostName(qor::Utils::AppServicesHosts::Role::StaticContent, Qor::Env); }

    Calls opened;
};

TEST_F(NavigationRefresh, BeforeStartOnlyAForcedRefreshQueuesAndEachRefreshQueuesItsFullSet)
{
    // Created, not started yet.
    auto* bar = engine::Object::Create("Bar")->AddComponent<Uninav>();
    // An unforced call before the bar has started is dropped: it adds neither a queue entry nor an
    // action. The forced call below gets through in the same state.
    bar->LoadUninav(false);
    EXPECT_EQ(qor::Controller::QueuedCount(), 0);
    EXPECT_TRUE(Uninav::Actions.empty());
    bar->LoadUninav(true);
    EXPECT_EQ(qor::Controller::QueuedCount(), 4); // status, data, configuration, interface
    EXPECT_EQ(Uninav::Actions.size(), 1u);

    MakeService<qor::HamburgerMenu>("Menu");
    MakeService<qor::DailyPrize>("Prize");
    MakeService<qor::RedemptionCenter>("Exchange");
    MakeService<qor::LevelUpGame>("Wheel");
    Settle();
    // Settling runs off what the forced call and the new services queued. The queue, the actions
    // and the levels list are then emptied so that the counts below start from zero and the levels
    // have to be fetched again.
    qor::Controller::ClearQueue();
    Uninav::Actions.clear();
    Uninav::QorUserLevelsList.clear();
    SignIn(L::MINI_REG);
    // Cleared after the sign-in, so that only requests made by the two refreshes are compared.
    fake.ClearRequests();
    bar->LoadUninav(false);
    bar->LoadUninav(false);
    // Two refreshes of eight steps each. The bare bar queued four; with the four services present
    // and a user signed in, the set is twice as long. The second call is not merged into the
    // first.
    EXPECT_EQ(qor::Controller::QueuedCount(), 16);
    EXPECT_EQ(Uninav::Actions.size(), 2u);
    int loaded = 0;
    Qor::UninavLoadedEvent += [&] { ++loaded; };
    ASSERT_TRUE(Settle());
    const std::string config = "GET " + ConfigPath();
    // The requests one refresh leaves, in queue order. Eight steps produce only these four,
    // because the rest have nothing to send here.
    const Calls set{"GET /v1/user/status", "POST /v2/feature", config, "GET /v1/prize/status/dailyprize"};
    Calls expected = set;
    expected.insert(expected.end(), set.begin(), set.end());
    // The level icon came with the first refresh; both level-details steps here find it cached.
    Calls seen = Requests();
    // The levels list is fetched once, alongside the queue, after the first configuration.
    const auto levels = std::find(seen.begin(), seen.end(), "GET /v1/rewards/levels");
    // Must stop the test on failure, since erasing the end iterator is undefined. Only the first
    // match is erased, so a second levels request would stay in the list and break the comparison.
    ASSERT_NE(levels, seen.end());
    seen.erase(levels);
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(loaded, 2);
    EXPECT_TRUE(bar->ShowsRegisteredLayout());
    EXPECT_TRUE(fake.Unrouted().empty());
}

TEST_F(NavigationRefresh, ConfigurationInstallsMakerLinksWithTheAccountIdsAndSurvivesAFailedLoad)
{
    Uninav* bar = BarWithVipHelp();
    SignIn(L::FULL_REG_GOLD, "G 1");
    engine::json::Value config = FakeNavigationEndpoints::DefaultConfig();
    Run(bar->LoadConfig());
    Settle(); // the levels list, fetched alongside
    ASSERT_NE(Uninav::ConfigResponse, nullptr);
    // Holding the first response keeps it alive, so the later inequality check cannot be misled by
    // a new object placed at the same address.
    const auto first = Uninav::ConfigResponse;
    EXPECT_EQ(Uninav::RedemptionUrl, "https://" + StaticHost() + "/rewards/feed/prizes");
    EXPECT_EQ(Uninav::RedemptionCategoriesUrl, "https://" + StaticHost() + "/rewards/feed/categories");
    // The link has no query yet, so the ids start with a question mark. The account id "G 1" is
    // escaped to G%201.
    EXPECT_EQ(PressVipHelp(bar), "https://" + StaticHost() + "/vip?gmt=G%201&emh=e-1");
    const auto request = fake.LastRequestTo("GET", ConfigPath());
    ASSERT_TRUE(request);
    // The configuration is requested from the Assets host, although the links it contains point to
    // the static content host. The path alone would not show this.
    EXPECT_EQ(request->Header("Host"), fake.Hosts().HostName(qor::Utils::AppServicesHosts::Role::Assets, Qor::Env));

    // A link that has a query already; then one on another site, which gets no account ids.
    const auto params = [&](const char* url)
    {
        // Builds on the default configuration and replaces only the VIP links, working outwards:
        // the link goes into vip_links, that into app_params, and that into the whole.
        engine::json::Value changed = config;
        engine::json::Value app = changed.Get("app_params");
        app.Set("vip_links", engine::json::Value::EmptyObject());
        engine::json::Value vip = engine::json::Value::EmptyObject();
        vip.Set("vip_page_url", url);
        app.Set("vip_links", vip);
        changed.Set("app_params", app);
        return changed;
    };
    // The {static} placeholder becomes the static content host. As tab=2 already opens the query,
    // the ids are joined with an ampersand.
    Navigation().SetConfig(params("https://{static}/vip?tab=2"));
    Run(bar->LoadConfig());
    EXPECT_EQ(PressVipHelp(bar), "https://" + StaticHost() + "/vip?tab=2&gmt=G%201&emh=e-1");
    Navigation().SetConfig(params("https://elsewhere.example/vip"));
    Run(bar->LoadConfig());
    EXPECT_EQ(PressVipHelp(bar), "https://elsewhere.example/vip");
    // Three loads have run by now. Each must replace the button's action; if they were added up,
    // one press would open several links.
    EXPECT_EQ(bar->vipDropdown->vipHelpButton->onClick.ListenerCount(), 1);

    // Failed and unreadable loads keep the configuration that is there.
    const auto kept = Uninav::ConfigResponse;
    EXPECT_NE(kept, first);
    // One answer fails outright and the other cannot be read. The pointer is compared, so the same
    // object has to stay in place, not an equal one.
    for (auto failure : {FakeAppServices::Failure::ServerError, FakeAppServices::Failure::Malformed})
    {
        fake.Fail("GET", ConfigPath(), failure, 1);
        Run(bar->LoadConfig());
        EXPECT_EQ(Uninav::ConfigResponse, kept);
    }
    Settle();
    // Five configuration loads have run, two of them failing, yet the levels were requested once.
    EXPECT_EQ(fake.CountOf("GET", "/v1/rewards/levels"), 1u); // only while the list was empty
    ASSERT_EQ(Uninav::QorUserLevelsList.size(), 12u);
    EXPECT_EQ(Uninav::QorUserLevelsList[11].name, "red_diamond");
}

TEST_F(NavigationRefresh, NotConnectedTheDataConfigurationAndInterfaceStepsSendNothing)
{
    engine::sdk::AdvertisingIdInfo missing;
    // The failed lookup has to be set up before the bar is made, because the bar asks for the id
    // while starting. The log capture is also opened first, to catch that message.
    missing.ok = false;
    missing.error = "no play services";
    engine::sdk::LocalJavaBridge::Instance().SetAdvertisingIdInfo(missing);
    Qor::DeviceId = "kept";
    engine::LogCapture log;
    auto* bar = MakeService<Uninav>("Bar");
    EXPECT_TRUE(log.Contains(engine::Log::Level::Info, "[QOR Framework] Android Advertising Id Not Found"));
    EXPECT_EQ(Qor::DeviceId, "kept");

    // No token can be had, so the user status call does not connect either.
    fake.Fail("POST", "/v1/auth/token", FakeAppServices::Failure::ServerError);
    int loaded = 0;
    Qor::UninavLoadedEvent += [&] { ++loaded; };
    // The refresh is forced and fully drained, so the zero counts below come from the steps
    // themselves holding back, not from an empty queue.
    bar->LoadUninav(true);
    Settle();
    EXPECT_EQ(fake.CountOf("POST", "/v2/feature"), 0u);
    EXPECT_EQ(fake.CountOf("GET", ConfigPath()), 0u);
    EXPECT_EQ(loaded, 0);
    EXPECT_EQ(Uninav::ConfigResponse, nullptr);
}

TEST_F(NavigationRefresh, NavigationAnswersFillBalancesAndLevelAndBadAnswersChangeNothing)
{
    // Fixes the digit grouping, so 12345 is shown as "12,345" whatever the machine's own culture
    // is.
    engine::Culture::SetCurrent(engine::Culture::Get("en-US"));
    auto* bar = qor::UninavScreen::Bar().Instantiate(nullptr);
    Frames(1);
    auto user = SignIn(L::MINI_REG);
    engine::json::Value answer = FakeNavigationEndpoints::DefaultFeature();
    engine::json::Value balance = engine::json::Value::EmptyObject();
    balance.Set("tokens", 12345);
    balance.Set("tokens_alltime", 20000);
    answer.Set("balance", balance);
    Navigation().SetFeature(answer);
    Run(bar->LoadUninavData());
    EXPECT_EQ(user->TokenBalance, 12345);
    EXPECT_EQ(user->AllTimeTokens, 20000);
    EXPECT_EQ(bar->prizeDropdown->amount->Text(), "12,345");
    ASSERT_TRUE(bar->RewardsLevelData);
    EXPECT_EQ(bar->RewardsLevelData->level_name, "bronze");

    engine::json::Value emptyLevels = answer;
    engine::json::Value uninav = emptyLevels.Get("uninav");
    uninav.Set("rewards_level", engine::json::Value::EmptyArray());
    emptyLevels.Set("uninav", uninav);
    // An empty balance object is different from a missing one: it is read as zero tokens, while an
    // answer without the part leaves the balance alone.
    emptyLevels.Set("balance", engine::json::Value::EmptyObject());
    struct Case
    {
        const char* what;
        std::string text;
        std::int64_t balance;
    };
    // The order matters. The first two cases expect the 12345 left by the load above, so the case
    // that sets the balance to zero comes last.
    const Case cases[] = {
        {"unreadable", "{\"balance\":{\"tokens\":\"many\"}}", 12345},
        {"neither part", "{}", 12345},
        {"no rewards level, zero balance", emptyLevels.Dump(), 0},
    };
    for (const Case& c : cases)
    {
        fake.Route("POST", FakeNavigationEndpoints::kFeaturePath, qor::testsupport::Reply::Json(200, c.text));
        Run(bar->LoadUninavData());
        EXPECT_EQ(user->TokenBalance, c.balance) << c.what;
        ASSERT_TRUE(bar->RewardsLevelData) << c.what;
        EXPECT_EQ(bar->RewardsLevelData->level_name, "bronze") << c.what;
    }

    // Without a current user the answer touches nothing.
    qor::QorUserService::User.reset();
    // The local pointer still holds the user after the service lets go of it. The answer carries
    // 12345 again, so a balance still at zero shows that it was ignored.
    Navigation().SetFeature(answer);
    fake.Unroute("POST", FakeNavigationEndpoints::kFeaturePath);
    fake.Route("POST", FakeNavigationEndpoints::kFeaturePath, qor::testsupport::Reply::Json(200, answer.Dump()));
    Run(bar->LoadUninavData());
    EXPECT_EQ(user->TokenBalance, 0);
}

TEST_F(NavigationRefresh, GuestsAndSilverUsersGetTheLoggedOutLayout)
{
    auto* bar = MakeService<Uninav>("Bar");
    // One bar goes through all five levels, so the layout has to switch between runs.
    // FULL_REG_SILVER counts as logged out here, whereas MINI_REG counts as registered.
    const std::pair<L, bool> cases[] = {
        {L::Guest, false}, {L::FULL_REG_SILVER, false}, {L::MINI_REG, true}, {L::MINI_REG_PLUS, true}, {L::FULL_REG_GOLD, true}};
    for (const auto& [level, registered] : cases)
    {
        SignIn(level);
        Run(bar->LoadInterface(false));
        EXPECT_EQ(bar->ShowsRegisteredLayout(), registered) << engine::EnumName(level);
    }
}

} // namespace
