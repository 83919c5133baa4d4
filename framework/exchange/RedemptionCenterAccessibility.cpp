#include "framework/exchange/RedemptionCenterAccessibility.h"

#include "engine/access/AccessibleElement.h"
#include "engine/access/AccessibleGroupRoot.h"
#include "engine/access/ScreenReader.h"

#include <string>

namespace qor
{
namespace
{

void Set(const engine::Handle<engine::access::AccessibleGroupRoot>& group, bool on)
{
    if (group)
        group->SetEnabled(on);
}

} // namespace

void RedemptionCenterAccessibility::Start()
{
    CloseAll();
}

void RedemptionCenterAccessibility::Switch(bool list, bool detail, bool confirmation)
{
    for (const auto& group : {mainGroupRoot, footerGroupRoot, giftBoxGroupRoot, prizeListGroupRoot})
        Set(group, list);
    Set(detailViewGroupRoot, detail);
    Set(confirmationViewGroupRoot, confirmation);
}

void RedemptionCenterAccessibility::CloseAll()
{
    Switch(false, false, false);
    Set(giftBoxFanfareGroupRoot, false);
}

void RedemptionCenterAccessibility::OpenMainView()
{
    Switch(true, false, false);
    Set(giftBoxFanfareGroupRoot, false);
}

void RedemptionCenterAccessibility::OpenFanfareView()
{
    Switch(false, false, false);
    Set(giftBoxFanfareGroupRoot, true);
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
    Set(insufficientFundsGroupRoot, true);
    if (insufficientFundsStartElement)
        engine::access::ScreenReader::Instance().SelectElement(insufficientFundsStartElement.Get());
}

void RedemptionCenterAccessibility::CloseInsufficientFunds()
{
    Set(insufficientFundsGroupRoot, false);
}

void RedemptionCenterAccessibility::SetInsufficientFundsBodyLabel(int entryAmount)
{
    if (insufficientFundsBodyLabel)
        insufficientFundsBodyLabel->SetText("You can get up to " + std::to_string(entryAmount) +
                                            " entries for this prize.");
}

} // namespace qor
