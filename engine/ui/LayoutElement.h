#pragma once

#include "engine/core/Component.h"
#include "engine/ui/ILayoutElement.h"

namespace engine::ui
{

// Overrides the sizes that an object reports to layout groups (priority 1: above graphics and
// groups). A negative value leaves that size to the others. ignoreLayout takes the object out of
// its parent group altogether.
class LayoutElement : public Component, public ILayoutElement
{
public:
    bool IgnoreLayout() const { return _ignoreLayout; }
    void SetIgnoreLayout(bool value);
    void SetMinWidth(float v) { Set(_minWidth, v); }
    void SetMinHeight(float v) { Set(_minHeight, v); }
    void SetPreferredWidth(float v) { Set(_preferredWidth, v); }
    void SetPreferredHeight(float v) { Set(_preferredHeight, v); }
    void SetFlexibleWidth(float v) { Set(_flexibleWidth, v); }
    void SetFlexibleHeight(float v) { Set(_flexibleHeight, v); }
    void SetLayoutPriority(int v);

    float MinWidth() const override { return _minWidth; }
    float MinHeight() const override { return _minHeight; }
    float PreferredWidth() const override { return _preferredWidth; }
    float PreferredHeight() const override { return _preferredHeight; }
    float FlexibleWidth() const override { return _flexibleWidth; }
    float FlexibleHeight() const override { return _flexibleHeight; }
    int LayoutPriority() const override { return _priority; }

protected:
    void OnEnable() override { MarkDirty(); }
    void OnDisable() override { MarkDirty(); }

private:
    void Set(float& field, float value);
    void MarkDirty();

    bool _ignoreLayout = false;
    float _minWidth = -1, _minHeight = -1;
    float _preferredWidth = -1, _preferredHeight = -1;
    float _flexibleWidth = -1, _flexibleHeight = -1;
    int _priority = 1;
};

} // namespace engine::ui
