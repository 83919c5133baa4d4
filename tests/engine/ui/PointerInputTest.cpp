/*
 * Drives touches through the engine's input queue and checks which UI elements hear about them, in
 * what order and when. Input::PointerDown, PointerMove and PointerUp only queue an event; stepping
 * the runtime delivers it, so the fixture's helpers pair each call with a frame. Recorder
 * components append what they receive to one shared log, which the tests compare with an exact
 * sequence. The raycast tests skip the queue and ask EventSystem what lies under a point, changing
 * sorting, activity or layout between questions.
 */
#include "UiTestSupport.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/Mask.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace uitest;
using engine::ui::EventSystem;
using engine::ui::Input;
using Log = std::vector<std::string>;

namespace
{

class PointerInputTest : public UiFixture
{
protected:
    // Feeds one touch event and runs a frame (delivery happens in the BeforeUpdate phase).
    void Down(Vector2 p, int id = 0) { Input::PointerDown(id, p), Frame(); }
    // One frame per call keeps moves apart: two moves give two deliveries, each with its own
    // delta, which the drag tests count on.
    void Move(Vector2 p, int id = 0) { Input::PointerMove(id, p), Frame(); }
    void Up(Vector2 p, int id = 0) { Input::PointerUp(id, p), Frame(); }
    // Also called alone when a test needs a frame without new input, such as the one after which a
    // lifted finger leaves the touch count.
    void Frame() { engine::Runtime::Current().Step(1.0f / 60.0f); }

    // With a parent, min is measured from the parent's lower-left corner. The recorder keeps the
    // address of log, so events must not reach it once the fixture is gone.
    Object* Recorded(const std::string& name, Vector2 min, Vector2 size, Object* parent = nullptr)
    {
        Object* o = MakeBox(name, min, size, parent);
        o->AddComponent<Recorder>(&log);
        return o;
    }

    Log log;
};

} // namespace

TEST_F(PointerInputTest, ReleaseGoesToThePressedElementWhereverTheFingerLifts)
{
    Recorded("A", {0, 0}, {100, 100});
    Recorded("B", {200, 0}, {100, 100});
    Down({50, 50});
    // Drops A's Enter and Down, so the comparison covers the release alone. B gets no Enter
    // although the finger lifts over it, and A gets no Click.
    log.clear();
    Up({250, 50}); // lifted over B
    EXPECT_EQ(log, (Log{"A:Up", "A:Exit"}));
}

TEST_F(PointerInputTest, ClickOnlyWhenReleasedOverTheSameElement)
{
    Object* a = MakeBox("A", {0, 0}, {100, 100});
    auto* button = a->AddComponent<engine::ui::Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    MakeBox("B", {200, 0}, {100, 100});

    Down({50, 50});
    Up({60, 40}); // small wobble: still a click
    EXPECT_EQ(clicks, 1);

    Down({50, 50});
    Up({250, 50}); // released over B
    EXPECT_EQ(clicks, 1);

    // Travelling 200 pixels away does not by itself forfeit the click. The test adds no drag
    // handler that could take the press over, so what counts is the element under the finger at
    // release.
    Down({50, 50});
    Move({250, 50});
    Move({50, 50}); // back over A before lifting: a click again
    Up({50, 50});
    EXPECT_EQ(clicks, 2);

    Down({50, 50});
    Up({500, 500}); // released over nothing
    EXPECT_EQ(clicks, 2);

    // Press and release both land on A here, so the count staying at 2 comes from the button's
    // interactable state.
    button->SetInteractable(false);
    Down({50, 50});
    Up({50, 50});
    EXPECT_EQ(clicks, 2);
}

