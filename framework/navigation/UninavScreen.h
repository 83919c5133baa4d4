#pragma once

#include "engine/core/Template.h"

namespace qor
{

class Uninav;

// A plain layout of the navigation bar for hosts that bring no scene of their own: a strip at the
// top with the hamburger and back buttons and the three button rows (logged in, logged out,
// upgrade), the six dropdown panels sliding down from under it, the dropdown blocker behind the
// panels and the framework blocker over everything. The lobby finds the screen-reader groups of
// "TopNavLinks", "Buttons/LoggedOutBtns" and "Buttons/LoggedInBtns" under the bar's object.
class UninavScreen final
{
public:
    UninavScreen() = delete;

    static constexpr float BarHeight = 220.0f;
    static constexpr float PanelHeight = 640.0f;

    // The whole bar; its root holds the Uninav with every scene reference set.
    static engine::Template<Uninav> Bar();
    // Builds the bar into `root` (a user-interface object); returns the bar.
    static Uninav* Build(engine::Object& root);
};

} // namespace qor
