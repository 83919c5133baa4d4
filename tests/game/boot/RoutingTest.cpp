/*
 * Boots the whole app against the fake server and checks where a start, a deep link, a launch
 * activity or a promo leads. A test first prepares the stored user, the server's answers and the
 * deep link, then calls StartApp and waits with Until for a visible state. The fixture's
 * attribution hands its link over as soon as it is started, so a link only counts if it is set
 * before the app starts. Speed rounds are recognised by their tracking events, not by their
 * screens. Later tests cover the menu, the web view and the promo popup in the running app.
 */
#include "tests/game/boot/GameBootFixture.h"
#include "tests/game/boot/TapHelper.h"

#include "game/data/UserStatusResponse.h"
#include "game/shell/PopupPrompt.h"
#include "game/widgets/NoMoreLevelsPrompt.h"

#include "framework/account/UserFlow.h"
#include "framework/attribution/QorAppsFlyerManager.h"
#include "framework/core/QorUserService.h"
#include "framework/core/Tracker.h"
#include "framework/records/LaunchActivity.h"
#include "framework/records/QorUser.h"
#include "framework/records/Transaction.h"
#include "framework/exchange/PromoManager.h"
#include "framework/rewards/TransactionPopup.h"

#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Toggle.h"
#include "engine/json/Record.h"
#include "engine/sdk/IAttribution.h"
#include "engine/sdk/LocalProductAnalytics.h"
#include "engine/sdk/LocalWebView.h"
#include "engine/sdk/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

#include <string>
#include <vector>

namespace gameboot::testing
{
namespace
{

using Controller::QorFrameworkController;
using Controller::VorbalinaScenes;
using Reg = qor::Qor::UserRegLevels;

// The methods apart from Start do nothing or return an empty id. With an empty deepLink, Start
// leaves DeeplinkLocation as it is and only reports the end of the conversion data, which is a
// start without any link.
class ReportingAttribution final : public engine::sdk::IAttribution
{
public:
    void SetDebug(bool) override {}
    void Initialize(std::string, std::string) override {}
    void Start() override
    {
        // A deep link from the install's attribution data, handed over with the conversion data.
        if (!deepLink.empty())
            PersistentData::PromoInfo::DeeplinkLocation = deepLink;
        // The link is stored before this signal, so code that reacts to the end of the conversion
        // data already finds it. Without a manager there is nobody to tell.
        if (qor::QorAppsFlyerManager::Instance)
            qor::QorAppsFlyerManager::Instance->ConversionDataFinished();
    }
    void SendEvent(std::string, engine::sdk::StringPairs) override {}
    std::string GetAttributionId() const override { return {}; }
    void SetCustomerUserId(std::string) override {}

    std::string deepLink;
};

// The whole app against the fake server, the attribution reporting at once.
class Routing : public GameBootFixture
{
protected:
    void SetUp() override
    {
        // The base sets the game up first, and the attribution has to be in place before a test
        // calls StartApp.
        GameBootFixture::SetUp();
        engine::sdk::Services::SetAttribution(&attribution);
    }
    void TearDown() override
    {
        // The services hold a plain pointer to a member of this fixture. The base tears the app
        // down while that pointer is still valid, and it is cleared before the member is
        // destroyed.
        GameBootFixture::TearDown();
        engine::sdk::Services::SetAttribution(nullptr);
    }

    // A user restored from the device at this registration level; the server knows the same user.
    void StoredUser(Reg level)
    {
        // Call this before StartApp, and in a test that resets the game between passes, after
        // ResetGame. Both sides get the same level, so the server's answer does not contradict the
        // user on the device.
        auto user = std::make_shared<qor::Objects::QorUser>();
        user->RegLevel = level;
        qor::QorUserService::User = user;
        // The server has its own words for the levels: FULL_REG_SILVER is "NoPass" and
        // FULL_REG_GOLD is "Full". A level not listed here is sent as "Guest".
        const char* wire = level == Reg::FULL_REG_SILVER ? "NoPass"
                           : level == Reg::MINI_REG      ? "Mini"
                           : level == Reg::MINI_REG_PLUS ? "MiniPlus"
                           : level == Reg::FULL_REG_GOLD ? "Full"
                                                         : "Guest";
        // Only the registration level differs from the default user; the other fields keep the
        // fake server's values.
        engine::json::Value answer = FakeAppServices::DefaultUser();
        answer.Set("reg_level", wire);
        fake.SetUser(answer);
    }