TEST_F(PointerInputTest, EnterAndExitFollowTheFingerAcrossThreeElements)
{
    // Three siblings in a row under one parent; the parent records too and keeps its hover.
    Object* row = Recorded("Row", {0, 0}, {300, 100});
    // Row starts at the screen origin, so positions in Row are screen positions too: L covers x
    // 0..100, M 100..200 and R 200..300.
    Recorded("L", {0, 0}, {100, 100}, row);
    Recorded("M", {100, 0}, {100, 100}, row);
    Recorded("R", {200, 0}, {100, 100}, row);

    Down({50, 50});
    // Enter climbs from the hit element through its ancestors, while Down stops at the first
    // handler, so Row hears one and not the other.
    EXPECT_EQ(log, (Log{"L:Enter", "Row:Enter", "L:Down"}));
    log.clear();
    Move({150, 50});
    Move({250, 50});
    // The first move is 100 pixels, past the drag threshold, so it both changes the hover and
    // starts the drag. Within one move the hover events come before the drag events. The drag
    // stays with L, the pressed element, while the finger is over M and R. Row logs nothing
    // because the finger has not left it.
    EXPECT_EQ(log, (Log{"L:Exit", "M:Enter", "L:BeginDrag", "L:Drag", "M:Exit", "R:Enter", "L:Drag"}));
    log.clear();
    Up({250, 50});
    // No Click, since the press began on L and ended over R. Exits run upwards as enters do: R
    // first, then Row.
    EXPECT_EQ(log, (Log{"L:Up", "L:EndDrag", "R:Exit", "Row:Exit"}));
}

TEST_F(PointerInputTest, PressWalksUpToTheFirstHandlerAndSkipsInactiveObjects)
{
    Object* parent = Recorded("Parent", {0, 0}, {200, 200});
    Object* child = MakeBox("Child", {0, 0}, {100, 100}, parent); // no handler of its own
    // If active, Hidden would be the topmost hit at (50, 50). Without it the ray hits Child, which
    // handles nothing, so the events climb to Parent. Press and release both resolve to Parent,
    // hence the Click.
    Recorded("Hidden", {0, 0}, {100, 100}, child)->SetActive(false);

    Down({50, 50});
    Up({50, 50});
    EXPECT_EQ(log, (Log{"Parent:Enter", "Parent:Down", "Parent:Up", "Parent:Click", "Parent:Exit"}));
}

TEST_F(PointerInputTest, RaycastOrderHonoursSortingGroupsTargetsAndMasks)
{
    Recorded("Bottom", {0, 0}, {100, 100});
    Object* top = Recorded("Top", {0, 0}, {100, 100}); // later sibling: on top
    // A miss still returns a result, so IsValid is asked before the object is read.
    auto topOf = [&] {
        auto hit = EventSystem::Current().Raycast({50, 50});
        return hit.IsValid() ? hit.object->Name() : std::string("none");
    };
    EXPECT_EQ(topOf(), "Top");

    auto* group = top->AddComponent<engine::ui::CanvasGroup>();
    group->SetBlocksRaycasts(false);
    EXPECT_EQ(topOf(), "Bottom") << "a group that does not block lets the ray through";
    group->SetBlocksRaycasts(true);
    group->SetInteractable(false);
    EXPECT_EQ(topOf(), "Top") << "not interactable still blocks";
    group->SetInteractable(true);

    top->GetComponent<engine::ui::Image>()->SetRaycastTarget(false);
    EXPECT_EQ(topOf(), "Bottom");
    top->GetComponent<engine::ui::Image>()->SetRaycastTarget(true);

    // A second canvas, created earlier in the hierarchy but sorted above.
    Object* overlay = Object::Create<RectTransform>("Overlay");
    auto* overlayCanvas = overlay->AddComponent<engine::ui::Canvas>();
    Recorded("Popup", {0, 0}, {100, 100}, overlay);
    EXPECT_EQ(topOf(), "Popup");
    // Between canvases the sorting order decides. At -1 the overlay falls below the main canvas,
    // whose order is still untouched; at -2 the main canvas falls below the overlay again.
    overlayCanvas->SetSortingOrder(-1);
    EXPECT_EQ(topOf(), "Top");
    canvas->SetSortingOrder(-2);
    EXPECT_EQ(topOf(), "Popup");

    // A nested canvas that overrides sorting lifts its subtree above everything; switching the
    // canvas off hides the subtree from rays.
    Object* bottom = canvasObject->FindChild("Bottom");
    // Lifted belongs to the main canvas at order -2, so Popup at -1 covers it until its own canvas
    // overrides sorting; 1000 then beats both.
    Object* lifted = Recorded("Lifted", {0, 0}, {100, 100}, bottom);
    auto* liftedCanvas = lifted->AddComponent<engine::ui::Canvas>();
    EXPECT_EQ(topOf(), "Popup") << "without override it draws inside the lower canvas";
    liftedCanvas->SetOverrideSorting(true);
    liftedCanvas->SetSortingOrder(1000);
    EXPECT_EQ(topOf(), "Lifted");
    liftedCanvas->SetEnabled(false);
    EXPECT_EQ(topOf(), "Popup");

    // A child poking out of a masked parent is hit only inside the mask.
    Object* masked = Recorded("Masked", {500, 500}, {100, 100}, overlay);
    masked->AddComponent<engine::ui::Mask>();
    // Masked covers 500..600 on both axes, Inside covers x 550..750 and y 500..600. The point
    // (580, 550) is in both; (680, 550) is in Inside alone, where the mask cuts it off.
    Recorded("Inside", {50, 0}, {200, 100}, masked);
    EXPECT_EQ(EventSystem::Current().Raycast({580, 550}).object->Name(), "Inside");
    EXPECT_FALSE(EventSystem::Current().Raycast({680, 550}).IsValid());
}

