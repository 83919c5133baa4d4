#include "framework/ui/AccessibleScrollView.h"

#include "engine/access/AccessibleElement.h"
#include "engine/access/AccessibleScrollArea.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <array>

namespace qor::Utils
{
namespace
{

struct Edges
{
    float left, right, bottom, top;
};

// World corners come lower-left, upper-left, upper-right, lower-right; a rotated rectangle still
// gives its axis-aligned extent.
Edges WorldEdges(const engine::ui::RectTransform& rect)
{
    const std::array<engine::Vector3, 4> corners = rect.GetWorldCorners();
    Edges e{corners[0].x, corners[0].x, corners[0].y, corners[0].y};
    for (const auto& c : corners)
    {
        e.left = std::min(e.left, c.x);
        e.right = std::max(e.right, c.x);
        e.bottom = std::min(e.bottom, c.y);
        e.top = std::max(e.top, c.y);
    }
    return e;
}

} // namespace

void AccessibleScrollView::Awake()
{
    if (!GetObject().GetComponent<engine::access::AccessibleScrollArea>())
        GetObject().AddComponent<engine::access::AccessibleScrollArea>();
}

void AccessibleScrollView::Start()
{
    Resolve();
    AttachHandlers();
}

void AccessibleScrollView::Refresh()
{
    // Owners may fill the view before its first frame: resolve now rather than wait for Start.
    Resolve();
    AttachHandlers();
}

void AccessibleScrollView::Resolve()
{
    if (_resolved)
        return;
    _resolved = true;
    _scrollRect = GetObject().GetComponent<engine::ui::ScrollRect>();
    engine::ui::RectTransform* viewport = _scrollRect ? _scrollRect->Viewport() : nullptr;
    if (!viewport)
        viewport = dynamic_cast<engine::ui::RectTransform*>(&GetObject().GetTransform());
    _viewportRect = viewport;
}

void AccessibleScrollView::AttachHandlers()
{
    for (engine::access::AccessibleElement* element :
         GetObject().GetComponentsInChildren<engine::access::AccessibleElement>(true))
    {
        engine::Handle<engine::access::AccessibleElement> target(element);
        engine::Handle<AccessibleScrollView> self(this);
        // Assignment, not +=: re-attaching must not stack handlers, and the scroll helper owns the
        // event of the elements it serves.
        element->onHighlighted = [self, target](bool highlighted, engine::access::ScreenReader::FocusSource)
        {
            if (highlighted && self && target)
                self->OnElementSelected(*target);
        };
    }
}

void AccessibleScrollView::OnElementSelected(engine::access::AccessibleElement& element)
{
    engine::ui::ScrollRect* scroll = _scrollRect.Get();
    engine::ui::RectTransform* viewport = _viewportRect.Get();
    auto* elementRect = dynamic_cast<engine::ui::RectTransform*>(&element.GetObject().GetTransform());
    if (!scroll || !viewport || !elementRect)
        return;

    const Edges view = WorldEdges(*viewport);
    const Edges item = WorldEdges(*elementRect);
    const bool visible = !(item.left < view.left) && !(item.right > view.right) &&
                         !(item.bottom < view.bottom) && !(item.top > view.top);
    if (visible)
        return;

    engine::ui::RectTransform* content = scroll->Content();
    if (!content)
        return;
    const Edges contentEdges = WorldEdges(*content);
    const float contentTop = contentEdges.top == 0.0f ? 0.01f : contentEdges.top;
    const float contentBottom = contentEdges.bottom;

    const float offset = item.bottom - contentBottom;
    const float range = (contentTop - contentBottom) - (view.top - view.bottom);
    // 0 is the bottom, 1 the top. An element whose bottom is past the scroll range (the top rows of
    // the content) can only be shown with the view at the top.
    // Content no taller than the viewport (range <= 0) cannot scroll at all.
    const float position = (offset >= range || range <= 0.0f) ? 1.0f : std::max(0.0f, offset / range);
    scroll->SetVerticalNormalizedPosition(position);
}

} // namespace qor::Utils
