#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine::access
{
class AccessibleElement;
class AccessibleGroupRoot;
class AccessibleLabel;
} // namespace engine::access

namespace qor
{

// Keeps only the token exchange's front view reachable by the screen reader: each view's elements sit
// under their own group root, and the exchange switches whole groups as its views change. The
// not-enough-tokens panel of the detail view is switched on and off by the detail alone; the view
// changes leave it as it is.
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
    engine::Handle<engine::access::AccessibleLabel> insufficientFundsBodyLabel;

    // Every view's group off (the not-enough-tokens panel's is left as it is).
    void CloseAll();
    // The list: main view, footer, gift tab and list on; detail, lightbox and confirmation off.
    void OpenMainView();
    // The mystery gift lightbox alone.
    void OpenFanfareView();
    // The detail view; the lightbox's group stays as it is.
    void OpenDetailView();
    // The purchase confirmation; the lightbox's group stays as it is.
    void OpenConfirmationView();
    // The not-enough-tokens panel on, and its start element selected.
    void OpenInsufficientFunds();
    void CloseInsufficientFunds();
    // "You can get up to N entries for this prize."
    void SetInsufficientFundsBodyLabel(int entryAmount);

protected:
    void Start() override;

private:
    // Switches the list's four groups, the detail and the confirmation; the lightbox only when asked.
    void SetViews(bool list, bool detail, bool confirmation);
};

} // namespace qor
