#pragma once

#include "engine/core/Event.h"
#include "engine/core/Handle.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::access
{

class AccessibleElement;
class AccessibleGroupRoot;

// The process-wide screen-reader service: simulated speech on the frame clock, focus navigation over
// the accessible elements of the loaded scenes, and the gestures of a reader user (swipes, taps).
//
// Speech: Speak() starts at once (interrupting) or queues behind what is being said. An utterance
// lasts SpeechDuration(text) seconds of unscaled time; speechEnded fires once for every accepted
// utterance, Finished or Interrupted. Nothing is spoken while the reader is disabled.
//
// Navigation order: every reachable element (active, enabled, every group root above it on), sorted
// by its nearest group root (higher traversalPriority first, then hierarchy order; elements outside
// any group come first among priority 0), then by the element's TraversalOrder(), then by hierarchy
// order. The order is computed on demand, so moved or re-numbered elements take effect at once.
//
// Gestures (Next, Previous, Tap, DoubleTap, Increment, Decrement) are ignored while the reader is
// disabled, paused or has its input blocked. Code-driven focus (SelectElement) works in every state;
// while paused it moves the focus silently.
class ScreenReader
{
public:
    enum class SpeechEnd
    {
        Finished,
        Interrupted
    };
    // What moved the focus (passed to AccessibleElement::onHighlighted).
    enum class FocusSource
    {
        Code,  // SelectElement
        Swipe, // Next / Previous
        Tap,
        Reset // ResetCurrentContainerFocus
    };

    static ScreenReader& Instance();

    // --- state ------------------------------------------------------------------------------------
    bool IsEnabled() const { return _enabled; }
    // Disabling stops speech and clears the focus.
    void SetEnabled(bool enabled);
    Event<bool> enabledChanged;

    // --- speech -----------------------------------------------------------------------------------
    // False when nothing was accepted (reader disabled, empty or blank text).
    bool Speak(std::string_view text, bool interrupt = true);
    bool IsSpeaking() const { return _current.has_value(); }
    // Ends the current utterance and drops the queue (both raise speechEnded with Interrupted).
    void StopSpeaking();
    float SpeechRate() const { return _speechRate; }
    // A multiplier of the normal pace (1); clamped to [0.25, 4].
    void SetSpeechRate(float rate);
    // Seconds the text takes at the current rate.
    float SpeechDuration(std::string_view text) const;
    // The text being said, or empty.
    const std::string& CurrentUtterance() const;
    int QueuedUtterances() const { return static_cast<int>(_queue.size()); }
    Event<const std::string&, SpeechEnd> speechEnded;
    // Every text in the order it began to be spoken (tests).
    const std::vector<std::string>& SpokenLog() const { return _log; }
    void ClearSpokenLog() { _log.clear(); }

    // --- pause and input blocking -----------------------------------------------------------------
    // Paused: gestures are ignored and focus changes are not announced. Texts passed to Speak are
    // still said, so that a screen can talk while the reader's own navigation rests.
    void Pause();
    void Resume(bool repeatFocusedItem = false);
    bool IsPaused() const { return _paused; }
    Event<bool> pausedChanged;
    void BlockInput(bool block) { _inputBlocked = block; }
    bool IsInputBlocked() const { return _inputBlocked; }

    // --- focus --------------------------------------------------------------------------------------
    AccessibleElement* CurrentFocus() const { return _focus.Get(); }
    // Moves the focus to a reachable element and announces it (unless paused). False when the
    // element is null or unreachable.
    bool SelectElement(AccessibleElement* element);
    void ClearFocus();
    // Says the focused element again (no-op without focus).
    void RepeatFocusedItem();
    // The element the first swipe lands on when nothing has the focus.
    void SetStartItem(AccessibleElement* element);
    AccessibleElement* StartItem() const { return _startItem.Get(); }
    // The order is computed on demand; this only drops a focus that is no longer reachable. Callers
    // still call it after moving or re-numbering elements, which keeps them correct should the order
    // ever be cached.
    void RecalculateOrder(AccessibleGroupRoot* group = nullptr);
    // Focuses the start element of the focused element's group (or its first swipe stop).
    bool ResetCurrentContainerFocus();
    // The swipe stops in order (groups that refuse focus on sub-elements contribute one stop).
    std::vector<AccessibleElement*> TraversalOrder() const;
    // Every reachable element in order, including those that swipes skip.
    std::vector<AccessibleElement*> ReachableElements() const;
    // (previous, current); either may be null.
    Event<AccessibleElement*, AccessibleElement*> focusChanged;

    // --- gestures -----------------------------------------------------------------------------------
    // Swipe right / left: the next or previous stop, wrapping at the ends. Without focus Next starts
    // at the start item (when reachable) or the first stop, Previous at the last stop.
    bool Next();
    bool Previous();
    // A single tap on an element focuses it and says it (again when already focused).
    bool Tap(AccessibleElement* element);
    // A double tap anywhere activates the focused element.
    bool DoubleTap();
    // Swipe up / down on the focused element (sliders).
    bool Increment();
    bool Decrement();
    Event<AccessibleElement*> tapped;
    Event<AccessibleElement*> activated;
    // The back gesture (a two-finger scrub): runs the action that the screen shown last bound, if any.
    bool Back();
    // Binds the back gesture to `action` for `owner` (the latest binding is the one that runs);
    // ClearBackAction removes only `owner`'s binding.
    void SetBackAction(const void* owner, std::function<void()> action);
    void ClearBackAction(const void* owner);
    bool HasBackAction(const void* owner) const;

    // Drives speech; called by the frame loop (public for the service hook).
    void Tick(float unscaledDt);

private:
    friend class AccessibleElement;
    struct Utterance
    {
        std::string text;
        float duration = 0;
    };

    ScreenReader() = default;
    void ResetState();
    void Focus(AccessibleElement* element, FocusSource source);
    void Announce(AccessibleElement* element);
    void ElementLost(AccessibleElement* element);
    bool GesturesAllowed() const { return _enabled && !_paused && !_inputBlocked; }
    bool Step(int direction);
    void Begin(std::string text);

    bool _enabled = false;
    bool _paused = false;
    bool _inputBlocked = false;
    float _speechRate = 1;
    std::optional<Utterance> _current;
    float _elapsed = 0;
    std::deque<std::string> _queue;
    std::vector<std::string> _log;
    Handle<AccessibleElement> _focus;
    Handle<AccessibleElement> _startItem;
    std::vector<std::pair<const void*, std::function<void()>>> _backActions;
};

} // namespace engine::access
