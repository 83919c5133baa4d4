/*
 * Checks that the framework host opens the how-it-works overlay under its own canvas, and that
 * closing and reopening it starts over. The test loads the framework scene with an attribution SDK
 * that never reports, walks the overlay through its three screens with button presses, leaves it
 * and opens it again.
 */
#include "tests/game/boot/GameBootFixture.h"

#include "game/tutorials/HowItWorksController.h"
#include "game/widgets/LayeredText.h"

#include "framework/core/Controller.h"

#include "engine/core/Object.h"
#include "engine/sdk/IAttribution.h"
#include "engine/sdk/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

namespace gameboot::testing
{
namespace
{

class HowItWorksLayout : public GameBootFixture
{
protected:
    void TearDown() override
    {
        // Reset the runtime before withdrawing the SDK, which is a member here and must not stay
        // registered once the fixture is gone.
        GameBootFixture::TearDown();
        engine::sdk::Services::SetAttribution(nullptr);
    }
    SilentAttribution silent;
};

TEST_F(HowItWorksLayout, TheHostOpensAFreshOverlayUnderItsCanvasEachTime)
{
    engine::sdk::Services::SetAttribution(&silent);
    qor::Controller::BeforeFirstScene();
    LoadScenes({Controller::Scenes::Error, Controller::Scenes::Framework});
    auto* host = engine::Runtime::Current().FindObjectOfType<Controller::QorFrameworkController>();
    ASSERT_NE(host, nullptr);
    RunFrames(2);

    host->LoadHowItWorks();
    engine::Object& canvas = host->frameworkCanvas->GetObject();
    auto* overlay = engine::Runtime::Current().FindObjectOfType<Controller::HowItWorksController>();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->GetObject().Parent(), &canvas);
    ASSERT_EQ(overlay->progressCircles.size(), 3u);
    ASSERT_TRUE(overlay->hiw1 && overlay->hiw2 && overlay->hiw3 && overlay->nextScreenBtnLabel);
    EXPECT_EQ(overlay->nextScreenBtnLabel->GetStringValue(), "NEXT");
    // Gives the fade-in time to end before the alpha values are compared.
    RunFrames(30);
    EXPECT_FLOAT_EQ(overlay->mainCanvasGroup->Alpha(), 1);
    EXPECT_FLOAT_EQ(overlay->hiw1->Alpha(), 1);

    // Two presses without a frame between them move from the first screen to the third; the label
    // changes at once, the fade needs the frames below.
    overlay->nextScreenBtn->Press();
    overlay->nextScreenBtn->Press();
    EXPECT_EQ(overlay->nextScreenBtnLabel->GetStringValue(), "GOT IT!");
    RunFrames(30);
    EXPECT_FLOAT_EQ(overlay->hiw3->Alpha(), 1);
    // A handle reads as null once its object is destroyed, whereas a raw pointer would dangle.
    engine::Handle<Controller::HowItWorksController> first = overlay;
    overlay->backToLobbyBtn->Press();
    EXPECT_EQ(first.Get(), nullptr);
    RunFrames(2);

    host->LoadHowItWorks();
    auto* second = engine::Runtime::Current().FindObjectOfType<Controller::HowItWorksController>();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->nextScreenBtnLabel->GetStringValue(), "NEXT");
    // The first overlay ended with this screen fully visible, so 0 shows that nothing was carried
    // over.
    EXPECT_FLOAT_EQ(second->hiw3->Alpha(), 0);
}

} // namespace
} // namespace gameboot::testing
