#pragma once

#include "framework/account/FormPopup.h"

#include <string>

namespace engine::text
{
class Label;
}

namespace qor::Objects::Controllers::Registration
{

// The invalid-e-mail popup: shows the address that cannot be used; both buttons close it.
class InvalidEmailPopup final : public FormPopup
{
public:
    engine::Handle<engine::text::Label> emailLabel;
    engine::Handle<engine::ui::Button> closeBtn;

    void Init(const std::string& email);

protected:
    void Start() override;
};

} // namespace qor::Objects::Controllers::Registration
