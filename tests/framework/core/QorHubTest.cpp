#include "tests/framework/core/HubFixture.h"

#include "framework/dailyprize/PrizeImage.h"
#include "framework/records/AppServicesData.h"
#include "framework/records/GetAppServicesConfigResponse.h"
#include "framework/records/QorUser.h"

#include "engine/access/ScreenReader.h"
#include "engine/core/Log.h"
#include "engine/sdk/LocalUrlOpener.h"

#include <string>
#include <vector>

using qor::Qor;

namespace
{

class QorHubTest : public HubFixture
{
};

// --- events ---------------------------------------------------------------------------------------

TEST_F(QorHubTest, AddedHandlerRunsBesideOthersAndAssignmentSilencesThem)
{
    std::vector<std::string> calls;
    Qor::DailyPrizeSwivelClosed += [&] { calls.push_back("a"); };
    Qor::DailyPrizeSwivelClosed += [&] { calls.push_back("b"); };
    Qor::DailyPrizeSwivelClosed.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));

    calls.clear();
    Qor::DailyPrizeSwivelClosed = [&] { calls.push_back("only"); };
    Qor::DailyPrizeSwivelClosed.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"only"}));
}

TEST_F(QorHubTest, HandlerThatRemovesItselfRanThisTimeNotNext)
{
    int selfCalls = 0;
    int otherCalls = 0;
    engine::EventHandler<const qor::Objects::QorUser&> self;
    self = [&](const qor::Objects::QorUser&)
    {
        ++selfCalls;
        Qor::UserLoadedEvent -= self;
    };
    Qor::UserLoadedEvent += self;
    Qor::UserLoadedEvent += [&](const qor::Objects::QorUser&) { ++otherCalls; };

    const qor::Objects::QorUser user;
    Qor::UserLoadedEvent.Invoke(user);
    Qor::UserLoadedEvent.Invoke(user);
    EXPECT_EQ(selfCalls, 1);
    EXPECT_EQ(otherCalls, 2);
}

TEST_F(QorHubTest, HandlerThatReplacesTheEventTakesEffectFromTheNextRaise)
{
    std::vector<std::string> calls;
    Qor::AdCompleteEvent += [&]
    {
        calls.push_back("first");
        Qor::AdCompleteEvent = [&] { calls.push_back("replacement"); };
    };
    Qor::AdCompleteEvent += [&] { calls.push_back("second"); };
    Qor::AdCompleteEvent.Invoke();
    Qor::AdCompleteEvent.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "replacement"}));
}

TEST_F(QorHubTest, RaisingWithoutHandlersDoesNothingAndResetEmptiesEvents)
{
    Qor::PrizeEntriesPosted.Invoke(1, 2); // no handler: nothing happens
    Qor::UrlClickedEvent += [](const std::string&) {};
    Qor::ResetStatics();
    EXPECT_TRUE(Qor::UrlClickedEvent.Empty());
}

// --- enumerations ---------------------------------------------------------------------------------

TEST_F(QorHubTest, EnumerationsKeepTheirNumbersAndMemberNames)
{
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
    EXPECT_EQ(Qor::Env, Qor::Environment::Prod);
    EXPECT_TRUE(Qor::BuildNo.empty());
    EXPECT_FALSE(Qor::IsConnected);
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
    settings->logLevel = Qor::DebugLevel::Warning;
    engine::LogCapture log;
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
    EXPECT_EQ(Qor::GetEnvironmentString(), "Qa.");
    Qor::SetEnvironment(Qor::Environment::Prod);
    EXPECT_EQ(Qor::GetEnvironmentString(), "");
    Qor::SetEnvironment(Qor::Environment::Stg);
    EXPECT_EQ(Qor::GetEnvironmentString(), "Stg.");
}

TEST_F(QorHubTest, SetFrameworkDataRefreshesTheMenuBuildLabel)
{
    auto* menu = MakeService<qor::HamburgerMenu>("Menu");
    Qor::SetFrameworkData(Qor::Environment::Dev, "1.2.3");
    EXPECT_EQ(Qor::BuildNo, "1.2.3");
    EXPECT_EQ(menu->buildLabel, "Version Number 1.2.3");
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
    Qor::SubmitDailyPrize(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"posted 0 0", "complete"}));
}

