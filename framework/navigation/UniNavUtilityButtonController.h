#pragma once

#include "framework/core/Qor.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <memory>
#include <string>

namespace engine::ui
{
class Button;
class CanvasGroup;
class Image;
struct Sprite;
} // namespace engine::ui

namespace qor::Objects::Controllers::UniNav
{

// A free slot on the navigation bar that the game fills with its own icon and action. The bar has
// one in each row and passes its own clean-up as the second action, so a tap first runs the game's
// action and then leaves the framework's screens.
class UniNavUtilityButtonController final : public engine::Component
{
public:
    static constexpr float FadeSeconds = 0.1f;

    engine::Handle<engine::ui::Button> button;
    engine::Handle<engine::ui::Image> buttonBg;
    engine::Handle<engine::ui::CanvasGroup> buttonCanvasGroup;

    // The button's only tap action becomes: onClick, then closeFrameworkScreens (either may be
    // empty). The image and the screen-reader text are replaced; then the button is shown.
    void InitButton(Qor::Action onClick, Qor::Action closeFrameworkScreens,
                    std::shared_ptr<engine::ui::Sprite> buttonImage, const std::string& adaCopy);
    // Takes input and fades in.
    void ShowButton();
    // Stops taking input and fades out.
    void HideButton();
    // Whether the last of ShowButton and HideButton was a show (false until the first).
    bool Shown() const { return _shown; }

private:
    void FadeTo(float alpha);

    bool _shown = false;
};

} // namespace qor::Objects::Controllers::UniNav