    static bool UpsellShown()
    {
        // Host and prompt may not exist in the first frames, so a missing one counts as not shown
        // and the check can be polled from the start.
        return Host() && Host()->regUpsellPrompt && Host()->regUpsellPrompt->IsShown();
    }
    static bool InLobby() { return Host() && Host()->CurrentScene == VorbalinaScenes::Lobby; }
    // The scene switches before its data is necessarily there. Tests that send an activity or a
    // transaction wait for this stronger state, not just for InLobby.
    static bool LobbyReady() { return InLobby() && Lobby() && Lobby()->DataLoaded(); }

    static bool PromptUp(const GameObjects::NoMoreLevelsPrompt* prompt)
    {
        // Blocking raycasts is taken as the sign that the prompt is up, since the object itself
        // can exist while hidden. A missing prompt or canvas group counts as down.
        return prompt && prompt->screenCanvasGroup && prompt->screenCanvasGroup->BlocksRaycasts();
    }

    // A user status without speed rounds and without a current level.
    void ServeDayWithoutSpeedRounds()
    {
        ::Responses::UserStatusResponse status;
        status.server_time = "3/15/2024 12:00:00 PM";
        // Level 0 stands for no current level, while 7 is the one that comes next. The speed round
        // fields are left at their defaults, which gives a day without rounds.
        status.level = 0;
        status.next_level = 7;
        // This replaces the fake server's answer for the status path, so it has to be called
        // before the app asks for it, that is before StartApp.
        fake.Route("GET", FakeGameEndpoints::kUserStatusPath,
                   qor::testsupport::Reply::Json(200, engine::json::ToJson(status)));
    }