TEST_F(QorHubTest, SubmitPrizeBonusOffCallsBackWithZeroBeforeReturning)
{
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
    Qor::PopPrizeReveal(0);
    EXPECT_EQ(reveals, 0);
    Qor::ShowDailyPrizeFooter(Qor::DailyPrizeFooterState::Full, true); // nothing, no crash
    Qor::EnableDailyPrizeInteractions();
}

TEST_F(QorHubTest, DailyPrizeOnForwardsFooterStates)
{
    auto* prize = MakeService<qor::DailyPrize>("DailyPrize");
    ASSERT_TRUE(Qor::IsDailyPrizeTurnedOn());
    Qor::ShowDailyPrizeFooter(Qor::DailyPrizeFooterState::Partial, true);
    EXPECT_EQ(Qor::GetCurrentFooterState(), Qor::DailyPrizeFooterState::Partial);
    Qor::ShowDailyPrizeFooter(Qor::DailyPrizeFooterState::Full, false);
    EXPECT_EQ(prize->GetFooterState(), Qor::DailyPrizeFooterState::Full);

    settings->logLevel = Qor::DebugLevel::Debug;
    engine::LogCapture log;
    Qor::ShowDailyPrizeFooter(Qor::DailyPrizeFooterState::Transition, true);
    EXPECT_EQ(prize->GetFooterState(), Qor::DailyPrizeFooterState::Full);
    EXPECT_TRUE(log.Contains("[QOR Framework] ShowDailyPrizeFooter called without valid footerState"));
}

TEST_F(QorHubTest, PrizeImageIsKeptByTheHub)
{
    auto image = std::make_shared<qor::PrizeImage>();
    image->url = "https://img/prize.png";
    Qor::SetPrizeImage(image);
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
        raised.clear();
        Qor::LaunchUrlClickEvent(c.in, false, false);
        ASSERT_EQ(raised.size(), 1u) << c.in;
        EXPECT_EQ(raised[0], c.out) << c.in;
    }
}

TEST_F(QorHubTest, LaunchUrlWithScreenReader)
{
    auto& reader = engine::access::ScreenReader::Instance();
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
    std::string shown;
    qor::QorServiceHooks::showInAccessibleWebView = [&](const std::string& url)
    {
        shown = url;
        return true;
    };
    Qor::LaunchUrlClickEvent("example.org/privacy", false, false);
    EXPECT_EQ(shown, "https://example.org/privacy");
    EXPECT_EQ(raised.size(), 1u);

    // Accessibility ignored: straight to the event.
    Qor::LaunchUrlClickEvent("example.org/skip", true, true);
    EXPECT_EQ(raised.back(), "https://example.org/skip");
    reader.SetEnabled(false);
}

// --- hamburger menu ---------------------------------------------------------------------------------

TEST_F(QorHubTest, AddHamburgerMenuItemActionRules)
{
    auto* menu = MakeService<qor::HamburgerMenu>("Menu");
    std::vector<std::string> calls;
    auto* both = Qor::AddHamburgerMenuItem(
        "Help", [&] { calls.push_back("click"); }, false, nullptr, nullptr,
        Qor::HamburgerMenuItemUserState::All);
    auto* inOnly = Qor::AddHamburgerMenuItem(
        "Account", [&] { calls.push_back("ignored"); }, false, [&] { calls.push_back("in"); }, nullptr,
        Qor::HamburgerMenuItemUserState::LoggedInOnly);
    ASSERT_NE(both, nullptr);
    ASSERT_NE(inOnly, nullptr);
    menu->ClickItem(*both, true);
    menu->ClickItem(*both, false);
    menu->ClickItem(*inOnly, true);
    menu->ClickItem(*inOnly, false); // the logged-out state has no action
    EXPECT_EQ(calls, (std::vector<std::string>{"click", "click", "in"}));

    auto* child = Qor::AddHamburgerMenuItem("Sub", nullptr, true, nullptr, nullptr,
                                            Qor::HamburgerMenuItemUserState::All, both, true, true);
    EXPECT_EQ(menu->AppItems().size(), 2u);
    ASSERT_EQ(both->children.size(), 1u);
    EXPECT_EQ(both->children[0].get(), child);
    EXPECT_TRUE(child->toggled);
}

