#include "tests/framework/core/HubFixture.h"

#include "engine/text/Label.h"

#include "framework/dailyprize/PrizeImage.h"
#include "framework/records/AppServicesData.h"
#include "framework/records/GetAppServicesConfigResponse.h"
#include "framework/records/QorUser.h"
#include "framework/core/Communication.h"
#include "framework/core/QorDataManager.h"
#include "framework/ui/AccessibleWebView.h"
#include "tests/framework/accessibility/FakeHttpClient.h"

#include "engine/access/ScreenReader.h"
#include "engine/core/Log.h"
#include "engine/sdk/LocalAttribution.h"
#include "engine/sdk/LocalJavaBridge.h"
#include "engine/sdk/LocalProductAnalytics.h"
#include "engine/sdk/LocalUrlOpener.h"

#include <string>
#include <vector>

using qor::Qor;

namespace
{

// Adds nothing to the fixture; the derived class only gives these tests their own suite name.
class QorHubTest : public HubFixture
{
};

// --- events ---------------------------------------------------------------------------------------

TEST_F(QorHubTest, AddedHandlerRunsBesideOthersAndAssignmentSilencesThem)
{
    // One list shared by both handlers records their order as well as their number, so the
    // comparison also fails if "b" runs before "a".
    std::vector<std::string> calls;
    Qor::DailyPrizeSwivelClosed += [&] { calls.push_back("a"); };
    Qor::DailyPrizeSwivelClosed += [&] { calls.push_back("b"); };
    Qor::DailyPrizeSwivelClosed.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));

    calls.clear();
    // Plain assignment drops both handlers added above, so this raise yields one entry and not
    // three.
    Qor::DailyPrizeSwivelClosed = [&] { calls.push_back("only"); };
    Qor::DailyPrizeSwivelClosed.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"only"}));
}

TEST_F(QorHubTest, HandlerThatRemovesItselfRanThisTimeNotNext)
{
    int selfCalls = 0;
    int otherCalls = 0;
    // The handler is kept in a named variable so that -= can be given the same one that += added.
    // It is declared before it is assigned because the lambda refers to it by reference.
    engine::EventHandler<const qor::Objects::QorUser&> self;
    self = [&](const qor::Objects::QorUser&)
    {
        ++selfCalls;
        // The removal happens while the raise is still going through the handlers, and the handler
        // added after this one must still run in that same raise.
        Qor::UserLoadedEvent -= self;
    };
    Qor::UserLoadedEvent += self;
    Qor::UserLoadedEvent += [&](const qor::Objects::QorUser&) { ++otherCalls; };

    const qor::Objects::QorUser user{qor::Responses::LocalUserData{}};
    Qor::UserLoadedEvent.Invoke(user);
    Qor::UserLoadedEvent.Invoke(user);
    // The first raise runs both handlers and the second only the remaining one, which gives 1 and
    // 2.
    EXPECT_EQ(selfCalls, 1);
    EXPECT_EQ(otherCalls, 2);
}

TEST_F(QorHubTest, HandlerThatReplacesTheEventTakesEffectFromTheNextRaise)
{
    std::vector<std::string> calls;
    Qor::AdCompleteEvent += [&]
    {
        calls.push_back("first");
        // This replaces the whole handler list from inside a raise. The raise in progress carries
        // on with the handlers it started with, so "second" still runs and "replacement" waits.
        Qor::AdCompleteEvent = [&] { calls.push_back("replacement"); };
    };
    Qor::AdCompleteEvent += [&] { calls.push_back("second"); };
    Qor::AdCompleteEvent.Invoke();
    Qor::AdCompleteEvent.Invoke();
    // The first raise adds "first" and "second". The second raise finds only the assigned handler
    // and adds "replacement".
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "replacement"}));
}

TEST_F(QorHubTest, RaisingWithoutHandlersDoesNothingAndResetEmptiesEvents)
{
    Qor::PrizeEntriesPosted.Invoke(1, 2); // no handler: nothing happens
    // A handler is registered first so that Empty() below proves the reset removed it, and not
    // that the event had been empty all along.
    Qor::UrlClickedEvent += [](const std::string&) {};
    Qor::ResetStatics();
    EXPECT_TRUE(Qor::UrlClickedEvent.Empty());
}

