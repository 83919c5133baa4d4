/*
 * Start sets the toggle off and routes label taps to ToggleUpdate, provided the toggle is active
 * and interactable at that moment.
 */
#include "framework/exchange/PrizeFooterItem.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"

namespace qor
{

void PrizeFooterItem::Start()
{
    if (!contentToggle)
        return;
    contentToggle->SetIsOnWithoutNotify(false);
    if (contentToggle->GetObject().ActiveInHierarchy() && contentToggle->Interactable() && contentButton)
    {
        // Removing first keeps one binding, so a tap flips the toggle once.
        contentButton->onClick.RemoveListener(engine::Bind(this, &PrizeFooterItem::ToggleUpdate));
        contentButton->onClick.AddListener(engine::Bind(this, &PrizeFooterItem::ToggleUpdate));
    }
}

void PrizeFooterItem::ToggleUpdate()
{
    if (contentToggle)
        contentToggle->SetIsOn(!contentToggle->IsOn());
}

} // namespace qor
