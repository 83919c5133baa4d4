/*
 * Exercises the services reached through the static Qor calls: debug tools, account flow, ads,
 * customer engagement, promos, token exchange, the wheel game and attribution. A typical test
 * creates the components it needs with MakeService, puts handlers on the static events, drives the
 * code by a Qor call or a button, and compares what was recorded. Where order matters, the
 * handlers append short words to a Calls list, so one comparison covers order, content and number
 * of calls. Work spread over time moves on when Frames runs, so a check made without Frames in
 * between also proves that the effect is immediate. User, environment, events and the local SDK
 * objects are shared static state, which is why the tests set or reset what they depend on.
 */
#include "tests/framework/core/HubFixture.h"

#include "framework/ads/SkipAdPopup.h"
#include "framework/attribution/QorAppsFlyerManager.h"
#include "framework/attribution/QorMoEngageService.h"
#include "framework/core/Communication.h"
#include "framework/core/QorDataManager.h"
#include "framework/ui/DebugMenuGroup.h"
#include "framework/records/GetAppServicesConfigResponse.h"
#include "framework/records/LaunchActivity.h"
#include "framework/records/QorUser.h"
#include "framework/records/Transaction.h"

#include "engine/access/ScreenReader.h"
#include "engine/core/Log.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/sdk/LocalAdMediation.h"
#include "engine/sdk/LocalAttribution.h"
#include "engine/sdk/LocalCustomerEngagement.h"

#include <optional>
#include <string>
#include <vector>

using qor::Qor;

