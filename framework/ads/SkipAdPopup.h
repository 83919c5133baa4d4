#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Template.h"

#include <functional>
#include <string>

namespace engine
{
class Transform;
namespace text
{
class Label;
}
namespace ui
{
class Button;
}
} // namespace engine

namespace qor::Objects::Controllers::AdManager
{

// The notice shown instead of an ad to testers with the skip-ads switch: the kind of ad and how many
// were skipped. Closing it shrinks the panel, then completes the ad through the kept callback (once,
// however often close is tapped) and destroys the notice.
class SkipAdPopup final : public engine::Component
{
public:
    static constexpr float kCloseSeconds = 0.2f;

    engine::Handle<engine::Transform> frame;
    engine::Handle<engine::text::Label> adTypeLabel;
    engine::Handle<engine::text::Label> adCountLabel;
    engine::Handle<engine::ui::Button> closeButton;

    // The labels show the texts unchanged; the close button is bound to DestroyPopup alone.
    void Init(const std::string& adType, const std::string& adCount, std::function<void()> callBack);
    void DestroyPopup();
    bool Closing() const { return _closing; }

    // The notice's template: a panel with the two labels and a close button.
    static engine::Template<SkipAdPopup> DefaultTemplate();

    // The notice opened last, while it lives.
    static inline engine::Handle<SkipAdPopup> Latest;

    static void ResetStatics();

private:
    std::function<void()> _callBack;
    bool _closing = false;
};

} // namespace qor::Objects::Controllers::AdManager
