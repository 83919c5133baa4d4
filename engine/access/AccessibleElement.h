#pragma once

#include "engine/access/ScreenReader.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <functional>
#include <optional>
#include <string>

namespace engine::access
{

class AccessibleGroupRoot;

// Something the screen reader can focus and speak. Its text is its own, or comes from a provider
// (the label it reads, for example a text component whose content changes). Derived kinds add a
// role and a value to the spoken text and react to activation.
class AccessibleElement : public Component
{
public:
    // Sort key inside its group: lower first; equal keys keep hierarchy order.
    int manualPositionOrder = 0;
    // When set, used instead of manualPositionOrder.
    std::optional<int> traversalOrderOverride;
    // A non-interactable element is still read, but activation does nothing.
    bool interactable = true;

    // The text to read: the provider's when one is set, else the own text.
    std::string Text() const;
    // Sets the own text and drops any provider.
    void SetText(std::string text);
    void SetTextProvider(std::function<std::string()> provider);
    bool HasTextProvider() const { return static_cast<bool>(_textProvider); }

    // What the reader says on focus: the text plus role and state (for example "Play, button").
    virtual std::string SpokenText() const { return Text(); }

    int TraversalOrder() const { return traversalOrderOverride.value_or(manualPositionOrder); }

    // Active and enabled, with every group root above it switched on.
    bool IsReachable() const;
    // The nearest group root at or above this object, or null.
    AccessibleGroupRoot* GroupRoot() const;
    bool IsFocused() const { return ScreenReader::Instance().CurrentFocus() == this; }
    // Moves the reader's focus here (ScreenReader::SelectElement).
    bool Select() { return ScreenReader::Instance().SelectElement(this); }

    // Raised with true when the reader's focus lands here and false when it leaves.
    Event<bool, ScreenReader::FocusSource> onHighlighted;

protected:
    friend class ScreenReader;

    // A double tap while focused. True when the element did something.
    virtual bool Activate() { return false; }
    // Swipe up / down while focused.
    virtual bool Increment() { return false; }
    virtual bool Decrement() { return false; }

    // Derived kinds that override OnDisable call this base: it drops the reader's focus.
    void OnDisable() override;

private:
    std::string _text;
    std::function<std::string()> _textProvider;
};

} // namespace engine::access
