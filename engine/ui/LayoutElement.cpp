/*
 * Stores layout overrides and, when one really changes, asks for a rebuild of the layout this
 * object belongs to.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/core/Object.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui
{

void LayoutElement::SetIgnoreLayout(bool value)
{
    if (_ignoreLayout == value)
        return;
    _ignoreLayout = value;
    engine::Object::StructureChanged(); // whether it takes part in its parent's group changed
    MarkDirty();
}

void LayoutElement::SetLayoutPriority(int v)
{
    if (_priority == v)
        return;
    _priority = v;
    MarkDirty();
}

// Shared by the size setters; assigning the value already held returns early, so repeated calls
// queue no rebuild.
void LayoutElement::Set(float& field, float value)
{
    if (field == value)
        return;
    field = value;
    MarkDirty();
}

void LayoutElement::MarkDirty()
{
    if (auto* rect = RectTransform::Of(&GetTransform()))
        LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

} // namespace engine::ui
