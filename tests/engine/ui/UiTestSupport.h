/*
 * Gives the UI tests a new runtime and canvas for each test, helpers that build rectangles and
 * clickable boxes in it, and a component that logs pointer events as text. MakeRect places by
 * centre and suits layout tests; MakeBox places by lower-left corner and adds an image, so that
 * rays can hit it. A Recorder added to a box writes into a vector the test owns, in order of
 * delivery.
 */
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace uitest
{

using engine::Object;
using engine::Vector2;
using engine::ui::RectTransform;

// A fresh runtime with one overlay canvas over the default 1080 x 1920 screen.
class UiFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        // Has to come before anything is created, as it clears what an earlier test left in the
        // runtime.
        engine::Runtime::Reset();
        canvasObject = Object::Create<RectTransform>("Canvas");
        canvas = canvasObject->AddComponent<engine::ui::Canvas>();
    }

    // A child rectangle with point anchors at `anchor`, centred pivot, at `position` with `size`.
    static RectTransform& MakeRect(const std::string& name, Object* parent, Vector2 position, Vector2 size,
                                   Vector2 anchor = {0.5f, 0.5f})
    {
        Object* o = Object::Create<RectTransform>(name, parent);
        auto& rt = o->TransformAs<RectTransform>();
        // With both anchors on one point the parent's size adds nothing, so the size delta is the
        // size itself.
        rt.SetAnchors(anchor, anchor);
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(position);
        return rt;
    }

    // A rectangle with an image (a raycast target), placed in screen pixels on the root canvas:
    // lower-left corner `min`, size `size`.
    Object* MakeBox(const std::string& name, Vector2 min, Vector2 size, Object* parent = nullptr)
    {
        // Without a parent the box goes on the canvas. With one, min counts from that parent's
        // lower-left corner: {50, 0} inside a box at (500, 500) lands at (550, 500).
        Object* o = Object::Create<RectTransform>(name, parent ? parent : canvasObject);
        auto& rt = o->TransformAs<RectTransform>();
        rt.SetAnchors({0, 0}, {0, 0});
        // Anchor and pivot are both in the lower-left corner, which makes the anchored position
        // equal to min.
        rt.SetPivot({0, 0});
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(min);
        o->AddComponent<engine::ui::Image>();
        return o;
    }

    Object* canvasObject = nullptr;
    engine::ui::Canvas* canvas = nullptr;
};

// Writes "name:Event" for every pointer event its object receives.
class Recorder : public engine::Component,
                 public engine::ui::IPointerDownHandler,
                 public engine::ui::IPointerUpHandler,
                 public engine::ui::IPointerEnterHandler,
                 public engine::ui::IPointerExitHandler,
                 public engine::ui::IPointerClickHandler,
                 public engine::ui::IBeginDragHandler,
                 public engine::ui::IDragHandler,
                 public engine::ui::IEndDragHandler
{
public:
    // Keeps only the address, so the vector must outlive any event this component receives.
    explicit Recorder(std::vector<std::string>* log) : _log(log) {}

    void OnPointerDown(engine::ui::PointerEventData&) override { Write("Down"); }
    void OnPointerUp(engine::ui::PointerEventData&) override { Write("Up"); }
    void OnPointerEnter(engine::ui::PointerEventData&) override { Write("Enter"); }
    void OnPointerExit(engine::ui::PointerEventData&) override { Write("Exit"); }
    void OnPointerClick(engine::ui::PointerEventData&) override { Write("Click"); }
    void OnBeginDrag(engine::ui::PointerEventData&) override { Write("BeginDrag"); }
    void OnDrag(engine::ui::PointerEventData&) override { Write("Drag"); }
    void OnEndDrag(engine::ui::PointerEventData&) override { Write("EndDrag"); }

private:
    // The name is read when the event arrives: an object called L logs "L:Down".
    void Write(const char* what) { _log->push_back(GetObject().Name() + ":" + what); }
    std::vector<std::string>* _log;
};

} // namespace uitest
