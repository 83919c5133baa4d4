#pragma once

namespace engine::ui
{

// What a component tells layout groups and fitters about the size its object wants. A negative
// value means "no opinion" (another element of the object, or the default 0, decides). When
// several elements on one object have an opinion, the highest LayoutPriority wins, and among equal
// priorities the largest value. Text labels implement this to report their text's size.
class ILayoutElement
{
public:
    virtual ~ILayoutElement() = default;

    // Called bottom-up before the values are read, horizontal first, then vertical.
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}

    virtual float MinWidth() const { return -1; }
    virtual float PreferredWidth() const { return -1; }
    virtual float FlexibleWidth() const { return -1; }
    virtual float MinHeight() const { return -1; }
    virtual float PreferredHeight() const { return -1; }
    virtual float FlexibleHeight() const { return -1; }
    virtual int LayoutPriority() const { return 0; }
};

// A component that sets rectangles of its object or its children during a layout pass (layout
// groups, size fitters). Called top-down, horizontal first, then vertical.
class ILayoutController
{
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

// A layout controller that places its children. A chain of nested groups is rebuilt as one layout
// from its topmost group; a child's size change marks that layout for rebuilding.
class ILayoutGroup : public ILayoutController
{
};

// A layout controller that sizes its own rectangle.
class ILayoutSelfController : public ILayoutController
{
};

} // namespace engine::ui
