/*
 * Collects pointer and keyboard events and turns them into touch state and calls on the event
 * system or the focused input field. The feeding functions only append to a queue; DeliverQueued
 * empties it as one batch. Touches and button flags belong to one frame, which BeginFrame starts
 * the first time anything asks in that frame. The queries share this state with delivery and call
 * BeginFrame themselves where they depend on the frame, so old flags expire even when no input
 * arrives.
 */
#include "engine/ui/Input.h"

#include "engine/core/Runtime.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiService.h"

#include <algorithm>
#include <vector>

namespace engine::ui
{

namespace
{

// The feeding functions fill this by position, so the order of the fields matters. Fields that a
// kind does not use stay at their defaults.
struct Queued
{
    enum class Kind
    {
        Down,
        Move,
        Up,
        Scroll,
        Type,
        Backspace,
        Submit
    } kind;
    int id = 0;
    Vector2 position;
    Vector2 delta;
    std::string text;
};

struct InputState
{
    std::vector<Queued> queue;
    std::vector<Touch> touches;
    Vector2 mousePosition;
    // -1 lets a first frame numbered 0 count as new.
    long long frame = -1;  // frame whose down/up flags are current
    bool downThisFrame = false;
    bool upThisFrame = false;
};

InputState& State()
{
    static InputState state;
    return state;
}

void Enqueue(Queued q)
{
    UiService::EnsureInstalled();
    State().queue.push_back(std::move(q));
}

// The pointer is good only until the touch list grows or shrinks.
Touch* FindTouch(int id)
{
    for (auto& t : State().touches)
        if (t.fingerId == id)
            return &t;
    return nullptr;
}

// Starts a new frame of touch state: lifted fingers go, moving ones become stationary.
void BeginFrame()
{
    auto& s = State();
    const long long frame = Runtime::Current().FrameCount();
    // Later calls in the same frame change nothing, so a query cannot wipe flags that delivery has
    // just set.
    if (frame == s.frame)
        return;
    s.frame = frame;
    s.downThisFrame = s.upThisFrame = false;
    // Lifted fingers have to go before the loop below, which would turn them into stationary ones.
    std::erase_if(s.touches, [](const Touch& t) {
        return t.phase == Touch::Phase::Ended || t.phase == Touch::Phase::Canceled;
    });
    for (auto& t : s.touches)
    {
        t.phase = Touch::Phase::Stationary;
        t.deltaPosition = {};
    }
}

void ApplyToTouches(const Queued& q)
{
    auto& s = State();
    switch (q.kind)
    {
    case Queued::Kind::Down:
        // A finger that lifts and lands again within a frame reuses its entry, so an id is listed
        // once.
        if (Touch* t = FindTouch(q.id))
        {
            t->phase = Touch::Phase::Began;
            t->deltaPosition = {};
            t->position = q.position;
        }
        else
            s.touches.push_back({q.id, q.position, {}, Touch::Phase::Began});
        s.mousePosition = q.position;
        s.downThisFrame = true;
        break;
    case Queued::Kind::Move:
        if (Touch* t = FindTouch(q.id); t && t->phase != Touch::Phase::Ended)
        {
            // Several moves in a frame add up: from 10 to 14 to 20 gives a delta of 10. Began is
            // kept, so a new finger that moves at once is still seen as new.
            t->deltaPosition += q.position - t->position;
            t->position = q.position;
            if (t->phase != Touch::Phase::Began)
                t->phase = Touch::Phase::Moved;
        }
        s.mousePosition = q.position;
        break;
    case Queued::Kind::Up:
        // A release without a known finger adds no touch but still sets the flag and the position.
        if (Touch* t = FindTouch(q.id))
        {
            t->deltaPosition += q.position - t->position;
            t->position = q.position;
            t->phase = Touch::Phase::Ended;
        }
        s.mousePosition = q.position;
        s.upThisFrame = true;
        break;
    default:
        break;
    }
}

} // namespace

void Input::PointerDown(int pointerId, Vector2 p) { Enqueue({Queued::Kind::Down, pointerId, p, {}, {}}); }
void Input::PointerMove(int pointerId, Vector2 p) { Enqueue({Queued::Kind::Move, pointerId, p, {}, {}}); }
void Input::PointerUp(int pointerId, Vector2 p) { Enqueue({Queued::Kind::Up, pointerId, p, {}, {}}); }
void Input::Scroll(Vector2 p, Vector2 delta) { Enqueue({Queued::Kind::Scroll, 0, p, delta, {}}); }
void Input::TypeText(std::string_view text) { Enqueue({Queued::Kind::Type, 0, {}, {}, std::string(text)}); }
void Input::Backspace() { Enqueue({Queued::Kind::Backspace, 0, {}, {}, {}}); }
void Input::Submit() { Enqueue({Queued::Kind::Submit, 0, {}, {}, {}}); }

void Input::DeliverQueued()
{
    BeginFrame();
    auto& s = State();
    if (s.queue.empty())
        return;
    // Looping over a separate list also keeps the iteration valid while handlers add to the queue.
    std::vector<Queued> batch;
    batch.swap(s.queue); // handlers may feed more input: it waits for the next delivery
    for (const auto& q : batch)
        ApplyToTouches(q);
    EventSystem& events = EventSystem::Current();
    for (const auto& q : batch)
    {
        switch (q.kind)
        {
        case Queued::Kind::Down:
            events.ProcessPress(q.id, q.position);
            break;
        case Queued::Kind::Move:
            events.ProcessMove(q.id, q.position);
            break;
        case Queued::Kind::Up:
            events.ProcessRelease(q.id, q.position);
            break;
        case Queued::Kind::Scroll:
            events.ProcessScroll(q.position, q.delta);
            break;
        case Queued::Kind::Type:
            // Focus is looked up for each event because an earlier one may have changed it: text
            // typed after a submit that ended editing finds no field.
            if (InputField* field = InputField::Focused())
                field->AppendText(q.text);
            break;
        case Queued::Kind::Backspace:
            if (InputField* field = InputField::Focused())
                field->DeleteBackward();
            break;
        case Queued::Kind::Submit:
            if (InputField* field = InputField::Focused())
                field->SubmitFromKeyboard();
            break;
        }
    }
}

int Input::TouchCount()
{
    BeginFrame();
    return static_cast<int>(State().touches.size());
}

Touch Input::GetTouch(int index)
{
    BeginFrame();
    const auto& t = State().touches;
    if (index < 0 || index >= static_cast<int>(t.size()))
        return {};
    return t[static_cast<size_t>(index)];
}

// Needs no BeginFrame, since the position carries over from frame to frame.
Vector2 Input::MousePosition() { return State().mousePosition; }

bool Input::GetMouseButton(int button)
{
    if (button != 0)
        return false;
    BeginFrame();
    // A finger lifted in this frame no longer counts as held, although TouchCount() still includes
    // it.
    for (const auto& t : State().touches)
        if (t.phase != Touch::Phase::Ended && t.phase != Touch::Phase::Canceled)
            return true;
    return false;
}

bool Input::GetMouseButtonDown(int button)
{
    BeginFrame();
    // A tap whose press and release arrive in one batch sets both the down and the up flag, while
    // GetMouseButton() is false.
    return button == 0 && State().downThisFrame;
}

bool Input::GetMouseButtonUp(int button)
{
    BeginFrame();
    return button == 0 && State().upThisFrame;
}

// Undelivered events are dropped too, and the frame returns to -1.
void Input::Reset() { State() = InputState{}; }

} // namespace engine::ui
