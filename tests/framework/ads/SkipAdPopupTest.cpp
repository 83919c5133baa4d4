/*
 * Tests the notice that takes the place of an ad for testers: PopSkipAd opens it with a type, a
 * callback and a count text, and closing it shrinks the frame, calls the callback once and
 * destroys the object. The checks follow that order by stepping the runtime in small slices of
 * time.
 */
#include "tests/framework/ads/AdsFixture.h"

#include "framework/ads/SkipAdPopup.h"

#include "engine/text/Label.h"
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

namespace
{

using qor::Objects::Controllers::AdManager::SkipAdPopup;

class SkipAdPopupTest : public AdsFixture
{
protected:
    qor::Uninav* Bar() { return MakeService<qor::Uninav>("Uninav"); }
    // Steps of 0.01 s let a test stop in the middle of the shrink, which one large step would jump
    // over.
    static void Seconds(float seconds)
    {
        for (float t = 0; t < seconds; t += 0.01f)
            engine::Runtime::Current().Step(0.01f);
    }
};

TEST_F(SkipAdPopupTest, CloseShrinksThenCompletesOnceAndDestroysTheNotice)
{
    int completed = 0;
    Bar()->PopSkipAd("Interstitial Ad", [&] { ++completed; }, "3");
    // The handle turns false once the notice is destroyed, which lets the test check for
    // destruction after the object is gone.
    engine::Handle<SkipAdPopup> popup = SkipAdPopup::Latest;
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->adTypeLabel->Text(), "Interstitial Ad");
    EXPECT_EQ(popup->adCountLabel->Text(), "Ad Count: 3");
    EXPECT_EQ(popup->GetTransform().Position(), engine::Vector3::Zero());
    EXPECT_EQ(popup->GetTransform().Parent(), nullptr);

    popup->closeButton->Press();
    Seconds(0.1f);
    // The first press has already started the shrink. This one must neither restart it nor lead to
    // a second callback, so the count is checked again half a second after the end.
    popup->closeButton->Press(); // a second tap during the shrink
    EXPECT_EQ(completed, 0);
    EXPECT_GT(popup->frame->LocalScale().x, 0.0f);
    EXPECT_LT(popup->frame->LocalScale().x, 1.0f);
    Seconds(0.15f);
    EXPECT_EQ(completed, 1);
    // The callback has run by now, but one more frame is stepped before the handle is expected to
    // be empty.
    Frames(1);
    EXPECT_FALSE(popup);
    Seconds(0.5f);
    EXPECT_EQ(completed, 1);
}

TEST_F(SkipAdPopupTest, NoCallbackIsNoError)
{
    Bar()->PopSkipAd("Rewarded Video", nullptr, "1");
    engine::Handle<SkipAdPopup> popup = SkipAdPopup::Latest;
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->adCountLabel->Text(), "Ad Count: 1");
    // Closes the notice directly instead of through the button. With a null callback the shrink
    // and the destruction must still run to the end.
    popup->DestroyPopup();
    Seconds(0.3f);
    Frames(1);
    EXPECT_FALSE(popup);
}

} // namespace
