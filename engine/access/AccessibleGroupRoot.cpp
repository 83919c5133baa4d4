/*
 * Works out whether a group is on, which elements belong to it and where focus enters it.
 * Membership isn't stored: it is filtered from the ScreenReader's reachable elements on each call,
 * and order changes are handed to that same reader.
 */
#include "engine/access/AccessibleGroupRoot.h"

#include "engine/access/AccessibleElement.h"
#include "engine/access/ScreenReader.h"
#include "engine/core/Object.h"

namespace engine::access
{

bool AccessibleGroupRoot::IsOn() const
{
    if (!IsAlive() || !IsActiveAndEnabled())
        return false;
    // Starts at the parent, since this component's own state was checked above.
    for (const Object* o = GetObject().Parent(); o; o = o->Parent())
        for (auto* group : o->GetComponents<AccessibleGroupRoot>())
            if (!group->Enabled())
                return false;
    return true;
}

std::vector<AccessibleElement*> AccessibleGroupRoot::Elements() const
{
    std::vector<AccessibleElement*> out;
    // Keeps the reader's order. Elements of a nested group are left out, as their nearest root is
    // the nested one.
    for (auto* e : ScreenReader::Instance().ReachableElements())
        if (e->GroupRoot() == this)
            out.push_back(e);
    return out;
}

bool AccessibleGroupRoot::SelectStartElement()
{
    if (auto* start = startElement.Get(); start && start->IsReachable())
        return ScreenReader::Instance().SelectElement(start);
    const auto elements = Elements();
    // An empty group returns false and leaves the focus alone.
    return !elements.empty() && ScreenReader::Instance().SelectElement(elements.front());
}

void AccessibleGroupRoot::RecalculateOrder()
{
    ScreenReader::Instance().RecalculateOrder(this);
}

void AccessibleGroupRoot::OnDisable()
{
    // Elements below stay enabled when only this component is switched off, so drop their focus here.
    ScreenReader::Instance().RecalculateOrder(this);
}

} // namespace engine::access