// --- enumerations ---------------------------------------------------------------------------------

TEST_F(QorHubTest, EnumerationsKeepTheirNumbersAndMemberNames)
{
    // Numbers and spellings are both part of the contract. The settings asset stores the log level
    // and the environment as integers, and EnumName and EnumParse work on the member names, so
    // reordering or renaming a member changes what existing data means.
    EXPECT_EQ(engine::EnumName(Qor::UserRegLevels::Guest), "Guest");
    EXPECT_EQ(engine::EnumName(Qor::UserRegLevels::MINI_REG_PLUS), "MINI_REG_PLUS");
    EXPECT_EQ(static_cast<int>(Qor::UserRegLevels::FULL_REG_GOLD), 4);
    EXPECT_EQ(engine::EnumName(Qor::UserRewardsLevels::yellow_diamond), "yellow_diamond");
    EXPECT_EQ(static_cast<int>(Qor::UserRewardsLevels::red_diamond), 11);
    EXPECT_EQ(engine::EnumName(Qor::UserVipLevels::superStar), "superStar");
    EXPECT_EQ(static_cast<int>(Qor::SupportedTrackers::Firebase), 3);
    EXPECT_EQ(engine::EnumName(Qor::SupportedTrackers::AppsFlyer), "AppsFlyer");
    EXPECT_EQ(static_cast<int>(Qor::DailyPrizeFooterState::None), 3);
    EXPECT_EQ(engine::EnumName(Qor::HamburgerMenuItemUserState::TestUserOnly), "TestUserOnly");
    EXPECT_EQ(static_cast<int>(Qor::DebugAPI::DebugBtnAnchor::Left), 3);
    EXPECT_EQ(engine::EnumParse<Qor::Environment>("Stg"), Qor::Environment::Stg);
    EXPECT_EQ(engine::EnumValues<Qor::PrizeType>().size(), 3u);
}

TEST_F(QorHubTest, InitialStateOfTheHub)
{
    // Prod is the environment in force until somebody sets another one.
    EXPECT_EQ(Qor::Env, Qor::Environment::Prod);
    EXPECT_TRUE(Qor::BuildNo.empty());
    EXPECT_FALSE(Qor::IsConnected);
    // The comparison covers the order too. AppsFlyer is in the full list checked below but not in
    // this default pair.
    EXPECT_EQ(Qor::DefaultTrackers, (std::vector<Qor::SupportedTrackers>{Qor::SupportedTrackers::MixPanel,
                                                                         Qor::SupportedTrackers::MoEngage}));
    EXPECT_EQ(Qor::AllTrackers.size(), 4u);
    EXPECT_EQ(Qor::AllTrackers[2], Qor::SupportedTrackers::AppsFlyer);
    EXPECT_FALSE(Qor::UserLoading());
    EXPECT_EQ(Qor::GetUserData(), nullptr);
}

// --- logging --------------------------------------------------------------------------------------

TEST_F(QorHubTest, LogFiltersBySettingsLevelAndPrefixesLines)
{
    // With the filter at Warning the Debug call is dropped and the other two pass, so three calls
    // leave two lines.
    settings->logLevel = Qor::DebugLevel::Warning;
    engine::LogCapture log;
    // A dropped message still returns true, so the result must not be read as "this was written".
    EXPECT_TRUE(Qor::Log("quiet", Qor::DebugLevel::Debug));
    EXPECT_TRUE(Qor::Log("careful", Qor::DebugLevel::Warning));
    EXPECT_TRUE(Qor::Log("broken", Qor::DebugLevel::Error));
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].level, engine::Log::Level::Warning);
    EXPECT_EQ(log.Lines()[0].text, "[QOR Framework] careful");
    EXPECT_EQ(log.Lines()[1].level, engine::Log::Level::Error);
    EXPECT_EQ(log.Lines()[1].text, "[QOR Framework] broken");
}

