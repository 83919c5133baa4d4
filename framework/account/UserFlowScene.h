#pragma once

#include "framework/account/UserFlow.h"

#include "engine/core/Template.h"

namespace qor
{

// The account flow's scene: the overlay with its frame, logo, back button, footer, error popup and
// loading screen, and the template of each of the fifteen forms with its fields, dropdowns, birthday
// group, opt-in toggles, header and footer slots and popups.
class UserFlowScene final
{
public:
    UserFlowScene() = delete;

    // The flow's object: a full-canvas rectangle carrying UserFlow with every template set.
    static engine::Template<> UserFlowTemplate();
    static UserFlow::FormTemplate FormTemplate(UserFlow::RegForms form);
};

} // namespace qor
