#pragma once

#include "engine/access/AccessibleElement.h"
#include "engine/core/Event.h"

#include <string>

namespace engine::access
{

// A text field: the reader says its label and content; a double tap asks the owner to start
// editing (open the keyboard), which the owner does through onEditRequested.
class AccessibleTextEdit : public AccessibleElement
{
public:
    // The field's content, or a provider of it (the input field it stands for).
    std::string Value() const { return _valueProvider ? _valueProvider() : _value; }
    void SetValue(std::string value)
    {
        _value = std::move(value);
        _valueProvider = nullptr;
    }
    void SetValueProvider(std::function<std::string()> provider) { _valueProvider = std::move(provider); }
    Event<> onEditRequested;

    // "<text>, edit text, <value>".
    std::string SpokenText() const override
    {
        std::string text = Text();
        if (!text.empty())
            text += ", ";
        text += "edit text";
        if (const std::string value = Value(); !value.empty())
            text += ", " + value;
        return text;
    }

protected:
    bool Activate() override
    {
        onEditRequested.Invoke();
        return true;
    }

private:
    std::string _value;
    std::function<std::string()> _valueProvider;
};

} // namespace engine::access
