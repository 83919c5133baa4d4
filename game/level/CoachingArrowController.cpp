#include "game/level/CoachingArrowController.h"

#include "game/level/UserCoachingController.h"

#include "engine/core/Math.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

#include <cmath>

namespace GameObjects
{

void CoachingArrowController::AssignParent(Controller::UserCoachingController* parent)
{
    _parent = parent;
}

float CoachingArrowController::AngleBetween(engine::Vector3 startPos, engine::Vector3 endPos)
{
    const float dx = startPos.x - endPos.x;
    const float dy = startPos.y - endPos.y;
    // A vertical line has no slope: point straight up or down instead of dividing by zero (and two
    // letters at the same place leave the arrow unturned).
    if (dx == 0.0f)
        return dy == 0.0f ? 0.0f : (endPos.y > startPos.y ? 90.0f : -90.0f);
    float angle = std::atan(dy / dx) * engine::Mathf::Rad2Deg;
    if (startPos.x > endPos.x)
        angle += 180.0f;
    return angle;
}

void CoachingArrowController::SetArrow(engine::Vector3 startPos, engine::Vector3 endPos)
{
    FadeTo(1.0f, true);
    engine::ui::RectTransform* rect = arrow.Get();
    engine::Transform& target = rect ? static_cast<engine::Transform&>(*rect) : GetTransform();
    target.SetLocalPosition({(startPos.x + endPos.x) * 0.5f, (startPos.y + endPos.y) * 0.5f, startPos.z});
    target.SetLocalRotation(engine::Quaternion::Euler(0, 0, AngleBetween(startPos, endPos)));
}

void CoachingArrowController::FadeArrow()
{
    FadeTo(0.0f, false);
}

void CoachingArrowController::OnPointerEnter(engine::ui::PointerEventData& /*eventData*/)
{
    if (_parent && _parent->IsBoardActive())
        FadeArrow();
}

void CoachingArrowController::FadeTo(float alpha, bool blocks)
{
    // A fade still running would fight the new one: the newest call wins.
    if (_fade.IsActive())
        _fade.Kill();
    auto* group = canvasGroup.Get();
    if (!group)
        return;
    group->SetBlocksRaycasts(blocks);
    _fade = engine::ui::UiTweens::Fade(*group, alpha, FadeSeconds).SetEase(engine::Ease::OutCubic);
}

} // namespace GameObjects
