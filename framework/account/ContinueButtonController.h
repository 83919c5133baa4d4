#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <string>

namespace engine
{
class Object;
}
namespace engine::text
{
class Label;
}
namespace engine::ui
{
class Button;
}

namespace qor::Objects::Controllers::Registration
{

// A form's continue button in two states: on (submits) and off (marks the empty required fields).
// The off state shows when the button is created.
class ContinueButtonController final : public engine::Component
{
public:
    engine::Handle<engine::Object> continueBtnOffRect;
    engine::Handle<engine::Object> continueBtnOnRect;
    engine::Handle<engine::ui::Button> continueBtnOn;
    engine::Handle<engine::ui::Button> continueBtnOff;
    engine::Handle<engine::text::Label> contineBtnOnLabel;
    engine::Handle<engine::text::Label> contineBtnOffLabel;

    void TurnOnContinueButton();
    void TurnOffContinueButton();
    bool IsOn() const;
    // Both states' labels.
    void UpdateLabel(const std::string& text);

protected:
    void Awake() override;

private:
    void Show(bool on);
};

} // namespace qor::Objects::Controllers::Registration
