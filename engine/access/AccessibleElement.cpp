/*
 * Supplies an element's text and tells whether the reader can get to it. The text comes from a
 * provider, asked on each call, or from the stored string. Reachability is worked out afresh by
 * walking up the parents, and disabling an element reports it to the shared ScreenReader.
 */
#include "engine/access/AccessibleElement.h"

#include "engine/access/AccessibleGroupRoot.h"
#include "engine/core/Object.h"

namespace engine::access
{

std::string AccessibleElement::Text() const
{
    if (_textProvider)
        return _textProvider();
    return _text;
}

void AccessibleElement::SetText(std::string text)
{
    _text = std::move(text);
    // Text() prefers a provider, so one left in place would hide the new text.
    _textProvider = nullptr;
}

void AccessibleElement::SetTextProvider(std::function<std::string()> provider)
{
    // The stored text is kept, so passing an empty function brings it back.
    _textProvider = std::move(provider);
}

AccessibleGroupRoot* AccessibleElement::GroupRoot() const
{
    return GetObject().GetComponentInParent<AccessibleGroupRoot>();
}

bool AccessibleElement::IsReachable() const
{
    if (!IsAlive() || !IsActiveAndEnabled())
        return false;
    // Every enclosing group must be on: switching an outer group off hides everything nested in it.
    for (const Object* o = &GetObject(); o; o = o->Parent())
        for (auto* group : o->GetComponents<AccessibleGroupRoot>())
            if (!group->Enabled())
                return false;
    return true;
}

void AccessibleElement::OnDisable()
{
    ScreenReader::Instance().ElementLost(this);
}

} // namespace engine::access
