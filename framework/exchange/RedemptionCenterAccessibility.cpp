#include "framework/exchange/RedemptionCenterAccessibility.h"

#include "engine/access/AccessibleGroupRoot.h"
#include "engine/access/AccessibleLabel.h"

#include <string>

namespace qor
{

namespace
{

void Switch(const engine::Handle<engine::access::AccessibleGroupRoot>& group, bool on)
{
    if (auto* root = group.Get())
        root->SetEnabled(on);
}

} // namespace

void RedemptionCenterAccessibility::Start()
{
    CloseAll();
}

void RedemptionCenterAccessibility::SetViews(bool list, bool detail, bool confirmation)
{
    Switch(mainGroupRoot, list);
    Switch(footerGroupRoot, list);
    Switch(giftBoxGroupRoot, list);
    Switch(prizeListGroupRoot, list);
    Switch(detailViewGroupRoot, detail);
    Switch(confirmationViewGroupRoot, confirmation);
}

void RedemptionCenterAccessibility::CloseAll()
{
    SetViews(false, false, false);
    Switch(giftBoxFanfareGroupRoot, false);
}

void RedemptionCenterAccessibility::OpenMainView()
{
    SetViews(true, false, false);
    Switch(giftBoxFanfareGroupRoot, false);
}

void RedemptionCenterAccessibility::OpenFanfareView()
{
    SetViews(false, false, false);
    Switch(giftBoxFanfareGroupRoot, true);
}

void RedemptionCenterAccessibility::OpenDetailView()
{
    SetViews(false, true, false);
}

void RedemptionCenterAccessibility::OpenConfirmationView()
{
    SetViews(false, false, true);
}

void RedemptionCenterAccessibility::OpenInsufficientFunds()
{
    Switch(insufficientFundsGroupRoot, true);
    if (auto* start = insufficientFundsStartElement.Get())
        start->Select();
}

void RedemptionCenterAccessibility::CloseInsufficientFunds()
{
    Switch(insufficientFundsGroupRoot, false);
}

void RedemptionCenterAccessibility::SetInsufficientFundsBodyLabel(int entryAmount)
{
    if (auto* label = insufficientFundsBodyLabel.Get())
        label->SetText("You can get up to " + std::to_string(entryAmount) + " entries for this prize.");
}

} // namespace qor
