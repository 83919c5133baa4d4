/*
 * Switches screen-reader groups on and off so that the reader follows the view in front. List,
 * detail and confirmation go through Switch, which sets six groups in one call, so no earlier view
 * stays on by omission. The fanfare group is set beside it by the methods that mean to change it,
 * and the insufficient-funds group has its own open and close pair. No state is kept here between
 * calls.
 */
#include "framework/exchange/RedemptionCenterAccessibility.h"

#include "engine/access/AccessibleElement.h"
#include "engine/access/AccessibleGroupRoot.h"

namespace qor
{
namespace
{

// A group whose handle yields nothing is skipped, so the others are still switched.
void SetGroup(const engine::Handle<engine::access::AccessibleGroupRoot>& group, bool on)
{
    if (engine::access::AccessibleGroupRoot* root = group.Get())
        root->SetEnabled(on);
}

} // namespace

void RedemptionCenterAccessibility::Start()
{
    CloseAll();
}

void RedemptionCenterAccessibility::Switch(bool list, bool detail, bool confirmation)
{
    SetGroup(mainGroupRoot, list);
    SetGroup(footerGroupRoot, list);
    SetGroup(giftBoxGroupRoot, list);
    SetGroup(prizeListGroupRoot, list);
    SetGroup(detailViewGroupRoot, detail);
    SetGroup(confirmationViewGroupRoot, confirmation);
}

void RedemptionCenterAccessibility::CloseAll()
{
    Switch(false, false, false);
    SetGroup(giftBoxFanfareGroupRoot, false);
}

void RedemptionCenterAccessibility::OpenMainView()
{
    Switch(true, false, false);
    SetGroup(giftBoxFanfareGroupRoot, false);
}

void RedemptionCenterAccessibility::OpenFanfareView()
{
    Switch(false, false, false);
    SetGroup(giftBoxFanfareGroupRoot, true);
}

void RedemptionCenterAccessibility::OpenDetailView()
{
    Switch(false, true, false);
}

void RedemptionCenterAccessibility::OpenConfirmationView()
{
    Switch(false, false, true);
}

void RedemptionCenterAccessibility::OpenInsufficientFunds()
{
    SetGroup(insufficientFundsGroupRoot, true);
    // Selected after the group is enabled, so the reader does not land in a disabled group.
    if (engine::access::AccessibleElement* start = insufficientFundsStartElement.Get())
        start->Select();
}

void RedemptionCenterAccessibility::CloseInsufficientFunds()
{
    SetGroup(insufficientFundsGroupRoot, false);
}

void RedemptionCenterAccessibility::SetInsufficientFundsBodyLabel(int entryAmount)
{
    if (engine::access::AccessibleElement* body = insufficientFundsBodyLabel.Get())
        body->SetText("You can get up to " + std::to_string(entryAmount) + " entries for this prize.");
}

} // namespace qor