TEST_F(QorHubTest, LogAtNoneIsNeverWrittenAndDebugIsAnInformationLine)
{
    // The settings keep their default filter of None, which lets the Debug line through. The first
    // message is missing because of its own level, not because of the filter.
    engine::LogCapture log;
    Qor::Log("nothing", Qor::DebugLevel::None);
    Qor::Log("info", Qor::DebugLevel::Debug);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::Log::Level::Info);
    EXPECT_EQ(log.Lines()[0].text, "[QOR Framework] info");
}

TEST_F(QorHubTest, LogRejectsALevelOutOfRange)
{
    engine::LogCapture log;
    // 7 lies above the filter, so it gets as far as the choice of output, finds none that matches,
    // and the call returns false without a line.
    EXPECT_FALSE(Qor::Log("odd", static_cast<Qor::DebugLevel>(7)));
    EXPECT_TRUE(log.Lines().empty());
    // Below the filter it is dropped before it could be rejected.
    settings->logLevel = Qor::DebugLevel::Debug;
    EXPECT_TRUE(Qor::Log("odd", static_cast<Qor::DebugLevel>(-1)));
    EXPECT_TRUE(log.Lines().empty());
}

// --- environment and build ------------------------------------------------------------------------

TEST_F(QorHubTest, SetFrameworkDataWithEmptyBuildKeepsBuildNumber)
{
    Qor::SetFrameworkData(Qor::Environment::Qa, "");
    EXPECT_EQ(Qor::Env, Qor::Environment::Qa);
    EXPECT_TRUE(Qor::BuildNo.empty());
    // Qa and Stg give their name followed by a dot and Prod gives empty text, so the result can be
    // put in front of other text without a special case for Prod.
    EXPECT_EQ(Qor::GetEnvironmentString(), "Qa.");
    Qor::SetEnvironment(Qor::Environment::Prod);
    EXPECT_EQ(Qor::GetEnvironmentString(), "");
    Qor::SetEnvironment(Qor::Environment::Stg);
    EXPECT_EQ(Qor::GetEnvironmentString(), "Stg.");
}

TEST_F(QorHubTest, SetFrameworkDataRefreshesTheMenuBuildLabel)
{
    auto* object = engine::Object::Create("Menu");
    auto* menu = object->AddComponent<qor::HamburgerMenu>();
    // The label is assigned before the first frame is run, so the menu already has it when its
    // Start is called.
    menu->buildNoLabel = engine::Object::Create("Version", object)->AddComponent<engine::text::Label>();
    Frames(1);
    Qor::SetFrameworkData(Qor::Environment::Dev, "1.2.3");
    EXPECT_EQ(Qor::BuildNo, "1.2.3");
    EXPECT_EQ(menu->buildNoLabel->Text(), "Version Number 1.2.3");
    // An empty build number means "leave it as it is": the environment can be set again without
    // wiping 1.2.3.
    Qor::SetFrameworkData(Qor::Environment::Dev, "");
    EXPECT_EQ(Qor::BuildNo, "1.2.3");
}

// --- forwarders to a switched-off daily prize -----------------------------------------------------

TEST_F(QorHubTest, SubmitDailyPrizeOffPostsZeroEntriesThenCompletes)
{
    std::vector<std::string> calls;
    Qor::PrizeEntriesPosted += [&](int awarded, int total)
    { calls.push_back("posted " + std::to_string(awarded) + " " + std::to_string(total)); };
    Qor::DailyPrizeSubmissionComplete += [&] { calls.push_back("complete"); };
    // No frame is stepped after this call, so both events must be raised before it returns.
    // Listeners still get a posting of zero entries, and it has to come before the completion.
    Qor::SubmitDailyPrize(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"posted 0 0", "complete"}));
}

TEST_F(QorHubTest, SubmitPrizeBonusOffCallsBackWithZeroBeforeReturning)
{
    // Starting at -1 lets the test tell a callback that was given 0 from one that was never
    // called.
    int awarded = -1;
    Qor::SubmitPrizeBonus(5, true, [&](int entries) { awarded = entries; });
    EXPECT_EQ(awarded, 0);
    Qor::SubmitPrizeBonus(5, true, nullptr); // no callback: nothing to call
}

