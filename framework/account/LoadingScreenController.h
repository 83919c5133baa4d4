#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <string>

namespace engine::access
{
class AccessibleLabel;
}
namespace engine::text
{
class Label;
}
namespace engine::ui
{
class CanvasGroup;
class RectTransform;
} // namespace engine::ui

namespace qor::Objects::Controllers::Registration
{

// The account flow's loading screen: a message and an icon that turns in steps while it shows.
// ShowLoader while it shows only replaces the message and fades in again, so one HideLoader hides
// it whatever the number of ShowLoader calls before.
class LoadingScreenController final : public engine::Component
{
public:
    engine::Handle<engine::ui::CanvasGroup> loadingScreen;
    engine::Handle<engine::ui::RectTransform> loadingIcon;
    engine::Handle<engine::text::Label> label;
    // Seconds of game time between two steps of the icon, and the degrees of one step.
    float rotationInterval = 0.1f;
    float rotationAngle = -30.0f;

    void ShowLoader(const std::string& message);
    void HideLoader();
    bool Active() const { return _active; }

protected:
    void Start() override;
    void Update() override;

private:
    engine::access::AccessibleLabel* AccessibleLabel() const;

    bool _active = false;
    double _startTime = 0;
};

} // namespace qor::Objects::Controllers::Registration
