#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <string>

namespace engine::access
{
class AccessibleElement;
class AccessibleGroupRoot;
} // namespace engine::access

namespace qor
{

// The exchange's screen-reader groups: only the view in front is reachable. Each view change
// switches whole groups on and off; the not-enough-tokens group of the detail is switched on its
// own and no view change touches it.
class RedemptionCenterAccessibility final : public engine::Component
{
public:
    engine::Handle<engine::access::AccessibleGroupRoot> mainGroupRoot;
    engine::Handle<engine::access::AccessibleGroupRoot> footerGroupRoot;
    engine::Handle<engine::access::AccessibleGroupRoot> giftBoxGroupRoot;
    engine::Handle<engine::access::AccessibleGroupRoot> prizeListGroupRoot;
    engine::Handle<engine::access::AccessibleGroupRoot> detailViewGroupRoot;
    engine::Handle<engine::access::AccessibleGroupRoot> giftBoxFanfareGroupRoot;
    engine::Handle<engine::access::AccessibleGroupRoot> confirmationViewGroupRoot;
    engine::Handle<engine::access::AccessibleGroupRoot> insufficientFundsGroupRoot;
    // Selected when the not-enough-tokens panel opens.
    engine::Handle<engine::access::AccessibleElement> insufficientFundsStartElement;
    // The panel's spoken body.
    engine::Handle<engine::access::AccessibleElement> insufficientFundsBodyLabel;

    // Everything off except the not-enough-tokens group.
    void CloseAll();
    // The list: main, footer, gift tab and list on; detail, lightbox and confirmation off.
    void OpenMainView();
    // The mystery gift lightbox alone.
    void OpenFanfareView();
    // The detail alone, the lightbox left as it is.
    void OpenDetailView();
    // The confirmation alone, the lightbox left as it is.
    void OpenConfirmationView();
    // The not-enough-tokens group on, then its start element selected.
    void OpenInsufficientFunds();
    void CloseInsufficientFunds();
    // "You can get up to <entryAmount> entries for this prize."
    void SetInsufficientFundsBodyLabel(int entryAmount);

protected:
    void Start() override;

private:
    // Switches the list's four groups, the detail and the confirmation (not the lightbox).
    void Switch(bool list, bool detail, bool confirmation);
};

} // namespace qor
