/*
 * Finds a canvas's place among the canvases above it and lays a root canvas's rectangle over the
 * screen. Searches up the tree count only canvases that are alive and enabled, so switching one
 * off can turn a canvas below it into a root. UpdateRootRect takes the scale factor from an
 * enabled CanvasScaler on the same object, or else keeps the stored one.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Object.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiService.h"

namespace engine::ui
{

namespace
{

Canvas* EnabledCanvasOn(const engine::Object* o)
{
    for (const auto& component : o->ComponentList())
        if (Canvas* c = engine::detail::ComponentCast<Canvas>(component.get()); c && c->IsAlive() && c->Enabled())
            return c;
    return nullptr;
}

} // namespace

void Canvas::SetRenderMode(RenderMode mode)
{
    _renderMode = mode;
    UpdateRootRect();
}

void Canvas::SetScaleFactor(float factor)
{
    // Written as a negation so that NaN also falls back to 1; UpdateRootRect divides by this
    // factor.
    if (!(factor > 0))
        factor = 1.0f;
    _scaleFactor = factor;
    UpdateRootRect();
}

bool Canvas::IsRootCanvas() const
{
    for (engine::Object* o = GetObject().Parent(); o; o = o->Parent())
        if (EnabledCanvasOn(o))
            return false;
    return true;
}

Canvas* Canvas::RootCanvas()
{
    // There is no early exit: each enabled canvas found higher up replaces the last, so the
    // topmost wins.
    Canvas* root = this;
    for (engine::Object* o = GetObject().Parent(); o; o = o->Parent())
        if (Canvas* c = EnabledCanvasOn(o))
            root = c;
    return root;
}

Canvas* Canvas::SortingCanvas()
{
    if (_overrideSorting || IsRootCanvas())
        return this;
    // Climbs one canvas at a time and ends at the first that overrides sorting or has no enabled
    // canvas above it.
    for (engine::Object* o = GetObject().Parent(); o; o = o->Parent())
        if (Canvas* c = EnabledCanvasOn(o))
            return c->SortingCanvas();
    return this;
}

engine::Rect Canvas::PixelRect()
{
    UiService::Prepare();
    if (IsRootCanvas())
        return {0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    if (auto* rect = RectTransform::Of(&GetTransform()))
        return RectTransformUtility::ScreenRect(*rect);
    return {};
}

void Canvas::ForceUpdateCanvases() { UiService::Prepare(); }

void Canvas::Awake()
{
    UiService::EnsureInstalled();
    UpdateRootRect();
}

void Canvas::OnEnable() { UpdateRootRect(); }

void Canvas::UpdateRootRect()
{
    if (!IsAlive() || !Enabled() || !IsRootCanvas())
        return;
    auto* rect = RectTransform::Of(&GetTransform());
    if (!rect)
        return;
    // An enabled scaler overwrites whatever SetScaleFactor stored.
    if (auto* scaler = GetObject().GetComponent<CanvasScaler>(); scaler && scaler->Enabled())
        _scaleFactor = scaler->ComputeScaleFactor();
    const float w = static_cast<float>(Screen::Width());
    const float h = static_cast<float>(Screen::Height());
    const float s = _scaleFactor;
    // Write only what differs, so that an unchanged screen marks no layout dirty every frame.
    if (rect->AnchorMin() != Vector2::Zero() || rect->AnchorMax() != Vector2::Zero())
        rect->SetAnchors(Vector2::Zero(), Vector2::Zero());
    if (rect->Pivot() != Vector2(0.5f, 0.5f))
        rect->SetPivot({0.5f, 0.5f});
    // A 1080 x 1920 screen at factor 2 gives 540 x 960 units, which the local scale of 2 below
    // turns back into pixels.
    if (rect->SizeDelta() != Vector2(w / s, h / s))
        rect->SetSizeDelta({w / s, h / s});
    if (rect->AnchoredPosition() != Vector2(w * 0.5f, h * 0.5f))
        rect->SetAnchoredPosition({w * 0.5f, h * 0.5f});
    if (rect->LocalScale() != Vector3(s, s, s))
        rect->SetLocalScale({s, s, s});
    if (rect->LocalRotation() != Quaternion::Identity())
        rect->SetLocalRotation(Quaternion::Identity());
}

} // namespace engine::ui
