/*
 * Answers size queries by scanning an object's enabled layout elements and settling their
 * competing answers. The public getters choose the axis and the getter, and Query does the
 * selection.
 */
#include "engine/ui/LayoutUtility.h"

#include "engine/core/ComponentCast.h"
#include "engine/core/Object.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine::ui
{

namespace
{

template <class Get>
float Query(const RectTransform& rect, Get&& get)
{
    float result = 0;
    // Starts far below ordinary priorities, so the first non-negative answer replaces the default
    // 0.
    int best = -1 << 30;
    // By index over the components there at the start (a query adds none, but must not be able
    // to invalidate the walk): layout passes ask this for every element of every rebuilt layout.
    const auto& components = rect.GetObject().ComponentList();
    const std::size_t count = components.size();
    for (std::size_t i = 0; i < count && i < components.size(); ++i)
    {
        Component* c = components[i].get();
        if (!c->IsAlive() || !c->IsActiveAndEnabled())
            continue;
        auto* element = engine::detail::ComponentCast<ILayoutElement>(c);
        if (!element)
            continue;
        const int priority = element->LayoutPriority();
        if (priority < best)
            continue;
        const float value = get(*element);
        // Skipped before best is raised, so an element without an opinion doesn't block lower
        // priorities: with -1 at priority 1, and 80 and 120 at priority 0, the result is 120.
        if (value < 0)
            continue;
        // A higher priority discards the earlier result even when its own value is smaller; only
        // equals are merged by maximum.
        if (priority > best)
        {
            result = value;
            best = priority;
        }
        else
            result = std::max(result, value);
    }
    return result;
}

} // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis)
{
    return axis == 0 ? Query(rect, [](const ILayoutElement& e) { return e.MinWidth(); })
                     : Query(rect, [](const ILayoutElement& e) { return e.MinHeight(); });
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis)
{
    const float preferred = axis == 0 ? Query(rect, [](const ILayoutElement& e) { return e.PreferredWidth(); })
                                      : Query(rect, [](const ILayoutElement& e) { return e.PreferredHeight(); });
    // The two sizes may come from different components, so they can conflict: minimum 50 with
    // preferred 30 gives 50.
    return std::max(GetMinSize(rect, axis), preferred);
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis)
{
    return axis == 0 ? Query(rect, [](const ILayoutElement& e) { return e.FlexibleWidth(); })
                     : Query(rect, [](const ILayoutElement& e) { return e.FlexibleHeight(); });
}

} // namespace engine::ui
