#pragma once

namespace engine
{
class Object;
}

namespace qor
{

class RedemptionCenter;

// The plain layout of the token exchange: the hidden full-screen group with its reader group, the
// list view (scrolled content, page buttons, weekly slot, no-results message and reset button), the
// token tray, the footer with its three menus and the list blocker, and the hidden detail and
// confirmation views, every reference of the exchange and of its footer set.
class RedemptionCenterScreen final
{
public:
    RedemptionCenterScreen() = delete;

    // Builds the exchange on `root` (a full-canvas object); returns its component.
    static RedemptionCenter* Build(engine::Object& root);
};

} // namespace qor
