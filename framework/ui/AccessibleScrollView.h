#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine::access
{
class AccessibleElement;
}
namespace engine::ui
{
class RectTransform;
class ScrollRect;
} // namespace engine::ui

namespace qor::Utils
{

// Keeps the screen reader's focus visible inside a vertical scroll view: when the focus lands on an
// element below the view's object that lies (even partly) outside the viewport, the view scrolls so
// that the element's bottom edge sits at the viewport's bottom (or to the top when that is past the
// scroll range). Lives on the scroll view's object.
//
// It takes over the "highlighted" event of every accessible element below it: Refresh() drops the
// other listeners those elements had. Owners call Refresh() after adding, removing or reordering
// items.
class AccessibleScrollView final : public engine::Component
{
public:
    void Refresh();

    // The scroll view and the rectangle regarded as visible (the scroll view's viewport, or this
    // object's rectangle when it has none); null until the first frame or without a scroll view.
    engine::ui::ScrollRect* ScrollRect() const { return _scrollRect.Get(); }
    engine::ui::RectTransform* ViewportRect() const { return _viewportRect.Get(); }

protected:
    void Awake() override;
    void Start() override;

private:
    void Resolve();
    void AttachHandlers();
    void OnElementSelected(engine::access::AccessibleElement& element);

    engine::Handle<engine::ui::ScrollRect> _scrollRect;
    engine::Handle<engine::ui::RectTransform> _viewportRect;
    bool _resolved = false;
};

} // namespace qor::Utils
