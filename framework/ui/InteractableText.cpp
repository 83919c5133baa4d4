/*
 * Routes a tap from the label to an action: OnPointerClick finds the nearest link, copies it and
 * passes it to ProcessLink, which chooses by link id. The label is looked up again on each tap, so
 * a changed handle takes effect at once.
 */
#include "framework/ui/InteractableText.h"

#include "framework/account/UserFlow.h"
#include "framework/core/Qor.h"

#include "engine/core/Object.h"
#include "engine/text/Label.h"
#include "engine/text/TextInfo.h"
#include "engine/text/TextUtilities.h"
#include "engine/ui/PointerEventData.h"

namespace qor::Utils
{

engine::text::Label* InteractableText::Copy() const
{
    if (engine::text::Label* label = copy.Get())
        return label;
    return GetObject().GetComponent<engine::text::Label>();
}

void InteractableText::OnPointerClick(engine::ui::PointerEventData& eventData)
{
    engine::text::Label* label = Copy();
    if (!label)
        return;
    // Overlay canvases place objects in screen space, so the press position needs no camera.
    const int index = engine::text::TextUtilities::FindNearestLink(*label, eventData.position);
    // The index must fall within this list before it is used; with an empty list no index passes
    // and the tap ends here.
    const auto& links = label->GetTextInfo().linkInfo;
    if (index < 0 || index >= static_cast<int>(links.size()))
        return;
    // Copy: the action may change the label's text and so its link list.
    const engine::text::LinkInfo link = links[static_cast<std::size_t>(index)];
    ProcessLink(link);
}

void InteractableText::ProcessLink(const engine::text::LinkInfo& linkInfo)
{
    const std::string& id = linkInfo.GetLinkID();
    // A case-sensitive search anywhere in the id, so "https" matches too. Neither fixed id
    // contains "http", so at most one action runs.
    if (id.find("http") != std::string::npos)
        Qor::LaunchUrlClickEvent(id, false, false);

    if (id == AddressUpdateLinkId)
        UserFlow::ApplyAddressSuggestions();
    else if (id == LoginLinkId)
    {
        // LoadLogin needs a live instance, unlike the address call above, which is made on the
        // class.
        if (UserFlow::Instance)
            UserFlow::Instance->LoadLogin();
        else
            Qor::Log("Login link tapped but the account flow has not been created.",
                     Qor::DebugLevel::Warning);
    }
}

} // namespace qor::Utils