    ReportingAttribution attribution;
    // The modes of the speed rounds that the speed-round scene started ("SpeedRound_Start"), queued or
    // sent.
    static std::vector<std::string> SpeedRoundsStarted()
    {
        // Queued events are listed before sent ones, so with several rounds the order need not be
        // the order of their starts. An event without a "GameType" adds nothing.
        std::vector<std::string> modes;
        auto add = [&modes](const engine::sdk::Properties& properties) {
            for (const auto& property : properties)
                if (property.key == "GameType")
                    modes.push_back(engine::sdk::ValueText(property.value));
        };
        // An event may still wait in the tracker or may already have reached the analytics,
        // depending on the frame. Looking in both places makes the result independent of that
        // moment.
        for (const auto& call : qor::Tracker::TrackingEventQueue())
            if (call.EventName == "SpeedRound_Start" && call.Parameters)
                add(*call.Parameters);
        for (const auto& event : engine::sdk::LocalProductAnalytics::Instance().TrackedEvents())
            if (event.name == "SpeedRound_Start")
                add(event.properties);
        return modes;
    }
};

TEST_F(Routing, PartlyRegisteredUsersGetTheUpsellPromptAndTheDeepLinkIsDropped)
{
    struct Case
    {
        // formDestination is the level the registration form should aim for after the prompt is
        // accepted: silver goes on to gold, mini to mini plus.
        Reg level;
        Reg formDestination;
    };
    for (const Case& c : {Case{Reg::FULL_REG_SILVER, Reg::FULL_REG_GOLD}, Case{Reg::MINI_REG, Reg::MINI_REG_PLUS}})
    {
        SCOPED_TRACE(engine::EnumName(c.level));
        // Each pass is a new app start: runtime and statics are reset and the scenes registered
        // again. User and link are set after that, so the reset cannot remove them, and before
        // StartApp, which uses them.
        engine::Runtime::Reset();
        ResetGame();
        Controller::Scenes::RegisterAll();
        StoredUser(c.level);
        attribution.deepLink = "rush";

        Controller::Scenes::StartApp();
        // On a timeout the message prints how far the start came; -1 stands for a missing user or
        // host.
        ASSERT_TRUE(Until([] { return UpsellShown(); }, 2000))
            << "host " << (Host() != nullptr) << " lobby data " << (Lobby() && Lobby()->DataLoaded()) << " user "
            << (qor::QorUserService::User ? static_cast<int>(qor::QorUserService::User->RegLevel) : -1)
            << " scene " << (Host() ? static_cast<int>(Host()->CurrentScene) : -1) << " status " << StatusRequests();
        // The link was set to "rush", so an empty location together with no started round shows
        // that it was dropped and not kept for later.
        EXPECT_TRUE(PersistentData::PromoInfo::DeeplinkLocation.empty());
        EXPECT_TRUE(SpeedRoundsStarted().empty());
        RunFrames(30); // the prompt has scaled in
        EXPECT_NE(Host()->CurrentScene, VorbalinaScenes::Lobby);

        // Tap aims at the middle of the button's present rectangle and goes through the engine's
        // input, so it needs the prompt at its full size.
        Tap(*Host()->regUpsellPrompt->acceptBtn);
        ASSERT_NE(qor::UserFlow::Instance, nullptr);
        EXPECT_EQ(qor::UserFlow::Instance->DestinationLevel(), c.formDestination);
        // The form may be there right after the tap or a little later. The wait only runs if the
        // first check fails.
        EXPECT_TRUE(qor::UserFlow::Instance->CurrentForm().has_value() || Until([] {
            return qor::UserFlow::Instance->CurrentForm().has_value();
        }, 5));
    }
}

TEST_F(Routing, FullyRegisteredUserWithoutDeepLinkGoesToTheLobby)
{
    // No deep link is set, so this is the plain path: gold has no higher level to offer and the
    // prompt stays away.
    StoredUser(Reg::FULL_REG_GOLD);
    Controller::Scenes::StartApp();
    ASSERT_TRUE(Until([] { return InLobby(); }, 2000));
    EXPECT_FALSE(UpsellShown());
    EXPECT_TRUE(SpeedRoundsStarted().empty());
}

TEST_F(Routing, SpeedRoundDeepLinkStartsThatRoundWhenTheDayHasRounds)
{
    attribution.deepLink = "mystery";
    Controller::Scenes::StartApp();
    ASSERT_TRUE(Until([] { return !SpeedRoundsStarted().empty(); }, 2000));
    // Exact equality also rules out a second round or another mode. The location is emptied once
    // the link is used, so it cannot start the round again.
    EXPECT_EQ(SpeedRoundsStarted(), (std::vector<std::string>{"mystery"}));
    EXPECT_TRUE(PersistentData::PromoInfo::DeeplinkLocation.empty());
    // Something that must not happen cannot be waited for, so a few frames give a late switch to
    // the lobby the chance to show up.
    RunFrames(10);
    EXPECT_FALSE(InLobby());
}

TEST_F(Routing, SpeedRoundDeepLinkOnADayWithoutRoundsLeadsToTheLobby)
{
    // The link names a valid mode, "rush", but the day offers no rounds. The link is still used
    // up, and the user lands in the lobby, not in an empty round.
    ServeDayWithoutSpeedRounds();
    attribution.deepLink = "rush";
    Controller::Scenes::StartApp();
    ASSERT_TRUE(Until([] { return InLobby(); }, 2000));
    EXPECT_TRUE(SpeedRoundsStarted().empty());
    EXPECT_TRUE(PersistentData::PromoInfo::DeeplinkLocation.empty());
}

TEST_F(Routing, LevelGameLaunchActivityWithoutACurrentLevelShowsTheOutOfLevelsPrompt)
{
    ServeDayWithoutSpeedRounds();
    Controller::Scenes::StartApp();
    ASSERT_TRUE(Until([] { return LobbyReady(); }, 2000));
    // The prompt is fetched once the lobby is ready and must be down at first; otherwise the check
    // after the activity would prove nothing.
    const GameObjects::NoMoreLevelsPrompt* prompt = Host()->noMoreLevelsPrompt.Get();
    EXPECT_FALSE(PromptUp(prompt));

    auto activity = std::make_shared<qor::Objects::LaunchActivity>();
    activity->Location = "levelgame";
    // The activity takes the route of the framework's event, as a launch from a promo would, while
    // the app is already running. With level 0 there is no level to open, so the prompt answers.
    qor::Qor::LaunchActivityToBeHandled.Invoke(activity);
    EXPECT_TRUE(Until([prompt] { return PromptUp(prompt); }, 60));
    EXPECT_TRUE(PersistentData::PromoInfo::DeeplinkLocation.empty());
}

TEST_F(Routing, SpeedRoundLaunchActivityStartsTheRoundFromTheLobby)
{
    Controller::Scenes::StartApp();
    ASSERT_TRUE(Until([] { return LobbyReady(); }, 2000));
    auto activity = std::make_shared<qor::Objects::LaunchActivity>();
    activity->Location = "crossword";
    qor::Qor::LaunchActivityToBeHandled.Invoke(activity);
    EXPECT_TRUE(Until([] { return !SpeedRoundsStarted().empty(); }, 60));
    // One entry is expected here, and the count of 1 at the end relies on it: a round started by
    // the second activity would make it 2.
    EXPECT_EQ(SpeedRoundsStarted(), (std::vector<std::string>{"crossword"}));
    // A text that is not exactly a mode is no speed round.
    activity->Location = "Rush";
    qor::Qor::LaunchActivityToBeHandled.Invoke(activity);
    RunFrames(10);
    EXPECT_EQ(SpeedRoundsStarted().size(), 1u);
}

// The menu is one flat list in which each item points to its parent. With the default null parent
// this returns the top level, otherwise the direct children of that item, in list order.
std::vector<std::string> Copies(const std::vector<qor::HamburgerItem*>& items, const qor::HamburgerItem* parent = nullptr)
{
    std::vector<std::string> copies;
    for (const auto* item : items)
        if (item->parentItem == parent)
            copies.push_back(item->Copy());
    return copies;
}

TEST_F(Routing, MenuItemsFollowTheEnvironment)
{
    struct Case
    {
        IComponentSettings::Environment env;
        std::vector<std::string> top;
    };
    // Dev shows four entries. Qa adds "Dev Options" at the front and "Speed Rounds Demo" at the
    // end, and the order is part of the check.
    const std::vector<Case> cases{
        {IComponentSettings::Environment::Dev, {"Privacy Policy", "Terms of Use", "Support", "Settings"}},
        {IComponentSettings::Environment::Qa,
         {"Dev Options", "Privacy Policy", "Terms of Use", "Support", "Settings", "Speed Rounds Demo"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(engine::EnumName(c.env));
        engine::Runtime::Reset();
        ResetGame();
        Controller::Scenes::RegisterAll();
        // The environment is chosen after the reset and before the start, because the menu is
        // built while the app boots.
        UseGameEnvironment(c.env);
        Controller::Scenes::StartApp();
        ASSERT_TRUE(Until([] { return qor::HamburgerMenu::Instance && !qor::HamburgerMenu::AppItems.empty(); }, 2000));
        const auto& items = qor::HamburgerMenu::AppItems;
        EXPECT_EQ(Copies(items), c.top);

        // Settings holds the two stored switches as toggles.
        const auto settings = std::find_if(items.begin(), items.end(), [](const auto* i) { return i->Copy() == "Settings"; });
        ASSERT_NE(settings, items.end());
        // Settings must have these two children and no others. The assertion also guarantees that
        // the search for "Music" below finds an item.
        ASSERT_EQ(Copies(items, *settings), (std::vector<std::string>{"Music", "SFX"}));
        const auto music = std::find_if(items.begin(), items.end(), [](const auto* i) { return i->Copy() == "Music"; });
        // The stored value is read before the toggle is touched, so the test works with either
        // default.
        const bool musicOn = Utils::DataManager::GetPersistentData().musicToggle;
        ASSERT_TRUE((*music)->option);
        EXPECT_TRUE((*music)->option->GetObject().ActiveSelf());
        EXPECT_EQ((*music)->ToggleState(), musicOn);
        if (c.env == IComponentSettings::Environment::Qa)
        {
            // "Dev Options" is the first item in Qa, so front() is the parent whose children are
            // listed here.
            EXPECT_EQ(Copies(items, items.front()),
                      (std::vector<std::string>{"Test Daily Rewards", "Force Show Daily Rewards",
                                                "Unwrapping Flow With Winner", "Unwrapping Flow Without Winner"}));
            const auto demo = std::find_if(items.begin(), items.end(), [](const auto* i) { return i->Copy() == "Speed Rounds Demo"; });
            EXPECT_EQ(Copies(items, *demo),
                      (std::vector<std::string>{"Unlock Future Speed Rounds", "Clear User Data"}));
        }

        // The music switch flips and saves the stored record.
        (*music)->Toggle();
        // The record is read again from the data manager, so the flip must have reached the stored
        // data and not just the toggle on screen.
        EXPECT_EQ(Utils::DataManager::GetPersistentData().musicToggle, !musicOn);
    }
}

TEST_F(Routing, WebViewGetsItsHandlersOnceAndOnlySecurePages)
{
    Controller::Scenes::StartApp();
    ASSERT_TRUE(Until([] { return Host() != nullptr; }, 200));
    // The web view belongs to the host, so the test only needs the host to exist and does not wait
    // for the lobby.
    QorFrameworkController* host = Host();

    qor::Qor::LaunchUrlClickEvent("http://help.example/faq?next=http://x");
    ASSERT_NE(host->WebView(), nullptr);
    engine::sdk::IWebView* view = host->WebView();
    EXPECT_EQ(view->Url().rfind("https://help.example/faq", 0), 0u) << view->Url();
    host->OpenWebview("http://help.example/other");
    host->OpenWebview("https://help.example/third");
    EXPECT_EQ(host->WebView(), view);
    // Three pages have been opened by now in the same view. A count of 1 shows that the handlers
    // were added when the view was made, not for each page; otherwise one close would be handled
    // several times.
    EXPECT_EQ(view->closeRequested.Count(), 1);
    EXPECT_EQ(view->messageReceived.Count(), 1);

    // The page's "close" message lets the view go; the next page gets a fresh view with its handlers.
    auto* local = dynamic_cast<engine::sdk::LocalWebView*>(view);
    // Only the local web view can play a message from the page, hence the cast. Neither pointer is
    // used after the close message, since the host then lets the view go.
    ASSERT_NE(local, nullptr);
    EXPECT_TRUE(local->FireMessage("app://close"));
    EXPECT_EQ(host->WebView(), nullptr);
    host->OpenWebview("https://help.example/again");
    ASSERT_NE(host->WebView(), nullptr);
    EXPECT_EQ(host->WebView()->closeRequested.Count(), 1);
}

} // namespace
} // namespace gameboot::testing

namespace gameboot::testing
{
namespace
{

TEST_F(Routing, PromoHintsAndShufflesAreCappedByTheConfiguredMaximum)
{
    Controller::Scenes::StartApp();
    ASSERT_TRUE(Until([] { return LobbyReady(); }, 2000)); // balances 3 and 3, maxima 20 and 20
    using Type = qor::Objects::Transaction::TransactionType;
    struct Case
    {
        Type type;
        int amount;
        int awarded;
    };
    // The room is 20 - 3 = 17, so 30 hints become 17 and 5 stay 5. The second case also shows that
    // handling a transaction does not yet raise the balance: after 17 more hints there would be no
    // room for 5. Tokens and pickaxes have no cap.
    for (const Case& c : {Case{Type::Hints, 30, 17}, Case{Type::Hints, 5, 5}, Case{Type::Shuffles, 40, 17},
                          Case{Type::Tokens, 40, 40}, Case{Type::Pickaxe, 40, 40}})
    {
        SCOPED_TRACE(engine::EnumName(c.type));
        auto transaction = std::make_shared<qor::Objects::Transaction>();
        transaction->Type = c.type;
        transaction->Amount = c.amount;
        qor::Qor::TransactionToBeHandled.Invoke(transaction);
        // The amount is changed in the transaction itself, so whoever shares the object, such as
        // the popup, sees the capped number.
        EXPECT_EQ(transaction->Amount, c.awarded);
    }
    // The popup's close hands the last award to the boosters.
    std::pair<bool, int> earned{false, -1};
    QorFrameworkController::PromoBoostersEarned = [&earned](bool hints, int amount) { earned = {hints, amount}; };
    qor::Qor::TransactionPopupClosed.Invoke();
    // The last booster award was the 40 shuffles capped to 17, so the flag is false. The token and
    // pickaxe transactions after it do not replace it.
    EXPECT_EQ(earned, (std::pair<bool, int>{false, 17}));

    // A balance over the maximum awards nothing (the popup's "SORRY!") instead of a negative amount.
    PersistentData::UserGameInfo::SetHints(25);
    auto over = std::make_shared<qor::Objects::Transaction>();
    over->Type = Type::Hints;
    over->Amount = 5;
    qor::Qor::TransactionToBeHandled.Invoke(over);
    // The room is 20 - 25 = -5, which is raised to 0, so the user loses no hints.
    EXPECT_EQ(over->Amount, 0);
}

TEST_F(Routing, APromoHintAwardShowsInTheFrameworksPopupAndReachesTheBoostersOnceItIsDismissed)
{
    Controller::Scenes::StartApp();
    ASSERT_TRUE(Until([] { return LobbyReady(); }, 2000)); // hints 3 of at most 20
    ASSERT_NE(qor::PromoManager::Instance, nullptr);
    qor::Objects::TransactionPopup* popup = qor::PromoManager::Instance->transactionPopup.Get();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->GetObject().ActiveSelf());

