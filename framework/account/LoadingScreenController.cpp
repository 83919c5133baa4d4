/*
 * Fades a screen over the account flow and turns its icon while a message shows. ShowLoader and
 * HideLoader set _active, which Update tests each frame before it turns the icon. Both also switch
 * the label's screen-reader component, so it is enabled only while the loader shows.
 */
#include "framework/account/LoadingScreenController.h"

#include "engine/access/AccessibleLabel.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/text/Label.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"

namespace qor::Objects::Controllers::Registration
{

namespace
{
constexpr float FadeSeconds = 0.75f;
}

engine::access::AccessibleLabel* LoadingScreenController::AccessibleLabel() const
{
    // The component sits on the message label's own object; without a label the result is null, so
    // callers test it.
    engine::text::Label* text = label.Get();
    return text ? text->GetObject().GetComponent<engine::access::AccessibleLabel>() : nullptr;
}

void LoadingScreenController::Start()
{
    _active = false;
    _startTime = engine::Time::TimeSinceStart();
    if (auto* reader = AccessibleLabel())
        reader->SetEnabled(false);
}

void LoadingScreenController::Update()
{
    if (!_active)
        return;
    const double now = engine::Time::TimeSinceStart();
    // One step at most per frame, and lost time is not caught up: at 0.1 s and -30 degrees, a full
    // turn takes twelve steps, so at least 1.2 s.
    if (now - _startTime < rotationInterval)
        return;
    if (engine::ui::RectTransform* icon = loadingIcon.Get())
    {
        engine::Vector3 angles = icon->LocalEulerAngles();
        angles.z += rotationAngle;
        icon->SetLocalEulerAngles(angles);
    }
    _startTime = now;
}

void LoadingScreenController::ShowLoader(const std::string& message)
{
    // A repeated call keeps the step timer, so frequent message changes cannot hold the icon
    // still.
    if (!_active)
        _startTime = engine::Time::TimeSinceStart();
    _active = true;
    if (engine::text::Label* text = label.Get())
        text->SetText(message);
    if (engine::ui::CanvasGroup* group = loadingScreen.Get())
    {
        group->SetBlocksRaycasts(true);
        // Stops a fade-out still running, which would pull the alpha the other way.
        engine::Tweens::Kill(group);
        engine::ui::UiTweens::Fade(*group, 1, FadeSeconds).SetEase(engine::Ease::OutCubic);
    }
    if (auto* reader = AccessibleLabel())
    {
        reader->SetEnabled(true);
        reader->Select();
    }
}

void LoadingScreenController::HideLoader()
{
    _active = false;
    if (engine::ui::CanvasGroup* group = loadingScreen.Get())
    {
        engine::Tweens::Kill(group);
        engine::ui::UiTweens::Fade(*group, 0, FadeSeconds).SetEase(engine::Ease::OutCubic);
        // Released at once, so input passes through while the picture is still fading.
        group->SetBlocksRaycasts(false);
    }
    if (auto* reader = AccessibleLabel())
        reader->SetEnabled(false);
}

} // namespace qor::Objects::Controllers::Registration
