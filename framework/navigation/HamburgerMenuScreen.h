#pragma once

#include "engine/core/Template.h"

namespace qor
{

class HamburgerMenu;

// A plain layout of the hamburger menu for hosts that bring no scene of their own: a full-screen
// panel parked off-screen holding the menu sheet (close button, the guest and the registered header
// blocks, the scrolling column of rows ending in the version row) and a blocker beside the sheet,
// with the profile page over the panel.
class HamburgerMenuScreen final
{
public:
    HamburgerMenuScreen() = delete;

    // Share of the screen's width the sheet covers; the blocker takes the rest.
    static constexpr float SheetWidth = 0.85f;
    static constexpr float HeaderHeight = 420.0f;

    // The whole menu; its root holds the HamburgerMenu with every scene reference set.
    static engine::Template<HamburgerMenu> Menu();
    // Builds the menu into `root` (a user-interface object); returns it.
    static HamburgerMenu* Build(engine::Object& root);
};

} // namespace qor
