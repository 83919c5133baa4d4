/*
 * Takes the server's link and text when the popup is shown, and uses the link only later, when the
 * continue button calls OpenQorWebsite.
 */
#include "framework/account/InvalidUserPopup.h"

#include "framework/core/Qor.h"
#include "framework/core/Tracker.h"

#include "engine/text/Label.h"
#include "engine/ui/Button.h"

namespace qor::Objects::Controllers::Registration
{

void InvalidUserPopup::Init(const std::string& redirectUrl, const std::string& copy)
{
    Tracker::TrackEvent("Vadid_Block_Popup_Shown", std::nullopt);
    // Kept in a member because the click comes after Init has returned; another Init replaces it,
    // so the button opens the latest link.
    _redirectUrl = redirectUrl;
    if (engine::text::Label* text = redirectCopy.Get())
        text->SetText(copy);
    Open();
}

void InvalidUserPopup::Start()
{
    FormPopup::Start();
    if (engine::ui::Button* button = continueBtn.Get())
    {
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(engine::Bind(this, &InvalidUserPopup::OpenQorWebsite));
    }
}

void InvalidUserPopup::OpenQorWebsite()
{
    // A server without a link gives nothing to open; the popup still closes.
    if (!_redirectUrl.empty())
        Qor::LaunchUrlClickEvent(_redirectUrl, false, true);
    ClosePopup();
}

} // namespace qor::Objects::Controllers::Registration