TEST_F(QorHubTest, DailyPrizeOffAnswersOfTheOtherForwarders)
{
    EXPECT_EQ(Qor::GetCurrentFooterState(), Qor::DailyPrizeFooterState::None);
    EXPECT_FALSE(Qor::IsDailyPrizeTurnedOn());
    int reveals = 0;
    Qor::PrizeRevealComplete += [&] { ++reveals; };
    // With the daily prize off, the request to show a reveal raises no completion event, so the
    // counter stays at zero.
    Qor::PopPrizeReveal(0);
    EXPECT_EQ(reveals, 0);
    // The capture begins here, so only the two calls that follow are held to the rule of writing
    // nothing.
    engine::LogCapture log;
    Qor::ShowDailyPrizeFooter(Qor::DailyPrizeFooterState::Full, true);
    Qor::EnableDailyPrizeInteractions();
    // Nothing shows and nothing is reported as missing: the daily prize is simply off.
    EXPECT_EQ(Qor::GetCurrentFooterState(), Qor::DailyPrizeFooterState::None);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(QorHubTest, DailyPrizeOnForwardsFooterStates)
{
    // The daily prize starts once the remote configuration is there.
    qor::Uninav::ConfigResponse = std::make_shared<qor::Responses::GetAppServicesConfigResponse>();
    // MakeService steps one frame, so Start has already run when it returns. That is why the
    // configuration response has to be in place before this line.
    auto* prize = MakeService<qor::DailyPrize>("DailyPrize");
    ASSERT_TRUE(Qor::IsDailyPrizeTurnedOn());
    Qor::ShowDailyPrizeFooter(Qor::DailyPrizeFooterState::Partial, true);
    // This state is read back through the hub and the next one from the component itself, which
    // shows that both give the same state and that it is set with either value of the flag.
    EXPECT_EQ(Qor::GetCurrentFooterState(), Qor::DailyPrizeFooterState::Partial);
    Qor::ShowDailyPrizeFooter(Qor::DailyPrizeFooterState::Full, false);
    EXPECT_EQ(prize->GetFooterState(), Qor::DailyPrizeFooterState::Full);

    settings->logLevel = Qor::DebugLevel::Debug;
    engine::LogCapture log;
    // Transition is not a state that callers may ask for. The call leaves Full in place and only
    // writes a log line, so the caller gets no error.
    Qor::ShowDailyPrizeFooter(Qor::DailyPrizeFooterState::Transition, true);
    EXPECT_EQ(prize->GetFooterState(), Qor::DailyPrizeFooterState::Full);
    EXPECT_TRUE(log.Contains("[QOR Framework] ShowDailyPrizeFooter called without valid footerState"));
}

TEST_F(QorHubTest, PrizeImageIsKeptByTheHub)
{
    auto image = std::make_shared<qor::PrizeImage>();
    image->prizeType = Qor::PrizeType::Weekly;
    Qor::SetPrizeImage(image);
    // Comparing the shared pointers checks that the very same object comes back, not an equal
    // copy.
    EXPECT_EQ(Qor::GetPrizeImage(), image);
}

// --- links -------------------------------------------------------------------------------------------

TEST_F(QorHubTest, LaunchUrlNormalisesOnlyTheLeadingScheme)
{
    struct Case
    {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"http://example.org/path ", "https://example.org/path"},
        {"https://example.org/a", "https://example.org/a"},
        {"  https://example.org/a  ", "https://example.org/a"},
        {"example.org/x", "https://example.org/x"},
        // A URL carried in the query is left as it is.
        {"https://sso.example.org/login?next=https://game.example.org/home",
         "https://sso.example.org/login?next=https://game.example.org/home"},
        {"http://a.example/r?u=http://b.example/", "https://a.example/r?u=http://b.example/"},
    };
    std::vector<std::string> raised;
    Qor::UrlClickedEvent += [&](const std::string& url) { raised.push_back(url); };
    for (const auto& c : cases)
    {
        // Emptying the list for each row lets the size check catch an address that raised the
        // event twice or not at all.
        raised.clear();
        // The second argument asks for accessibility to be ignored and the third for the address
        // to be opened externally. With both false and no screen reader switched on, the address
        // goes to the event.
        Qor::LaunchUrlClickEvent(c.in, false, false);
        ASSERT_EQ(raised.size(), 1u) << c.in;
        EXPECT_EQ(raised[0], c.out) << c.in;
    }
    // The log line masks the user's identity and tokens as every logged URL does.
    engine::LogCapture log;
    // Only the values of gmt, emh and token are masked. The parameter names and page=2 stay
    // readable, which keeps the line useful when tracing a link.
    Qor::LaunchUrlClickEvent("https://help.example/faq?gmt=G-1&emh=E-1&token=T-1&page=2", false, false);
    EXPECT_TRUE(log.Contains("url called: https://help.example/faq?gmt=***&emh=***&token=***&page=2"));
    // The raw values are looked for in everything captured, so they would be noticed in another
    // line as well.
    for (const char* secret : {"G-1", "E-1", "T-1"})
        EXPECT_FALSE(log.Contains(secret)) << secret;
}