// Rays see each change to what they can hit at once, whatever raycasts came before it (which may
// have cached where things were).
TEST_F(PointerInputTest, RaycastsFollowMovesActivityParentsAndDestruction)
{
    auto topAt = [](Vector2 p) {
        auto hit = EventSystem::Current().Raycast(p);
        return hit.IsValid() ? hit.object->Name() : std::string("none");
    };
    Object* holder = MakeBox("Holder", {0, 0}, {400, 400});
    // Holder lies under the probed points, so it must not be a target itself, or the misses below
    // would report Holder instead of none.
    holder->GetComponent<engine::ui::Image>()->SetRaycastTarget(false);
    Object* box = MakeBox("Box", {10, 10}, {50, 50}, holder);
    EXPECT_EQ(topAt({30, 30}), "Box");

    box->TransformAs<RectTransform>().SetAnchoredPosition({100, 10});
    EXPECT_EQ(topAt({30, 30}), "none") << "moved away";
    EXPECT_EQ(topAt({130, 30}), "Box");
    // Box covered x 100..150, y 10..60. Raising Holder by 200 takes it to y 210..260 without
    // touching Box itself, so anything cached for a child has to follow its ancestors.
    holder->TransformAs<RectTransform>().SetAnchoredPosition({0, 200});
    EXPECT_EQ(topAt({130, 30}), "none") << "its parent moved";
    EXPECT_EQ(topAt({130, 230}), "Box");
    // Scaling by 2 about (0, 200) doubles Box's offset as well as its size: x 100..150 becomes
    // 200..300, and y 210..260 becomes 220..320.
    holder->GetTransform().SetLocalScale({2, 2, 1});
    EXPECT_EQ(topAt({130, 230}), "none") << "scaled about the holder's pivot (its lower-left corner)";
    EXPECT_EQ(topAt({250, 300}), "Box");
    holder->GetTransform().SetLocalScale({1, 1, 1});
    // Back at scale 1, Box shrinks to x 100..110, y 210..220; its lower-left corner stays put
    // because the pivot is there.
    box->TransformAs<RectTransform>().SetSizeDelta({10, 10});
    EXPECT_EQ(topAt({145, 245}), "none") << "shrunk";
    EXPECT_EQ(topAt({105, 215}), "Box");

    // A stretched child follows its parent's size.
    Object* fill = Object::Create<RectTransform>("Fill", box);
    fill->TransformAs<RectTransform>().SetAnchors({0, 0}, {1, 1});
    fill->TransformAs<RectTransform>().SetSizeDelta({0, 0});
    fill->AddComponent<engine::ui::Image>();
    EXPECT_EQ(topAt({105, 215}), "Fill");
    // Box, and Fill with it, grows to x 100..200, y 210..310, which now takes in (190, 300).
    box->TransformAs<RectTransform>().SetSizeDelta({100, 100});
    EXPECT_EQ(topAt({190, 300}), "Fill");

    fill->SetActive(false);
    EXPECT_EQ(topAt({190, 300}), "Box");
    fill->SetActive(true);
    fill->GetComponent<engine::ui::Image>()->SetEnabled(false);
    EXPECT_EQ(topAt({190, 300}), "Box");
    fill->GetComponent<engine::ui::Image>()->SetEnabled(true);
    EXPECT_EQ(topAt({190, 300}), "Fill");

    // Under a canvas that is switched off, then under none at all.
    Object* off = Object::Create<RectTransform>("Off", canvasObject);
    off->TransformAs<RectTransform>().SetAnchoredPosition({-300, -300});
    off->AddComponent<engine::ui::Canvas>()->SetEnabled(false);
    // Passing true keeps the world position, so Box and Fill stay under (190, 300) through these
    // moves. The answer changes because of the canvas above them, not their place.
    box->SetParent(off, true);
    EXPECT_EQ(topAt({190, 300}), "none");
    box->SetParent(canvasObject, true);
    EXPECT_EQ(topAt({190, 300}), "Fill");
    box->SetParent(nullptr, true);
    EXPECT_EQ(topAt({190, 300}), "none");
    box->SetParent(canvasObject, true);
    EXPECT_EQ(topAt({190, 300}), "Fill");

    fill->Destroy();
    EXPECT_EQ(topAt({190, 300}), "Box") << "destroyed, before the end of the frame";
    Frame();
    // Box stays in the hierarchy but has no image left to hit.
    box->GetComponent<engine::ui::Image>()->GetObject().DestroyComponent(box->GetComponent<engine::ui::Image>());
    EXPECT_EQ(topAt({190, 300}), "none");
}

