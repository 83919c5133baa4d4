/*
 * Drives the three overlays of the registration flow, the blocked-account popup, the error popup
 * and the loader, and checks their text, visibility and effects. Each one fades over several
 * frames, so the tests advance frames before they read an alpha value. The blocked-account popup
 * is created for each use and destroyed when it closes, while the error popup and the loader
 * belong to the flow and are used again.
 */
#include "tests/framework/account/AccountFixture.h"

#include "framework/account/InvalidUserPopup.h"
#include "framework/account/LoadingScreenController.h"
#include "framework/account/PopupErrorController.h"

#include "engine/access/ScreenReader.h"
#include "engine/core/Handle.h"
#include "engine/sdk/LocalUrlOpener.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

#include <string>
#include <vector>

namespace
{

using qor::Objects::Controllers::Registration::InvalidUserPopup;
using qor::Objects::Controllers::Registration::LoadingScreenController;

class PopupsTest : public AccountFixture
{
protected:
    // Makes a popup from the one the login form refers to and parents it to the flow's object. The
    // 40 frames let it start and finish fading in, so callers may check its alpha or press its
    // button at once.
    InvalidUserPopup* BlockedPopup(const std::string& url)
    {
        FormController* form = Open(Forms::Login);
        InvalidUserPopup* popup = form->invalidUser.Instantiate(&flow->GetObject());
        popup->Init(url, "Your account is on hold.");
        Frames(40);
        return popup;
    }
    // The engine gives angles in [0, 360), so a turn by a negative step reads as 360 minus that
    // step.
    float IconAngle() const { return flow->loadingScreen->loadingIcon->LocalEulerAngles().z; }
};

TEST_F(PopupsTest, BlockedAccountContinueOpensTheLinkAndCloses)
{
    // With the reader on the link goes to the system browser.
    engine::access::ScreenReader::Instance().SetEnabled(true);
    InvalidUserPopup* popup = BlockedPopup("https://help.example.test/blocked");
    EXPECT_EQ(popup->redirectCopy->Text(), "Your account is on hold.");
    EXPECT_FLOAT_EQ(popup->mainCanvasGroup->Alpha(), 1);
    EXPECT_EQ(Events("Vadid_Block_Popup_Shown").size(), 1u);
    // The handle turns false once the popup is destroyed. The raw pointer must not be used after
    // the frames that close it.
    const engine::Handle<InvalidUserPopup> handle(popup);
    popup->continueBtn->Press();
    Frames(40);
    EXPECT_EQ(engine::sdk::LocalUrlOpener::Instance().OpenedUrls(),
              std::vector<std::string>{"https://help.example.test/blocked"});
    EXPECT_FALSE(handle);

    // Without the reader it goes the hub's usual way.
    engine::access::ScreenReader::Instance().SetEnabled(false);
    std::vector<std::string> clicked;
    qor::Qor::UrlClickedEvent += [&](const std::string& url) { clicked.push_back(url); };
    BlockedPopup("https://help.example.test/other")->continueBtn->Press();
    EXPECT_EQ(clicked, std::vector<std::string>{"https://help.example.test/other"});
    // The count is still one from the first half, so the second link went through the hub's event
    // alone.
    EXPECT_EQ(engine::sdk::LocalUrlOpener::Instance().OpenedUrls().size(), 1u);
}

TEST_F(PopupsTest, ErrorPopupRunsItsActionThenFadesAndWithoutOneShowsOnlyClose)
{
    auto* popup = flow->popupError.Get();
    int runs = 0;
    flow->ShowErrorPopup("Something happened", [&] { ++runs; }, "Retry");
    Frames(20);
    EXPECT_EQ(popup->errorMessage->Text(), "Something happened");
    EXPECT_EQ(popup->actionBtnLabel->Text(), "Retry");
    EXPECT_FLOAT_EQ(popup->canvasGroup->Alpha(), 1);
    EXPECT_TRUE(popup->canvasGroup->BlocksRaycasts());
    // The action runs inside the press itself, before any frame of the fade, so the count is
    // checked first.
    popup->actionBtn->Press();
    EXPECT_EQ(runs, 1);
    Frames(20);
    EXPECT_FLOAT_EQ(popup->canvasGroup->Alpha(), 0);
    EXPECT_FALSE(popup->canvasGroup->BlocksRaycasts());

    flow->ShowErrorPopup("No action");
    Frames(20);
    EXPECT_FALSE(popup->actionBtn->GetObject().ActiveSelf());
    popup->closeBtn->Press();
    Frames(20);
    EXPECT_FLOAT_EQ(popup->canvasGroup->Alpha(), 0);
    // Closing the second popup does not run the action left from the first one.
    EXPECT_EQ(runs, 1);
}

TEST_F(PopupsTest, LoaderTurnsOneStepPerIntervalAndStopsWhenHidden)
{
    LoadingScreenController* loader = flow->loadingScreen.Get();
    loader->rotationInterval = 0.1f;
    loader->rotationAngle = -30;
    flow->ShowLoader("Loading...");
    // Showing the loader while it is already shown replaces the text. The angles below show that
    // it does not double the turning speed.
    flow->ShowLoader("Still loading...");
    EXPECT_EQ(loader->label->Text(), "Still loading...");
    const float start = IconAngle();
    ASSERT_FLOAT_EQ(start, 0); // angles read back in [0, 360)
    Frames(3, 0.05f); // 0.15 s: one step
    // One step of -30 degrees reads as 330, the second one as 300.
    EXPECT_NEAR(IconAngle(), start + 330, 0.01f);
    Frames(1, 1.0f); // one slow frame is one step, not ten
    EXPECT_NEAR(IconAngle(), start + 300, 0.01f);
    Frames(20, 0.05f);
    EXPECT_FLOAT_EQ(loader->loadingScreen->Alpha(), 1);

    // One hide ends both shows; the icon stops at once while the fade still runs.
    Frames(1); // let the hide task run
    qor::Controller::GetInstance()->StartTask(flow->HideLoader());
    // One short frame is enough for the loader to become inactive and stop blocking input, but not
    // for the fade to end, so the alpha is still above zero here.
    Frames(1, 0.05f);
    EXPECT_FALSE(loader->Active());
    EXPECT_FALSE(loader->loadingScreen->BlocksRaycasts());
    const float stopped = IconAngle();
    EXPECT_GT(loader->loadingScreen->Alpha(), 0);
    Frames(30, 0.05f);
    EXPECT_FLOAT_EQ(IconAngle(), stopped);
    EXPECT_FLOAT_EQ(loader->loadingScreen->Alpha(), 0);
}

} // namespace
