/*
 * Drives the error screen through its registered scene and checks what it shows, what its button
 * does and what reaches analytics. The fixture loads the scene, steps one frame and keeps the
 * controller in `error`. Tests then open the screen directly with ShowError, or through
 * ConnectionError and the ConnectionFail event, which pick the error type themselves. Quits are
 * counted through QuitRequested, and sent events are read back from the local analytics SDK. The
 * last two tests work without that scene: one uses a controller with no widgets wired, the other
 * has no controller at all.
 */
#include "ShellFixture.h"

#include "game/shell/Scenes.h"

#include "framework/core/QorUserService.h"
#include "framework/core/Tracker.h"
#include "framework/records/QorUser.h"

#include "engine/access/AccessibleGroupRoot.h"
#include "engine/access/ScreenReader.h"
#include "engine/sdk/LocalProductAnalytics.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

using Controller::ErrorController;
using ErrorType = Controller::ErrorController::ErrorType;

namespace
{

// Gives the same "<missing>" for an absent key and for a value that is not a string, so a wrong
// property fails a comparison with readable output. A test that looks for the absence of some text
// would pass on this marker too, so it also needs a check for text that must be there, as the
// masking test does for the body.
std::string Text(const qor::Qor::Properties& properties, std::string_view key)
{
    const auto* value = engine::sdk::FindValue(properties, key);
    const auto* text = value ? std::get_if<std::string>(value) : nullptr;
    return text ? *text : std::string("<missing>");
}

class ErrorControllerTest : public ShellFixture
{
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        // The analytics facade started, as after a user load: events reach the SDK at once.
        qor::Qor::IsConnected = true;
        RT().StartTask(qor::Tracker::Init());
        // Scenes are loaded by name, so their builders have to be registered before the load
        // below.
        Controller::Scenes::RegisterAll();
        // A fatal failure in SetUp makes the test framework skip the test body, so with this check
        // and the one on `error` the tests can use the pointer without testing it again.
        ASSERT_NE(RT().LoadScene(Controller::Scenes::Error), nullptr);
        RT().Step(1.0f / 60); // Start
        error = ErrorController::GetErrorController();
        ASSERT_NE(error, nullptr);
        // The handler captures this fixture, so it is valid only while the current test runs.
        ErrorController::QuitRequested += [this] { ++quits; };
    }

    // Installs a whole new user rather than editing the current one. Call it before ShowError: the
    // detail button is checked after the next showing, not after the user changes.
    void SetTestUser(bool testUser)
    {
        auto user = std::make_shared<qor::Objects::QorUser>();
        user->TestUser = testUser;
        qor::QorUserService::User = user;
    }

    // What the product-analytics SDK received.
    const std::vector<engine::sdk::LocalProductAnalytics::TrackedEvent>& tracked =
        engine::sdk::LocalProductAnalytics::Instance().TrackedEvents();
    ErrorController* error = nullptr;
    int quits = 0;
};

// Hidden means more than transparent: the screen must also let taps through and keep both
// accessibility groups off, or an invisible screen would still get in the way of the game.
TEST_F(ErrorControllerTest, StartsHiddenAndPersistent)
{
    EXPECT_FALSE(error->IsShown());
    EXPECT_FLOAT_EQ(error->canvasGroup->Alpha(), 0);
    EXPECT_FALSE(error->canvasGroup->BlocksRaycasts());
    EXPECT_FALSE(error->mainGroupRoot->Enabled());
    EXPECT_FALSE(error->errorDetailGroupRoot->Enabled());
    EXPECT_FALSE(error->showErrorButton->GetObject().ActiveSelf());
    EXPECT_EQ(error->GetObject().GetScene(), &RT().PersistentScene());
    // Exactly one handler may be attached; a second one would make one failure run the handling
    // twice.
    EXPECT_EQ(qor::Qor::ConnectionFail.Count(), 1);
}