// Among many overlapping siblings and nested children, the last drawn is on top, and every hit is
// reported topmost first.
TEST_F(PointerInputTest, RaycastAllOrdersHitsByDrawingOrder)
{
    // Built in drawing order, a parent before its children: P, S0 to S3, S3/child, S4 and so on.
    // S3, S13, S23 and S33 get a child, which makes 45 names.
    std::vector<std::string> expected;
    Object* parent = MakeBox("P", {0, 0}, {100, 100});
    expected.push_back("P");
    for (int i = 0; i < 40; ++i)
    {
        Object* o = MakeBox("S" + std::to_string(i), {0, 0}, {100, 100}, parent);
        expected.push_back(o->Name());
        if (i % 10 == 3)
        {
            MakeBox("S" + std::to_string(i) + "/child", {0, 0}, {100, 100}, o);
            expected.push_back("S" + std::to_string(i) + "/child");
        }
    }
    // The index counts direct children, so S3/child does not shift it and 5 is S5. Moved last, S5
    // is drawn above its siblings and must be reported first once the list is reversed.
    parent->GetChild(5)->SetAsLastSibling();
    expected.erase(std::find(expected.begin(), expected.end(), "S5"));
    expected.push_back("S5");
    std::reverse(expected.begin(), expected.end());

    std::vector<std::string> got;
    for (const auto& hit : EventSystem::Current().RaycastAll({50, 50}))
        got.push_back(hit.object->Name());
    EXPECT_EQ(got, expected);
}

