/*
 * Fills one opt-in row from its configuration entry: the code stays on the component, the text
 * goes to the label and the default sets the box.
 */
#include "framework/account/SubscriptionToggle.h"

#include "engine/text/Label.h"
#include "engine/ui/Toggle.h"

namespace qor::Objects::Controllers::Registration
{

void SubscriptionToggle::Init(const Responses::GetAppServicesConfigResponse::SubscriptionData& data)
{
    code = data.code;
    if (engine::text::Label* label = copy.Get())
        label->SetText(data.copy);
    if (engine::ui::Toggle* box = toggle.Get())
        box->SetIsOn(data.toggle_default);
}

bool SubscriptionToggle::IsOn() const
{
    // A missing toggle counts as not opted in.
    engine::ui::Toggle* box = toggle.Get();
    return box && box->IsOn();
}

} // namespace qor::Objects::Controllers::Registration