TEST_F(ErrorControllerTest, EveryTypeShowsItsTextsExactly)
{
    struct Case
    {
        ErrorType type;
        const char* header;
        const char* message;
        const char* button;
    };
    const Case cases[] = {
        {ErrorType::Generic, "OOPS!", "We are experiencing technical difficulties. Check back soon!", "CLOSE"},
        {ErrorType::InternetDown, "OOPS!", "Please check your internet connection and try again.", "CLOSE"},
        {ErrorType::Update, "Update Required!",
         "Please tap below to download the new and improved version of QOR Vorbalina!", "UPDATE"},
        {ErrorType::GeoBlocked, "OOPS!", "This app is currently not available in your country or region.", "CLOSE"},
    };
    for (const auto& c : cases)
    {
        // The screen is not hidden between cases, so this also shows that a direct ShowError on a
        // visible screen succeeds and replaces all the texts of the case before.
        ASSERT_TRUE(error->ShowError(c.type, nullptr, "", ""));
        EXPECT_EQ(error->header->Text(), c.header);
        EXPECT_EQ(error->message->Text(), c.message);
        EXPECT_EQ(error->buttonLabel->Text(), c.button);
        EXPECT_EQ(error->CurrentType(), c.type);
    }
    // Pins the number behind the name, so renumbering the enum fails here even when all the texts
    // still match.
    EXPECT_EQ(static_cast<int>(ErrorType::GeoBlocked), 3);
}

TEST_F(ErrorControllerTest, AGameFailureOfflineShowsInternetDownAndTheButtonQuits)
{
    // ConnectionError is given no type, so reachability has to be set before the call for it to
    // choose InternetDown. The fixture puts the network back online for the next test.
    engine::Network::SetReachability(engine::Network::Reach::NotReachable);
    ErrorController::ConnectionError("https://qa.example.com/vorbalina/v2/user/status error: timeout", "", false);
    EXPECT_EQ(error->header->Text(), "OOPS!");
    EXPECT_EQ(error->message->Text(), "Please check your internet connection and try again.");
    EXPECT_EQ(error->buttonLabel->Text(), "CLOSE");
    EXPECT_TRUE(error->canvasGroup->BlocksRaycasts());
    EXPECT_FLOAT_EQ(error->canvasGroup->Alpha(), 1); // no fade for this kind

    error->button->Press();
    EXPECT_EQ(quits, 1);

    // Online, the same failure is generic; the game client never reports geo-blocking.
    engine::Network::SetReachability(engine::Network::Reach::ViaCarrier);
    // ViaCarrier differs from the fixture's ViaLocalArea, so this also shows that a mobile
    // connection counts as online.
    ErrorController::ConnectionError("x error: 500", "", false);
    EXPECT_EQ(error->CurrentType(), ErrorType::Generic);
}

TEST_F(ErrorControllerTest, AFrameworkFailureIsIgnoredWhileTheScreenIsUpAndShownAgainAfterwards)
{
    // Goes through the event rather than calling ConnectionError, which proves that the
    // controller's subscription works. This 403 with a last argument of true ends as GeoBlocked,
    // while the later calls with false do not.
    qor::Qor::ConnectionFail.Invoke("https://x/v1/auth/token error: 403", "", true);
    EXPECT_EQ(error->message->Text(), "This app is currently not available in your country or region.");
    // The handler stays attached while the screen is up, so the next failure does reach the
    // controller and is dropped because of its shown state.
    EXPECT_EQ(qor::Qor::ConnectionFail.Count(), 1);

    qor::Qor::ConnectionFail.Invoke("second while shown", "", false);
    EXPECT_EQ(error->CurrentType(), ErrorType::GeoBlocked) << "the first failure stays on screen";

    // No frame runs between hiding and the next failure, so the shown state has to clear at once;
    // if it waited for a later frame, "again" would be dropped as well.
    error->HideScreen();
    qor::Qor::ConnectionFail.Invoke("again", "", false);
    EXPECT_TRUE(error->IsShown());
    EXPECT_EQ(error->CurrentType(), ErrorType::Generic);
}