TEST_F(QorHubTest, LaunchUrlWithScreenReader)
{
    auto& reader = engine::access::ScreenReader::Instance();
    // The reader is a single shared instance and decides how the hub routes a link, so it is
    // switched off again at the end of the test.
    reader.SetEnabled(true);
    std::vector<std::string> raised;
    Qor::UrlClickedEvent += [&](const std::string& url) { raised.push_back(url); };

    // External: handed to the platform opener, no event.
    Qor::LaunchUrlClickEvent("http://example.org/rules", false, true);
    EXPECT_TRUE(raised.empty());
    EXPECT_EQ(engine::sdk::LocalUrlOpener::Instance().OpenedUrls(),
              (std::vector<std::string>{"https://example.org/rules"}));

    // No accessible web view: a warning without the hub's prefix, then the event.
    engine::LogCapture log;
    Qor::LaunchUrlClickEvent("example.org/facts", false, false);
    EXPECT_TRUE(log.Contains(engine::Log::Level::Warning,
                             "Tried to open a URL in the Accessible Web View but it hasn't been created."));
    EXPECT_FALSE(log.Contains(engine::Log::Level::Warning, "[QOR Framework] Tried"));
    EXPECT_EQ(raised, (std::vector<std::string>{"https://example.org/facts"}));

    // A web view shows it: no event.
    FakeHttpClient pages;
    auto* view = engine::Object::Create("Accessible Web View")->AddComponent<qor::AccessibleWebView>();
    // The fake client has to be set before the launch, so that the page request is recorded in
    // pages instead of going out.
    view->httpClient = &pages;
    // Adding the component is enough to make it the current Instance. Without one the hub would
    // take the fallback just tested.
    ASSERT_EQ(qor::AccessibleWebView::Instance, view);
    Qor::LaunchUrlClickEvent("example.org/privacy", false, false);
    ASSERT_EQ(pages.sent.size(), 1u);
    EXPECT_EQ(pages.sent[0].url, "https://example.org/privacy");
    EXPECT_TRUE(view->WebViewOpen());
    // The single entry is still the one from "facts", so showing the page in the web view raised
    // nothing more.
    EXPECT_EQ(raised.size(), 1u);
    // Gone before its client: the event again.
    view->GetObject().Destroy();
    Qor::LaunchUrlClickEvent("example.org/after", false, false);
    EXPECT_EQ(raised.back(), "https://example.org/after");

    // Accessibility ignored: straight to the event.
    Qor::LaunchUrlClickEvent("example.org/skip", true, true);
    // Both flags were true, and the event is raised even though an external opening was asked for:
    // ignoring accessibility takes precedence.
    EXPECT_EQ(raised.back(), "https://example.org/skip");
    reader.SetEnabled(false);
}

// --- hamburger menu ---------------------------------------------------------------------------------

