#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <vector>

namespace engine::access
{

class AccessibleElement;

// Groups the accessible elements below it: the reader reaches them only while the group is on
// (component enabled and object active), and orders groups before the elements inside them.
// Screens switch whole groups on and off as their views change.
class AccessibleGroupRoot : public Component
{
public:
    enum class ContainerType
    {
        None,
        List,
        Table,
        Frame,
        Dialog
    };

    // Groups with a higher priority are read first; equal priorities keep hierarchy order.
    int traversalPriority = 0;
    // Focused by ResetCurrentContainerFocus and by SelectStartElement.
    Handle<AccessibleElement> startElement;
    // False: swipes stop only once in this group (at the start element, or its first element);
    // code can still select any element inside.
    bool allowFocusOnSubElements = true;
    // Describes the group to the platform; the simulated reader does not say it.
    ContainerType containerType = ContainerType::None;

    // Switched on and every enclosing group on, on an active object.
    bool IsOn() const;
    // Reachable elements whose nearest group is this one, in traversal order.
    std::vector<AccessibleElement*> Elements() const;
    // Focuses startElement, or the first element when it has none (or it is unreachable).
    bool SelectStartElement();
    // See ScreenReader::RecalculateOrder.
    void RecalculateOrder();

protected:
    void OnDisable() override;
};

} // namespace engine::access