    // The amount -1 marks that nothing was handed over yet; a real award cannot be negative.
    std::pair<bool, int> earned{false, -1};
    QorFrameworkController::PromoBoostersEarned = [&earned](bool hints, int amount) { earned = {hints, amount}; };
    qor::Qor::DisablePromoProcessing(); // as the manager does before it hands a promo to the game
    auto transaction = std::make_shared<qor::Objects::Transaction>();
    transaction->Type = qor::Objects::Transaction::TransactionType::Hints;
    transaction->Amount = 30;
    transaction->HeaderCopy = "HINTS!";
    transaction->ButtonCopy = "THANKS";
    qor::Qor::TransactionToBeHandled.Invoke(transaction);
    // Open alone is too early: the popup scales in, and the raycast below needs the button at its
    // final place and size.
    ASSERT_TRUE(Until([popup] { return popup->Open && popup->popupTransform->LocalScale().x == 1.0f; }, 120));
    EXPECT_EQ(popup->headerLabel->Text(), "HINTS!");
    // The popup shows the capped 17, not the 30 of the promo.
    EXPECT_EQ(popup->prizeAmountLabel->Text(), "17");
    EXPECT_EQ(popup->dismissButtonLabel->Text(), "THANKS");
    // While the popup is up the boosters have heard nothing; the award is handed over on
    // dismissal.
    EXPECT_EQ(earned.second, -1);