TEST_F(ErrorControllerTest, TheUpdateDialogFadesInOverAQuarterSecond)
{
    int opened = 0;
    ASSERT_TRUE(error->ShowError(ErrorType::Update, [&opened] { ++opened; }, "", ""));
    // Taps are blocked before any frame of the fade has run, so nothing under the half-visible
    // dialog can be pressed.
    EXPECT_TRUE(error->canvasGroup->BlocksRaycasts());
    // At 0.1 of 0.25 seconds the fade is still under way, so alpha lies strictly between 0 and 1.
    // The second run brings the total to 0.35 seconds, past the end.
    RT().RunFor(0.1);
    const float early = error->canvasGroup->Alpha();
    EXPECT_GT(early, 0.0f);
    EXPECT_LT(early, 1.0f);
    EXPECT_TRUE(error->mainGroupRoot->Enabled());
    RT().RunFor(0.25);
    EXPECT_FLOAT_EQ(error->canvasGroup->Alpha(), 1);

    // An action passed to ShowError takes the place of quitting and is not run in addition to it:
    // one press gives opened 1 and quits 0.
    error->button->Press();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(quits, 0);

    // Showing again replaces the action: the default quits.
    error->ShowError(ErrorType::Generic, nullptr, "", "");
    error->button->Press();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(quits, 1);
}

TEST_F(ErrorControllerTest, TheDebugEventCarriesMessageAndBodyOnlyWhenThereIsAMessage)
{
    // The message alone decides whether an event is sent: with an empty one, even a filled body
    // sends nothing.
    error->ShowError(ErrorType::Generic, nullptr, "", "{\"a\":1}");
    EXPECT_TRUE(tracked.empty());

    error->ShowError(ErrorType::Generic, nullptr, "https://h/x error: 500", "{\"code\":500}");
    // Has to be fatal, since the lines below index the first event.
    ASSERT_EQ(tracked.size(), 1u);
    EXPECT_EQ(tracked[0].name, "Debug");
    EXPECT_EQ(Text(tracked[0].properties, "ErrorDescription"), "https://h/x error: 500");
    EXPECT_EQ(Text(tracked[0].properties, "ErrorBody"), "{\"code\":500}");
}

TEST_F(ErrorControllerTest, TokensAndTicketsInTheBodyAreMaskedForAnalyticsAndTheDetailsPanel)
{
    SetTestUser(true);
    // Covers the shapes the masking has to recognise: plain keys, keys with a prefix, a key inside
    // a nested object, mixed case, and a space after the colon. The name is ordinary data and must
    // survive. The message below adds a value carried in a URL query.
    const std::string body = "{\"token\":\"tok-1\",\"ticket\":\"tik-2\",\"security_token\":\"sec-3\","
                             "\"user\":{\"refresh_token\":\"ref-4\",\"name\":\"Ann\"},\"Access_Token\": \"acc-5\"}";
    error->ShowError(ErrorType::Generic, nullptr, "https://h/v1/auth/validateticket?gmt=g-6 error: 401", body);

    ASSERT_EQ(tracked.size(), 1u);
    const std::string sentBody = Text(tracked[0].properties, "ErrorBody");
    const std::string sentMessage = Text(tracked[0].properties, "ErrorDescription");
    const std::string details = error->errorMessage->Text();
    // Checks six values in each of three texts, so the details panel is held to the same rule as
    // the two analytics properties.
    for (const std::string* text : {&sentBody, &sentMessage, &details})
        for (const char* secret : {"tok-1", "tik-2", "sec-3", "ref-4", "acc-5", "g-6"})
            EXPECT_EQ(text->find(secret), std::string::npos) << secret << " in " << *text;
    // Shows that only the values were masked; dropping the whole body would also pass the loop
    // above.
    EXPECT_NE(sentBody.find("\"name\":\"Ann\""), std::string::npos);
    EXPECT_NE(details.find(" error: 401"), std::string::npos);
    EXPECT_NE(details.find("\"name\":\"Ann\""), std::string::npos);
    // A body that is no JSON at all is passed through as far as it reads.
    error->ShowError(ErrorType::Generic, nullptr, "m", "<html>502 Bad Gateway");
    // This showing adds a second event, so the last entry is read rather than the first.
    EXPECT_EQ(Text(tracked.back().properties, "ErrorBody"), "<html>502 Bad Gateway");
}