namespace
{

using Calls = std::vector<std::string>;

class ServicesTest : public HubFixture
{
protected:
    // Installs a new user object instead of editing the present one, so a second call drops
    // everything the first one set. Leaving out testUser therefore also removes an earlier test
    // flag.
    static void SetUser(Qor::UserRegLevels level, bool testUser = false)
    {
        auto user = std::make_shared<qor::Objects::QorUser>();
        user->RegLevel = level;
        user->TestUser = testUser;
        user->Oat = "oat-1";
        qor::QorUserService::User = user;
    }
};

// --- debug tools --------------------------------------------------------------------------------------

TEST_F(ServicesTest, DebugToolsBuildTheFrameworkGroupsAndAddGameGroupsAtTheEnd)
{
    auto* tools = MakeService<qor::DebugTools>("DebugTools");
    ASSERT_TRUE(Qor::DebugAPI::ToolsInitialized());
    // Stops the test on a wrong count, because the checks below index the list directly.
    ASSERT_EQ(tools->DebugGroups().size(), 3u);
    EXPECT_EQ(tools->DebugGroups()[0]->Name(), "Prize");
    EXPECT_EQ(tools->DebugGroups()[0]->Buttons().size(), 7u);
    EXPECT_EQ(tools->DebugGroups()[2]->Name(), "Debug Menu Button");

    // Both buttons name the same group. The first call creates it at index 3, the second finds it
    // there, so the list grows from 3 to 4 groups and the new one holds 2 buttons.
    Qor::DebugAPI::CreateButtonTool([] {}, "Skip Round", "Speed Round", false);
    Qor::DebugAPI::CreateButtonTool([] {}, "Win Round", "Speed Round", true);
    ASSERT_EQ(tools->DebugGroups().size(), 4u);
    EXPECT_EQ(tools->DebugGroups()[3]->Name(), "Speed Round");
    EXPECT_EQ(tools->DebugGroups()[3]->Buttons().size(), 2u);

    // An empty name still gives the caller a usable group, but it is not listed: the count stays
    // at 4 and a lookup by that name finds nothing.
    auto* unnamed = Qor::DebugAPI::CreateGroup("");
    ASSERT_NE(unnamed, nullptr);
    EXPECT_EQ(tools->DebugGroups().size(), 4u);
    EXPECT_EQ(tools->GetGroupByName("", false), nullptr);

    Frames(1); // groups show themselves on their first frame
    EXPECT_TRUE(Qor::DebugAPI::IsGroupActive("Speed Round"));
    Qor::DebugAPI::SetGroupActive("Speed Round", false);
    EXPECT_FALSE(Qor::DebugAPI::IsGroupActive("Speed Round"));
    // Activating an unknown name must not create the group, so the query after it still answers
    // false.
    Qor::DebugAPI::SetGroupActive("Nope", true);
    EXPECT_FALSE(Qor::DebugAPI::IsGroupActive("Nope"));
}

TEST_F(ServicesTest, DebugButtonsCloseTheMenuFirstOnlyWhenAsked)
{
    auto* tools = MakeService<qor::DebugTools>("DebugTools");
    Calls calls;
    // The handler reads MenuShown while the event is being raised. A check after the click could
    // not tell whether the menu closed before or after the button did its work.
    Qor::PrizeEntriesPosted +=
        [&](int, int) { calls.push_back(tools->MenuShown() ? "posted, open" : "posted, closed"); };
    Qor::DailyPrizeSubmissionComplete += [&] { calls.push_back("complete"); };

    Qor::DebugAPI::ToggleDebugMenu();
    ASSERT_TRUE(tools->MenuShown());
    tools->DebugGroups()[0]->ClickButton(0); // "Submit Daily Prize", daily prize off
    EXPECT_EQ(calls, (Calls{"posted, closed", "complete"}));

    // The first button closed the menu, so this toggle opens it again. The button clicked next
    // does not ask for closing and has to leave it open.
    Qor::DebugAPI::ToggleDebugMenu();
    tools->DebugGroups()[2]->ClickButton(3); // "Move Button Left"
    EXPECT_TRUE(tools->MenuShown());
    EXPECT_EQ(tools->OpenButtonAnchor(), qor::DebugTools::Anchor::Left);
}

TEST_F(ServicesTest, MoveOpenButtonRejectsAnUnknownAnchor)
{
    auto* tools = MakeService<qor::DebugTools>("DebugTools");
    // A valid move first puts a known anchor in place, so the later check can show that the
    // rejected call left it alone.
    ASSERT_TRUE(Qor::DebugAPI::MoveDebugBtn(qor::DebugTools::Anchor::Bottom));
    engine::LogCapture log;
    // The cast gets the value past the compiler, so the rejection has to happen at run time: a
    // false result, an error in the log and no change of anchor.
    EXPECT_FALSE(Qor::DebugAPI::MoveDebugBtn(static_cast<qor::DebugTools::Anchor>(9)));
    EXPECT_EQ(tools->OpenButtonAnchor(), qor::DebugTools::Anchor::Bottom);
    EXPECT_TRUE(log.Contains(engine::Log::Level::Error, "location"));
}

TEST_F(ServicesTest, DebugToolsOpenButtonOnlyForTestUsersInProd)
{
    using Env = Qor::Environment;
    using L = Qor::UserRegLevels;
    struct Case
    {
        const char* what;
        Env env;
        // Without a value no user object exists at all, which is a different state from a user at
        // Guest level.
        std::optional<L> level;
        bool testUser;
        bool shown;
    };
    // In Prod the button needs a registered level and the test flag together; the rows with just
    // one of them expect false. The Qa and Dev rows show it with neither.
    const Case cases[] = {
        {"Prod, no user yet", Env::Prod, std::nullopt, false, false},
        {"Prod, guest", Env::Prod, L::Guest, false, false},
        {"Prod, guest with the test flag", Env::Prod, L::Guest, true, false},
        {"Prod, registered", Env::Prod, L::MINI_REG, false, false},
        {"Prod, registered test user", Env::Prod, L::MINI_REG, true, true},
        {"Qa, guest", Env::Qa, L::Guest, false, true},
        {"Dev, no user yet", Env::Dev, std::nullopt, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Qor::Env = c.env;
        // Removes the user of the previous row. Otherwise the last row, which wants no user, would
        // run with the guest from the Qa row.
        qor::QorUserService::User = nullptr;
        if (c.level)
            SetUser(*c.level, c.testUser);
        // Runs each row with and without the start-up setting. Without it the button has to stay
        // hidden until it is toggled, even for a user who may see it.
        for (bool onStartup : {true, false})
        {
            engine::Object* object = engine::Object::Create("DebugTools");
            auto* tools = object->AddComponent<qor::DebugTools>();
            // Set after AddComponent and before the first frame, so the component has to read it
            // no earlier than its start.
            tools->showOpenButtonOnStartup = onStartup;
            Frames(1);
            // For the Qa guest this expects true && true on the first pass and false && true on
            // the second. For the Prod guest both passes expect false.
            EXPECT_EQ(tools->OpenButtonShown(), onStartup && c.shown);
            // The toggle row: shows, then hides, where the user may see the button at all.
            if (!onStartup)
            {
                Qor::DebugAPI::ToggleToolsBtn();
                EXPECT_EQ(tools->OpenButtonShown(), c.shown);
                Qor::DebugAPI::ToggleToolsBtn();
                EXPECT_FALSE(tools->OpenButtonShown());
            }
            // Gives the destruction a frame to finish before the next pass creates another object
            // with the same name and toggles it through the static call.
            object->Destroy();
            Frames(1);
        }
    }
}

TEST_F(ServicesTest, DebugToolsOpenButtonFollowsTheUserInProd)
{
    Qor::Env = Qor::Environment::Prod;
    engine::Object* object = engine::Object::Create("DebugTools");
    auto* tools = object->AddComponent<qor::DebugTools>();
    tools->showOpenButtonOnStartup = true;
    Frames(1);
    EXPECT_FALSE(tools->OpenButtonShown()); // no user yet
    // No frame runs between the user change and the check, so OpenButtonShown has to go by the
    // current user at the moment it is asked.
    SetUser(Qor::UserRegLevels::FULL_REG_GOLD, true);
    EXPECT_TRUE(tools->OpenButtonShown());
    SetUser(Qor::UserRegLevels::Guest); // logged out
    EXPECT_FALSE(tools->OpenButtonShown());
    // If this toggle were remembered, it would switch the button off for the test user who signs
    // in next, and the last check would fail.
    Qor::DebugAPI::ToggleToolsBtn(); // ignored for a guest in Prod
    SetUser(Qor::UserRegLevels::FULL_REG_GOLD, true);
    EXPECT_TRUE(tools->OpenButtonShown());
}

// --- account flow ---------------------------------------------------------------------------------------

TEST_F(ServicesTest, LogOutDropsQueuedWorkOfTheOldUser)
{
    qor::Controller::GetInstance();
    SetUser(Qor::UserRegLevels::FULL_REG_GOLD);
    bool oldWorkRan = false;
    // The flag is passed as a parameter, not captured. A coroutine copies its parameters into its
    // own frame, while captures belong to the lambda object and are gone once that is destroyed.
    auto oldWork = [](bool* ran) -> engine::Task<void>
    {
        *ran = true;
        co_return;
    };
    // No frame runs between queuing and LogOut, so the work is still waiting when the user
    // changes.
    qor::Controller::AddToQueue(oldWork(&oldWorkRan));
    int loaded = 0;
    // Logging out ends with a Guest being loaded, not with no user. Counting the calls also
    // catches an event raised twice.
    Qor::UserLoadedEvent += [&](const qor::Objects::QorUser& user)
    {
        ++loaded;
        EXPECT_EQ(user.RegLevel, Qor::UserRegLevels::Guest);
    };
    Qor::LogOut();
    // Waits for the event instead of a fixed number of frames, since the log-out runs over several
    // steps; the assert fails the test if the event does not come.
    ASSERT_TRUE(qor::testsupport::RunFramesUntil([&] { return loaded > 0; }));
    // Checked after the new user has loaded. The frames run until then gave the queue a chance to
    // work, so a false flag points to dropped work, not work that is merely late.
    EXPECT_FALSE(oldWorkRan);
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(engine::sdk::LocalCustomerEngagement::Instance().Calls().Contains("Logout"));
}

TEST_F(ServicesTest, RegistrationFormFollowsCurrentAndDestinationLevels)
{
    using L = Qor::UserRegLevels;
    using F = qor::UserFlow::RegForms;
    auto* flow = MakeService<qor::UserFlow>("UserFlow");
    SetUser(L::MINI_REG);
    Qor::LoadRegistration(L::FULL_REG_GOLD);
    Frames(2);
    // No ticket to check: the user signs in again first.
    EXPECT_EQ(flow->CurrentForm(), F::Validate);
    // Requested while the Validate form is still current; the login form has to replace it within
    // one frame.
    Qor::LoadLogin();
    Frames(1);
    EXPECT_EQ(flow->CurrentForm(), F::Login);
}

// Pins numbers and names that other code may depend on. A new entry placed before AddPassword, for
// example, would push it from 14 to 15 and fail here, unless the values are given explicitly.
TEST_F(ServicesTest, AccountEnumerationsKeepTheirNumbers)
{
    EXPECT_EQ(static_cast<int>(qor::UserFlow::RegForms::AddPassword), 14);
    EXPECT_EQ(engine::EnumName(qor::UserFlow::RegForms::MiniPlusToFull), "MiniPlusToFull");
    EXPECT_EQ(static_cast<int>(qor::UserFlow::FieldCodeTypes::Email), 20);
    EXPECT_EQ(engine::EnumParse<qor::UserFlow::FieldCodeTypes>("Day"), qor::UserFlow::FieldCodeTypes::Day);
    EXPECT_EQ(static_cast<int>(qor::UserFlow::FieldCodeTypes::Year), 103);
    EXPECT_EQ(static_cast<int>(qor::AdManager::AdType::Banner), 2);
}

// --- ads
// ------------------------------------------------------------------------------------------------------

TEST_F(ServicesTest, InterstitialOutcomes)
{
    qor::Controller::GetInstance();
    Calls calls;
    auto assign = [&]
    {
        Qor::AdCompleteEvent = [&] { calls.push_back("complete"); };
        Qor::AdFailedEvent = [&] { calls.push_back("failed"); };
    };
    // The handlers are assigned once for all three plays, so they have to stay in place after an
    // outcome has been reported.
    assign();
    Qor::PlayInterstitialVideo("Level", "level_end", 0, "LevelEnd");
    EXPECT_EQ(calls, (Calls{"complete"})); // nothing to play: complete at once

    calls.clear();
    // With the screen reader on, the play completes at once without trying an ad, although the
    // third argument is now 2 instead of 0.
    engine::access::ScreenReader::Instance().SetEnabled(true);
    Qor::PlayInterstitialVideo("Level", "level_end", 2, "LevelEnd");
    EXPECT_EQ(calls, (Calls{"complete"}));
    // The reader is a shared instance. Left on, it would make the next play complete instead of
    // reaching the failure being tested.
    engine::access::ScreenReader::Instance().SetEnabled(false);

    calls.clear();
    Qor::PlayInterstitialVideo("Level", "level_end", 1, "LevelEnd");
    // Unlike the two plays above, this one goes through the ad flow, so its outcome is checked
    // after some frames.
    Frames(2);
    EXPECT_EQ(calls, (Calls{"failed"})); // no ad loaded
    EXPECT_EQ(qor::AdManager::Placement(), ""); // the flow has ended
    EXPECT_EQ(qor::AdManager::GetInstance()->GetObject().Name(), "[QOR Ad Manager]");
}

TEST_F(ServicesTest, RewardedAdWithoutCachedAdFailsWithMusicAround)
{
    Calls calls;
    Qor::MusicMuted = [&] { calls.push_back("muted"); };
    Qor::MusicUnMuted = [&] { calls.push_back("unmuted"); };
    Qor::AdCompleteEvent = [&] { calls.push_back("complete"); };
    Qor::AdFailedEvent = [&] { calls.push_back("failed"); };
    EXPECT_EQ(Qor::GetNextRewardedVideo("Hints", "", true), -1);
    Qor::PlayRewardedVideo("Hints", "", "Hint");
    // The music is back on before the failure is reported, so the game's handler runs with sound
    // restored. No frame passes, so the whole sequence happens inside the call.
    EXPECT_EQ(calls, (Calls{"muted", "unmuted", "failed"}));

    // A test user who skips ads gets the notice; closing it completes the ad.
    calls.clear();
    MakeService<qor::Uninav>("Uninav");
    SetUser(Qor::UserRegLevels::Guest, true);
    qor::Utils::QorDataManager::Ud.SkipAds = true;
    Qor::PlayRewardedVideo("Hints", "", "Hint");
    ASSERT_TRUE(qor::Objects::Controllers::AdManager::SkipAdPopup::Latest);
    EXPECT_EQ(qor::Objects::Controllers::AdManager::SkipAdPopup::Latest->adTypeLabel->Text(), "Rewarded Video");
    // Showing the notice reports nothing by itself: no music change and no completion until the
    // user closes it.
    EXPECT_TRUE(calls.empty());
    qor::Objects::Controllers::AdManager::SkipAdPopup::Latest->closeButton->Press();
    // Leaves the popup time to finish closing before the result is checked. Exactly one completion
    // is expected, without muted or unmuted around it.
    Frames(30);
    EXPECT_EQ(calls, (Calls{"complete"}));
}

TEST_F(ServicesTest, DeclinesAreCountedPerGroupAndKind)
{
    qor::AdManager::AdGroup hints;
    hints.name = "Hints";
    qor::AdManager::AdGroup shuffles;
    shuffles.name = "Shuffles";
    // Replaces the static list with two groups. Declines are kept for listed groups, so the one
    // for "Nowhere" is ignored and its count stays 0.
    qor::AdManager::AdGroups = {hints, shuffles};
    // The second argument does not split the count, while the last one does: "x" and "y" with true
    // add up to 2 for Hints, and the single call with false is counted apart as 1.
    Qor::DeclineRewardedAd("Hints", "x", true);
    Qor::DeclineRewardedAd("Hints", "y", true);
    Qor::DeclineRewardedAd("Hints", "x", false);
    Qor::DeclineRewardedAd("Nowhere", "x", false);
    EXPECT_EQ(qor::AdManager::DeclineCount("Hints", true), 2);
    EXPECT_EQ(qor::AdManager::DeclineCount("Hints", false), 1);
    EXPECT_EQ(qor::AdManager::DeclineCount("Shuffles", true), 0);
    EXPECT_EQ(qor::AdManager::DeclineCount("Nowhere", false), 0);
}

TEST_F(ServicesTest, UpdateMaxUserIdWaitsForTheSdkThenSetsIds)
{
    auto& mediation = engine::sdk::LocalAdMediation::Instance();
    auto* ads = qor::AdManager::GetInstance();
    SetUser(Qor::UserRegLevels::Guest);
    qor::Tracker::DeviceId = "device-9";
    // Before the SDK is ready this must send nothing. The test calls it again later, once
    // initialization is complete.
    ads->UpdateMaxUserId();
    EXPECT_FALSE(mediation.Calls().Contains("SetUserId"));
    // The local SDK splits start-up into a start and a completion, and the id is expected only
    // after both.
    mediation.Initialize();
    mediation.CompleteInitialization();
    ads->UpdateMaxUserId();
    EXPECT_TRUE(mediation.Calls().Contains("SetUserId"));
    bool sawGuest = false;
    // Searches the recorded lines for a guest's id, which is the prefix GUEST_ joined to the
    // device id set above. A substring search leaves the rest of the line format free.
    for (const auto& line : mediation.Calls().Lines())
        sawGuest = sawGuest || line.find("GUEST_device-9") != std::string::npos;
    EXPECT_TRUE(sawGuest);
}

// --- customer engagement ----------------------------------------------------------------------------------

TEST_F(ServicesTest, EngagementEventsCarryPromoDataInLowerCase)
{
    Qor::PromoSource = "Email";
    Qor::PromoCampaign = "SpringSALE";
    // The property without a value is dropped and the promo fields are appended after the game's
    // own. Only the promo values change case: "SpringSALE" arrives as "springsale", while the
    // event name and "Score" stay as written.
    qor::QorMoEngageService::TrackEvent("Game_Complete", {{"Score", std::int64_t{12}}, {"Nothing", {}}});
    const auto& events = engine::sdk::LocalCustomerEngagement::Instance().TrackedEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "Game_Complete");
    EXPECT_EQ(engine::sdk::PropertiesText(events[0].properties),
              "{Score: 12, PromoSource: email, PromoCampaign: springsale}");
}

TEST_F(ServicesTest, EngagementUserAttributesByType)
{
    // Attributes the SDK has its own field for, such as gender and first name, go there. ULevel
    // ends up in the general attribute list, and UNone, having no value, is not sent.
    qor::QorMoEngageService::TrackUserAttributes({{"UGender", "M"},
                                                  {"UFirstName", "Ada"},
                                                  {"ULevel", std::int64_t{3}},
                                                  {"UPaid", true},
                                                  {"UNone", {}}});
    auto& sdk = engine::sdk::LocalCustomerEngagement::Instance();
    EXPECT_EQ(sdk.UserGender(), engine::sdk::ICustomerEngagement::Gender::Male);
    EXPECT_EQ(sdk.FirstName(), "Ada");
    EXPECT_NE(engine::sdk::FindValue(sdk.Attributes(), "ULevel"), nullptr);
    EXPECT_EQ(engine::sdk::FindValue(sdk.Attributes(), "UNone"), nullptr);
    // The whole value is compared: "Female" holds an "m" and is still female.
    using Gender = engine::sdk::ICustomerEngagement::Gender;
    // Case is ignored and both the word and its first letter are accepted, so "MALE" and "m" give
    // Male. "Mfemale" equals none of the accepted texts as a whole, so the gender stays unset.
    const std::pair<const char*, std::optional<Gender>> cases[] = {
        {"Female", Gender::Female}, {"f", Gender::Female}, {"MALE", Gender::Male}, {"m", Gender::Male},
        {"Y", std::nullopt},        {"", std::nullopt},    {"Mfemale", std::nullopt}};
    for (const auto& [text, expected] : cases)
    {
        // Clears the gender set by the previous row. Without this, "Y" would still show the Male
        // left by "m" instead of no value.
        engine::sdk::LocalCustomerEngagement::Instance().RestoreDefaults();
        qor::QorMoEngageService::TrackUserAttributes({{"gender", text}});
        EXPECT_EQ(engine::sdk::LocalCustomerEngagement::Instance().UserGender(), expected) << text;
    }
}

// --- promos
// ---------------------------------------------------------------------------------------------------

TEST_F(ServicesTest, PromoForTheGameSwitchesProcessingOffBeforeItIsHandedOver)
{
    auto* promos = MakeService<qor::PromoManager>("Promos");
    auto transaction = std::make_shared<qor::Objects::Transaction>();
    transaction->Type = qor::Objects::Transaction::TransactionType::Hints;
    // Fills the queue directly, so no promo request is needed. Peek below returns the entry
    // without taking it out, as it is still there to be handed over later.
    promos->promoQueue.push_back(transaction);
    EXPECT_TRUE(Qor::IsAnyPromos());
    EXPECT_EQ(Qor::Peek(), transaction);

    Calls calls;
    Qor::TransactionToBeHandled = [&](std::shared_ptr<qor::Objects::Transaction> handed)
    {
        // Processing is sampled inside the handler. After the frames it would be too late to tell
        // whether it went off before or after the game received the transaction.
        calls.push_back(std::string("to game") + (Qor::Processing() ? " while on" : " while off"));
        EXPECT_EQ(handed, transaction);
    };
    engine::LogCapture log;
    Qor::EnablePromoProcessing();
    EXPECT_TRUE(log.Contains("Promo Processing Enabled."));
    Frames(3);
    EXPECT_TRUE(calls.empty()); // no user yet: the manager waits
    SetUser(Qor::UserRegLevels::Guest);
    // Set before any frame runs with the new user. Otherwise the manager would find a user who is
    // not loading and hand the promo over too early.
    Qor::SetUserLoading(true);
    Frames(3);
    EXPECT_TRUE(calls.empty());
    Qor::SetUserLoading(false);
    Frames(3);
    EXPECT_EQ(calls, (Calls{"to game while off"}));
    EXPECT_FALSE(Qor::IsAnyPromos());
}

TEST_F(ServicesTest, FrameworkPromoIsShownThenHandled)
{
    auto* promos = MakeService<qor::PromoManager>("Promos");
    auto* popup = MakeService<qor::Objects::TransactionPopup>("Popup");
    // The manager shows framework promos through this popup, so it has to be linked before
    // processing is switched on.
    promos->transactionPopup = popup;
    SetUser(Qor::UserRegLevels::Guest);
    auto transaction = std::make_shared<qor::Objects::Transaction>();
    // This flag sends the transaction to the framework's own popup; in the test above, without it,
    // the transaction goes to the game's handler.
    transaction->Framework = true;
    promos->promoQueue.push_back(transaction);
    Calls calls;
    Qor::TransactionPopupClosed = [&] { calls.push_back("closed"); };
    Qor::PromoHandled += [&](std::shared_ptr<qor::Objects::Promo> promo)
    { calls.push_back(promo == transaction ? "handled" : "other"); };
    Qor::EnablePromoProcessing();
    Frames(2);
    ASSERT_TRUE(popup->Open);
    EXPECT_TRUE(calls.empty());
    popup->ClosePopup();
    Frames(20); // the scale-out
    EXPECT_EQ(calls, (Calls{"closed", "handled"}));
    // Processing stays on after a framework promo, unlike after one given to the game, so it has
    // to be switched off explicitly.
    EXPECT_TRUE(Qor::Processing());
    Qor::DisablePromoProcessing();
    EXPECT_FALSE(Qor::Processing());
}

TEST_F(ServicesTest, CustomTransactionIsReportedAfterThePopupCloses)
{
    auto* promos = MakeService<qor::PromoManager>("Promos");
    auto* popup = MakeService<qor::Objects::TransactionPopup>("Popup");
    promos->transactionPopup = popup;
    auto transaction = std::make_shared<qor::Objects::Transaction>();
    transaction->Type = qor::Objects::Transaction::TransactionType::Hints;
    transaction->Amount = 2;
    int handled = 0;
    // Adds 1 for the right transaction and 100 for any other, so a total of 1 proves both the
    // object and the number of calls. A repeat would give 2, a wrong object 100.
    Qor::CustomTransactionHandled = [&](std::shared_ptr<qor::Objects::Transaction> t)
    { handled += t == transaction ? 1 : 100; };
    // This test neither queues the transaction nor enables promo processing: a custom transaction
    // opens the popup on its own path.
    Qor::HandleCustomTransaction(transaction);
    Frames(2);
    EXPECT_TRUE(popup->Open);
    EXPECT_EQ(handled, 0);
    popup->ClosePopup();
    Frames(20); // the scale-out
    EXPECT_EQ(handled, 1);
}

TEST_F(ServicesTest, PromoCheckWaitsForTheUser)
{
    auto* promos = MakeService<qor::PromoManager>("Promos");
    std::vector<bool> done;
    Qor::PromoProcessingDone = [&](bool found) { done.push_back(found); };
    // Starts the check directly as a task on the manager. It stays suspended while there is no
    // user, so nothing is reported in the first two frames.
    promos->StartTask(promos->GetPromoResponse(std::nullopt));
    Frames(2);
    EXPECT_TRUE(done.empty());
    SetUser(Qor::UserRegLevels::Guest);
    Frames(2);
    // The braces make a list with one element, false, not a size. So this expects exactly one
    // report, saying that no promo was found.
    EXPECT_EQ(done, std::vector<bool>{false});
}

// --- token exchange and navigation bar ---------------------------------------------------------------------

TEST_F(ServicesTest, RedeemByPrizeFindsWeeklyOrLastListedPrize)
{
    auto* exchange = MakeService<qor::RedemptionCenter>("Exchange");
    qor::Responses::PrizeData a, b;
    a.giveaway_number = 5;
    a.prize_name = "first";
    b.giveaway_number = 5;
    b.prize_name = "last";
    // The same two prizes, sharing number 5, go into both static lists, so 5 can be found and 99
    // cannot.
    qor::RedemptionCenter::_groomedPrizes = {a, b};
    qor::RedemptionCenter::PromotionalPrizes = {a, b};
    int opened = 0;
    Qor::RedemptionCenterOpenedEvent += [&] { ++opened; };
    // An unknown number leaves the exchange closed and raises no opened event.
    Qor::RedeemByPrize(99);
    EXPECT_EQ(opened, 0);
    EXPECT_FALSE(exchange->IsOpen());
    Qor::RedeemByPrize(5);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(exchange->IsOpen());
    EXPECT_TRUE(qor::RedemptionCenter::_directToPrize);
    ASSERT_EQ(Qor::GetPromotionalPrizes().size(), 2u);
    // There is no weekly prize here, so number 5 was matched through the listed prizes.
    EXPECT_EQ(Qor::GetWeeklyPrize(), nullptr);
}

TEST_F(ServicesTest, RedeemLinkRaisesTheUrlThenOpened)
{
    auto* bar = MakeService<qor::Uninav>("Uninav");
    // The redeem link comes with the configuration, with the account ids of the maker's link.
    auto user = std::make_shared<qor::Objects::QorUser>();
    user->Gmt = "g-1";
    user->Emh = "e-1";
    qor::QorUserService::User = user;
    qor::Objects::AppServicesAuth auth;
    auth.token = "held-token";
    // An expiry far ahead keeps the token current while the configuration is loaded.
    auth.expires_at = "12/31/2099 11:59:59 PM";
    qor::Utils::Communication::SetAuthTokenData(auth);
    Qor::IsConnected = true;
    Run(bar->LoadConfig());
    ASSERT_NE(qor::Uninav::ConfigResponse, nullptr);
    // The host is taken from the fixture's fake for the current environment instead of being
    // written out, and the two ids are those of the user set above.
    const std::string redeem =
        "https://" + fake.Hosts().HostName(qor::Utils::AppServicesHosts::Role::StaticContent, Qor::Env) +
        "/rewards/redeem?gmt=g-1&emh=e-1";
    Calls calls;
    Qor::RedeemBtnClickEvent = [&](const std::string& url) { calls.push_back(url); };
    Qor::RedemptionCenterOpenedEvent += [&] { calls.push_back("opened"); };
    bar->RedeemLink();
    // The click handler gets the link first and the opened event follows, although this handler
    // raises no event itself.
    EXPECT_EQ(calls, (Calls{redeem, "opened"}));

    // The default handler opens the link itself and raises the opened event: still once a tap.
    Qor::RedeemBtnClickEvent = &qor::Uninav::ExternalRedeemLink;
    Qor::UrlClickedEvent += [&](const std::string& url) { calls.push_back("launched " + url); };
    calls.clear();
    bar->RedeemLink();
    // If both the bar and the default handler raised the opened event, it would be listed twice.
    EXPECT_EQ(calls, (Calls{"launched " + redeem, "opened"}));

    // The exchange takes the redeem button over when it starts.
    auto* exchange = MakeService<qor::RedemptionCenter>("Exchange");
    calls.clear();
    bar->RedeemLink();
    // The exchange put its own handler in place of the default one, so no link is launched, even
    // though the URL handler above is still subscribed.
    EXPECT_EQ(calls, (Calls{"opened"}));
    EXPECT_TRUE(exchange->IsOpen());
}

TEST_F(ServicesTest, ShowFooterWhileTheExchangeIsOpenWaitsForItToClose)
{
    auto* exchange = MakeService<qor::RedemptionCenter>("Exchange");
    // The daily prize starts once the remote configuration is there.
    qor::Uninav::ConfigResponse = std::make_shared<qor::Responses::GetAppServicesConfigResponse>();
    auto* prize = MakeService<qor::DailyPrize>("DailyPrize");
    // The exchange has to be open before the footer is requested, because only then is the request
    // put off.
    exchange->InternalRedeemLink("");
    Qor::ShowDailyPrizeFooter(Qor::DailyPrizeFooterState::Full, true);
    EXPECT_EQ(prize->GetFooterState(), Qor::DailyPrizeFooterState::None);
    // Closing the exchange applies the waiting request at once; no frame runs before the next
    // check.
    exchange->FadePrizes();
    EXPECT_EQ(prize->GetFooterState(), Qor::DailyPrizeFooterState::Full);
    // A handler left behind would show the footer again each time the exchange closed.
    EXPECT_TRUE(Qor::RedemptionCenterClosedEvent.Empty()); // one use only
}

TEST_F(ServicesTest, LevelUpGameTakesItsEventsWhenItStarts)
{
    int earlier = 0;
    Qor::LevelUpButtonClickedEvent += [&] { ++earlier; };
    // Starting the component takes over the static events and drops earlier subscribers, so the
    // count stays 0 when the event is raised. A handler meant to last has to be added after this
    // point.
    auto* wheel = MakeService<qor::LevelUpGame>("LevelUp");
    // Both fields get values opposite to their reset state, so that the reset after Continue can
    // be seen.
    wheel->UserLevelLoaded = "gold";
    wheel->LevelUpAvailable = false;
    Qor::LevelUpButtonClickedEvent.Invoke();
    EXPECT_EQ(earlier, 0);
    // Continue resets the wheel for the next game.
    Qor::LevelUpContinueClickedEvent.Invoke();
    EXPECT_TRUE(wheel->UserLevelLoaded.empty());
    EXPECT_TRUE(wheel->LevelUpAvailable);
}

TEST_F(ServicesTest, AttributionManagerStartsTheSdk)
{
    Qor::InitializeAppsFlyer("dummy-dev-key", "app.id", true);
    ASSERT_NE(qor::QorAppsFlyerManager::Instance, nullptr);
    EXPECT_EQ(qor::QorAppsFlyerManager::Instance->GetObject().Name(), "[QorAppsFlyer]");
    int finished = 0;
    Qor::ConversionDataFinishedEvent = [&] { ++finished; };
    // Calls the manager's method directly, without conversion data from the SDK, to show that it
    // passes the signal on to the game's handler.
    qor::QorAppsFlyerManager::Instance->ConversionDataFinished();
    EXPECT_EQ(finished, 1);
}

} // namespace

namespace
{

TEST_F(ServicesTest, ConversionDataOrItsFailureFinishesTheAttributionWaitOnce)
{
    int finished = 0;
    qor::Qor::ConversionDataFinishedEvent = [&finished] { ++finished; };
    // Initializing alone must not end the wait: the count stays 0 until the SDK delivers data or a
    // failure.
    qor::QorAppsFlyerManager::Initialize("dev-key", "app-id", false);
    auto& sdk = engine::sdk::LocalAttribution::Instance();
    EXPECT_EQ(finished, 0);
    sdk.FireConversionData(R"({"is_first_launch":false})");
    EXPECT_EQ(finished, 1);
    // Starting again does not double the subscription.
    qor::QorAppsFlyerManager::Initialize("dev-key", "app-id", false);
    sdk.FireConversionDataFailed("no network");
    // A failure ends the wait just as data does, taking the count from 1 to 2. A second
    // subscription from the repeated Initialize would have made it 3.
    EXPECT_EQ(finished, 2);
}

} // namespace