TEST_F(QorHubTest, AddHamburgerMenuItemWithoutMenuGivesNone)
{
    EXPECT_EQ(Qor::AddHamburgerMenuItem(
                  "x", [] {}, false, nullptr, nullptr, Qor::HamburgerMenuItemUserState::All),
              nullptr);
}

// --- services data ------------------------------------------------------------------------------------

TEST_F(QorHubTest, AppServicesDataFromCurrentState)
{
    Qor::SetFrameworkData(Qor::Environment::Qa, "7.1");
    qor::QorServiceHooks::accessToken = [] { return std::string("tok"); };
    qor::QorServiceHooks::appId = [] { return std::string("install-1"); };
    qor::QorServiceHooks::storedUser = [] { return qor::QorServiceHooks::StoredUser{"g", "e", "EXP1", ""}; };
    const auto data = Qor::GetAppServicesData();
    EXPECT_EQ(data.accessToken, "tok");
    EXPECT_EQ(data.appPlatform, "qa-client/7.1");
    EXPECT_EQ(data.appId, "install-1");
    EXPECT_EQ(data.experience, "EXP1");
}

// Stands in for the HTTP client's token task: records the call and hands back a fresh user.
engine::Task<void> FakeTokenTask(std::vector<std::string>* steps, std::string gmt,
                                 std::function<void(Qor::UserPtr)> onUser, bool force)
{
    steps->push_back("token " + gmt + (force ? " forced" : ""));
    co_await engine::NextFrame{};
    auto user = std::make_shared<qor::Objects::QorUser>();
    user->Gmt = "fresh";
    onUser(user);
}

TEST_F(QorHubTest, AppServicesDataCoRefreshesTheTokenFirst)
{
    std::vector<std::string> steps;
    qor::QorServiceHooks::accessTokenTask =
        [&steps](std::string gmt, std::string, std::function<void(Qor::UserPtr)> onUser, bool force)
    { return FakeTokenTask(&steps, std::move(gmt), std::move(onUser), force); };
    qor::QorServiceHooks::storedUser = [] { return qor::QorServiceHooks::StoredUser{"g1", "e1", "", ""}; };
    auto done = [&](const qor::Objects::AppServicesData&) { steps.push_back("data"); };
    engine::Runtime::Current().StartTask(Qor::GetAppServicesDataCo(done));
    Frames(2);
    EXPECT_EQ(steps, (std::vector<std::string>{"token g1", "data"}));
    ASSERT_NE(Qor::GetUserData(), nullptr);
    EXPECT_EQ(Qor::GetUserData()->Gmt, "fresh");
}

TEST_F(QorHubTest, IsFirstTimeUser)
{
    EXPECT_FALSE(Qor::IsFirstTimeUser());
    qor::QorServiceHooks::AppDates dates{"5/1/2024", ""};
    qor::QorServiceHooks::appDates = [&] { return dates; };
    EXPECT_TRUE(Qor::IsFirstTimeUser());
    dates = {"4/30/2024", "5/1/2024"};
    EXPECT_TRUE(Qor::IsFirstTimeUser()); // updated today, daily rewards off
    qor::Uninav::ConfigResponse = std::make_shared<qor::Responses::GetAppServicesConfigResponse>();
    qor::Uninav::ConfigResponse->app_params.emplace();
    qor::Uninav::ConfigResponse->app_params->showDailyRewards = true;
    EXPECT_FALSE(Qor::IsFirstTimeUser());
    dates = {"not a date", ""};
    EXPECT_FALSE(Qor::IsFirstTimeUser());
}

// --- debug API ------------------------------------------------------------------------------------------

TEST_F(QorHubTest, DebugApiWithoutToolsIsQuiet)
{
    EXPECT_FALSE(Qor::DebugAPI::ToolsInitialized());
    EXPECT_EQ(Qor::DebugAPI::CreateGroup("x"), nullptr);
    EXPECT_FALSE(Qor::DebugAPI::IsGroupActive("x"));
    EXPECT_FALSE(Qor::DebugAPI::MoveDebugBtn(Qor::DebugAPI::DebugBtnAnchor::Top));
}

} // namespace