TEST_F(PointerInputTest, DragStartsAfterTheThresholdAndCancelsAParentlessClick)
{
    // The row handles drags; the button inside handles presses: once the drag begins, the press
    // ends (Up) and no click follows.
    class DragOnly : public engine::Component, public engine::ui::IBeginDragHandler, public engine::ui::IDragHandler
    {
    public:
        explicit DragOnly(Log* log) : _log(log) {}
        void OnBeginDrag(engine::ui::PointerEventData&) override { _log->push_back("Row:BeginDrag"); }
        void OnDrag(engine::ui::PointerEventData& e) override
        {
            // delta is the movement since the previous event, not since the press: 65 - 55 gives
            // 10.
            _log->push_back("Row:Drag " + std::to_string(static_cast<int>(e.delta.x)));
        }

    private:
        Log* _log;
    };
    Object* row = MakeBox("Row", {0, 0}, {500, 100});
    row->AddComponent<DragOnly>(&log);
    Object* button = MakeBox("Button", {0, 0}, {100, 100}, row);
    button->AddComponent<engine::ui::Button>()->onClick.AddListener([&] { log.push_back("Clicked"); });
    class UpLog : public engine::Component, public engine::ui::IPointerUpHandler
    {
    public:
        explicit UpLog(Log* log) : _log(log) {}
        void OnPointerUp(engine::ui::PointerEventData&) override { _log->push_back("Button:Up"); }

    private:
        Log* _log;
    };
    button->AddComponent<UpLog>(&log);

    Down({50, 50});
    Move({55, 50}); // under 10 pixels from the press
    EXPECT_TRUE(log.empty());
    Move({65, 50});
    // The finger is now 15 pixels from the press. Row takes the drag, then the button gets its
    // release, and only then does the first Drag arrive.
    EXPECT_EQ(log, (Log{"Row:BeginDrag", "Button:Up", "Row:Drag 10"}));
    log.clear();
    // DragOnly has no end-drag handler, so the end of the drag leaves no entry either.
    Up({65, 50});
    EXPECT_TRUE(log.empty()) << "no second release and no click";
}

TEST_F(PointerInputTest, TouchCountAndPointerPositionFollowTheFingers)
{
    // No touch count is -1, so the check also fails if the handler is not called.
    int countAtPress = -1;
    Object* a = MakeBox("A", {0, 0}, {100, 100});
    a->AddComponent<engine::ui::Button>();
    // Reads the count from inside a handler, since the point is what code sees while events are
    // being delivered. Each press on A overwrites the value.
    class CountAtDown : public engine::Component, public engine::ui::IPointerDownHandler
    {
    public:
        explicit CountAtDown(int* out) : _out(out) {}
        void OnPointerDown(engine::ui::PointerEventData&) override { *_out = Input::TouchCount(); }

    private:
        int* _out;
    };
    a->AddComponent<CountAtDown>(&countAtPress);

    Input::PointerDown(0, {10, 10});
    Input::PointerDown(1, {50, 50}); // two fingers in one frame: both counted during its events
    EXPECT_EQ(Input::TouchCount(), 0) << "nothing is delivered before the frame";
    Frame();
    EXPECT_EQ(countAtPress, 2);
    EXPECT_EQ(Input::TouchCount(), 2);
    // This is where finger 1 went down, the later of the two events, not finger 0.
    EXPECT_EQ(Input::MousePosition(), Vector2(50, 50));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));

    Up({10, 10}, 0);
    EXPECT_EQ(Input::TouchCount(), 2) << "a lifted finger counts during its last frame";
    EXPECT_EQ(Input::GetTouch(0).phase, engine::ui::Touch::Phase::Ended);
    // Finger 0 is dropped now while finger 1 still rests on A, so the button counts as held but no
    // longer as newly pressed.
    Frame();
    EXPECT_EQ(Input::TouchCount(), 1);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));

    // Finger 1 has not been lifted, so the reset itself has to forget it.
    engine::Runtime::Reset();
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_EQ(EventSystem::Current().GetPointer(1), nullptr);
}

TEST_F(PointerInputTest, HandlerThatDestroysItsObjectMidPressIsSafe)
{
    Object* a = Recorded("A", {0, 0}, {100, 100});
    class Suicide : public engine::Component, public engine::ui::IPointerDownHandler
    {
    public:
        void OnPointerDown(engine::ui::PointerEventData&) override { GetObject().Destroy(); }
    };
    a->AddComponent<Suicide>();
    // The move and release arrive after A was destroyed by its own press handler. The first log
    // entry shows that the hover reached A before that, and the extra frame lets the lifted
    // pointer be forgotten.
    Down({50, 50});
    Move({60, 60});
    Up({60, 60});
    Frame();
    EXPECT_EQ(log.front(), "A:Enter");
    EXPECT_EQ(EventSystem::Current().GetPointer(0), nullptr);
}
