#pragma once

#include "framework/account/FormController.h"

#include "engine/core/Handle.h"

#include <string>

namespace engine::ui
{
class InputField;
}

namespace qor::Objects::Controllers::Registration
{

// The first screen of an e-mail confirmation: the address, read-only; continue goes on to the
// send screen with the server's reference code.
class ConfirmEmailController final : public FormController
{
public:
    // A text input used read-only.
    engine::Handle<engine::ui::InputField> emailLabel;

    void Init(const std::string& pstsup, const Defaults& defaults) override;
    void ShowSendPage();

private:
    std::string _pstsup;
    Defaults _defaults;
};

} // namespace qor::Objects::Controllers::Registration