TEST_F(ErrorControllerTest, DetailsAreOfferedToTestUsersOnly)
{
    SetTestUser(false);
    error->ShowError(ErrorType::Generic, nullptr, "https://h/x error: boom", "");
    EXPECT_FALSE(error->showErrorButton->GetObject().ActiveSelf());
    // The details text is filled in for ordinary users too; TestUser decides only whether the
    // button that opens it is active.
    EXPECT_EQ(error->errorMessage->Text(), "https://h/x error: boom");

    SetTestUser(true);
    error->ShowError(ErrorType::Generic, nullptr, "https://h/x error: boom", "");
    EXPECT_TRUE(error->showErrorButton->GetObject().ActiveSelf());

    // The two groups swap, so just one of them is enabled at a time. The details open and close at
    // once, with no frames run before the checks.
    error->showErrorButton->Press();
    EXPECT_FALSE(error->mainGroupRoot->Enabled());
    EXPECT_TRUE(error->errorDetailGroupRoot->Enabled());
    EXPECT_FLOAT_EQ(error->errorCanvasGroup->Alpha(), 1);
    EXPECT_TRUE(error->errorCanvasGroup->BlocksRaycasts());

    error->hideErrorButton->Press();
    EXPECT_TRUE(error->mainGroupRoot->Enabled());
    EXPECT_FALSE(error->errorDetailGroupRoot->Enabled());
    EXPECT_FLOAT_EQ(error->errorCanvasGroup->Alpha(), 0);
    EXPECT_FALSE(error->errorCanvasGroup->BlocksRaycasts());
}

TEST_F(ErrorControllerTest, AnUnknownTypeIsRefused)
{
    engine::LogCapture log;
    // The type is checked before anything is shown: the call returns false, the screen stays
    // hidden and the number goes into the log.
    EXPECT_FALSE(error->ShowError(static_cast<ErrorType>(7), nullptr, "", ""));
    EXPECT_FALSE(error->IsShown());
    EXPECT_TRUE(log.Contains(engine::Log::Level::Error, "unknown error type 7"));
}

// A loader that has faded in leaves the reader paused, so an error opened over it would stay
// unread unless showing it resumed the reader.
TEST_F(ErrorControllerTest, ShowingResumesAPausedScreenReader)
{
    auto& reader = engine::access::ScreenReader::Instance();
    reader.SetEnabled(true);
    reader.Pause();
    error->ShowError(ErrorType::Generic, nullptr, "", "");
    EXPECT_FALSE(reader.IsPaused());
}

TEST_F(ErrorControllerTest, AScreenWithNothingWiredShowsWithoutFailing)
{
    // Removes the scene loaded by SetUp, so `error` must not be used from here on. ResetAll also
    // clears the statics, and the bare controller can then become the current one.
    engine::Runtime::Reset();
    ResetAll();
    auto* bare = engine::Object::Create("Bare Error")->AddComponent<ErrorController>();
    RT().Step(1.0f / 60);
    ASSERT_EQ(ErrorController::GetErrorController(), bare);
    EXPECT_TRUE(bare->ShowError(ErrorType::Update, nullptr, "m", "b"));
    bare->ShowErrorDebug();
    bare->HideErrorDebug();
    // Longer than the quarter-second fade of the Update type, so its whole run is covered with no
    // canvas group to fade.
    RT().RunFor(0.5);
    bare->HideScreen();
    EXPECT_FALSE(bare->IsShown());
}

// A plain test without the fixture, so it resets the runtime and the controller's statics itself;
// with no controller registered, the call must log instead of showing.
TEST(ErrorControllerWithoutScene, ConnectionErrorWithoutTheScreenOnlyLogs)
{
    engine::Runtime::Reset();
    Controller::ErrorController::ResetStatics();
    engine::LogCapture log;
    ErrorController::ConnectionError("https://h/x?emh=secret-e error: 500", "{\"token\":\"t\"}", false);
    EXPECT_TRUE(log.Contains(engine::Log::Level::Warning, "no error screen"));
    // The log line is held to the masking rule as well: the query value in the message must not
    // appear in it.
    EXPECT_FALSE(log.Contains("secret-e"));
}

} // namespace
