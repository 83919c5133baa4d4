#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventHandlers.h"

namespace engine::ui
{
class CanvasGroup;
class RectTransform;
} // namespace engine::ui
namespace Controller
{
class UserCoachingController;
}

namespace GameObjects
{

// The coaching board's guiding arrow: drawn between two letters of the wheel, pointing from the last
// correct letter to the next one. It catches the pointer so that it can vanish as soon as the
// dragging finger reaches it, and comes back with the next SetArrow.
class CoachingArrowController final : public engine::Component, public engine::ui::IPointerEnterHandler
{
public:
    static constexpr float FadeSeconds = 0.25f;

    // --- set in the scene ---------------------------------------------------------------------------
    engine::Handle<engine::ui::RectTransform> arrow;
    engine::Handle<engine::ui::CanvasGroup> canvasGroup;

    // Positions are the wheel's local letter positions: the arrow's frame shares the wheel's origin.
    void SetArrow(engine::Vector3 startPos, engine::Vector3 endPos);
    void FadeArrow();
    void AssignParent(Controller::UserCoachingController* parent);
    void OnPointerEnter(engine::ui::PointerEventData& eventData) override;

    Controller::UserCoachingController* Parent() const { return _parent; }
    // The z angle in degrees of an arrow from `startPos` to `endPos`.
    static float AngleBetween(engine::Vector3 startPos, engine::Vector3 endPos);

private:
    void FadeTo(float alpha, bool blocks);

    Controller::UserCoachingController* _parent = nullptr;
    engine::Tween _fade;
};

} // namespace GameObjects
