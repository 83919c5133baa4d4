#pragma once

#include "framework/account/FormPopup.h"

#include <string>

namespace engine::text
{
class Label;
}

namespace qor::Objects::Controllers::Registration
{

// The blocked-account popup (the server's code 1220): the server's text, and a continue button
// that opens the server's link outside the app and closes the popup.
class InvalidUserPopup final : public FormPopup
{
public:
    engine::Handle<engine::text::Label> redirectCopy;
    engine::Handle<engine::ui::Button> continueBtn;

    void Init(const std::string& redirectUrl, const std::string& copy);
    void OpenQorWebsite();

protected:
    void Start() override;

private:
    std::string _redirectUrl;
};

} // namespace qor::Objects::Controllers::Registration