TEST_F(QorHubTest, AddHamburgerMenuItemActionRules)
{
    // The menu has to exist before items are added, since without one the hub returns null.
    MakeService<qor::HamburgerMenu>("Menu");
    std::vector<std::string> calls;
    // Only the common action is given, so it runs for the registered user and for the guest.
    auto* both = Qor::AddHamburgerMenuItem(
        "Help", [&] { calls.push_back("click"); }, false, nullptr, nullptr,
        Qor::HamburgerMenuItemUserState::All);
    // A logged-in action is given beside the common one and takes its place, so "ignored" must
    // never appear in the list.
    auto* inOnly = Qor::AddHamburgerMenuItem(
        "Account", [&] { calls.push_back("ignored"); }, false, [&] { calls.push_back("in"); }, nullptr,
        Qor::HamburgerMenuItemUserState::LoggedInOnly);
    ASSERT_NE(both, nullptr);
    ASSERT_NE(inOnly, nullptr);
    auto guest = std::make_shared<qor::Objects::QorUser>();
    auto registered = std::make_shared<qor::Objects::QorUser>();
    registered->RegLevel = Qor::UserRegLevels::FULL_REG_GOLD;
    // The registered user comes first and yields "click" and "in"; the guest yields "click" only.
    // Four invocations therefore leave three entries.
    for (const auto& user : {registered, guest})
    {
        // The user is swapped after the items were made, so the action has to be chosen at each
        // invocation and not when the item is added.
        qor::QorUserService::User = user;
        both->InvokeMethod();
        inOnly->InvokeMethod(); // the logged-out state has no action
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"click", "in", "click"}));

    auto* child = Qor::AddHamburgerMenuItem("Sub", nullptr, true, nullptr, nullptr,
                                            Qor::HamburgerMenuItemUserState::All, both, true, true);
    // The child is counted in the same flat list as the two top-level items.
    EXPECT_EQ(qor::HamburgerMenu::AppItems.size(), 3u);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->parentItem, both);
    // An item added as an ordinary entry becomes a group once another item names it as its parent.
    EXPECT_TRUE(both->IsGroup());
}

TEST_F(QorHubTest, AddHamburgerMenuItemWithoutMenuGivesNone)
{
    // The result is null when there is no menu, so callers must check it before they use the item
    // as a parent or invoke it.
    EXPECT_EQ(Qor::AddHamburgerMenuItem(
                  "x", [] {}, false, nullptr, nullptr, Qor::HamburgerMenuItemUserState::All),
              nullptr);
}

// --- services data ------------------------------------------------------------------------------------

TEST_F(QorHubTest, AppServicesDataFromCurrentState)
{
    Qor::SetFrameworkData(Qor::Environment::Qa, "7.1");
    // Before any token: the platform text and the install id are there already.
    auto data = Qor::GetAppServicesData();
    EXPECT_EQ(data.accessToken, "");
    // The text is made of the client id that the settings hold for the current environment, a
    // slash and the build number: "qa-client", then "7.1".
    EXPECT_EQ(data.appPlatform, "qa-client/7.1");
    EXPECT_EQ(data.appId, qor::Utils::QorDataManager::GetAppId());
    EXPECT_EQ(data.experience, "");

    ASSERT_TRUE(Run(qor::Utils::Communication::GetAppServicesAccessToken("", "")));
    // data is a copy taken before the token arrived and does not follow later changes, so it is
    // fetched again.
    data = Qor::GetAppServicesData();
    // Being the first token issued, it also shows that the earlier GetAppServicesData call did not
    // request one by itself.
    EXPECT_EQ(data.accessToken, qor::testsupport::FakeAppServices::TokenNumber(1));
    EXPECT_EQ(data.appId, qor::Utils::QorDataManager::GetAppId());
    EXPECT_EQ(data.experience, "QORXP"); // merged into the stored user from the token answer
    ASSERT_TRUE(Qor::GetDeviceAnalyzerData() == nullptr);
}

