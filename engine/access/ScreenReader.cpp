/*
 * Simulates a mobile screen reader: it times speech on frame ticks, keeps one focused element and
 * turns swipes and taps into focus moves or calls on that element. A swipe or tap passes
 * GesturesAllowed and ends in Focus, which raises the highlight and focus events, then has
 * Announce interrupt the voice with the element's text. Swipe order is rebuilt from the live
 * scenes on demand: ReachableElements sorts, TraversalOrder cuts closed groups to one stop. Speech
 * and focus fields are updated before their events, so handlers may call back in.
 */
#include "engine/access/ScreenReader.h"

#include "engine/access/AccessibleElement.h"
#include "engine/access/AccessibleGroupRoot.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

#include <algorithm>
#include <utility>

namespace engine::access
{

namespace
{

// Pace of the simulated voice at rate 1: a fixed lead-in plus a share per character, roughly the
// speed of a mobile reader's default voice.
constexpr float kLeadInSeconds = 0.25f;
constexpr float kSecondsPerCharacter = 0.06f;

// Counts UTF-8 code points by skipping continuation bytes, whose top two bits are 10: "é" takes
// two bytes but counts once, so accented text is not timed as longer speech.
int CodePoints(std::string_view text)
{
    int count = 0;
    for (const unsigned char c : text)
        if ((c & 0xC0) != 0x80)
            ++count;
    return count;
}

// Empty text counts as blank too, since all_of is true on an empty range; Speak relies on that to
// refuse it.
bool Blank(std::string_view text)
{
    return std::all_of(text.begin(), text.end(),
                       [](unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
}

// Position in the object tree: scene index, then the sibling index of every ancestor from the root.
// Lexicographic order of these paths is the depth-first (hierarchy) order.
std::vector<int> HierarchyPath(const Object& object)
{
    // Built leaf first with the scene index last, then reversed: an object with sibling index 1
    // under a root with sibling index 2 in scene 0 gets {0, 2, 1}. A parent's path is a prefix of
    // its children's, so the parent sorts first.
    std::vector<int> path;
    for (const Object* o = &object; o; o = o->Parent())
        path.push_back(o->GetSiblingIndex());
    const auto scenes = Runtime::Current().Scenes();
    const Scene* scene = object.GetScene();
    const auto it = std::find(scenes.begin(), scenes.end(), scene);
    path.push_back(static_cast<int>(it - scenes.begin()));
    std::reverse(path.begin(), path.end());
    return path;
}

struct SortEntry
{
    AccessibleElement* element;
    AccessibleGroupRoot* group;
    int groupPriority;
    std::vector<int> groupPath; // empty for elements outside any group: they lead priority 0
    int order;
    std::vector<int> path;
};

} // namespace

ScreenReader& ScreenReader::Instance()
{
    // Never destroyed: elements may still call in while the runtime tears down at exit.
    static ScreenReader* instance = []
    {
        // The hooks are registered once, with the instance, and hold a raw pointer, which stays
        // valid because the reader is never deleted. Speech runs on unscaled time, so a slowed or
        // stopped game clock does not stretch it.
        auto* reader = new ScreenReader();
        Runtime::AddServiceHook(Runtime::Phase::BeforeUpdate,
                                [reader](float, float unscaledDt) { reader->Tick(unscaledDt); });
        Runtime::AddResetHook([reader] { reader->ResetState(); });
        return reader;
    }();
    return *instance;
}

// The instance outlives a runtime reset, so its fields go back to their defaults by hand; a new
// field needs a line here too. Speech and focus are dropped without raising speechEnded or
// focusChanged.
void ScreenReader::ResetState()
{
    enabledChanged = nullptr;
    speechEnded = nullptr;
    pausedChanged = nullptr;
    focusChanged = nullptr;
    tapped = nullptr;
    activated = nullptr;
    _enabled = false;
    _paused = false;
    _inputBlocked = false;
    _backActions.clear();
    _speechRate = 1;
    _current.reset();
    _elapsed = 0;
    _queue.clear();
    _log.clear();
    _focus = nullptr;
    _startItem = nullptr;
}

void ScreenReader::SetEnabled(bool enabled)
{
    if (_enabled == enabled)
        return;
    if (!enabled)
    {
        StopSpeaking();
        ClearFocus();
    }
    _enabled = enabled;
    enabledChanged.Invoke(enabled);
}

// --- speech ---------------------------------------------------------------------------------------

void ScreenReader::SetSpeechRate(float rate)
{
    // A new rate counts from the next text to begin: the duration of the current one was fixed in
    // Begin.
    _speechRate = Mathf::Clamp(rate, 0.25f, 4.0f);
}

float ScreenReader::SpeechDuration(std::string_view text) const
{
    // At rate 1 a two-letter text takes 0.25 + 2 * 0.06 = 0.37 seconds; at rate 2 it takes half of
    // that, 0.185.
    return (kLeadInSeconds + kSecondsPerCharacter * static_cast<float>(CodePoints(text))) / _speechRate;
}

const std::string& ScreenReader::CurrentUtterance() const
{
    static const std::string empty;
    return _current ? _current->text : empty;
}

void ScreenReader::Begin(std::string text)
{
    // _elapsed is left alone here: Speak zeroes it for a fresh start, while Tick carries over the
    // time left from the text before.
    _log.push_back(text);
    _current = Utterance{std::move(text), 0};
    _current->duration = SpeechDuration(_current->text);
}

bool ScreenReader::Speak(std::string_view text, bool interrupt)
{
    if (!_enabled || Blank(text))
        return false;
    if (interrupt)
        StopSpeaking();
    // Also true after an interrupt when a speechEnded handler has already spoken: its text keeps
    // the voice and this one queues behind it.
    if (_current)
    {
        _queue.emplace_back(text);
        return true;
    }
    _elapsed = 0;
    Begin(std::string(text));
    return true;
}

void ScreenReader::StopSpeaking()
{
    // Settle the state first, raise afterwards: a handler may speak again.
    std::vector<std::string> ended;
    if (_current)
        ended.push_back(std::move(_current->text));
    for (auto& t : _queue)
        ended.push_back(std::move(t));
    _current.reset();
    _queue.clear();
    _elapsed = 0;
    for (const auto& t : ended)
        speechEnded.Invoke(t, SpeechEnd::Interrupted);
}

void ScreenReader::Tick(float unscaledDt)
{
    if (!_current)
        return;
    // With two texts of 0.37 seconds and a frame of 0.5, the first ends and 0.13 seconds already
    // count for the second.
    _elapsed += unscaledDt;
    std::vector<std::string> finished;
    // A long frame may finish several queued texts; the time left over carries into the next one.
    while (_current && _elapsed >= _current->duration)
    {
        _elapsed -= _current->duration;
        finished.push_back(std::move(_current->text));
        _current.reset();
        if (!_queue.empty())
        {
            std::string next = std::move(_queue.front());
            _queue.pop_front();
            Begin(std::move(next));
        }
    }
    if (!_current)
        _elapsed = 0;
    for (const auto& t : finished)
        speechEnded.Invoke(t, SpeechEnd::Finished);
}

// --- pause -----------------------------------------------------------------------------------------

void ScreenReader::Pause()
{
    if (_paused)
        return;
    _paused = true;
    pausedChanged.Invoke(true);
}

void ScreenReader::Resume(bool repeatFocusedItem)
{
    if (_paused)
    {
        _paused = false;
        pausedChanged.Invoke(false);
    }
    if (repeatFocusedItem)
        RepeatFocusedItem();
}

// --- focus -----------------------------------------------------------------------------------------

std::vector<AccessibleElement*> ScreenReader::ReachableElements() const
{
    std::vector<SortEntry> entries;
    for (auto* e : Runtime::Current().FindObjectsOfType<AccessibleElement>())
    {
        if (!e->IsReachable())
            continue;
        SortEntry entry{e, e->GroupRoot(), 0, {}, e->TraversalOrder(), HierarchyPath(e->GetObject())};
        if (entry.group)
        {
            entry.groupPriority = entry.group->traversalPriority;
            entry.groupPath = HierarchyPath(entry.group->GetObject());
        }
        entries.push_back(std::move(entry));
    }
    // An empty path is less than any other, which puts ungrouped elements ahead of the groups of
    // priority 0, yet behind groups with a positive priority. TraversalOrder() values are compared
    // only inside the same group.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const SortEntry& a, const SortEntry& b)
                     {
                         if (a.groupPriority != b.groupPriority)
                             return a.groupPriority > b.groupPriority;
                         if (a.groupPath != b.groupPath)
                             return a.groupPath < b.groupPath;
                         if (a.order != b.order)
                             return a.order < b.order;
                         return a.path < b.path;
                     });
    std::vector<AccessibleElement*> out;
    out.reserve(entries.size());
    for (const auto& e : entries)
        out.push_back(e.element);
    return out;
}

std::vector<AccessibleElement*> ScreenReader::TraversalOrder() const
{
    const auto all = ReachableElements();
    std::vector<AccessibleElement*> out;
    std::vector<const AccessibleGroupRoot*> closedGroupsSeen;
    for (auto* e : all)
    {
        const AccessibleGroupRoot* group = e->GroupRoot();
        if (!group || group->allowFocusOnSubElements)
        {
            out.push_back(e);
            continue;
        }
        // One stop for a closed group: its start element when reachable, else its first element.
        if (std::find(closedGroupsSeen.begin(), closedGroupsSeen.end(), group) != closedGroupsSeen.end())
            continue;
        // For a closed group with elements A, B, C and start element B, A is passed over, B
        // becomes the stop and C is dropped because the group has been seen. If B is unreachable
        // or has another nearest group, A becomes the stop.
        AccessibleElement* start = group->startElement.Get();
        const bool startInside =
            start && std::find(all.begin(), all.end(), start) != all.end() && start->GroupRoot() == group;
        if (startInside && start != e)
            continue; // wait for the start element itself
        closedGroupsSeen.push_back(group);
        out.push_back(e);
    }
    return out;
}

void ScreenReader::Announce(AccessibleElement* element)
{
    // The pause is checked here and not in Speak, which keeps direct Speak calls audible while
    // navigation is silent. An announcement cuts off what is being said and drops the queue.
    if (element && !_paused)
        Speak(element->SpokenText(), true);
}

void ScreenReader::Focus(AccessibleElement* element, FocusSource source)
{
    AccessibleElement* previous = _focus.Get();
    if (previous != element)
    {
        _focus = element;
        if (previous)
            previous->onHighlighted.Invoke(false, source);
        if (element)
            element->onHighlighted.Invoke(true, source);
        focusChanged.Invoke(previous, element);
    }
    // A handler above may have moved the focus again; announce only what holds it now.
    if (element && _focus.Get() == element)
        Announce(element);
}

bool ScreenReader::SelectElement(AccessibleElement* element)
{
    if (!_enabled || !element || !element->IsReachable())
        return false;
    Focus(element, FocusSource::Code);
    return true;
}

void ScreenReader::SetStartItem(AccessibleElement* element)
{
    _startItem = element;
}

void ScreenReader::ClearFocus()
{
    AccessibleElement* previous = _focus.Get();
    _focus = nullptr;
    if (!previous)
        return;
    previous->onHighlighted.Invoke(false, FocusSource::Code);
    focusChanged.Invoke(previous, nullptr);
}

void ScreenReader::ElementLost(AccessibleElement* element)
{
    if (_focus.Get() == element)
        ClearFocus();
}

void ScreenReader::RepeatFocusedItem()
{
    if (_enabled)
        Announce(_focus.Get());
}

void ScreenReader::RecalculateOrder(AccessibleGroupRoot* /*group*/)
{
    if (auto* focused = _focus.Get(); focused && !focused->IsReachable())
        ClearFocus();
}

bool ScreenReader::ResetCurrentContainerFocus()
{
    if (!_enabled)
        return false;
    AccessibleElement* focused = _focus.Get();
    // Without focus the group is null, and the loop below picks the first stop outside any group;
    // if there is none, the call fails and nothing moves.
    AccessibleGroupRoot* group = focused ? focused->GroupRoot() : nullptr;
    AccessibleElement* target = nullptr;
    if (group && group->startElement && group->startElement->IsReachable())
        target = group->startElement.Get();
    else
        for (auto* e : TraversalOrder())
            if (e->GroupRoot() == group)
            {
                target = e;
                break;
            }
    if (!target)
        return false;
    Focus(target, FocusSource::Reset);
    return true;
}

// --- gestures --------------------------------------------------------------------------------------

bool ScreenReader::Step(int direction)
{
    if (!GesturesAllowed())
        return false;
    const auto order = TraversalOrder();
    if (order.empty())
        return false;
    AccessibleElement* focused = _focus.Get();
    auto it = focused ? std::find(order.begin(), order.end(), focused) : order.end();
    AccessibleElement* target = nullptr;
    if (it == order.end())
    {
        // No focus, or the focus sits on an element that swipes skip (inside a closed group).
        if (focused && !focused->GroupRoot())
            focused = nullptr;
        // Continue from the stop that stands for the group: with stops X, G, Y and the focus on a
        // skipped member of G's group, Next goes to Y and Previous to X.
        if (focused)
        {
            auto sameGroup = std::find_if(order.begin(), order.end(),
                                          [focused](AccessibleElement* e)
                                          { return e->GroupRoot() == focused->GroupRoot(); });
            it = sameGroup;
        }
    }
    if (it == order.end())
    {
        AccessibleElement* start = _startItem.Get();
        if (direction > 0 && start && std::find(order.begin(), order.end(), start) != order.end())
            target = start;
        else
            target = direction > 0 ? order.front() : order.back();
    }
    else
    {
        // Adding count keeps the remainder from going negative: with 3 stops, Previous from index
        // 0 gives (0 - 1 + 3) % 3 = 2, the last stop. A single stop leads back to itself and is
        // announced again.
        const auto count = static_cast<std::ptrdiff_t>(order.size());
        const auto index = ((it - order.begin()) + direction + count) % count;
        target = order[static_cast<size_t>(index)];
    }
    Focus(target, FocusSource::Swipe);
    return true;
}

bool ScreenReader::Next()
{
    return Step(1);
}
bool ScreenReader::Previous()
{
    return Step(-1);
}

bool ScreenReader::Tap(AccessibleElement* element)
{
    if (!GesturesAllowed() || !element || !element->IsReachable())
        return false;
    // Only reachability is checked, so a tap can focus a member of a closed group that swipes
    // skip. On the element already focused, no focus event is raised and it is just said again.
    Focus(element, FocusSource::Tap);
    tapped.Invoke(element);
    return true;
}

bool ScreenReader::Back()
{
    if (!GesturesAllowed() || _backActions.empty())
        return false;
    // A copy: the action usually hides its screen, which clears the binding.
    const std::function<void()> action = _backActions.back().second;
    // An empty action still consumes the gesture: the result tells that a binding exists, not that
    // something ran.
    if (action)
        action();
    return true;
}

void ScreenReader::SetBackAction(const void* owner, std::function<void()> action)
{
    // Removing the old entry first keeps one binding per owner and moves an owner that binds again
    // to the end of the list, where Back looks: after A, B, then A again, A's action runs.
    ClearBackAction(owner);
    _backActions.emplace_back(owner, std::move(action));
}

void ScreenReader::ClearBackAction(const void* owner)
{
    std::erase_if(_backActions, [owner](const auto& entry) { return entry.first == owner; });
}

bool ScreenReader::HasBackAction(const void* owner) const
{
    return std::any_of(_backActions.begin(), _backActions.end(),
                       [owner](const auto& entry) { return entry.first == owner; });
}

bool ScreenReader::DoubleTap()
{
    if (!GesturesAllowed())
        return false;
    AccessibleElement* focused = _focus.Get();
    if (!focused || !focused->IsReachable() || !focused->interactable)
        return false;
    if (!focused->Activate())
        return false;
    activated.Invoke(focused);
    return true;
}

bool ScreenReader::Increment()
{
    AccessibleElement* focused = _focus.Get();
    // When the element's own Increment returns false nothing is announced; otherwise its text is
    // read again after the change. Decrement works the same way.
    if (!GesturesAllowed() || !focused || !focused->interactable || !focused->Increment())
        return false;
    Announce(focused);
    return true;
}

bool ScreenReader::Decrement()
{
    AccessibleElement* focused = _focus.Get();
    if (!GesturesAllowed() || !focused || !focused->interactable || !focused->Decrement())
        return false;
    Announce(focused);
    return true;
}

} // namespace engine::access
