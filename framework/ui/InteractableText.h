#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/EventHandlers.h"

namespace engine::text
{
class Label;
struct LinkInfo;
} // namespace engine::text

namespace qor::Utils
{

// Turns taps on the links of a rich text into actions. A link id holding "http" opens that URL
// through the hub; the ids "AddressUpdate" and "Login" apply the registration form's address
// suggestion and open the login form.
class InteractableText final : public engine::Component, public engine::ui::IPointerClickHandler
{
public:
    static constexpr const char* AddressUpdateLinkId = "AddressUpdate";
    static constexpr const char* LoginLinkId = "Login";

    // The text whose links are served; the label on this object when unset.
    engine::Handle<engine::text::Label> copy;

    // A tap anywhere on the text triggers the link nearest to it; a text without links ignores it.
    void OnPointerClick(engine::ui::PointerEventData& eventData) override;
    void ProcessLink(const engine::text::LinkInfo& linkInfo);

private:
    engine::text::Label* Copy() const;
};

} // namespace qor::Utils