TEST_F(QorHubTest, AppServicesDataCoRefreshesTheTokenFirst)
{
    engine::json::Value user = qor::testsupport::FakeAppServices::DefaultUser();
    user.Set("gmt", "fresh");
    fake.SetUser(user);
    // The stored identity differs from the one the server answers with. This lets the test tell
    // what was sent, g1 and e1, from what was loaded afterwards, "fresh".
    qor::Utils::QorDataManager::Ud.Gmt = "g1";
    qor::Utils::QorDataManager::Ud.Emh = "e1";

    std::vector<std::string> steps;
    std::function<void(const qor::Objects::AppServicesData&)> done = [&](const qor::Objects::AppServicesData& data)
    {
        steps.push_back("data " + data.accessToken);
        // The user is read inside the callback, so the test fails if the callback runs before the
        // token answer has been merged into the user.
        steps.push_back("user " + (Qor::GetUserData() ? Qor::GetUserData()->Gmt : std::string("none")));
    };
    ASSERT_TRUE(Run(Qor::GetAppServicesDataCo(done)));
    EXPECT_EQ(steps, (std::vector<std::string>{"data " + qor::testsupport::FakeAppServices::TokenNumber(1), "user fresh"}));
    const auto body = fake.LastRequestTo("POST", "/v1/auth/token")->body;
    // The two fields are searched for as one piece of text, so their order and the lack of blanks
    // between them matter to this check.
    EXPECT_NE(body.find(R"("gmt":"g1","emh":"e1")"), std::string::npos) << body;

    // A held token is not asked for again, and the user stays.
    ASSERT_TRUE(Run(Qor::GetAppServicesDataCo(done)));
    EXPECT_EQ(fake.TokensIssued(), 1);
    EXPECT_EQ(Qor::GetUserData()->Gmt, "fresh");
}

TEST_F(QorHubTest, IsFirstTimeUser)
{
    // A fresh install: reading the install record stamps today.
    EXPECT_TRUE(Qor::IsFirstTimeUser());
    // This is a reference to the stored install record, so the assignments below change what
    // IsFirstTimeUser reads.
    auto& dates = qor::Utils::QorDataManager::GetAppIdData();
    // The fixture sets the manual clock to 1 May 2024, which makes this yesterday. The text is
    // month/day/year without leading zeros.
    dates.appInstallDate = "4/30/2024";
    dates.appUpdateDate = "";
    EXPECT_FALSE(Qor::IsFirstTimeUser());
    dates.appUpdateDate = "5/1/2024";
    EXPECT_TRUE(Qor::IsFirstTimeUser()); // updated today, daily rewards off
    qor::Uninav::ConfigResponse = std::make_shared<qor::Responses::GetAppServicesConfigResponse>();
    // app_params is empty in a new response and has to be created before the flag inside it can be
    // set.
    qor::Uninav::ConfigResponse->app_params.emplace();
    qor::Uninav::ConfigResponse->app_params->showDailyRewards = true;
    // The update date is still today, but with daily rewards on it no longer counts, and the
    // install date is yesterday.
    EXPECT_FALSE(Qor::IsFirstTimeUser());
    dates.appInstallDate = "not a date";
    dates.appUpdateDate = "";
    // A date that cannot be parsed counts as "not a first-time user" and does not raise an error.
    EXPECT_FALSE(Qor::IsFirstTimeUser());
}

// --- analytics forwarders ---------------------------------------------------------------------------