    // The popup lies over every framework screen: its button is what a finger there would hit.
    const auto& buttonRect = popup->dismissButton->GetObject().TransformAs<engine::ui::RectTransform>();
    const engine::Rect area = engine::ui::RectTransformUtility::ScreenRect(buttonRect);
    // The ray goes through the middle of the button and returns the topmost hit. A screen lying
    // above the popup would be returned instead.
    const engine::ui::RaycastResult top =
        engine::ui::EventSystem::Current().Raycast({area.x + area.width / 2, area.y + area.height / 2});
    ASSERT_TRUE(top.IsValid());
    // The button's label may take the hit, so a direct child of the button counts as well.
    EXPECT_TRUE(top.object.Get() == &popup->dismissButton->GetObject() ||
                top.object->Parent() == &popup->dismissButton->GetObject());
    popup->dismissButton->Press();
    ASSERT_TRUE(Until([popup] { return !popup->Open; }, 120));
    // The flag is true for hints, and the pair arrives once the popup has closed.
    EXPECT_EQ(earned, (std::pair<bool, int>{true, 17}));
    EXPECT_FALSE(popup->GetObject().ActiveSelf());
    EXPECT_TRUE(Until([] { return qor::Qor::Processing(); }, 10)); // the game switches processing on again
}

} // namespace
} // namespace gameboot::testing
