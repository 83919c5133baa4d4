/*
 * Takes a hand-built guest popup through showing, closing and registering, with a user flow in the
 * scene so that the register press can be seen to end on the full registration form. The steps
 * share one popup and run in order, so the second show also proves that a closed popup can be used
 * again.
 */
#include "tests/framework/dailyprize/DailyPrizeFixture.h"

#include "framework/account/UserFlowScene.h"
#include "framework/dailyprize/GuestPopupController.h"

namespace
{

using Guest = qor::Objects::Controllers::DailyPrize::GuestPopupController;

TEST_F(DailyPrizeFixture, TheGuestPopupShowsHidesAndItsRegisterButtonRunsTheCallbackThenTheForm)
{
    engine::Object* flowCanvas = Node("Flow Canvas", nullptr);
    flowCanvas->AddComponent<engine::ui::Canvas>();
    auto* flow = qor::UserFlowScene::UserFlowTemplate().Instantiate(flowCanvas)->GetComponent<qor::UserFlow>();
    auto user = std::make_shared<qor::Objects::QorUser>();
    qor::QorUserService::User = user;

    engine::Object* object = Node("Guest Popup", nullptr);
    auto* popup = object->AddComponent<Guest>();
    popup->mainCanvas = object->AddComponent<engine::ui::CanvasGroup>();
    popup->frameRect = &Node("Frame", object)->TransformAs<engine::ui::RectTransform>();
    popup->registerBtn = Btn("Register", object);
    popup->closeBtn = Btn("Close", object);
    // One frame lets the popup start, after which it is transparent and lets touches through.
    Frames(1);
    EXPECT_EQ(popup->mainCanvas->Alpha(), 0.0f);
    EXPECT_FALSE(popup->mainCanvas->BlocksRaycasts());

    int called = 0;
    popup->ShowScreen([&] { ++called; });
    Advance(0.5);
    EXPECT_EQ(popup->mainCanvas->Alpha(), 1.0f);
    EXPECT_EQ(popup->frameRect->LocalScale().x, 1.0f);
    popup->closeBtn->Press();
    Advance(0.5);
    EXPECT_EQ(popup->mainCanvas->Alpha(), 0.0f);
    EXPECT_EQ(popup->closeBtn->onClick.ListenerCount(), 0);

    popup->ShowScreen([&] { ++called; });
    Advance(0.5);
    popup->registerBtn->Press();
    // The callback has run by the time the press returns; the form is looked for only after
    // another half second.
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(popup->mainCanvas->BlocksRaycasts());
    Advance(0.5);
    EXPECT_EQ(flow->CurrentForm(), qor::UserFlow::RegForms::FullReg);
}

} // namespace
