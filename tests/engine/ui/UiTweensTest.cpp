/*
 * Runs the UI tween shortcuts on a box's components frame by frame, checking values halfway and at
 * the end, and that a tween stops once its target is destroyed.
 */
#include "UiTestSupport.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTweens.h"

namespace uitest
{
namespace
{

using engine::ui::UiTweens;

class UiTweensTest : public UiFixture
{
};

TEST_F(UiTweensTest, ShortcutsReachTheirEndValues)
{
    Object* box = MakeBox("box", {0, 0}, {100, 100});
    auto* group = box->AddComponent<engine::ui::CanvasGroup>();
    auto* image = box->GetComponent<engine::ui::Image>();
    auto& rect = box->TransformAs<RectTransform>();
    // The first two are linear because they are also checked halfway, where an easing curve would
    // shift the value. The rest are checked only at the end.
    UiTweens::Fade(*group, 0.0f, 0.5f).SetEase(engine::Ease::Linear);
    UiTweens::FillAmount(*image, 0.25f, 0.5f).SetEase(engine::Ease::Linear);
    UiTweens::ColorTo(*image, engine::Color::Red(), 0.5f);
    UiTweens::AnchorPos(rect, {40, 60}, 0.5f);
    UiTweens::SizeDelta(rect, {10, 20}, 0.5f);

    engine::Runtime::Current().RunFrames(1, 0.25f); // the first frame after creation steps a full delta
    EXPECT_FLOAT_EQ(group->Alpha(), 0.5f);
    // Half of the way from 1 to 0.25: 1 - 0.75 / 2 = 0.625.
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.625f);
    engine::Runtime::Current().RunFrames(1, 0.25f);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.25f);
    EXPECT_EQ(image->GetColor(), engine::Color::Red());
    EXPECT_EQ(rect.AnchoredPosition(), Vector2(40, 60));
    EXPECT_EQ(rect.SizeDelta(), Vector2(10, 20));
}

TEST_F(UiTweensTest, ATweenDiesWithItsComponent)
{
    Object* box = MakeBox("box", {0, 0}, {100, 100});
    auto* image = box->GetComponent<engine::ui::Image>();
    auto tween = UiTweens::Fade(*image, 0.0f, 1.0f);
    engine::Runtime::Current().RunFrames(2, 0.1f);
    box->Destroy();
    // Only 0.4 of the tween's 1 second has passed by now, so it is inactive because of the
    // destruction, not because it finished.
    engine::Runtime::Current().RunFrames(2, 0.1f);
    EXPECT_FALSE(tween.IsActive());
}

} // namespace
} // namespace uitest