TEST_F(QorHubTest, TrackingForwardersReachTheFacade)
{
    auto& product = engine::sdk::LocalProductAnalytics::Instance();
    // Before the tracker starts, the kinds of call fare differently: the event waits in a queue,
    // the increment is lost, and the once-only and super properties are still found after the
    // start.
    Qor::Track("Queued_Event", {{"n", std::int64_t{1}}});
    Qor::TrackIncrementalProperties({{"Lifetime Visit", std::int64_t{1}}}); // dropped before the start
    Qor::TrackUserOnceProperty({{"First Visit", "today"}});
    Qor::TrackSuperProperties({{"Framework Version", "4.2.0"}});
    EXPECT_TRUE(product.TrackedEvents().empty());
    EXPECT_EQ(qor::Tracker::TrackingEventQueue().size(), 1u);

    StartTracker();
    // No frame is stepped after StartTracker, so starting the task is already enough to send the
    // queued event.
    ASSERT_EQ(product.TrackedEvents().size(), 1u);
    EXPECT_EQ(product.TrackedEvents()[0].name, "Queued_Event");
    EXPECT_EQ(engine::sdk::ValueText(*engine::sdk::FindValue(product.SuperProperties(), "Framework Version")), "4.2.0");
    EXPECT_TRUE(engine::sdk::FindValue(product.PeopleProperties(), "First Visit"));
    EXPECT_FALSE(engine::sdk::FindValue(product.PeopleProperties(), "Lifetime Visit"));

    Qor::TrackTargeted(Qor::SupportedTrackers::AppsFlyer, "Ad_Engage", {{"Placement", "LevelEnd"}});
    const auto& sent = engine::sdk::LocalAttribution::Instance().SentEvents();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].name, "Ad_Engage");
    EXPECT_EQ(product.TrackedEvents().size(), 1u); // only the attribution SDK was named

    // The user-data forwarder merges through the user service, queued on the host.
    qor::Controller::GetInstance();
    Qor::TrackUserData({{"UCurrentHints", std::int64_t{3}}});
    // Right after the call the value is not there yet. After three frames it shows up both in the
    // analytics profile and in the user data kept by the user service.
    EXPECT_FALSE(engine::sdk::FindValue(product.PeopleProperties(), "UCurrentHints"));
    Frames(3);
    EXPECT_EQ(engine::sdk::ValueText(*engine::sdk::FindValue(product.PeopleProperties(), "UCurrentHints")), "3");
    EXPECT_EQ(engine::sdk::ValueText(*engine::sdk::FindValue(qor::QorUserService::UserData, "UCurrentHints")), "3");

    // IsAppStoreInstall takes its answer from this static value on the Java bridge, so it is set
    // before the call.
    engine::sdk::LocalJavaBridge::Instance().SetStaticBool("com.qor.QorMixpanel", "IsAppStoreInstall", true);
    EXPECT_TRUE(Qor::IsAppStoreInstall());
}

TEST_F(QorHubTest, LoadUserQueuesTokenTrackerStartAndProfile)
{
    qor::Controller::GetInstance();
    Qor::LoadUser("g-7", "e-7");
    // This is counted before any frame is stepped: LoadUser only queues its three steps, and its
    // caller must not expect a user when it returns.
    EXPECT_EQ(qor::Controller::QueuedCount(), 3);
    // An empty queue alone would not show that the profile has arrived, so the wait also requires
    // more than one entry in UserData.
    ASSERT_TRUE(qor::testsupport::RunFramesUntil([] { return qor::Controller::QueuedCount() == 0 &&
                                                             qor::QorUserService::UserData.size() > 1; }));
    const auto body = fake.LastRequestTo("POST", "/v1/auth/token")->body;
    EXPECT_NE(body.find(R"("gmt":"g-7","emh":"e-7")"), std::string::npos);
    ASSERT_NE(Qor::GetUserData(), nullptr);
    // The loaded user comes from the server's answer and not from the arguments: "g-7" goes out in
    // the request and "fake-gmt" comes back.
    EXPECT_EQ(Qor::GetUserData()->Gmt, "fake-gmt");
    EXPECT_TRUE(qor::Tracker::TrackingInitialized());
    EXPECT_EQ(qor::Tracker::DeviceId, "fake-oat");
    EXPECT_TRUE(engine::sdk::FindValue(engine::sdk::LocalProductAnalytics::Instance().PeopleProperties(), "UGMT"));
}

// --- debug API ------------------------------------------------------------------------------------------

TEST_F(QorHubTest, DebugApiWithoutToolsIsQuiet)
{
    // No debug tools are started here, so each call answers with false or null. Callers of
    // CreateGroup must accept null.
    EXPECT_FALSE(Qor::DebugAPI::ToolsInitialized());
    EXPECT_EQ(Qor::DebugAPI::CreateGroup("x"), nullptr);
    EXPECT_FALSE(Qor::DebugAPI::IsGroupActive("x"));
    EXPECT_FALSE(Qor::DebugAPI::MoveDebugBtn(Qor::DebugAPI::DebugBtnAnchor::Top));
}

} // namespace
