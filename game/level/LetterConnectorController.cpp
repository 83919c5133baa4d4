/*
 * Stretches and turns one connector graphic so that it reaches from its start letter to a point.
 * CreateLine records the start, LateUpdate follows the pointer while Updating is set, and
 * CloseLine fixes the far end. CreateLine has to come first: without a living start letter neither
 * LateUpdate nor CloseLine changes the graphic.
 */
#include "game/level/LetterConnectorController.h"

#include "engine/access/ScreenReader.h"
#include "engine/core/Object.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

namespace Controller
{

using engine::ui::RectTransform;

void LetterConnectorController::Awake()
{
    _rect = dynamic_cast<RectTransform*>(&GetTransform());
    Updating = true;
    _disableConnectorRendering = engine::access::ScreenReader::Instance().IsEnabled();
    GetObject().SetAsFirstSibling();
}

void LetterConnectorController::CreateLine(RectTransform* letterRect, engine::Vector3 connectorStart)
{
    _letterRect = letterRect;
    GetTransform().SetPosition(connectorStart);
}

void LetterConnectorController::CloseLine(RectTransform* closeLetterRect)
{
    // Cleared before the checks, so the line stops following even when one of the letters is gone.
    Updating = false;
    RectTransform* from = _letterRect.Get();
    if (!closeLetterRect || !from)
        return;
    const engine::Vector2 v = closeLetterRect->AnchoredPosition() - from->AnchoredPosition();
    UpdateLine(v, v.Magnitude());
}

void LetterConnectorController::ShrinkLine()
{
    UpdateLine({0, 0}, 0);
}

void LetterConnectorController::UpdateLine(engine::Vector2 movePos, float distance)
{
    if (_rect)
        _rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, distance);
    // The graphic points up when unrotated while atan2 measures from the x axis, hence the 90:
    // (10, 0) gives -90, a quarter turn to the right, and (0, 10) gives 0.
    const float degrees = std::atan2(movePos.y, movePos.x) * engine::Mathf::Rad2Deg - 90.0f;
    GetTransform().SetLocalRotation(engine::Quaternion::Euler(0, 0, degrees));
}

void LetterConnectorController::LateUpdate()
{
    if (_disableConnectorRendering || !Updating || engine::ui::Input::TouchCount() > 1)
        return;
    RectTransform* from = _letterRect.Get();
    if (!from)
        return;
    engine::Vector2 p;
    if (!engine::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(*from, engine::ui::Input::MousePosition(),
                                                                              p))
        return;
    UpdateLine(p, p.Magnitude());
}

} // namespace Controller
