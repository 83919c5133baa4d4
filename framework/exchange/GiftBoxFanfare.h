#pragma once

#include "framework/records/MysteryGiftResponse.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Template.h"

#include <optional>

namespace engine
{
class Object;
}
namespace engine::access
{
class AccessibleElement;
}
namespace engine::text
{
class Label;
}
namespace engine::ui
{
class Button;
class CanvasGroup;
} // namespace engine::ui

namespace qor
{
class RedemptionCenterAccessibility;
}

namespace qor::Objects
{

// The lightbox that reveals a claimed mystery gift: up to three server messages, the gift's rules
// link when it has one, and the refreshed token balance in the exchange and the navigation bar. A tap
// on the messages dismisses it.
class GiftBoxFanfare final : public engine::Component
{
public:
    static constexpr float FadeSeconds = 0.75f;

    // The lightbox: shown and hidden as a whole, faded through its group.
    engine::Handle<engine::ui::CanvasGroup> canvasGroup;
    engine::Handle<engine::ui::Button> rulesButton;
    // The message area; a tap dismisses the lightbox.
    engine::Handle<engine::ui::Button> copyButton;
    engine::Handle<engine::text::Label> copyHeadline;
    engine::Handle<engine::text::Label> copyBody;
    engine::Handle<engine::text::Label> copyFooter;
    engine::Handle<engine::access::AccessibleElement> accessibleLabelHeadline;
    engine::Handle<engine::access::AccessibleElement> accessibleLabelBody;
    engine::Handle<RedemptionCenterAccessibility> redemptionCenterAccessibility;

    // Refreshes the balances, fills the lightbox and fades it in; it takes touches once in.
    void PopGiftBoxFanfare(const Responses::MysteryGiftResponse::LightBox& lightBox);
    // Fades out, then hides; the reader returns to the exchange's list.
    void AnimateOutFanfare();
    // Hides at once; the reader returns to the exchange's list.
    void CloseFanfare();

    bool IsShown() const;

    // A plain lightbox over the whole screen, hidden: the three messages over the dismissing area and
    // the rules button.
    static engine::Template<GiftBoxFanfare> DefaultTemplate();

private:
    // The heights of the three texts as laid out, taken before the first reveal changes them.
    struct CopyHeights
    {
        float headline = 0;
        float body = 0;
        float footer = 0;
    };

    void RestoreCopyLayout();
    void ShowLightbox(bool shown);
    void OpenMainView();

    std::optional<CopyHeights> _copyHeights;
};

} // namespace qor::Objects
